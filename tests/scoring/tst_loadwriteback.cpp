/*
 * Tests how ClassScoring loads one class from the fixture's tables into its working set and writes
 * the scores back. The Loaded helper keeps fixture, scripted UI and scorer together. Its load
 * reloads settings before reading a class, and its score loads the class, then runs with race
 * marks given as text. Load tests inspect entries, race slots and course data. Write-back tests
 * read the tables afterwards, including protocol records added or renamed, and check that a failed
 * write leaves every table as it was.
 */
#include "directsql.h"
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;
using store::TableId;

namespace {

struct Loaded {
    RegattaFixture tables;
    ScriptedUi ui;
    // Built after tables and ui, which its constructor takes.
    ClassScoring scoring{tables.views, ui};

    const ClassLoad& load(int classNumber) {
        scoring.reloadSettings();
        return scoring.load(classNumber);
    }
    // In these tests the index follows the order the class's boats were added.
    const ScoringEntry& entry(int index) { return scoring.workingSet().entries.at(index); }
    ScoreOutcome score(int classNumber, const QString& marks) {
        load(classNumber);
        RunRequest request;
        // Each character marks one race in order, so "11" scores races 1 and 2.
        request.marks = RaceMarks::fromText(marks);
        return scoring.run(request, false);
    }
};

} // namespace

class TestLoadWriteBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void raceKeysOfTheClassAreRead() {
        Loaded l;
        l.tables.addClass(1);
        l.tables.addClass(2);
        const QString a = l.tables.addBoat("1", 1);
        for (int race = 1; race <= 3; ++race)
            l.tables.addRace(a, race, {{"GesegRang", "1"}});
        // Class 2's record under key 8 must not raise the highest key of class 1.
        const QString other = l.tables.addBoat("2", 2);
        l.tables.addRace(other, 8, {{"GesegRang", "1"}});
        // A record filed under key 5 whose race is 2 fills the slot of race 2.
        const QString b = l.tables.addBoat("3", 1);
        // The race field, not the key, picks the slot: this record fills slot 2 and slot 5 stays
        // empty. The highest key read is still 5, while the highest race with results is 3.
        l.tables.addRace(b, 5, {{"Wf", 2}, {"GesegRang", "4"}});
        // Only the class's results are read: the other class's key 8 is not.
        const ClassLoad& load = l.load(1);
        QCOMPARE(load.highestRaceKey, 5);
        QCOMPARE(l.scoring.workingSet().highestRaceWithResults, 3);
        QCOMPARE(l.entry(1).race(2).sailedRank, qint16(4));
        QCOMPARE(l.entry(1).race(5).sailedRank, qint16(0));
    }

    void entryFields() {
        Loaded l;
        l.tables.addClass(1, {{"Wert_Art", "Y"}});
        l.tables.addBoat("7", 1,
                         {{"StmName", "Meier"},
                          {"StmVName", "Hans"},
                          {"Boot", "Pirat mit langem Namen"},
                          {"Ystck", "105"},
                          {"YstckK", "-2"},
                          {"ILC", 0.8539}},
                         {"12"});
        l.tables.addBoat("8", 1, {{"YstckK", "3"}});
        l.load(1);
        const ScoringEntry& e = l.entry(0);
        // The display name is the surname, two blanks, and the first initial with a period.
        QCOMPARE(e.displayName, QStringLiteral("Meier  H."));
        // The boat type is cut to 15 characters: "Pirat mit lange".
        QCOMPARE(e.boatType, QStringLiteral("Pirat mit lange"));
        QCOMPARE(e.yardstick, qint16(105));
        QCOMPARE(e.yardstickCorrection, qint16(-2));
        QCOMPARE(e.tmf, 0.8539f);
        QCOMPARE(e.primaryClass, qint16(1));
        // The fourth addBoat argument lists further classes, and 12 is read into the first slot.
        QCOMPARE(e.secondaryClasses[0], qint16(12));
        QCOMPARE(e.country, QStringLiteral("GER"));
        // The correction is read only with a yardstick.
        QCOMPARE(l.entry(1).yardstick, qint16(0));
        QCOMPARE(l.entry(1).yardstickCorrection, qint16(0));
    }

    void timesAndPoints_data() {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<int>("sailedTime");
        QTest::addColumn<int>("correctedTime");
        QTest::addColumn<float>("points");
        QTest::addColumn<float>("redress");
        QTest::addColumn<int>("computedRank");
        // With start 00:10:00, a stop at 01:25:30 gives a sailed time of 1:15:30 = 4530 s. The
        // corrected time is read as stored, 3600 s.
        QTest::newRow("offset and stop") << QVariantMap{{"GestopZeit", "01:25:30"},
                                                        {"BerechZeit", "01:00:00"},
                                                        {"WfPkt", "3,0 "},
                                                        {"BerechRang", "3"}}
                                         << 4530 << 3600 << 3.0f << -1.0f << 3;
        // Untouched time masks read as 0 without a warning. A missing redress value reads as -1.
        QTest::newRow("untouched masks")
            << QVariantMap{{"GestopZeit", "  :  :"}, {"BerechZeit", "  :  :"}} << 0 << 0 << 0.0f
            << -1.0f << 0;
        // The parentheses of a discarded race are dropped, and a code in the rank field gives
        // computed rank 0.
        QTest::newRow("discard with marker")
            << QVariantMap{{"WfPkt", " (22,0) "}, {"BerechRang", "DNF"}, {"DNF", "DNF"}} << 0 << 0
            << 22.0f << -1.0f << 0;
        QTest::newRow("redress") << QVariantMap{{"WfPkt", "2,5w"},
                                                {"WiedgutPkt", "2,5"},
                                                {"DNF", "RDG"}}
                                 << 0 << 0 << 2.5f << 2.5f << 0;
        QTest::newRow("four digits")
            << QVariantMap{{"WfPkt", "1234,5 "}} << 0 << 0 << 1234.5f << -1.0f << 0;
        // A number starting with the separator still reads: ",5" is 0.5.
        QTest::newRow("separator first")
            << QVariantMap{{"WfPkt", " (,5)"}} << 0 << 0 << 0.5f << -1.0f << 0;
    }
    void timesAndPoints() {
        QFETCH(QVariantMap, result);
        Loaded l;
        l.tables.addClass(1, {{"Erg_Art", "Z"}, {"StartZeit", "00:10:00"}});
        l.tables.addRace(l.tables.addBoat("1", 1), 1, result);
        l.load(1);
        const RaceSlot& slot = l.entry(0).race(1);
        QTEST(slot.sailedTime, "sailedTime");
        QTEST(slot.correctedTime, "correctedTime");
        QTEST(slot.racePoints, "points");
        QTEST(slot.redressPoints, "redress");
        QTEST(int(slot.computedRank), "computedRank");
        // None of these rows raises a message on the scripted UI.
        QCOMPARE(l.ui.texts(), QStringList());
    }

    void unreadableTextsCountAsMinusOne() {
        Loaded l;
        // The stop 12:7x:00 reads as 12:70:00, which is 70 minutes after the 12:00:00 start.
        l.tables.addClass(1, {{"Erg_Art", "U"}, {"StartZeit", "12:00:00"}});
        const QString key = l.tables.addBoat("1", 1);
        l.tables.addRace(key, 1,
                         {{"GesegRang", "x1"},
                          {"GestopZeit", "12:7x:00"},
                          {"WfPkt", "abc"},
                          {"WiedgutPkt", "abc"}});
        l.load(1);
        const RaceSlot& slot = l.entry(0).race(1);
        QCOMPARE(slot.sailedRank, qint16(-1));
        QCOMPARE(slot.racePoints, -1.0f);
        QCOMPARE(slot.redressPoints, -1.0f);
        QCOMPARE(slot.sailedTime, 70 * 60); // letters read as 0 like blanks of the mask
        // Two warnings are shown, and the first is the invalid-number text with its example.
        QCOMPARE(l.ui.texts().size(), 2);
        QVERIFY(l.ui.texts()[0].startsWith(QStringLiteral("Der eingegebene Wert ist ungültig! "
                                                          "\rBeispiel:  13,5")));
    }

    void takeOverOffer_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("primaries");
        QTest::addColumn<int>("offered");
        // A secondary class whose boats all share one primary class offers that class (1). Mixed
        // primaries, or a primary class, offer 0.
        QTest::newRow("secondary, one primary") << "S" << QList<int>{1, 1} << 1;
        QTest::newRow("secondary, two primaries") << "S" << QList<int>{1, 2} << 0;
        QTest::newRow("primary") << "P" << QList<int>{1, 1} << 0;
    }
    void takeOverOffer() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, primaries);
        Loaded l;
        l.tables.addClass(1);
        l.tables.addClass(2);
        l.tables.addClass(12, {{"Kl_Art", kind}});
        for (int i = 0; i < primaries.size(); ++i)
            l.tables.addBoat(QString::number(i + 1), primaries[i], {}, {"12"});
        QTEST(l.load(12).singlePrimaryClass, "offered");
    }

    void courseData() {
        Loaded l;
        l.tables.addClass(1, {{"Wert_Art", "S"}});
        l.tables.addClass(2, {{"Wert_Art", "G"}});
        // Class 1 with kind S reads the course length from BahnL. Class 2 with kind G reads
        // BahnLaenge and ignores its BahnL of 15,2.
        l.tables.addProtocol(1, 2, "Gültige Wf", {{"BahnL", "12,5"}, {"StromG", "1,5"}});
        l.tables.addProtocol(2, 3, "Gültige Wf", {{"BahnLaenge", "8,2"}, {"BahnL", "15,2"}});
        l.load(1);
        QCOMPARE(l.scoring.workingSet().course(2).courseLength, QStringLiteral("12,5"));
        QCOMPARE(l.scoring.workingSet().course(2).currentSpeed, QStringLiteral("1,5"));
        QCOMPARE(l.scoring.workingSet().course(3).courseLength, QString());
        // Loading class 2 replaces the course data rather than adding to it: race 2 of class 1 is
        // empty afterwards, just as race 3 of class 2 was empty before.
        l.load(2);
        QCOMPARE(l.scoring.workingSet().course(3).courseLength, QStringLiteral("8,2"));
        QCOMPARE(l.scoring.workingSet().course(2).courseLength, QString());
    }

    void classesSharingEntriesBecomeNotScored() {
        Loaded l;
        // Class 3 starts not scored and class 12 scored. Both boats sail in 3 and, as a further
        // class, in 12.
        l.tables.addClass(3, {{"Gewert_Ok", "N"}});
        l.tables.addClass(5, {{"Gewert_Ok", "J"}});
        l.tables.addClass(12, {{"Kl_Art", "S"}, {"Gewert_Ok", "J"}});
        for (int b = 1; b <= 2; ++b)
            l.tables.addRace(l.tables.addBoat(QString::number(b), 3, {}, {"12"}), 1,
                             {{"GesegRang", QString::number(b)}});
        QCOMPARE(l.score(3, "1"), ScoreOutcome::Written);
        QCOMPARE(l.tables.text(TableId::Klassen, {3}, "Gewert_Ok"), QStringLiteral("J"));
        // Scoring class 3 marks it scored and marks the class sharing its boats not scored. Class
        // 5 shares no boats and keeps its value. The in-memory settings follow the table.
        QCOMPARE(l.tables.text(TableId::Klassen, {12}, "Gewert_Ok"), QStringLiteral("N"));
        QCOMPARE(l.tables.text(TableId::Klassen, {5}, "Gewert_Ok"), QStringLiteral("J"));
        QCOMPARE(l.scoring.settings()[3].scored, true);
        QCOMPARE(l.scoring.settings()[12].scored, false);
    }

    void protocolsOfTheScoredRaces() {
        Loaded l;
        l.tables.addClass(1);
        for (int b = 1; b <= 3; ++b) {
            const QString key = l.tables.addBoat(QString::number(b), 1);
            for (int race = 1; race <= 2; ++race)
                l.tables.addRace(key, race, {{"GesegRang", QString::number(b)}});
        }
        // Race 1 has a full-race protocol and an aborted one, race 2 has none, and race 3 has a
        // valid one that marks "11" do not score.
        l.tables.addProtocol(1, 1, "Voll-Wf", {{"BahnLaenge", "5,3"}});
        l.tables.addProtocol(1, 1, "Abgebrochen", {{"SegGemeldet", "9"}});
        l.tables.addProtocol(1, 3, "Gültige Wf", {{"SegGemeldet", "9"}, {"PkDnf", "10,0"}});
        QCOMPARE(l.score(1, "11"), ScoreOutcome::Written);
        // The full-race record is renamed to "0101G1". It keeps its course length and gets the
        // count of 3 boats, while the aborted record keeps its own count of 9.
        QVERIFY(!l.tables.contains(TableId::Wf, {"0101V1"}));
        QCOMPARE(l.tables.text(TableId::Wf, {"0101G1"}, "WfArt"), QStringLiteral("Gültige Wf"));
        QCOMPARE(l.tables.text(TableId::Wf, {"0101G1"}, "BahnLaenge"), QStringLiteral("5,3"));
        QCOMPARE(l.tables.text(TableId::Wf, {"0101G1"}, "SegGemeldet"), QStringLiteral("3"));
        // Race 2 had no protocol, so a record is added with class, race and counts, and without
        // DNF points.
        QCOMPARE(l.tables.text(TableId::Wf, {"0102G1"}, "SegGezeitet"), QStringLiteral("3"));
        QCOMPARE(l.tables.text(TableId::Wf, {"0102G1"}, "KlNr"), QStringLiteral("1"));
        QCOMPARE(l.tables.text(TableId::Wf, {"0102G1"}, "WfNr"), QStringLiteral("2"));
        QCOMPARE(l.tables.text(TableId::Wf, {"0102G1"}, "PkDnf"), QString());
        QCOMPARE(l.tables.text(TableId::Wf, {"0101A1"}, "SegGemeldet"), QStringLiteral("9"));
        // A valid race not scored this time loses the counts of an earlier run.
        QCOMPARE(l.tables.text(TableId::Wf, {"0103G1"}, "SegGemeldet"), QString());
        QCOMPARE(l.tables.text(TableId::Wf, {"0103G1"}, "PkDnf"), QString());
        const WriteBackResult& result = l.scoring.lastWriteBack();
        // The result lists one rename, whose second member is the new key, plus the one added key.
        QCOMPARE(result.renamedProtocols.size(), 1);
        QCOMPARE(result.renamedProtocols[0].second, QStringLiteral("0101G1"));
        QCOMPARE(result.addedProtocols, QStringList{"0102G1"});
    }

    void entryTotals_data() {
        QTest::addColumn<bool>("rankingList");
        QTest::addColumn<QString>("rlpk");
        QTest::newRow("without ranking list") << false << QString();
        // Only with the ranking-list flag is RLPk rewritten, here to 100,00 for the winner.
        // Without the flag, the stored 55,00 is cleared.
        QTest::newRow("with ranking list") << true << QStringLiteral("100,00");
    }
    void entryTotals() {
        QFETCH(bool, rankingList);
        Loaded l;
        l.tables.addClass(1, {{"RL_Wert", rankingList}});
        QStringList keys;
        for (int b = 1; b <= 2; ++b) {
            keys << l.tables.addBoat(QString::number(b), 1, {{"RLPk", "55,00"}});
            l.tables.addRace(keys.last(), 1,
                             {{"GesegRang", QString::number(b)}, {"GestopZeit", "  :  :"}});
        }
        QCOMPARE(l.score(1, "1"), ScoreOutcome::Written);
        QTEST(l.tables.text(TableId::Segler, {keys[0]}, "RLPk"), "rlpk");
        // The second boat totals 2,0 and ranks 2. Its corrected time stays null because its stop
        // mask was untouched.
        QCOMPARE(l.tables.text(TableId::Segler, {keys[1]}, "GesamtPk"), QStringLiteral("2,0"));
        QCOMPARE(l.tables.value(TableId::Segler, {keys[1]}, "GesamtRg").toInt(), 2);
        QCOMPARE(l.tables.text(TableId::Ergeb, {keys[1], 1}, "BerechRang"), QStringLiteral("2"));
        QCOMPARE(l.tables.text(TableId::Ergeb, {keys[1], 1}, "WfPkt"), QStringLiteral("2,0 "));
        QCOMPARE(l.tables.value(TableId::Ergeb, {keys[1], 1}, "BerechZeit"), QVariant());
    }

    // Another program changes a file under us: the protocol table taken
    // away (the last table written), or the second boat's result refused
    // while the entries and the first result are written already.
    void failedWriteBackLeavesEveryTable_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("step");
        QTest::newRow("protocols gone")
            << int(TableId::Wf) << "ALTER TABLE Wf RENAME TO Weg" << 823;
        QTest::newRow("a result refused")
            << int(TableId::Ergeb)
            << "CREATE TRIGGER nein BEFORE UPDATE ON Ergeb WHEN old.SSNr LIKE '%2GER%' "
               "BEGIN SELECT RAISE(ABORT, 'nein'); END"
            << 821;
    }
    void failedWriteBackLeavesEveryTable() {
        QFETCH(int, table);
        QFETCH(QString, sql);
        QFETCH(int, step);
        Loaded l;
        l.tables.addClass(1);
        QStringList keys;
        for (int b = 1; b <= 2; ++b)
            l.tables.addRace(l.tables.addBoat(QString::number(b), 1), 1,
                             {{"GesegRang", QString::number(b)}});
        const QStringList before = l.tables.snapshot();
        bool changed = false;
        // The SQL runs straight on the table's file, outside the store. It must report a change,
        // or the row would test nothing.
        runSql(l.tables.table(TableId(table)).path(), sql, &changed);
        QVERIFY(changed);
        // The run fails and shows just the general error text for the given step. The snapshot
        // taken before the SQL must match afterwards, so no table keeps a partial write.
        QCOMPARE(l.score(1, "1"), ScoreOutcome::Failed);
        QCOMPARE(l.ui.texts(), QStringList{store::generalErrorText(step)});
        QStringList after = l.tables.snapshot();
        QCOMPARE(after, before);
        // The step counter is back at 0 after the failure.
        QCOMPARE(store::Step::current(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLoadWriteBack)
#include "tst_loadwriteback.moc"
