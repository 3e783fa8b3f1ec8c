#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/print/printtab.h"
#include "app/pages/results/finishentrywindow.h"
#include "app/pages/results/resultstab.h"
#include "app/widgets/navigator.h"
#include "clirun.h"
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
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;

namespace {

// One entry as the registration office types it; the club and the boat
// type are picked from their search lists by the text typed there.
struct Entry {
    QString sail;
    QString helmsman;
    QString crew;
    QString club;
    QString boat;
};

// Class 1, a one-design class scored by low points, sailed single-handed.
const QList<Entry> laser = {{"201", "Albers", {}, "KYC", {}},  {"202", "Brandt", {}, "SVAOe", {}},
                            {"203", "Claasen", {}, "FSC", {}}, {"204", "Dreyer", {}, "MYC", {}},
                            {"205", "Eggers", {}, "SCE", {}},  {"206", "Fischer", {}, "WVH", {}}};
// Class 3, a secondary class, scores the boats of class 1 again.
const QString secondaryClass = QStringLiteral("3");
// Class 2, a yardstick class of two-handed dinghies on stopped times.
const QList<Entry> jollen = {
    {"301", "Gerdes", "Hansen", "BYC", "420"},     {"302", "Iversen", "Jensen", "SVS", "470"},
    {"303", "Kruse", "Lange", "KYC", "29er"},      {"304", "Martens", "Nissen", "FSC", "Fireball"},
    {"305", "Otten", "Paulsen", "MYC", "Laser 2"}, {"306", "Quast", "Runge", "SCE", "OK-Jolle"}};
// Their federation numbers and yardsticks, as the master files hold them.
const QHash<QString, QString> clubNumbers = {{"KYC", "ZV901"}, {"SVAOe", "ZV902"}, {"FSC", "ZV903"},
                                             {"MYC", "ZV904"}, {"SCE", "ZV905"},   {"WVH", "ZV906"},
                                             {"BYC", "ZV907"}, {"SVS", "ZV908"}};
const QHash<QString, QString> yardsticks = {{"420", "114"},     {"470", "103"},
                                            {"29er", "92"},     {"Fireball", "103"},
                                            {"Laser 2", "108"}, {"OK-Jolle", "114"}};

// Race 1 of class 1: the places in the order of the entry list.
const QStringList race1Places = {"3", "1", "5", "2", "4", "6"};
// Race 2 as the boats crossed the line.
const QStringList race2Finish = {"202", "205", "201", "206", "204", "203"};
// Race 1 of class 2: the stopwatch readings in the order of the entry list.
// Elapsed, 303 is first; corrected by the yardsticks, 302 wins.
const QStringList jollenTimes = {"010000", "005200", "004700", "005430", "005500", "005900"};

// Runs the built command line and returns what it printed.
QByteArray cliOutput(const QStringList& arguments) {
    const CliResult cli = runCliProgram(arguments);
    if (cli.exitCode != 0) {
        qWarning() << cli.err;
        return {};
    }
    return cli.out.toUtf8();
}

} // namespace

