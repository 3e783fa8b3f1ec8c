#include "app/mainwindow.h"
#include "app/finishentrywindow.h"
#include "app/navigator.h"
#include "app/printtab.h"
#include "app/resultstab.h"
#include "app/workform.h"
#include "directsql.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;

namespace {

// One entry as the registration office types it.
struct Entry {
    QString sail;
    QString helmsman;
};

// Class 1, a one-design class scored by low points.
const QList<Entry> laser = {{"201", "Albers"}, {"202", "Brandt"}, {"203", "Claasen"},
                            {"204", "Dreyer"}, {"205", "Eggers"}};
// The places of race 1, in the order of the entry list.
const QStringList race1Places = {"3", "1", "5", "2", "4"};
// The places of race 2, in the same order.
const QStringList race2Places = {"2", "1", "4", "5", "3"};
// Race 3 as the boats crossed the line; 204 did not finish.
const QStringList race3Finish = {"205", "203", "202", "201"};

// Runs the built command line and returns what it printed.
QByteArray runCli(const QStringList& arguments) {
    QProcess process;
    process.start(qEnvironmentVariable("VINDRELLA_BINARY_DIR") +
                      QStringLiteral("/src/cli/vindrella-cli"),
                  arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

// A race officer's day, through the window's controls only: a new regatta,
// its classes and entries, races typed on the results tab, the scoring run,
// the results list as files, saved, closed and opened again. The steps run
// in order on one window; each checks what it made.
class TestRaceDay : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;
    QJsonObject scored; // what vindrella-cli computes from the saved group

    template <typename W = QWidget> W* control(const char* name) const {
        W* found = window->findChild<W*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void keys(const QString& text) { QTest::keyClicks(focus(), text); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
    static void typeAndEnter(const QString& text) {
        keys(text);
        key(Qt::Key_Return);
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // A field clicked into and typed over.
    void typeInto(const char* name, const QString& text) {
        auto* field = control<QLineEdit>(name);
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_COMPARE(focus(), field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // A tab brought to the front by Ctrl+Tab, as a keyboard user does.
    void goToTab(WorkForm::Tab tab) {
        WorkForm* form = window->workForm();
        for (int i = 0; i < WorkForm::tabCount && form->currentTab() != tab; ++i) {
            QWidget* target = focus();
            if (!target || !form->isAncestorOf(target))
                target = form->page(form->currentTab());
            QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
        }
        QCOMPARE(form->currentTab(), tab);
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    store::RegattaViews& views() const { return window->fileGroup().views(); }
    QStringList noMessages() const { return {}; }

    // A class typed on the classes tab: Einfg, number, name, then Enter
    // n times to a combo box whose item is chosen by its first letter.
    void typeClass(const QString& number, const QString& name, int enters = 0,
                   const QString& letter = QString()) {
        key(Qt::Key_Insert);
        QTRY_COMPARE(focus(), control("EdKlNr"));
        typeAndEnter(number);
        keys(name);
        for (int i = 0; i < enters; ++i)
            key(Qt::Key_Return);
        if (!letter.isEmpty())
            keys(letter);
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
    }
    // Ranks typed on the results tab in the order of its entry list.
    void typeRaceByEntryList(const QString& klasse, const QString& race,
                             const QStringList& places) {
        goToTab(WorkForm::Ergebnisse);
        if (control<QLineEdit>("EdEKlNr")->text().trimmed() != klasse) {
            typeInto("EdEKlNr", klasse);
            key(Qt::Key_Return);
            QTRY_COMPARE(focus(), control("EdEWfNr"));
        }
        typeInto("EdEWfNr", race);
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("EdERang"));
        for (const QString& place : places) {
            typeAndEnter(place);
            QCOMPARE(ui.texts(), noMessages());
            QTRY_COMPARE(focus(), control("EdERang"));
        }
    }

private Q_SLOTS:
    void initTestCase() {
        store::setDecimalSeparator(u',');
        QVERIFY(master::writeDefaultMasterFiles(folder.path(), ui));
        ui.clear();
        window = std::make_unique<MainWindow>(ui, folder.path(), QStringLiteral("vindrella"));
        window->fileGroup().setLastFolder(folder.path());
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanupTestCase() {
        window->fileGroup().discard();
        window.reset();
    }

    void newRegattaWithItsHeader() {
        key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(window->fileGroup().isOpen());
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Klassen);
        typeInto("EdRegName", "Herbstpokal");
        typeInto("EdRegDatum", "3.-4. Oktober");
        typeInto("EdWfLeiter", "Petersen");
        QTest::mouseClick(control("EdKlNr"), Qt::LeftButton);
        QCOMPARE(ui.texts(), noMessages());
        store::View& regatta = views().regatta;
        regatta.first();
        QCOMPARE(regatta.text("RegName"), QStringLiteral("Herbstpokal"));
        QCOMPARE(regatta.text("RegDatum"), QStringLiteral("3.-4. Oktober"));
        QCOMPARE(regatta.text("WfLeiter"), QStringLiteral("Petersen"));
        QVERIFY(window->fileGroup().isChanged());
    }

    // A one-design class, a yardstick class (its results kind follows:
    // stopped times) and a secondary class.
    void classes() {
        QTRY_COMPARE(focus(), control("EdKlNr"));
        typeClass("1", "Laser");
        typeClass("2", "Jollen", 1, "Y");
        typeClass("3", "Gesamt", 8, "S");
        QAbstractItemModel* grid = control<QTableView>("cxGridKl")->model();
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column : {0, 1, 2, 3, 9})
                cells << grid->index(row, column).data().toString().trimmed();
            rows << cells.join(u'|');
        }
        QCOMPARE(rows, (QStringList{"1|Laser|Klassen-Wertung|Rangplatz|P",
                                    "2|Jollen|Yardstick-Wertung|Gestoppte Zeit|P",
                                    "3|Gesamt|Klassen-Wertung|Rangplatz|S"}));
    }

    void entriesOnTheEntriesTab() {
        goToTab(WorkForm::Segler);
        QTRY_COMPARE(focus(), control("Ed2KlNr"));
        typeAndEnter("1");
        auto* navigator = control<app::Navigator>("NavSe");
        for (const Entry& entry : laser) {
            QTest::mouseClick(navigator->button(app::Navigator::Insert), Qt::LeftButton);
            typeInto("EdSNr", entry.sail);
            typeInto("EdStmName", entry.helmsman);
            QTest::mouseClick(navigator->button(app::Navigator::Post), Qt::LeftButton);
            QCOMPARE(ui.texts(), noMessages());
        }
        QCOMPARE(control<QTableView>("cxGridSe")->model()->rowCount(), laser.size());
        QStringList stored;
        for (int i = 0; i < views().segler.count(); ++i)
            stored << views().segler.valueAt(i, "SNr").toString().trimmed() + '|' +
                          views().segler.valueAt(i, "StmName").toString();
        QStringList typed;
        for (const Entry& entry : laser)
            typed << entry.sail + '|' + entry.helmsman;
        QCOMPARE(stored, typed);
    }

    void racesByEntryList() {
        typeRaceByEntryList("1", "1", race1Places);
        typeRaceByEntryList("1", "2", race2Places);
        QCOMPARE(views().seg.rowCount(), laser.size());
        QStringList places;
        for (int i = 0; i < views().seg.rowCount(); ++i)
            places << views().seg.valueAt(i, "GesegRg").toString().trimmed();
        QCOMPARE(places, race2Places);
    }

    // Race 3 by finishing order in the finish-entry window, the boat that
    // did not finish given DNF from the code list.
    void raceThreeByFinishingOrderAndACode() {
        typeInto("EdEWfNr", "3");
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("EdERang"));
        click("TBtnErgZE");
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QVERIFY(finish->isVisible());
        QTRY_COMPARE(focus(), control("EdESNr"));
        for (const QString& sail : race3Finish) {
            typeAndEnter(sail);
            QCOMPARE(ui.texts(), noMessages());
            QTRY_COMPARE(focus(), control("EdESNr"));
        }
        QTest::mouseClick(finish->findChild<QPushButton*>("BtnZEEnde"), Qt::LeftButton);
        QVERIFY(!finish->isVisible());

        auto* grid = control<QTableView>("cxGridE");
        QModelIndex dreyer;
        for (int row = 0; row < grid->model()->rowCount() && !dreyer.isValid(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (grid->model()->index(row, column).data().toString().trimmed() == "204")
                    dreyer = grid->model()->index(row, column);
        QVERIFY(dreyer.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(dreyer).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(dreyer).center());
        QListWidget* codes = window->resultsTab()->codeList();
        QTRY_VERIFY(codes->isVisible());
        // The offscreen platform tells of the popup's activation only later;
        // told after the pick, it would leave the window without a focus.
        QTest::qWait(0);
        for (int i = 0; i < codes->count() && !codes->currentItem()->text().startsWith("DNF");
             ++i)
            QTest::keyClick(codes, Qt::Key_Down);
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(ui.texts(), noMessages());
        // Nor does it make the window active again once the popup is gone.
        QApplication::setActiveWindow(window.get());
        QTRY_VERIFY(focus() && window->resultsTab()->isAncestorOf(focus()));
        QCOMPARE(views().seg.text("SNr").trimmed(), QStringLiteral("204"));
        QCOMPARE(views().seg.text("DNF"), QStringLiteral("DNF"));
        QStringList places;
        for (int i = 0; i < views().seg.rowCount(); ++i)
            places << views().seg.valueAt(i, "SNr").toString().trimmed() + '|' +
                          views().seg.valueAt(i, "GesegRg").toString().trimmed() +
                          views().seg.valueAt(i, "DNF").toString().trimmed();
        QCOMPARE(places, (QStringList{"201|4", "202|3", "203|2", "204|DNF", "205|1"}));
    }

    // Races 1 to 3 with one discard: each boat drops its worst race.
    void scoringWithADiscard() {
        goToTab(WorkForm::Wertung);
        QTRY_COMPARE(focus(), control("EdWeKlNr"));
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("ChBWeWf1"));
        click("ChBWeWf1");
        click("ChBWeWf2");
        click("ChBWeWf3");
        auto* discards = control<QSpinBox>("SpinEdWeStreich");
        discards->setFocus();
        discards->selectAll();
        QTest::keyClicks(discards, "1");
        click("WeStart");
        QCOMPARE(ui.texts(), noMessages());
        QAbstractItemModel* grid = control<QTableView>("StrGridE")->model();
        QCOMPARE(grid->rowCount(), laser.size());
        // Points without the worst race: 202 1+1, 205 3+1, 201 3+2,
        // 203 4+2, 204 2+5 (DNF is 6 for five boats).
        QStringList standings;
        for (int row = 0; row < grid->rowCount(); ++row)
            standings << grid->index(row, 0).data().toString().trimmed() + '|' +
                             grid->index(row, 1).data().toString().trimmed();
        QCOMPARE(standings, (QStringList{"1|202", "2|205", "3|201", "4|203", "5|204"}));
    }

    // List 235 as PDF, text and HTML, each through the file dialog.
    void resultsListAsFiles() {
        goToTab(WorkForm::Drucken);
        click("RBtnRep3");
        click("RBtnRep3_3");
        QCOMPARE(window->printTab()->model().listType(), 235);
        auto* classField = control<QLineEdit>("EdDrKlNr");
        QTest::mouseClick(classField, Qt::LeftButton);
        QTest::keyClicks(classField, "1");
        QTest::keyClick(classField, Qt::Key_Return);
        QCOMPARE(ui.texts(), noMessages());
        ui.fileNames.enqueue(file("liste.pdf"));
        click("BtnDrPDF");
        ui.fileNames.enqueue(file("liste.txt"));
        click("BtnDrDatei");
        ui.fileNames.enqueue(file("liste.htm"));
        click("BtnDrHTML");
        QCOMPARE(ui.texts(), noMessages());
        QCOMPARE(ui.dialogs.size(), 3);
        QVERIFY(readBytes(file("liste.pdf")).startsWith("%PDF"));
        const QString text = QString::fromLatin1(readBytes(file("liste.txt")));
        QVERIFY2(text.contains("Herbstpokal"), qPrintable(text));
        const QStringList order = {"Brandt", "Eggers", "Albers", "Claasen", "Dreyer"};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(text.indexOf(order[i - 1]) < text.indexOf(order[i]), qPrintable(text));
        QVERIFY2(text.contains("DNF"), qPrintable(text));
        QVERIFY(readBytes(file("liste.htm")).contains("Brandt"));
        ui.clear();
    }

    void saveAsCloseAndReopen() {
        ui.fileNames.enqueue(file("Herbstpokal.r04"));
        window->action("ActFileSaveAs")->trigger();
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(QFile::exists(file("Herbstpokal.r04")));
        QVERIFY(!window->fileGroup().isChanged());
        window->action("ActFileClose")->trigger();
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(!window->fileGroup().isOpen());
        // The command line scores the closed group as it was saved.
        scored = QJsonDocument::fromJson(runCli({"score", file("Herbstpokal.r04"), "--class",
                                                 "1", "--json", "--dry-run"}))
                     .object();
        ui.fileNames.enqueue(file("Herbstpokal.r04"));
        key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(window->fileGroup().isOpen());
        QCOMPARE(window->workForm()->caption(), file("Herbstpokal.r04"));
    }

    // What the reopened group holds is what the command line computes from
    // the saved files.
    void storedResultsEqualTheCommandLine() {
        QCOMPARE(scored.value("discards").toInt(), 1);
        QCOMPARE(scored.value("marks").toString().left(4), QStringLiteral("1110"));
        QStringList computed;
        for (const QJsonValue& each : scored.value("entries").toArray()) {
            const QJsonObject entry = each.toObject();
            computed << QString::number(entry.value("rank").toInt()) + '|' +
                            entry.value("sailNumber").toString().trimmed() + '|' +
                            entry.value("totalText").toString().trimmed();
        }
        QCOMPARE(computed.size(), laser.size());
        // The entries tab of the reopened group lists the class's boats.
        goToTab(WorkForm::Segler);
        typeInto("Ed2KlNr", "1");
        key(Qt::Key_Return);
        QCOMPARE(control<QTableView>("cxGridSe")->model()->rowCount(), laser.size());
        store::View& segler = views().segler;
        QStringList stored;
        for (int i = 0; i < segler.count(); ++i)
            stored << segler.valueAt(i, "GesamtRg").toString().trimmed() + '|' +
                          segler.valueAt(i, "SNr").toString().trimmed() + '|' +
                          segler.valueAt(i, "GesamtPk").toString().trimmed();
        std::sort(stored.begin(), stored.end());
        QCOMPARE(stored, computed);
    }
};

QTEST_MAIN(TestRaceDay)
#include "tst_raceday.moc"
