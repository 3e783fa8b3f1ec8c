/*
 * These tests check how a results list is collected from a scored class. They cover name
 * formatting, how boats, crew, race data and regatta options end up in the ResultsList, how a list
 * type's race capacity cuts the races, how a missing footer graphic is reported, and saving a
 * laid-out list as a PDF. Each test builds a fresh CrewClass, changes regatta options or tables,
 * then calls collect, which rescores class 1 before reading the working set. ScriptedUi feeds
 * queued file names and answers to dialogs and records the dialogs and texts it is shown.
 */
#include "output/engine/pdfoutput.h"
#include "output/listtype.h"
#include "output/personname.h"
#include "output/results/resultslistsource.h"
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace output;
using store::TableId;

namespace {

// Class 1 with crews of four, birth years and three boats that finished
// races 1 and 2 in the order of their numbers (boat 3 first); a protocol
// of race 1.
struct CrewClass {
    RegattaFixture tables;
    ScriptedUi ui;
    // The scoring reads tables.views and reports through ui, so it must be declared after both,
    // since members are initialised in declaration order.
    scoring::ClassScoring scoring{tables.views, ui};
    // Boat keys in the order added, so keys[2] is boat 103.
    QStringList keys;

    CrewClass() {
        tables.addClass(
            1, {{"KlName", "J/24"}, {"Msch_St", "4"}, {"Jahrgang", true}, {"Gewert_Wf", "11"}});
        for (int b = 1; b <= 3; ++b) {
            keys << tables.addBoat(QString::number(100 + b), 1,
                                   {{"StmName", QStringLiteral("Muster%1").arg(b)},
                                    {"StmVName", "Hans"},
                                    {"StmClub", "kyc"},
                                    {"StmDSV", "a12"},
                                    {"StmPLZOrt", "24103 Kiel"},
                                    {"YachtName", QStringLiteral("Yacht %1").arg(b)},
                                    {"VschName", QStringLiteral("Vorschoter%1").arg(b)},
                                    {"Vsch2Name", QStringLiteral("Dritter%1").arg(b)}});
            // GesegRang is 4 - b, so boat 101 places 3, 102 places 2 and 103 places 1 in both
            // races, and boat 103 totals 1 + 1 = 2.
            for (int race = 1; race <= 2; ++race)
                tables.addRace(keys.last(), race, {{"GesegRang", QString::number(4 - b)}});
        }
        // Protocol of race 1. The list later shows the date "12.09.26" cut to "12.09.".
        tables.addProtocol(1, 1, "G", {{"WfStart", "10:05"}, {"StartDatum", "12.09.26"}});
    }

    // Reads the first regatta row, overwrites only the named fields and writes the row back;
    // fields not named keep their values.
    void setOptions(const QVariantMap& fields) {
        store::Table& regatta = tables.table(TableId::Regatta);
        store::Row row = regatta.row(regatta.rowIds().front());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[regatta.layout().fieldIndex(it.key())] = it.value();
        regatta.updateRow(regatta.rowIds().front(), row);
    }

    ResultsList collect(const ResultsListRequest& request) {
        // Settings are reloaded first so options changed by setOptions after construction take
        // effect. Any outcome other than Written or Computed aborts the whole run.
        scoring.reloadSettings();
        const auto outcome = scoring.runListMode(1, request.listType, request.race);
        if (outcome != scoring::ScoreOutcome::Written && outcome != scoring::ScoreOutcome::Computed)
            qFatal("class not scored");
        return collectResultsList(request, scoring.workingSet(), tables.views, ui);
    }
};

} // namespace