// A race officer's day, through the window's controls only: a new regatta,
// its classes and entries, races typed on the results tab, their protocols,
// the scoring runs, the results list as files, saved, closed and opened
// again. The steps run in order on one window; each checks what it made.
class TestRaceDay : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;
    QJsonObject scored[3]; // what vindrella-cli computes from the saved group, by class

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
    // The offscreen platform tells of a popup's or dialog's activation only
    // later and never gives the activation back to the window when it has
    // gone; a real window system does both.
    void backToWindow() {
        QTest::qWait(0);
        QApplication::setActiveWindow(window.get());
    }
    // The search list that a double click on a field opens: the user types
    // the start of a line and picks it with Enter.
    void pickFromSearchList(const char* field, const char* list, const QString& typed) {
        bool picked = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* lines =
                dialog ? dialog->findChild<QTreeWidget*>(QString::fromLatin1(list)) : nullptr;
            if (!lines)
                return;
            QTest::keyClicks(lines, typed);
            picked = lines->currentItem() && lines->currentItem()->text(0) == typed;
            QTest::keyClick(lines, picked ? Qt::Key_Return : Qt::Key_Escape);
        });
        auto* edit = control<QLineEdit>(field);
        QTest::mouseDClick(edit, Qt::LeftButton);
        QVERIFY2(picked, qPrintable(typed));
        backToWindow();
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Ctrl+S; the untitled group asks for its name once. What follows must
    // mark the group changed again.
    void save() {
        if (!QFile::exists(file("Herbstpokal.r04")))
            ui.fileNames.enqueue(file("Herbstpokal.r04"));
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(!window->fileGroup().isChanged());
    }
    store::RegattaViews& views() const { return window->fileGroup().views(); }
    QStringList noMessages() const { return {}; }

    // A control of a class row reached by Enter and what is typed there:
    // a letter choosing a combo box item, or Up steps of a spin box.
    struct ClassStep {
        const char* control;
        QString letter;
        int ups = 0;
    };
    // A class typed on the classes tab: Einfg, number, name, the steps,
    // posted with Ctrl+Enter.
    void typeClass(const QString& number, const QString& name, const QList<ClassStep>& steps = {}) {
        key(Qt::Key_Insert);
        QTRY_COMPARE(focus(), control("EdKlNr"));
        typeAndEnter(number);
        keys(name);
        for (const ClassStep& step : steps) {
            for (int i = 0; i < 12 && focus() != control(step.control); ++i)
                key(Qt::Key_Return);
            QCOMPARE(focus(), control(step.control));
            if (!step.letter.isEmpty())
                keys(step.letter);
            for (int i = 0; i < step.ups; ++i)
                key(Qt::Key_Up);
        }
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
    }
    // The entries of a class typed on the entries tab.
    void typeEntries(const QString& classNumber, const QList<Entry>& entries) {
        goToTab(WorkForm::Segler);
        typeInto("Ed2KlNr", classNumber);
        key(Qt::Key_Return);
        auto* navigator = control<app::Navigator>("NavSe");
        for (const Entry& entry : entries) {
            QTest::mouseClick(navigator->button(app::Navigator::Insert), Qt::LeftButton);
            typeInto("EdSNr", entry.sail);
            typeInto("EdStmName", entry.helmsman);
            if (!entry.crew.isEmpty())
                typeInto("EdVschName", entry.crew);
            pickFromSearchList("EdStmClub", "LBoxClubs", entry.club);
            if (!entry.boat.isEmpty())
                pickFromSearchList("EdBoot", "LBoxBoote", entry.boat);
            // The Laser boats are scored again in the secondary class.
            if (classNumber == QLatin1String("1"))
                typeInto("EdSK1", secondaryClass);
            QTest::mouseClick(navigator->button(app::Navigator::Post), Qt::LeftButton);
            QCOMPARE(ui.texts(), noMessages());
        }
        QCOMPARE(control<QTableView>("cxGridSe")->model()->rowCount(), entries.size());
        QStringList stored;
        QStringList typed;
        for (int i = 0; i < views().segler.count(); ++i)
            stored << QStringList{views().segler.valueAt(i, "SNr").toString().trimmed(),
                                  views().segler.valueAt(i, "StmName").toString(),
                                  views().segler.valueAt(i, "VschName").toString(),
                                  views().segler.valueAt(i, "StmClub").toString(),
                                  views().segler.valueAt(i, "StmDSV").toString(),
                                  views().segler.valueAt(i, "Boot").toString(),
                                  views().segler.valueAt(i, "Ystck").toString(),
                                  views().segler.valueAt(i, "SK1").toString().trimmed()}
                          .join(u'|');
        for (const Entry& entry : entries)
            typed << QStringList{entry.sail,
                                 entry.helmsman,
                                 entry.crew,
                                 entry.club,
                                 clubNumbers[entry.club],
                                 entry.boat,
                                 yardsticks.value(entry.boat),
                                 classNumber == QLatin1String("1") ? secondaryClass : QString()}
                         .join(u'|');
        QCOMPARE(stored, typed);
    }
    // The class and race chosen on the results tab.
    void openRace(const QString& classNumber, const QString& race, const char* firstField) {
        goToTab(WorkForm::Ergebnisse);
        if (control<QLineEdit>("EdEKlNr")->text().trimmed() != classNumber) {
            typeInto("EdEKlNr", classNumber);
            key(Qt::Key_Return);
            // The class puts the focus on into its race once Enter is done.
            QTest::qWait(0);
        }
        typeInto("EdEWfNr", race);
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control(firstField));
    }
    // Results typed in the order of the entry list: "value Enter" each.
    void typeByEntryList(const QStringList& values, const char* field) {
        for (const QString& value : values) {
            typeAndEnter(value);
            QCOMPARE(ui.texts(), noMessages());
            QTRY_COMPARE(focus(), control(field));
        }
    }
    // What the results tab's race holds: sail number, rank, code, points.
    QStringList raceResults() const {
        QStringList results;
        for (int i = 0; i < views().seg.rowCount(); ++i)
            results << QStringList{views().seg.valueAt(i, "SNr").toString().trimmed(),
                                   views().seg.valueAt(i, "GesegRg").toString().trimmed(),
                                   views().seg.valueAt(i, "DNF").toString().trimmed(),
                                   views().seg.valueAt(i, "WiedGutPk").toString().trimmed()}
                           .join(u'|');
        return results;
    }
    // The grid cell of a boat on the results tab.
    QModelIndex resultsCell(const QString& sail) const {
        QAbstractItemModel* model = control<QTableView>("cxGridE")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data().toString().trimmed() == sail)
                    return model->index(row, column);
        return {};
    }
    // A scoring run of a class with the races ticked and the discards set;
    // standings gets rank|sail number of the grid.
    void score(const QString& classNumber, const QList<int>& races, int discards,
               QStringList& standings) {
        goToTab(WorkForm::Wertung);
        typeInto("EdWeKlNr", classNumber);
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("ChBWeWf1"));
        for (int race : races)
            QTest::mouseClick(control(QStringLiteral("ChBWeWf%1").arg(race).toLatin1()),
                              Qt::LeftButton);
        auto* spin = control<QSpinBox>("SpinEdWeStreich");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(discards));
        click("WeStart");
        QAbstractItemModel* grid = control<QTableView>("StrGridE")->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            standings << grid->index(row, 0).data().toString().trimmed() + '|' +
                             grid->index(row, 1).data().toString().trimmed();
    }
    // A race protocol typed on the protocol tab, the class chosen there.
    void typeProtocol(const QString& race, const QStringList& fields) {
        auto* navigator = control<app::Navigator>("NavWf");
        if (views().wf.rowCount() > 0)
            QTest::mouseClick(navigator->button(app::Navigator::Insert), Qt::LeftButton);
        typeInto("WfNr", race);
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("WfArt"));
        key(Qt::Key_Return);
        for (const QString& field : fields)
            typeAndEnter(field);
        QCOMPARE(focus(), control("WfBemerkung"));
        keys(QStringLiteral("Wettfahrt ") + race);
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
    }
    // The stored results of a class: rank|sail number|total, by rank.
    QStringList storedResults(const QString& classNumber) {
        goToTab(WorkForm::Segler);
        typeInto("Ed2KlNr", classNumber);
        key(Qt::Key_Return);
        store::View& segler = views().segler;
        QStringList stored;
        for (int i = 0; i < segler.count(); ++i)
            stored << segler.valueAt(i, "GesamtRg").toString().trimmed() + '|' +
                          segler.valueAt(i, "SNr").toString().trimmed() + '|' +
                          segler.valueAt(i, "GesamtPk").toString().trimmed();
        std::sort(stored.begin(), stored.end());
        return stored;
    }
    // The same computed by the command line from the saved files.
    static QStringList computedResults(const QJsonObject& scored) {
        QStringList computed;
        for (const QJsonValue& each : scored.value("entries").toArray()) {
            const QJsonObject entry = each.toObject();
            computed << QString::number(entry.value("rank").toInt()) + '|' +
                            entry.value("sailNumber").toString().trimmed() + '|' +
                            entry.value("totalText").toString().trimmed();
        }
        std::sort(computed.begin(), computed.end());
        return computed;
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

    // A one-design class, a two-handed yardstick class (its results kind
    // follows: stopped times) and a secondary class.
    void classes() {
        QTRY_COMPARE(focus(), control("EdKlNr"));
        typeClass("1", "Laser");
        typeClass("2", "Jollen", {{"Combo_WArt", "Y"}, {"ComboMsch", "2"}});
        typeClass("3", "Gesamt", {{"ComboPriSek", "S"}});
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
        QVERIFY(views().klassen.locate({"KlNr"}, {2}, false));
        QCOMPARE(views().klassen.integer("Msch_St"), 2);
    }

    // Twelve entries, the clubs and boat types picked from their search
    // lists; a picked boat type brings its yardstick.
    void entriesOnTheEntriesTab() {
        typeEntries("1", laser);
        typeEntries("2", jollen);
    }

    void raceOneByEntryList() {
        save();
        openRace("1", "1", "EdERang");
        typeByEntryList(race1Places, "EdERang");
        QStringList places;
        for (int i = 0; i < views().seg.rowCount(); ++i)
            places << views().seg.valueAt(i, "GesegRg").toString().trimmed();
        QCOMPARE(places, race1Places);
        QVERIFY(window->fileGroup().isChanged());
    }

    // Race 2 by finishing order: each sail number typed in the finish-entry
    // window's search field takes the next place.
    void raceTwoByFinishingOrder() {
        typeInto("EdEWfNr", "2");
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("EdERang"));
        click("TBtnErgZE");
        auto* finish = window->findChild<app::FinishEntryWindow*>();
        QVERIFY(finish->isVisible());
        QTRY_COMPARE(focus(), control("EdESNr"));
        typeByEntryList(race2Finish, "EdESNr");
        QTest::mouseClick(finish->findChild<QPushButton*>("BtnZEEnde"), Qt::LeftButton);
        QVERIFY(!finish->isVisible());
        QCOMPARE(raceResults(),
                 (QStringList{"201|3||", "202|1||", "203|6||", "204|5||", "205|2||", "206|4||"}));
    }

    // Race 3 by entry list: 202 is given redress, 204 did not finish (from
    // the code list) and 205 crossed the line together with 201.
    void raceThreeWithCodesRedressAndADeadHeat() {
        typeInto("EdEWfNr", "3");
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), control("EdERang"));
        typeByEntryList({"2"}, "EdERang");
        // 202: redress of 1,5 points, typed beside the code.
        key(Qt::Key_Tab);
        QTRY_COMPARE(focus(), control("EdEDNF"));
        typeAndEnter("RDG");
        QTRY_COMPARE(focus(), control("EdEWiedGut"));
        typeAndEnter("1,5");
        QCOMPARE(ui.texts(), noMessages());
        QTRY_COMPARE(focus(), control("EdERang"));
        typeByEntryList({"1"}, "EdERang");
        // 204: DNF picked from the code list of the grid's code cell.
        QCOMPARE(views().seg.text("SNr").trimmed(), QStringLiteral("204"));
        auto* grid = control<QTableView>("cxGridE");
        const QModelIndex dreyer = resultsCell("204");
        QVERIFY(dreyer.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(dreyer).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(dreyer).center());
        QListWidget* codes =
            window->workForm()->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)->codeList();
        QTRY_VERIFY(codes->isVisible());
        QTest::qWait(0);
        for (int i = 0; i < codes->count() && !codes->currentItem()->text().startsWith("DNF"); ++i)
            QTest::keyClick(codes, Qt::Key_Down);
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(ui.texts(), noMessages());
        backToWindow();
        QTRY_VERIFY(focus() && window->workForm()
                                   ->tabWidget<app::ResultsTab>(app::WorkForm::Ergebnisse)
                                   ->isAncestorOf(focus()));
        QCOMPARE(views().seg.text("DNF"), QStringLiteral("DNF"));
        // 205: the place of 201 again, a dead heat.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(resultsCell("205")).center());
        QTest::mouseClick(control("EdERang"), Qt::LeftButton);
        QTRY_COMPARE(focus(), control("EdERang"));
        QCOMPARE(views().seg.text("SNr").trimmed(), QStringLiteral("205"));
        ui.answers.enqueue(store::Answer::Yes);
        typeAndEnter("2");
        QCOMPARE(ui.texts(), QStringList{"Der eingegebene Rangplatz existiert in dieser Klasse "
                                         "schon! \rSoll dies als Totes Rennen gewertet werden? "});
        ui.clear();
        QTRY_COMPARE(focus(), control("EdERang"));
        QCOMPARE(views().seg.text("SNr").trimmed(), QStringLiteral("206"));
        typeByEntryList({"4"}, "EdERang");
        QCOMPARE(raceResults(), (QStringList{"201|2||", "202||RDG|1,5", "203|1||", "204||DNF|",
                                             "205|2||", "206|4||"}));
    }

    // The yardstick class's race: stopwatch readings by entry list.
    void stoppedTimesOfTheYardstickClass() {
        openRace("2", "1", "EdEGestZt");
        typeByEntryList(jollenTimes, "EdEGestZt");
        QStringList times;
        for (int i = 0; i < views().seg.rowCount(); ++i)
            times << views().seg.valueAt(i, "GesegZt").toString().remove(u':');
        QCOMPARE(times, jollenTimes);
    }

    // The protocols of the three races of class 1.
    void raceProtocols() {
        save();
        goToTab(WorkForm::WfProtokoll);
        QTRY_COMPARE(focus(), control("EdWfKlNr"));
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("WfNr"));
        typeProtocol("1", {"031026", "1000", "1050", "1110", "12", "W", "5"});
        typeProtocol("2", {"031026", "1200", "1245", "1300", "14", "WSW", "5"});
        typeProtocol("3", {"041026", "1030", "1115", "1130", "8", "NW", "4"});
        QCOMPARE(control<QTableView>("cxGridWf")->model()->rowCount(), 3);
        QStringList stored;
        for (int i = 0; i < views().wf.rowCount(); ++i)
            stored << QStringList{views().wf.valueAt(i, "KlWf").toString(),
                                  views().wf.valueAt(i, "WfStart").toString(),
                                  views().wf.valueAt(i, "WindStKn").toString(),
                                  views().wf.valueAt(i, "WfBemerkung").toString()}
                          .join(u'|');
        QCOMPARE(stored, (QStringList{"0101G1|10:00|12|Wettfahrt 1", "0102G1|12:00|14|Wettfahrt 2",
                                      "0103G1|10:30|8|Wettfahrt 3"}));
        QVERIFY(window->fileGroup().isChanged());
    }

    // Class 1 over three races with one discard; class 2 on corrected
    // times.
    void scoringRuns() {
        save();
        // Points without the worst race: 202 1+1, 205 2+2,5, 201 3+2,5,
        // 203 5+1, 204 2+5 (DNF is 7 for six boats), 206 4+4.
        QStringList standings;
        score("1", {1, 2, 3}, 1, standings);
        const QStringList laserStandings = {"1|202", "2|205", "3|201", "4|203", "5|204", "6|206"};
        QCOMPARE(standings, laserStandings);
        QCOMPARE(ui.texts(), noMessages());
        // Corrected times: 302 3029 s, 305 3056 s, 303 3065 s, 306 3105 s,
        // 301 3158 s, 304 3175 s.
        standings.clear();
        score("2", {1}, 0, standings);
        QCOMPARE(standings, (QStringList{"1|302", "2|305", "3|303", "4|306", "5|301", "6|304"}));
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(window->fileGroup().isChanged());
        // The secondary class holds the Laser boats again.
        standings.clear();
        score(secondaryClass, {1, 2, 3}, 1, standings);
        QCOMPARE(standings, laserStandings);
        QCOMPARE(ui.texts(), noMessages());
    }

    // List 235 as PDF, text and HTML, each through the file dialog.
    void resultsListAsFiles() {
        goToTab(WorkForm::Drucken);
        click("RBtnRep3");
        click("RBtnRep3_3");
        QCOMPARE(window->workForm()
                     ->tabWidget<app::PrintTab>(app::WorkForm::Drucken)
                     ->model()
                     .listType(),
                 235);
        auto* classField = control<QLineEdit>("EdDrKlNr");
        QTest::mouseClick(classField, Qt::LeftButton);
        QTest::keyClicks(classField, "1");
        QTest::keyClick(classField, Qt::Key_Return);
        QCOMPARE(ui.texts(), noMessages());
        ui.dialogs.clear();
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
        const QStringList order = {"Brandt", "Eggers", "Albers", "Claasen", "Dreyer", "Fischer"};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(text.indexOf(order[i - 1]) < text.indexOf(order[i]), qPrintable(text));
        for (const char* mark : {"DNF", "RDG", "KYC"})
            QVERIFY2(text.contains(mark), qPrintable(text));
        QVERIFY(readBytes(file("liste.htm")).contains("Brandt"));
        ui.clear();
    }

    void saveAsCloseAndReopen() {
        ui.fileNames.enqueue(file("Herbstpokal-Endstand.r04"));
        window->action("ActFileSaveAs")->trigger();
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(QFile::exists(file("Herbstpokal-Endstand.r04")));
        QVERIFY(!window->fileGroup().isChanged());
        window->action("ActFileClose")->trigger();
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(!window->fileGroup().isOpen());
        // The command line scores the closed group as it was saved.
        for (int classNumber : {1, 2})
            scored[classNumber] =
                QJsonDocument::fromJson(
                    cliOutput({"score", file("Herbstpokal-Endstand.r04"), "--class",
                               QString::number(classNumber), "--json", "--dry-run"}))
                    .object();
        ui.fileNames.enqueue(file("Herbstpokal-Endstand.r04"));
        key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(ui.texts(), noMessages());
        QVERIFY(window->fileGroup().isOpen());
        QCOMPARE(window->workForm()->caption(), file("Herbstpokal-Endstand.r04"));
    }

    // What the reopened group holds is what the command line computes from
    // the saved files.
    void storedResultsEqualTheCommandLine() {
        QCOMPARE(scored[1].value("discards").toInt(), 1);
        QCOMPARE(scored[1].value("marks").toString().left(4), QStringLiteral("1110"));
        QCOMPARE(scored[2].value("marks").toString().left(2), QStringLiteral("10"));
        const QStringList computed1 = computedResults(scored[1]);
        QCOMPARE(computed1.size(), laser.size());
        QCOMPARE(storedResults("1"), computed1);
        QCOMPARE(control<QTableView>("cxGridSe")->model()->rowCount(), laser.size());
        const QStringList computed2 = computedResults(scored[2]);
        QCOMPARE(computed2.size(), jollen.size());
        QCOMPARE(storedResults("2"), computed2);
        // The results tab shows the reopened group's race, not the closed one's.
        openRace("1", "3", "EdERang");
        QCOMPARE(raceResults(), (QStringList{"201|2||", "202||RDG|1,5", "203|1||", "204||DNF|",
                                             "205|2||", "206|4||"}));
        QCOMPARE(control<QTableView>("cxGridE")->model()->rowCount(), laser.size());
    }
};

QTEST_MAIN(TestRaceDay)
#include "tst_raceday.moc"
