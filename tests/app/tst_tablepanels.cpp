// What every table tab (classes, entries, results, race protocol, clubs,
// boat types) shares: its record panel and grid binding, its class field,
// its mode buttons and the names a screen reader reads.

#include "app/dialogs/classselectiondialog.h"
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/widgets/navigator.h"
#include "entry/entriespresenter.h"
#include "entry/exampleregatta.h"
#include "entry/resultspresenter.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "master/masterdatabases.h"
#include "master/masterfile.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/numbers.h"
#include "store/regattaviews.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;

namespace {

// A message box takes the keyboard while it is open and gives it back when
// it closes; the scripted answers do the same, so that a field losing the
// focus to the box shows what it would do on the desktop.
class FocusTakingUi : public ScriptedUi {
public:
    // Null until init sets it after the window is active, and reset in cleanup, so messages raised
    // while the window is built or torn down leave the focus alone.
    QWidget* window = nullptr;
    // Acts like a modal box: a temporary line edit in the window takes the focus, the scripted
    // answer is taken, and the focus goes back to the widget that had it. A field that reacts to
    // losing the focus thus sees it leave and come back around each message. Without a window or a
    // focused widget the plain scripted answer is used.
    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override {
        QWidget* had = QApplication::focusWidget();
        if (window && had) {
            QLineEdit box(window);
            box.setObjectName(QStringLiteral("MessageBox"));
            box.show();
            box.setFocus(Qt::ActiveWindowFocusReason);
            const store::Answer answer = ScriptedUi::message(icon, text, buttons);
            box.hide();
            had->setFocus(Qt::ActiveWindowFocusReason);
            return answer;
        }
        return ScriptedUi::message(icon, text, buttons);
    }
};

} // namespace

