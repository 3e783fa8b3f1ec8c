/*
 * Drives the real main window's results tab by keyboard, mouse and scripted dialogs, and checks
 * what the tab shows and what the saved result file holds. Each test starts from an example
 * regatta written anew and opened in a shown, active window by init; cleanup discards the changes
 * and deletes the regatta files again. The key helpers type into whatever widget has the focus, so
 * each step first waits with QTRY_COMPARE for the focus to reach the field the next keys are meant
 * for. Answers and file names are queued in ScriptedUi beforehand, and the texts it records are
 * compared with the expected messages. Stored results are read back from the file with queryTexts.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/results/finishentrywindow.h"
#include "app/pages/results/resultstab.h"
#include "app/pages/results/starttimedialog.h"
#include "app/widgets/classnumberfield.h"
#include "directsql.h"
#include "entry/exampleregatta.h"
#include "entry/protocolpresenter.h"
#include "entry/resultspresenter.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/numbers.h"
#include "store/regattaviews.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;
using store::Answer;

// The folder lives for the whole run and keeps the master files written once in initTestCase,
// while the example regatta in it is written again before every test.
class TestResultsTab : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Tests queue answers into it before the step that asks, and read its texts afterwards;
    // clearing it between steps keeps earlier messages out of a check.
    ScriptedUi ui;
    // Built in every init and reset in every cleanup, so no window, focus or mode state carries
    // over from one test to the next.
    std::unique_ptr<MainWindow> window;

    // Searches only inside the results tab's content, so a widget of the same name on another tab
    // is never found. A missing name ends the whole run with qFatal rather than failing one test,
    // because every caller dereferences the result at once.
    template <typename W = QWidget> W* control(const char* name) const {
        QWidget* tab = window->workForm()->tabContent(entry::Ergebnisse);
        W* found = tab->findChild<W*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // The key helpers aim at the focus widget at the moment of the call, not at a fixed control,
    // so a test types wherever the program really moved the keyboard; a wrong focus shows up as a
    // failed wait, not as keys silently sent elsewhere.
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void keys(const QString& text) { QTest::keyClicks(focus(), text); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
    // Enter is how the tab's fields commit their value and hand the focus on, which is why every
    // typed value in these tests ends with it.
    static void typeAndEnter(const QString& text) {
        keys(text);
        key(Qt::Key_Return);
    }
    // The view the results tab edits: position() is the row of the current boat, and text and
    // valueAt read its fields. In finishing order it holds only the boats already recorded.
    store::View& seg() const { return window->fileGroup().views().seg; }
    QString regatta() const { return folder.filePath(entry::exampleRegattaFile); }

    // The results tab in front, brought there by Ctrl+Tab as a user would,
    // with a class and a race typed.
    void openRace(const QString& classNumber, const QString& race) {
        // Ctrl+Tab steps through the tabs one at a time; the loop stops after ten presses so a tab
        // order that never reaches Ergebnisse ends in the compare below instead of looping
        // forever.
        for (int i = 0; i < 10 && window->workForm()->currentTab() != WorkForm::Ergebnisse; ++i)
            key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Ergebnisse);
        // Switching to the tab puts the focus in the class number field; each Enter below moves it
        // on, first to the race field, then into the boats.
        QTRY_COMPARE(focus(), control("EdEKlNr"));
        typeAndEnter(classNumber);
        QTRY_COMPARE(focus(), control("EdEWfNr"));
        typeAndEnter(race);
    }

private slots:
    // The comma separator is set once for the run; the factor text "0,85" checked in the group
    // division test depends on it.
    void initTestCase() {
        store::setDecimalSeparator(u',');
        QVERIFY(master::writeDefaultMasterFiles(folder.path(), ui));
    }
    // Writing the regatta again for every test undoes what the previous test saved. The window
    // needs to be shown and active because the key helpers send keys to the focus widget, which an
    // inactive window does not provide.
    void init() {
        QVERIFY(entry::writeExampleRegatta(folder.path(), ui));
        ui.clear();
        window = std::make_unique<MainWindow>(ui, folder.path(), QStringLiteral("vindrella"));
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->openFile(regatta()));
        // Cleared after opening, so only messages raised by the test itself are seen by its
        // checks.
        ui.clear();
    }
    // Changes are discarded before the window is destroyed; then every file named
    // Beispiel-Regatta*, including those written by Ctrl+S, is removed so the next init starts
    // from the example as written.
    void cleanup() {
        window->fileGroup().discard();
        window.reset();
        for (const QString& name : QDir(folder.path()).entryList({"Beispiel-Regatta*"}))
            QFile::remove(folder.filePath(name));
    }

    // With no class and race chosen only the class number can be typed: the race field, the grid,
    // the rank field and "delete all" are off, while the finishing order action is still offered.
    void noRaceLeavesTheGridOff() {
        window->workForm()->showTab(WorkForm::Ergebnisse);
        QVERIFY(control("EdEKlNr")->isEnabled());
        QVERIFY(!control("EdEWfNr")->isEnabled());
        QVERIFY(!control("cxGridE")->isEnabled());
        QVERIFY(!control("EdERang")->isEnabled());
        QVERIFY(!window->action("ActErgAllDelete")->isEnabled());
        QVERIFY(window->action("ActErgZE")->isVisible());
    }

    // The race officer's flow: class, race, then "rank Enter" for every
    // boat; the ranks are in the saved file.
    void wholeRaceTypedByKeyboard() {
        // Class 1, race 7 has 25 boats, which the loop below rates one by one.
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        QVERIFY(control("cxGridE")->isEnabled());
        QCOMPARE(seg().rowCount(), 25);
        QStringList expected;
        // The cursor starts at the first boat and each Enter moves on, so place p is typed for row
        // p-1. The expected line is "SSNr|rank|" with an empty DNF, matching the three queried
        // columns; for example the boat in row 2 becomes "<its SSNr>|3|".
        for (int place = 1; place <= 25; ++place) {
            QCOMPARE(seg().position(), place - 1);
            expected << seg().text("SSNr") + "|" + QString::number(place) + "|";
            typeAndEnter(QString::number(place));
            QCOMPARE(ui.texts(), QStringList());
            QTRY_COMPARE(focus(), control("EdERang"));
        }
        // After the last boat the cursor has nowhere to go, so the field keeps showing 25.
        QCOMPARE(control<QLineEdit>("EdERang")->text(), QStringLiteral("25"));
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->fileGroup().isChanged());
        QStringList stored = queryTexts(folder.filePath("Beispiel-Regatta.E04"),
                                        "select SSNr, GesegRang, DNF from Ergeb where Wf = 7");
        // Both lists are sorted because the query has no order by and the expected list follows
        // the view's order.
        std::sort(stored.begin(), stored.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(stored, expected);
    }

    // The class name, the race field and the grid follow the choices: a
    // class typed anew turns them off until its race is chosen.
    void controlGroupsFollowClassAndRace() {
        // The groups are the presenter's numbered control groups; all three are on once class and
        // race are chosen.
        const entry::WorkFormPresenter& form = window->workFormPresenter();
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        for (const int group : {9, 10, 11})
            QVERIFY(form.isGroupEnabled(group));
        QVERIFY(control("EdEWfNr")->isEnabled());
        QVERIFY(control("EdEKlName")->isEnabled());
        // Ctrl+A selects the class number so "2" replaces "1"; without an Enter the new class is
        // not yet confirmed, and the race field, the class name, the grid and "delete all" go off
        // at once.
        QTest::mouseClick(control("EdEKlNr"), Qt::LeftButton);
        key(Qt::Key_A, Qt::ControlModifier);
        keys("2");
        QVERIFY(!form.isGroupEnabled(9));
        QVERIFY(!form.isGroupEnabled(10));
        QVERIFY(!control("EdEWfNr")->isEnabled());
        QVERIFY(!control("EdEKlName")->isEnabled());
        QVERIFY(!control("cxGridE")->isEnabled());
        QVERIFY(!window->action("ActErgAllDelete")->isEnabled());
    }

    // A rank typed and left for the race field is posted on the way.
    void enteringTheRaceFieldPostsTheBoat() {
        // Typing "3" puts the view into editing; the click into the race field must post that row
        // on the way, so the first boat holds rank 3 and the group counts as changed.
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        keys("3");
        QVERIFY(seg().isEditing());
        QTest::mouseClick(control("EdEWfNr"), Qt::LeftButton);
        QVERIFY(!seg().isEditing());
        QCOMPARE(seg().valueAt(0, "GesegRg").toString().trimmed(), QStringLiteral("3"));
        QVERIFY(window->fileGroup().isChanged());
    }

    // A race sailed in an earlier group division is scored again before
    // the group is saved; the re-scoring weighs the current as the options
    // say.
    void savingScoresAnEarlierDivisionFirst() {
        // Sets GR_Wert for classes 1 and 4 and a new Gewert_Wf text for class 1 straight in the
        // Klassen table, then reloads the class table so the rules read the changed rows.
        store::Table& klassen = *window->fileGroup().table(store::TableId::Klassen);
        for (const auto& [classNumber, field, value] :
             {std::tuple{1, "GR_Wert", QVariant(true)}, std::tuple{4, "GR_Wert", QVariant(true)},
              std::tuple{1, "Gewert_Wf", QVariant("211111000000000")}}) {
            const store::RowId id = klassen.findByKey({classNumber});
            store::Row row = klassen.row(id);
            row[klassen.layout().fieldIndex(QString::fromLatin1(field))] = value;
            klassen.updateRow(id, row);
        }
        window->regattaSession().rules().reloadClassTable();
        // The factor for the current division is left at 0.85 and read back in the comma form set
        // in initTestCase.
        QVERIFY(window->regattaSession().protocol().leaveCurrentFactor(0.85));
        QCOMPARE(window->regattaSession().results().currentFactor(), QStringLiteral("0,85"));
        // Queued before the race is opened, so the question this flow raises gets Yes without a
        // real dialog.
        ui.answers.enqueue(Answer::Yes);
        openRace("1", "1");
        QTRY_COMPARE(focus(), control("EdERang"));
        // Opening race 1 of this class leaves a re-scoring pending; the DNS typed into the DNF
        // field changes the race before the save.
        QVERIFY(window->regattaSession().results().isGroupRescoringPending());
        key(Qt::Key_Tab);
        QTRY_COMPARE(focus(), control("EdEDNF"));
        typeAndEnter("DNS");
        ui.clear();
        // Ctrl+S runs the pending re-scoring before it writes: afterwards nothing is pending, the
        // first message tells about the re-scored race, and the group is saved.
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->regattaSession().results().isGroupRescoringPending());
        QCOMPARE(ui.texts().value(0),
                 QStringLiteral("Die Wettfahrt  1  wurde in der ursprünglichen "
                                "Gruppeneinteilung erneut gewertet!\rDanach wurde die aktuelle "
                                "Gruppeneinteilung wieder hergestellt!\r\rBitte werten Sie "
                                "jetzt die Gruppen und die Gesamtwertung erneut: Ihre "
                                "gespeicherten Ergebnisse enthalten die geänderte Wettfahrt "
                                "noch nicht."));
        QVERIFY(!window->fileGroup().isChanged());
    }

    // A double click on the class number opens the pop-up list of classes. Its first line is the
    // "several classes" entry, so class 2 is the third line, and a click there fills the class
    // name.
    void classListPicksTheClass() {
        window->workForm()->showTab(WorkForm::Ergebnisse);
        QLineEdit* field = control<QLineEdit>("EdEKlNr");
        QTest::mouseDClick(field, Qt::LeftButton);
        QListWidget* list = window->workForm()
                                ->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)
                                ->findChild<app::ClassNumberField*>()
                                ->list();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->item(0)->text(), QStringLiteral(" M\t>> Mehrere Klassen <<"));
        QCOMPARE(list->item(2)->text(), QStringLiteral(" 2\tJollen Yardstick"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
        QCOMPARE(control<QLineEdit>("EdEKlName")->text(), QStringLiteral("Jollen Yardstick"));
        // The pop-up gone, the window's keyboard is in the race field.
        QTRY_COMPARE(window->focusWidget(), control("EdEWfNr"));
    }

    // A fast typist does not wait for the program between boats: the keys
    // after an Enter replace the next boat's rank, they are not added to it.
    void ranksTypedAheadReplaceTheShownRank() {
        // Each boat gets the rank it already shows. If the typed keys were added to the shown
        // text, a rank "1" would become "11"; a file equal to the one before the typing proves
        // they replace it.
        openRace("1", "1");
        QTRY_COMPARE(focus(), control("EdERang"));
        const char* query = "select SSNr, GesegRang from Ergeb where Wf = 1";
        const QStringList before = queryTexts(folder.filePath("Beispiel-Regatta.E04"), query);
        for (int row = 0; row < 6; ++row)
            typeAndEnter(seg().valueAt(row, "GesegRg").toString().trimmed());
        QCOMPARE(ui.texts(), QStringList());
        // Six Enters moved the cursor from row 0 to row 6 without a message.
        QCOMPARE(seg().position(), 6);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(queryTexts(folder.filePath("Beispiel-Regatta.E04"), query), before);
    }

    // A boat found by its sail number takes the officer back to the search
    // after its result; one who went back to the search field without
    // searching again types on down the list.
    void searchFieldLeftWithoutSearchingKeepsTheListFlow() {
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        // Backtab goes from the rank field back to the sail number search. Finding the boat in row
        // 3 puts the cursor there and the focus in the rank field.
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focus(), control("EdESNr"));
        typeAndEnter(seg().valueAt(3, "SNr").toString().trimmed());
        QTRY_COMPARE(focus(), control("EdERang"));
        QCOMPARE(seg().position(), 3);
        // This time the search field is left by Tab without a search, so the rank "4" is taken for
        // row 3 and Enter goes on to row 4 down the list, with the focus kept in the rank field.
        key(Qt::Key_Backtab);
        QTRY_COMPARE(focus(), control("EdESNr"));
        key(Qt::Key_Tab);
        QTRY_COMPARE(focus(), control("EdERang"));
        typeAndEnter("4");
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(seg().position(), 4);
        QTRY_COMPARE(focus(), control("EdERang"));
    }

    // "1a" is refused with a message; the cursor stays on the first boat, its rank stays empty and
    // the focus returns to the rank field for a new try.
    void refusedRankKeepsTheBoat() {
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        typeAndEnter("1a");
        QCOMPARE(ui.texts(), QStringList{"\"1a\"  ist kein gültiger Rang!\rBitte den gesegelten "
                                         "Rang in Ziffern eingeben!"});
        QCOMPARE(seg().position(), 0);
        QCOMPARE(seg().text("GesegRg"), QString());
        QTRY_COMPARE(focus(), control("EdERang"));
    }

    void codeListWritesTheCode() {
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        auto* grid = control<QTableView>("cxGridE");
        // The cell in row 2, column 1: a single click makes that boat current, and a double click
        // on it opens the list of result codes, which holds 15 lines.
        const QModelIndex third = grid->model()->index(2, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
        QCOMPARE(seg().position(), 2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
        QListWidget* list =
            window->workForm()->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)->codeList();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->count(), 15);
        // "DNS" is the second line.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // Return closes the list and writes the chosen code into the current boat, both in the
        // view and in the DNF field.
        QVERIFY(!list->isVisible());
        QCOMPARE(seg().position(), 2);
        QCOMPARE(seg().text("DNF"), QStringLiteral("DNS"));
        QCOMPARE(control<QLineEdit>("EdEDNF")->text(), QStringLiteral("DNS"));
        // The keyboard goes on in the tab, not nowhere.
        QTRY_VERIFY(focus() && window->workForm()
                                   ->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)
                                   ->isAncestorOf(focus()));
    }

    void dncButtonAndModes() {
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        // Rank 1 for the first boat moves the cursor to row 1, so the DNC button marks that boat
        // and leaves the first one's DNF empty.
        typeAndEnter("1");
        QTest::mouseClick(control<QPushButton>("BtnEDNC"), Qt::LeftButton);
        QCOMPARE(seg().valueAt(1, "DNF").toString(), QStringLiteral("DNC"));
        QCOMPARE(seg().valueAt(0, "DNF").toString(), QString());
        // Finishing order: the DNC buttons go, "Letztes Ergebnis löschen" comes.
        window->action("ActErgZE")->trigger();
        QVERIFY(!control("BtnEDNC")->isEnabled());
        QVERIFY(window->action("ActErgLeDelete")->isEnabled());
        // The entry list action brings the DNC button back and turns "delete last result" off
        // again.
        window->action("ActErgListe")->trigger();
        QVERIFY(control("BtnEDNC")->isEnabled());
        QVERIFY(!window->action("ActErgLeDelete")->isEnabled());
    }

    void timeFieldsForTheYardstickClass() {
        // Class 2 is rated by time: the rank field is hidden, the start and finish time fields are
        // shown, and the focus lands in the finish time.
        openRace("2", "1");
        QTRY_COMPARE(focus(), control("EdEGestZt"));
        QVERIFY(!control("EdERang")->isVisible());
        QVERIFY(control("EdEStartZt")->isVisible());
        QCOMPARE(control<QLineEdit>("EdEStartZt")->text(), QStringLiteral("11:00:00"));
        // A minute digit left blank is refused by the time rules.
        control<QLineEdit>("EdEGestZt")->selectAll();
        keys("125");
        // Enter hands the half-filled time to the time check, which answers with the message
        // compared below.
        key(Qt::Key_Return);
        QCOMPARE(ui.texts().value(0),
                 QStringLiteral("Der eingegebene Wert \"12:5 :\" stellt keine gültige Zeit "
                                "dar!\rStunden, Minuten und Sekunden müssen zweistellig "
                                "eingegeben werden."));
    }

    // A finish line called by sail numbers: "sail number Enter" for each
    // boat, "Ende", saved; the ranks are stored in the order typed.
    void finishLineBySailNumbers() {
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        // Finishing order opens the finish window; its list segZE starts with all 25 boats of the
        // race.
        window->action("ActErgZE")->trigger();
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QVERIFY(finish->isVisible());
        QTRY_COMPARE(focus(), control("EdESNr"));
        store::View& list = window->fileGroup().views().segZE;
        QCOMPARE(list.rowCount(), 25);
        QStringList expected;
        // The boat picked is (place*7) modulo the boats still listed, and each recorded boat
        // leaves the list: place 1 takes row 7 of 25, place 2 row 14 of 24, place 3 row 21 of 23,
        // place 4 row 6 of 22. The expected line has no trailing separator since two columns are
        // queried.
        for (int place = 1; place <= 10; ++place) {
            const int position = (place * 7) % list.rowCount();
            expected << list.valueAt(position, "SSNr").toString() + "|" + QString::number(place);
            typeAndEnter(list.valueAt(position, "SNr").toString().trimmed());
            QCOMPARE(ui.texts(), QStringList());
            // Each sail number records the boat with the next rank, empties the search field and
            // returns the focus to it.
            QCOMPARE(seg().text("GesegRg").trimmed(), QString::number(place));
            QCOMPARE(control<QLineEdit>("EdESNr")->text(), QString());
            QTRY_COMPARE(focus(), control("EdESNr"));
        }
        // Ten boats are recorded, so 15 are left in the list.
        QCOMPARE(list.rowCount(), 15);
        // Activated by a window manager, the window hands the keyboard back.
        QSignalSpy activated(qApp, &QGuiApplication::focusWindowChanged);
        finish->activateWindow();
        QTRY_VERIFY(!activated.isEmpty());
        // The first focus change is the finish window's own; after it the main window must be
        // active again with the search field focused.
        QCOMPARE(activated.first().first().value<QWindow*>(), finish->windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QTRY_COMPARE(focus(), control("EdESNr"));
        // A number typed twice is refused and records nothing.
        typeAndEnter(seg().text("SNr").trimmed());
        QCOMPARE(ui.texts(), QStringList{"Diese Segel-Nr. wurde im Hauptfenster gefunden und hat "
                                         "bereits Ergebnisse!"});
        QCOMPARE(list.rowCount(), 15);
        // "Ende" closes the finish window and returns to entry list mode, where the view shows all
        // 25 boats of the race again.
        QTest::mouseClick(finish->findChild<QPushButton*>("BtnZEEnde"), Qt::LeftButton);
        QVERIFY(!finish->isVisible());
        QCOMPARE(window->regattaSession().results().mode(),
                 entry::ResultsPresenter::Mode::EntryList);
        QCOMPARE(seg().rowCount(), 25);
        key(Qt::Key_S, Qt::ControlModifier);
        // The ranks are cast to integers for the order, since text order would put "10" before
        // "2".
        QCOMPARE(queryTexts(folder.filePath("Beispiel-Regatta.E04"),
                            "select SSNr, GesegRang from Ergeb where Wf = 7 and GesegRang <> '' "
                            "order by cast(GesegRang as integer)"),
                 expected);
        // Back in the entry list, Enter moves on to the next boat: the
        // searches of the finish line do not hold it on one.
        QTest::mouseClick(control("EdERang"), Qt::LeftButton);
        QTRY_COMPARE(focus(), control("EdERang"));
        // The shown rank is typed back, so only the cursor move is tested: Enter goes from the
        // current row to the next.
        const int position = seg().position();
        typeAndEnter(seg().text("GesegRg").trimmed());
        QCOMPARE(seg().position(), position + 1);
    }

    // Leaving finishing order by keyboard: Alt+E is the finish window's
    // "Ende"; Alt+B opens "Bearbeiten" at this tab's first entry, which
    // Enter runs at once ("Ergebnisse nach Seglerliste").
    void finishingOrderLeftByKeyboard_data() {
        // Each row leaves the finish window one way: Alt+E presses "Ende", or Alt+B opens the menu
        // and Enter triggers its first entry.
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Alt+E") << false;
        QTest::newRow("Alt+B, Enter") << true;
    }
    void finishingOrderLeftByKeyboard() {
        QFETCH(bool, byMenu);
        using Mode = entry::ResultsPresenter::Mode;
        openRace("1", "7");
        QTRY_COMPARE(focus(), control("EdERang"));
        window->action("ActErgZE")->trigger();
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QVERIFY(finish->isVisible());
        QTRY_COMPARE(focus(), control("EdESNr"));
        // The "&" in the caption makes Alt+E the button's shortcut.
        QCOMPARE(finish->findChild<QPushButton*>("BtnZEEnde")->text(), QStringLiteral("&Ende"));
        if (byMenu) {
            key(Qt::Key_B, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QCOMPARE(menu->objectName(), QStringLiteral("MnBearbeiten"));
            // The menu opens with the entry list action highlighted, so a single Return runs it.
            QCOMPARE(menu->activeAction(), window->action("ActErgListe"));
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            key(Qt::Key_E, Qt::AltModifier);
        }
        // Waits until the mode reads EntryList, as either path may end only after further events
        // are processed; no message may appear on the way.
        QTRY_COMPARE(window->regattaSession().results().mode(), Mode::EntryList);
        QVERIFY(!finish->isVisible());
        QCOMPARE(ui.texts(), QStringList());
    }

    // The finish window shows country and yacht name only when the
    // regatta's options use them; without them the name column is whole at
    // the window's first width.
    void finishWindowShowsTheColumnsInUse_data() {
        QTest::addColumn<bool>("country");
        QTest::addColumn<bool>("yachtNames");
        QTest::newRow("keins") << false << false;
        QTest::newRow("Land") << true << false;
        QTest::newRow("Land und Yacht") << true << true;
    }
    void finishWindowShowsTheColumnsInUse() {
        QFETCH(bool, country);
        QFETCH(bool, yachtNames);
        // Land and YachtNa_SNr are options of the regatta record, changed and posted before the
        // race is opened so the finish window is built with them.
        store::View& regatta = window->fileGroup().views().regatta;
        regatta.first();
        regatta.edit();
        regatta.setValue(QStringLiteral("Land"), country);
        regatta.setValue(QStringLiteral("YachtNa_SNr"), yachtNames);
        regatta.post();
        openRace("1", "7");
        window->action("ActErgZE")->trigger();
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QTRY_VERIFY(finish->isVisible());
        QTableView* grid = finish->grid();
        // Column numbers of the finish grid in its order, from 0 to 4.
        enum { Nat, SNr, YachtName, PKl, StmName };
        QCOMPARE(grid->isColumnHidden(Nat), !country);
        QCOMPARE(grid->isColumnHidden(YachtName), !yachtNames);
        // Only without both optional columns are the window width and the name column measured.
        if (country || yachtNames)
            return;
        QCOMPARE(finish->width(), 312);
        const QHeaderView* header = grid->horizontalHeader();
        // The widest name is taken over the header text and every row's text, each in its own
        // font; the section must be at least that wide and need no horizontal scroll bar.
        int widest = header->fontMetrics().horizontalAdvance(
            grid->model()->headerData(StmName, Qt::Horizontal).toString());
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(
                                          grid->model()->index(row, StmName).data().toString()));
        QVERIFY(header->sectionSize(StmName) >= widest);
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }

    // In finishing order the class or race chosen anew, or the last boat
    // taken back, waits for the next sail number: what is typed next is no
    // code of the last boat in.
    void finishingOrderWaitsForTheNextSailNumber() {
        openRace("1", "7");
        window->action("ActErgZE")->trigger();
        QTRY_COMPARE(focus(), control("EdESNr"));
        store::View& list = window->fileGroup().views().segZE;
        // Each recorded boat leaves the list, so typing row 0 twice records two different boats,
        // and the view then holds those two.
        for (int boat = 0; boat < 2; ++boat)
            typeAndEnter(list.valueAt(0, "SNr").toString().trimmed());
        QCOMPARE(seg().rowCount(), 2);
        for (const char* field : {"EdEKlNr", "EdEWfNr"}) {
            auto* edit = control<QLineEdit>(field);
            edit->setFocus();
            QTRY_COMPARE(focus(), edit);
            edit->selectAll();
            // Class 1 and race 7 are confirmed again; after each the focus must go back to the
            // sail number search.
            typeAndEnter(QString::fromLatin1(field) == QLatin1String("EdEKlNr") ? "1" : "7");
            QTRY_COMPARE(focus(), control("EdESNr"));
        }
        // The focus is put into the DNF field on purpose: after the last boat is taken back it
        // must return to the search, and that boat's DNF stays empty.
        control("EdEDNF")->setFocus();
        QTRY_COMPARE(focus(), control("EdEDNF"));
        window->action("ActErgLeDelete")->trigger();
        QCOMPARE(seg().rowCount(), 1);
        QTRY_COMPARE(focus(), control("EdESNr"));
        QCOMPARE(seg().text("DNF"), QString());
        QCOMPARE(ui.texts(), QStringList());
    }

    void clickInTheFinishWindowRecords() {
        openRace("1", "7");
        window->action("ActErgZE")->trigger();
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QTableView* grid = finish->grid();
        // "Segel-Nr" in the header: ascending, then descending.
        auto* header = grid->horizontalHeader();
        // The last row's sail number is read before sorting; two header clicks sort ascending,
        // then descending, which brings it to the top.
        const int last = grid->model()->rowCount() - 1;
        const QString highest = grid->model()->index(last, 1).data().toString();
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), highest);
        const QString third = grid->model()->index(2, 1).data().toString();
        // A click on the third row records that boat with rank 1, taking it out of the 25 listed.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 1)).center());
        QCOMPARE(seg().text("SNr"), third);
        QCOMPARE(seg().text("GesegRg").trimmed(), QStringLiteral("1"));
        QCOMPARE(grid->model()->rowCount(), 24);
        // A wrong boat is taken back.
        window->action("ActErgLeDelete")->trigger();
        QCOMPARE(grid->model()->rowCount(), 25);
        QCOMPARE(seg().rowCount(), 0);
        // Leaving the tab hides the window, coming back shows it again.
        window->workForm()->showTab(WorkForm::Klassen);
        QVERIFY(!finish->isVisible());
        window->workForm()->showTab(WorkForm::Ergebnisse);
        QVERIFY(finish->isVisible());
    }

    void startTimeDialogForTheRace() {
        // Class 2, race 2 starts at 14:00:00.
        openRace("2", "2");
        QTRY_COMPARE(focus(), control("EdEGestZt"));
        QCOMPARE(control<QLineEdit>("EdEStartZt")->text(), QStringLiteral("14:00:00"));
        bool checked = false;
        // A zero timer runs the checks after the trigger below has opened the dialog and is
        // waiting on it; the flag shows the lambda really ran before the trigger returned.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = window->findChild<app::StartTimeDialog*>();
            QVERIFY(dialog && dialog->isVisible());
            // Field 1 is off and shows 00:00:00, while field 2 belongs to class 2 and holds its
            // start time.
            QVERIFY(!dialog->field(1)->isEnabled());
            QCOMPARE(dialog->field(1)->text(), QStringLiteral("00:00:00"));
            QVERIFY(dialog->field(2)->isEnabled());
            QCOMPARE(dialog->field(2)->text(), QStringLiteral("14:00:00"));
            QCOMPARE(dialog->label(2)->text(), QStringLiteral("2  Jollen Yardstick"));
            QTRY_COMPARE(QApplication::focusWidget(), dialog->field(2));
            // The six digits are typed into the field as 13:30:00, the time the tab and the view
            // show after the dialog is accepted.
            QTest::keyClicks(dialog->field(2), "133000");
            checked = true;
            dialog->accept();
        });
        window->action("ActErgZtVersatz")->trigger();
        QVERIFY(checked);
        QCOMPARE(control<QLineEdit>("EdEStartZt")->text(), QStringLiteral("13:30:00"));
        QCOMPARE(seg().text("StartZt"), QStringLiteral("13:30:00"));
        QVERIFY(window->fileGroup().isChanged());
    }

    void everyControlIsNamedByItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Each pair is an object name in the results tab and the caption its accessible name must
        // be; captions are read as UTF-8 because some hold umlauts or an accent.
        const QList<std::pair<const char*, const char*>> controls = {
            {"EdEKlNr", "Kl-Nr"},
            {"EdEKlName", "Klassen-Name"},
            {"EdEWfNr", "Wf-Nr"},
            {"cxGridE", "Segler der gewählten Klasse(n)"},
            {"EdESNr", "Suche S-Nr"},
            {"EdERang", "Rang"},
            {"EdEIndStartZt", "Startzeit"},
            {"EdEGestZt", "Ziel-Zeit"},
            {"EdEDNF", "DNF.."},
            {"EdEWiedGut", "W´GutPkt"},
            {"SpinEdEAnzZFP", "Anzahl ZFP"},
            {"NavEPost", "Datensatz übernehmen"},
            {"NavECancel", "Änderungen verwerfen"},
            {"BtnEDNC", "DNC"},
            {"BtnEDNA", "DNA"},
            {"TBtnErgSegListe", "Ergebnisse nach Seglerliste"},
            {"TBtnErgZE", "Ergebnisse nach Zieleinlauf"},
            {"TBtnErgLeDelete", "Letztes Ergebnis löschen"},
            {"TBtnErgAllDelete", "Alle Ergebnisse löschen"},
            {"TBtnErgZtVersatz", "Startzeit / Zeitversatz eingeben"},
        };
        for (const auto& [name, caption] : controls)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
    }
    void everyControlIsNamedByItsCaption() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget* widget = window->workForm()
                              ->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)
                              ->findChild<QWidget*>(name);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // The accessible name must equal the caption, and any label bound to the widget as its
        // buddy must show the same text once the "&" of its shortcut is removed and blanks are
        // trimmed.
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        for (QLabel* label : window->workForm()
                                 ->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)
                                 ->findChildren<QLabel*>())
            if (label->buddy() == widget)
                QCOMPARE(label->text().remove(QLatin1Char('&')).trimmed(), caption);
    }
};

QTEST_MAIN(TestResultsTab)
#include "tst_resultstab.moc"