class TestResultsListSource : public QObject {
    Q_OBJECT

private slots:
    // Sets a process-wide comma separator once, before any test runs.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Structure 1 puts the first name first, 2 the family name first and 3 the family name with a
    // comma. The comma is dropped without a first name, leading blanks are trimmed, and blank
    // names give an empty string.
    void personNames_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("structure");
        QTest::addColumn<QString>("name");
        QTest::newRow("first name first") << "Mustermann"
                                          << "Hans" << 1 << "Hans Mustermann";
        QTest::newRow("family first") << "Mustermann"
                                      << "Hans" << 2 << "Mustermann Hans";
        QTest::newRow("with comma") << "Mustermann"
                                    << "Hans" << 3 << "Mustermann, Hans";
        QTest::newRow("comma, no first name") << "Mustermann"
                                              << "" << 3 << "Mustermann";
        QTest::newRow("leading blanks") << "  Mustermann"
                                        << " Hans" << 1 << "Hans Mustermann";
        QTest::newRow("nobody") << ""
                                << " " << 1 << "";
    }
    void personNames() {
        QFETCH(QString, family);
        QFETCH(QString, first);
        QFETCH(int, structure);
        QFETCH(QString, name);
        QCOMPARE(personName(family, first, structure), name);
    }

    void boatsComeFromTheResultsAndTheTables() {
        CrewClass c;
        // With these options the list uses the country column, puts the boat name in the crew line
        // and formats names as "Family, First".
        c.setOptions({{"Land", true}, {"YachtNa_SNr", true}, {"NamenStrukt", "3"}});
        store::Table& crew = c.tables.table(TableId::Crew);
        // Only boat 103 gets a Crew row with a fourth member, so the last boat's crew[2] stays
        // empty.
        store::Row row(crew.layout().fieldCount());
        row[crew.layout().fieldIndex("SSNr")] = c.keys[2];
        row[crew.layout().fieldIndex("Crew4Name")] = "Vierter";
        row[crew.layout().fieldIndex("Crew4VName")] = "Eva";
        crew.insertRow(row);

        ResultsListRequest request;
        request.listType = 235;
        request.endOfList = 2;
        // The callback matches only "KYC" and "A12", while the stored values are "kyc" and "a12".
        // List type 249 finding the name therefore shows the callback gets them upper-cased.
        request.clubName = [](const QString& club, const QString& dsv) {
            return club == "KYC" && dsv == "A12" ? QStringLiteral("Kieler Yacht-Club") : QString();
        };
        const ResultsList list = c.collect(request);
        QCOMPARE(list.className, QStringLiteral("J/24"));
        QCOMPARE(list.crewSize, 4);
        QVERIFY(list.birthYears);
        QVERIFY(list.countryInUse);
        QCOMPARE(list.boatNamePlace, BoatNamePlace::CrewLine);
        QCOMPARE(list.races, (std::vector<int>{1, 2}));
        QVERIFY(list.raceTimes);
        QVERIFY(!list.windData);
        QCOMPARE(list.raceData[0].start, QStringLiteral("10:05"));
        QCOMPARE(list.raceData[0].date, QStringLiteral("12.09."));
        QCOMPARE(list.boats.size(), size_t(3));
        const ListBoat& winner = list.boats[0];
        QCOMPARE(winner.rank, 1);
        QCOMPARE(winner.sailNumber, QStringLiteral("103"));
        QCOMPARE(winner.boatName, QStringLiteral("Yacht 3"));
        QCOMPARE(winner.helmsman.name, QStringLiteral("Muster3, Hans"));
        QCOMPARE(winner.crew[0].name, QStringLiteral("Vorschoter3"));
        QCOMPARE(winner.crew[2].name, QStringLiteral("Vierter, Eva"));
        QCOMPARE(winner.race(1).rank, 1);
        QCOMPARE(winner.total, 2.0f);
        QCOMPARE(winner.fullClubName, QString()); // shown by the prize lists only
        QCOMPARE(winner.homeTown, QStringLiteral("Kiel"));
        QCOMPARE(list.boats[2].crew[2].name, QString());
        QVERIFY(c.ui.messages.isEmpty());
        // The same request is collected again, with a new scoring run, as list type 249, which is
        // where the full club name appears.
        request.listType = 249;
        QCOMPARE(c.collect(request).boats[0].fullClubName, QStringLiteral("Kieler Yacht-Club"));
    }

    // The number of races each list type has room for when printed.
    void capacityLimitsTheRaces_data() {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("races");
        QTest::newRow("233") << 233 << 3;
        QTest::newRow("235") << 235 << 4;
        QTest::newRow("245") << 245 << 6;
        QTest::newRow("246") << 246 << 7;
    }
    void capacityLimitsTheRaces() {
        QFETCH(int, listType);
        QFETCH(int, races);
        CrewClass c;
        // Gewert_Wf is widened to seven characters and races 3 to 7 are added for every boat, so
        // seven races are scored.
        c.tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", "1111111"}});
        for (const QString& key : c.keys) {
            for (int race = 3; race <= 7; ++race)
                c.tables.addRace(key, race, {{"GesegRang", "1"}});
        }
        ResultsListRequest request;
        request.listType = listType;
        // A text file or a web page carries every scored race ...
        QCOMPARE(int(c.collect(request).races.size()), 7);
        // ... the printed list those it has room for.
        request.raceCapacity = raceCapacity(listType);
        QCOMPARE(int(c.collect(request).races.size()), races);
    }

    void missingAdvertisingGraphicIsTold() {
        CrewClass c;
        // ResB is on and the footer file does not exist. The footer stays null and one message
        // names the path, with \r separating its lines.
        c.setOptions({{"ResB", true}});
        ResultsListRequest request;
        request.footerFile = c.tables.folder() + "/fehlt.bmp";
        const ResultsList list = c.collect(request);
        QVERIFY(list.footer.isNull());
        QCOMPARE(c.ui.texts(),
                 QStringList{"Die Werbegrafik für den unteren Seitenrand\r" + request.footerFile +
                             "\rwurde nicht gefunden!\rBitte wählen Sie unter \"Optionen > "
                             "Listendruck\" eine Grafikdatei."});
    }

    void pdfIsSavedUnderTheProposedName() {
        // '/' and ':' become blanks, so "J/24: Open" gives "J 24  Open", with two blanks from the
        // colon and its following space.
        QCOMPARE(proposedFileName("Erg_", "J/24: Open", ".pdf"),
                 QStringLiteral("Erg_J 24  Open.pdf"));
        CrewClass c;
        const ResultsList list = c.collect({});
        const PageModel model = layoutResultsList(list);
        QString folder = c.tables.folder();
        const QString file = folder + "/liste.pdf";
        // The queued name answers the save dialog, while the dialog itself is offered the proposed
        // name.
        c.ui.fileNames.enqueue(file);
        QCOMPARE(savePdf(model, proposedFileName("Erg_", list.className, ".pdf"), c.ui, folder),
                 file);
        QCOMPARE(c.ui.dialogs.first().fileName, QStringLiteral("Erg_J 24.pdf"));
        QVERIFY(QFile::exists(file));

        // An existing file is overwritten only with Yes.
        const QDateTime written = QFileInfo(file).lastModified();
        c.ui.fileNames.enqueue(file);
        // Saving to the same path again and answering No to the overwrite question returns an
        // empty string and leaves the file's modification time unchanged.
        c.ui.answers.enqueue(store::Answer::No);
        QCOMPARE(savePdf(model, "x.pdf", c.ui, folder), QString());
        QCOMPARE(c.ui.lastText(),
                 QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"));
        QCOMPARE(QFileInfo(file).lastModified(), written);
    }
};

QTEST_MAIN(TestResultsListSource)
#include "tst_resultslistsource.moc"