class TestTablePanels : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Shared by every test; its window pointer follows the lifetime of window.
    FocusTakingUi ui;
    // Rebuilt in init and destroyed in cleanup, so each test starts with a fresh main window.
    std::unique_ptr<MainWindow> window;

    template <typename W = QWidget> W* control(const QString& name) const {
        W* found = window->findChild<W*>(name);
        // qFatal stops the whole run on a missing object name instead of failing one test.
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // The key helpers send to whichever widget has the focus at that moment, so they follow the
    // focus as the application moves it, as typing does.
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void keys(const QString& text) { QTest::keyClicks(focus(), text); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
    static void typeAndEnter(const QString& text) {
        keys(text);
        key(Qt::Key_Return);
    }
    // The views of the file group currently open in the window.
    store::RegattaViews& views() const { return window->fileGroup().views(); }
    void showTab(WorkForm::Tab tab) {
        window->workForm()->showTab(tab);
        QCOMPARE(window->workForm()->currentTab(), tab);
    }
    // init writes the example regatta again before each test, so every test opens an unchanged
    // copy.
    void openExample() { QVERIFY(window->openFile(folder.filePath(entry::exampleRegattaFile))); }
    // Types into a class field and leaves it with the key given.
    void chooseClass(const QString& field, const QString& text, Qt::Key leave = Qt::Key_Tab) {
        auto* edit = control<QLineEdit>(field);
        // QTRY_VERIFY polls until the field is enabled, up to its default timeout.
        QTRY_VERIFY(edit->isEnabled());
        edit->setFocus();
        // selectAll makes the typed class replace whatever the field held instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // The leaving key is sent to the edit itself, so the test chooses between Tab and Return
        // as the way out.
        QTest::keyClick(edit, leave);
    }
    // The example regatta with the tab in front and, where the tab is
    // headed by a class field, class 1 (and race 1) chosen.
    void openTab(WorkForm::Tab tab) {
        openExample();
        showTab(tab);
        // Tabs headed by a class field get class 1, so their grids have rows to work on.
        if (tab == WorkForm::Segler)
            chooseClass("Ed2KlNr", "1");
        else if (tab == WorkForm::WfProtokoll)
            chooseClass("EdWfKlNr", "1");
        else if (tab == WorkForm::Ergebnisse) {
            chooseClass("EdEKlNr", "1");
            // On the results tab the race field takes the focus after the class; race 1 is typed
            // and the results are polled until they are built.
            QTRY_COMPARE(focus(), control("EdEWfNr"));
            typeAndEnter("1");
            QTRY_VERIFY(window->regattaSession().results().isBuilt());
        }
        // Clears what opening recorded so each test checks only its own messages.
        ui.clear();
    }
    // The view and the grid of a tab.
    store::View& viewOf(WorkForm::Tab tab) const {
        switch (tab) {
        case WorkForm::Klassen:
            return views().klassen;
        case WorkForm::Segler:
            return views().segler;
        case WorkForm::Ergebnisse:
            return views().seg;
        case WorkForm::WfProtokoll:
            return views().wf;
        default:
            // The clubs and boat types tabs keep their views in their page's master file.
            return dynamic_cast<app::MasterFilePage*>(window->page(tab))->file().view();
        }
    }
    QTableView* gridOf(WorkForm::Tab tab) const {
        const char* names[] = {"cxGridKl", "cxGridSe",    "cxGridE",
                               "cxGridWf", "cxGridClubs", "cxGridBoote"};
        const QList<WorkForm::Tab> tabs = {WorkForm::Klassen,    WorkForm::Segler,
                                           WorkForm::Ergebnisse, WorkForm::WfProtokoll,
                                           WorkForm::Clubs,      WorkForm::Boote};
        // names and tabs are parallel lists: a tab's place in tabs picks its grid's name, e.g.
        // Ergebnisse at index 2 gives cxGridE.
        return control<QTableView>(QString::fromLatin1(names[tabs.indexOf(tab)]));
    }
    // Types a cell of a grid as the user does: the text goes into its editor.
    static void typeCell(QTableView* grid, int row, int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        // A cell editor that already has the focus inside the viewport is reused; otherwise edit
        // opens the current cell's editor, which takes the focus.
        if (!grid->viewport()->isAncestorOf(QApplication::focusWidget()))
            grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The cell editor has to be a QLineEdit, or the test fails here.
        QVERIFY(editor);
        // selectAll so the typed text replaces the cell's content.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    // A navigator button of the tab in front.
    void navigatorClick(app::Navigator::Button which) {
        QWidget* page = window->workForm()->tabs()->currentWidget();
        auto* navigator = page->findChild<app::Navigator*>();
        QVERIFY(navigator);
        // A disabled button would ignore the click without a trace, so enabled is checked first.
        QVERIFY(navigator->button(which)->isEnabled());
        navigator->button(which)->click();
    }

private slots:
    void initTestCase() {
        // Sets a comma as the decimal separator for all tests, once, before the master files are
        // written.
        store::setDecimalSeparator(u',');
        QVERIFY(master::writeDefaultMasterFiles(folder.path(), ui));
    }
    void init() {
        // Writes the example regatta afresh so changes from the previous test do not carry over.
        QVERIFY(entry::writeExampleRegatta(folder.path(), ui));
        ui.clear();
        window = std::make_unique<MainWindow>(ui, folder.path(), QStringLiteral("vindrella"));
        window->fileGroup().setLastFolder(folder.path());
        // A fixed 1024 by 768 size gives every test the same layout.
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Set only now, so focus-taking messages use a window that is shown and active.
        ui.window = window.get();
    }
    void cleanup() {
        ui.window = nullptr;
        // The file group is discarded before the window goes, and the example's files are then
        // removed so init writes new ones.
        window->fileGroup().discard();
        window.reset();
        for (const QString& name : QDir(folder.path()).entryList({"Beispiel-Regatta*"}))
            QFile::remove(folder.filePath(name));
    }

    // Every control the user works with carries its caption, read by a
    // screen reader as its name.
    void everyControlIsNamed_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("Klassen") << int(WorkForm::Klassen);
        QTest::newRow("Segler") << int(WorkForm::Segler);
        QTest::newRow("Ergebnisse") << int(WorkForm::Ergebnisse);
        QTest::newRow("Wf-Protokoll") << int(WorkForm::WfProtokoll);
        QTest::newRow("Clubs") << int(WorkForm::Clubs);
        QTest::newRow("Boote") << int(WorkForm::Boote);
    }
    void everyControlIsNamed() {
        QFETCH(int, tab);
        openTab(WorkForm::Tab(tab));
        QWidget* page = window->workForm()->page(WorkForm::Tab(tab));
        int named = 0;
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            // Only visible widgets that can take the focus count; a hidden or unfocusable one is
            // never read by the user.
            if (!widget->isVisibleTo(page) || widget->focusPolicy() == Qt::NoFocus)
                continue;
            // The editor inside a spin box or combo box is named by its box.
            if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                qobject_cast<QComboBox*>(widget->parentWidget()))
                continue;
            // Of these, only line edits, buttons, combo boxes, spin boxes and table views must
            // carry a name.
            if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
                !qobject_cast<QComboBox*>(widget) && !qobject_cast<QAbstractSpinBox*>(widget) &&
                !qobject_cast<QTableView*>(widget))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            // The object name is printed on failure so the message says which control has no name.
            QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(widget->objectName()));
            ++named;
        }
        // Guards against a pass in which no control was checked at all.
        QVERIFY(named > 0);
    }

    // A record whose key moves its row is posted once: the grid follows
    // the row to its new place, and that is no second post.
    void movingRowIsPostedOnce_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QStringList>("messages");
        // Each row gives the key field, the new key, which sorts the record before the last row,
        // and the messages expected; only the Segler row expects a question, which is answered
        // Yes.
        QTest::newRow("Klassen") << int(WorkForm::Klassen) << "KlNr"
                                 << "5" << QStringList();
        QTest::newRow("Segler") << int(WorkForm::Segler) << "SNr"
                                << "1"
                                << QStringList{"Sie haben die Segel-Nr. oder das "
                                               "Landeskennzeichen geändert!\rSoll die geänderte "
                                               "Segel-Nr. Übernommen werden?"};
        QTest::newRow("Wf-Protokoll") << int(WorkForm::WfProtokoll) << "WfNr"
                                      << "7" << QStringList();
        QTest::newRow("Clubs") << int(WorkForm::Clubs) << "Club"
                               << "AAA" << QStringList();
    }
    void movingRowIsPostedOnce() {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, moved);
        QFETCH(QStringList, messages);
        openTab(WorkForm::Tab(tab));
        store::View& view = viewOf(WorkForm::Tab(tab));
        QTableView* grid = gridOf(WorkForm::Tab(tab));
        switch (tab) {
        case WorkForm::Klassen:
            // Two new classes without entries; the last is renumbered
            // between the others.
            for (const char* number : {"7", "8"}) {
                // Insert puts the focus in the number field; the number is typed and Return moves
                // on, the name goes into the next field, and Ctrl+Return posts.
                navigatorClick(app::Navigator::Insert);
                QTRY_COMPARE(focus(), control("EdKlNr"));
                typeAndEnter(QString::fromLatin1(number));
                keys(QStringLiteral("Neu ") + QString::fromLatin1(number));
                key(Qt::Key_Return, Qt::ControlModifier);
            }
            // The last row is renumbered with the moved value, so that it sorts before the end.
            grid->setCurrentIndex(grid->model()->index(view.count() - 1, 0));
            control<QLineEdit>("EdKlNr")->setFocus();
            control<QLineEdit>("EdKlNr")->selectAll();
            typeAndEnter(moved);
            key(Qt::Key_Return, Qt::ControlModifier);
            break;
        case WorkForm::WfProtokoll:
            for (const char* race : {"8", "9"}) {
                navigatorClick(app::Navigator::Insert);
                QTRY_COMPARE(focus(), control("WfNr"));
                typeAndEnter(QString::fromLatin1(race));
                key(Qt::Key_Return, Qt::ControlModifier);
            }
            grid->setCurrentIndex(grid->model()->index(view.count() - 1, 0));
            control<QLineEdit>("WfNr")->setFocus();
            control<QLineEdit>("WfNr")->selectAll();
            typeAndEnter(moved);
            key(Qt::Key_Return, Qt::ControlModifier);
            break;
        case WorkForm::Segler:
            grid->setCurrentIndex(grid->model()->index(view.count() - 1, 0));
            // The queued Yes answers the question about the changed number; Tab then leaves the
            // field.
            ui.answers.enqueue(store::Answer::Yes);
            control<QLineEdit>("EdSNr")->setFocus();
            control<QLineEdit>("EdSNr")->selectAll();
            keys(moved);
            key(Qt::Key_Tab);
            break;
        case WorkForm::Clubs: {
            const int last = view.count() - 1;
            // On the clubs tab the key is typed into the first cell of the last row and posted
            // with the navigator.
            typeCell(grid, last, 0, moved);
            navigatorClick(app::Navigator::Post);
            break;
        }
        default:
            break;
        }
        // After a single post the expected messages appear once, the view is not editing, holds
        // the moved key, the grid's row matches the view's position and that position is no longer
        // the last row.
        QCOMPARE(ui.texts(), messages);
        QVERIFY(!view.isEditing());
        QCOMPARE(view.text(field).trimmed(), moved);
        QCOMPARE(grid->currentIndex().row(), view.position());
        QVERIFY(view.position() < view.count() - 1);
    }

    // Esc in a cell being typed in undoes that cell only; the next Esc
    // drops what the row has not posted; what was posted stays.
    void escUndoesTheCellThenTheRow_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("column");
        QTest::newRow("Clubs") << int(WorkForm::Clubs) << 2;
        QTest::newRow("Boote") << int(WorkForm::Boote) << 5;
    }
    void escUndoesTheCellThenTheRow() {
        QFETCH(int, tab);
        QFETCH(int, column);
        openTab(WorkForm::Tab(tab));
        QTableView* grid = gridOf(WorkForm::Tab(tab));
        store::View& view = viewOf(WorkForm::Tab(tab));
        // The posted value that the second Escape has to bring back.
        const QString stored = grid->model()->index(0, column).data().toString();
        typeCell(grid, 0, column, "Erste");
        // Tab takes the first cell's text into the row and moves on, so the next Escape undoes
        // only the second cell.
        QTest::keyClick(focus(), Qt::Key_Tab);
        typeCell(grid, 0, column + 1, "Zweite");
        QTest::keyClick(focus(), Qt::Key_Escape);
        QCOMPARE(grid->model()->index(0, column).data().toString(), QStringLiteral("Erste"));
        QVERIFY(view.isEditing());
        // The second Escape goes to the grid, not to an editor, and drops the row's unposted
        // changes.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!view.isEditing());
        QCOMPARE(grid->model()->index(0, column).data().toString(), stored);
        QCOMPARE(ui.texts(), QStringList());
    }

    // A new row typed in the grid by keyboard: Einfg, the key, Tab, the
    // next cell, Ctrl+Enter. Tab stays in the new row, and the posted record
    // is the grid's row in its place; no other record took the typing.
    void newRowTypedInTheGrid_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("second");
        QTest::newRow("Clubs") << int(WorkForm::Clubs) << "AAB"
                               << "DSV-Nr";
        QTest::newRow("Boote") << int(WorkForm::Boote) << "AAA Jolle"
                               << "Yst";
    }
    void newRowTypedInTheGrid() {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(QString, second);
        openTab(WorkForm::Tab(tab));
        QTableView* grid = gridOf(WorkForm::Tab(tab));
        store::View& view = viewOf(WorkForm::Tab(tab));
        const QString keyField = tab == WorkForm::Clubs ? "Club" : "Boot";
        const QString secondField = tab == WorkForm::Clubs ? "DSVNr" : "Yst";
        QStringList before;
        // Keys before the insert, compared after it as sorted lists so that the new row's place in
        // the grid does not matter.
        for (int row = 0; row < view.count(); ++row)
            before << view.valueAt(row, keyField).toString();
        // The user stood in the last cell of the second row.
        grid->setFocus();
        // Insert is pressed from the last column of the second row; Tab from the new key must then
        // land in the column headed by second.
        grid->setCurrentIndex(grid->model()->index(1, grid->model()->columnCount() - 1));
        QTest::keyClick(grid, Qt::Key_Insert);
        // QTRY waits until the editor opened by Insert holds the focus.
        QTRY_VERIFY(grid->viewport()->isAncestorOf(focus()));
        keys(typed);
        key(Qt::Key_Tab);
        QTRY_VERIFY(grid->viewport()->isAncestorOf(focus()));
        QCOMPARE(grid->model()
                     ->headerData(grid->currentIndex().column(), Qt::Horizontal)
                     .toString()
                     .trimmed(),
                 second);
        keys("99");
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!view.isEditing());
        QStringList stored;
        for (int row = 0; row < view.count(); ++row)
            stored << view.valueAt(row, keyField).toString();
        before << typed;
        std::sort(before.begin(), before.end());
        std::sort(stored.begin(), stored.end());
        // The stored keys are the old ones plus the typed one, so no existing record took the
        // typing.
        QCOMPARE(stored, before);
        QCOMPARE(view.text(keyField), typed);
        QCOMPARE(view.text(secondField).trimmed(), QStringLiteral("99"));
        QCOMPARE(grid->currentIndex().row(), view.position());
    }

    // A class that does not exist is told once, whichever key leaves the
    // field: the box that tells it takes the focus from the field, which
    // must not apply the same choice again.
    void badClassIsToldOnce_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("leave");
        QTest::addColumn<QString>("message");
        // Every tab is paired with Tab and with Return as the leaving key; on the race protocol
        // tab the message text is not compared, hence the empty string.
        const QList<std::tuple<const char*, WorkForm::Tab, const char*, QString>> tabs = {
            {"Segler", WorkForm::Segler, "Ed2KlNr", "Die Klassen-Nr. 9 existiert nicht!"},
            {"Ergebnisse", WorkForm::Ergebnisse, "EdEKlNr", "Die Klassen-Nr. 9 existiert nicht!"},
            {"Wf-Protokoll", WorkForm::WfProtokoll, "EdWfKlNr", QString()}};
        for (const auto& [name, tab, field, message] : tabs)
            for (const auto& [keyName, leave] :
                 {std::pair{"Tab", Qt::Key_Tab}, std::pair{"Enter", Qt::Key_Return}})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, keyName)))
                    << int(tab) << QString::fromLatin1(field) << int(leave) << message;
    }
    void badClassIsToldOnce() {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(int, leave);
        QFETCH(QString, message);
        openExample();
        showTab(WorkForm::Tab(tab));
        ui.clear();
        chooseClass(field, "9", Qt::Key(leave));
        QTRY_COMPARE(focus(), control(field));
        QCOMPARE(ui.messages.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(ui.lastText(), message);
        // Leaving the field again asks nothing more.
        control(field)->clearFocus();
        QCOMPARE(ui.messages.size(), 1);
    }

    // "M" on the results tab: the classes are chosen once, the race field
    // takes the race, and the grid shows the chosen classes' boats.
    void severalClassesThenTheRace() {
        openExample();
        showTab(WorkForm::Ergebnisse);
        int dialogs = 0;
        QTimer closer;
        // Every 20 ms the timer looks for a modal class selection dialog; when one is open it
        // ticks boxes 2 and 4, clicks OK and counts the dialog.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* dialog =
                qobject_cast<app::ClassSelectionDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            dialog->box(2)->setChecked(true);
            dialog->box(4)->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
        });
        closer.start(20);
        // "m" on the class field opens the class selection dialog.
        chooseClass("EdEKlNr", "m");
        QTRY_COMPARE(focus(), control("EdEWfNr"));
        // Makes the main window active again after the modal dialog closed, so the following keys
        // reach it.
        QApplication::setActiveWindow(window.get());
        // The name field lists the chosen classes as "2, 4".
        QCOMPARE(control<QLineEdit>("EdEKlName")->text(), QStringLiteral("2, 4"));
        typeAndEnter("1");
        QTRY_VERIFY(window->regattaSession().results().isBuilt());
        // Gives a second dialog time to appear and be counted before the count is checked.
        QTest::qWait(100);
        QCOMPARE(dialogs, 1);
        QVERIFY(views().seg.count() > 0);
        QCOMPARE(control<QTableView>("cxGridE")->model()->rowCount(), views().seg.count());
        QCOMPARE(ui.texts(), QStringList());
    }

    // Ctrl+Tab and Ctrl+Shift+Tab change the tab from the grid too.
    void ctrlTabFromTheGrid_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("Klassen") << int(WorkForm::Klassen);
        QTest::newRow("Segler") << int(WorkForm::Segler);
        QTest::newRow("Wf-Protokoll") << int(WorkForm::WfProtokoll);
        QTest::newRow("Clubs") << int(WorkForm::Clubs);
    }
    void ctrlTabFromTheGrid() {
        QFETCH(int, tab);
        openTab(WorkForm::Tab(tab));
        QTableView* grid = gridOf(WorkForm::Tab(tab));
        grid->setFocus();
        QTRY_COMPARE(focus(), grid);
        // Ctrl+Shift+Tab is sent as Key_Backtab with both modifiers, which is how Qt reports it.
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window->workForm()->currentTab() != WorkForm::Tab(tab));
        // Returns to the tab under test before the forward direction is tried.
        showTab(WorkForm::Tab(tab));
        grid->setFocus();
        QTRY_COMPARE(focus(), grid);
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(window->workForm()->currentTab() != WorkForm::Tab(tab));
    }

    // Tab leaves a grid whose rows are only chosen, forwards and back, so
    // the keyboard is not caught in it; where cells are typed in, Tab goes
    // on to the next cell.
    void tabLeavesAGridOfRows_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("Klassen") << int(WorkForm::Klassen) << true;
        QTest::newRow("Segler") << int(WorkForm::Segler) << true;
        QTest::newRow("Ergebnisse") << int(WorkForm::Ergebnisse) << true;
        QTest::newRow("Wf-Protokoll") << int(WorkForm::WfProtokoll) << true;
        QTest::newRow("Clubs") << int(WorkForm::Clubs) << false;
    }
    void tabLeavesAGridOfRows() {
        QFETCH(int, tab);
        QFETCH(bool, leaves);
        openTab(WorkForm::Tab(tab));
        QTableView* grid = gridOf(WorkForm::Tab(tab));
        // Each direction starts in the first cell with the focus in the grid; a grid that is typed
        // in stops after the first pass, once Tab has moved to column 1.
        for (const Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
            grid->setFocus();
            QTRY_COMPARE(focus(), grid);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            // Shift+Tab is sent as Key_Backtab together with Shift.
            QTest::keyClick(grid, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift);
            if (!leaves) {
                QCOMPARE(focus(), grid);
                QCOMPARE(grid->currentIndex().column(), 1);
                break;
            }
            QVERIFY(focus() != grid);
        }
        QCOMPARE(ui.texts(), QStringList());
    }

    // A mode button toggled through its accessible action, as a screen
    // reader does, switches the mode; the other mode's button comes up.
    void modeButtonsByAccessibleAction_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other");
        QTest::newRow("Ergebnisse nach Zieleinlauf") << int(WorkForm::Ergebnisse) << "TBtnErgZE"
                                                     << "TBtnErgSegListe";
        QTest::newRow("Segler Multi-Auswahl") << int(WorkForm::Segler) << "BtnActSegMultiSel"
                                              << "BtnActSegSingleSel";
        QTest::newRow("Clubs Multi-Auswahl") << int(WorkForm::Clubs) << "BtnClubMultiSel"
                                             << "BtnClubEdit";
        QTest::newRow("Boote Multi-Auswahl") << int(WorkForm::Boote) << "BtnBootMultiSel"
                                             << "BtnBootEdit";
    }
    void modeButtonsByAccessibleAction() {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, other);
        openTab(WorkForm::Tab(tab));
        auto* pressed = control<QAbstractButton>(button);
        auto* released = control<QAbstractButton>(other);
        QVERIFY(pressed->isEnabled());
        QVERIFY(!pressed->isChecked());
        // The toggle action through the accessibility interface is what a screen reader triggers;
        // its presence is checked first, and the available actions are listed on failure.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pressed);
        QVERIFY(accessible && accessible->actionInterface());
        const QStringList actions = accessible->actionInterface()->actionNames();
        QVERIFY2(actions.contains(QAccessibleActionInterface::toggleAction()),
                 qPrintable(actions.join(u',')));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Each tab keeps its mode in a different place, so the expected mode is read from that
        // tab's presenter or page.
        switch (tab) {
        case WorkForm::Ergebnisse:
            QTRY_COMPARE(window->regattaSession().results().mode(),
                         entry::ResultsPresenter::Mode::FinishingOrder);
            break;
        case WorkForm::Segler:
            QTRY_COMPARE(window->regattaSession().entries().mode(),
                         entry::EntryMode::MultiSelection);
            break;
        default:
            QTRY_COMPARE(dynamic_cast<app::MasterFilePage*>(window->page(WorkForm::Tab(tab)))->mode(),
                         master::TabMode::MultiSelect);
            break;
        }
        QTRY_VERIFY(pressed->isChecked());
        QVERIFY(!released->isChecked());
        // Toggled again, the pressed mode stays: the tab is in it.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Lets events queued by the second toggle run before the button states are checked.
        QTest::qWait(0);
        QTRY_VERIFY(pressed->isChecked());
        QVERIFY(!released->isChecked());
        QCOMPARE(ui.texts(), QStringList());
    }

    // Tab reaches the mode buttons, and Space presses one: the mode switches.
    void modeButtonsByKeyboard_data() { modeButtonsByAccessibleAction_data(); }
    void modeButtonsByKeyboard() {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, other);
        openTab(WorkForm::Tab(tab));
        auto* pressed = control<QAbstractButton>(button);
        // Both mode buttons take Tab focus, so the keyboard can reach them.
        QVERIFY(pressed->focusPolicy() & Qt::TabFocus);
        QVERIFY(control<QAbstractButton>(other)->focusPolicy() & Qt::TabFocus);
        // TabFocusReason gives the button the focus as if it had been reached with Tab.
        pressed->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focus(), pressed);
        // Space presses the focused button and switches the mode, as the toggle action did.
        QTest::keyClick(pressed, Qt::Key_Space);
        switch (tab) {
        case WorkForm::Ergebnisse:
            QTRY_COMPARE(window->regattaSession().results().mode(),
                         entry::ResultsPresenter::Mode::FinishingOrder);
            break;
        case WorkForm::Segler:
            QTRY_COMPARE(window->regattaSession().entries().mode(),
                         entry::EntryMode::MultiSelection);
            break;
        default:
            QTRY_COMPARE(dynamic_cast<app::MasterFilePage*>(window->page(WorkForm::Tab(tab)))->mode(),
                         master::TabMode::MultiSelect);
            break;
        }
        QTRY_VERIFY(pressed->isChecked());
        QVERIFY(!control<QAbstractButton>(other)->isChecked());
    }
};

QTEST_MAIN(TestTablePanels)
#include "tst_tablepanels.moc"
