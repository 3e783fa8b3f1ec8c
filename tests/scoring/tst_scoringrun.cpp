/*
 * Exercises a class-scoring run end to end against an in-memory regatta fixture, with a scripted
 * UI that records each message box and returns queued answers. Each test builds classes, boats and
 * race results in the fixture, drives ClassScoring through reloadSettings, load and run (or
 * runListMode), and then checks the returned ScoreOutcome, the recorded message texts and the
 * fields written back. Tests that expect an abort take a snapshot of all tables first and compare
 * it afterwards, so an abort must leave every table as it was. The comma decimal separator is set
 * once before any test, since the expected texts use it.
 */
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::TableId;

namespace {

// Expected message texts are compared verbatim, including the carriage returns that break their
// lines, so any change in wording on the scoring side must be mirrored here.
const QString noRaceMarked = QStringLiteral("Es wurden keine Wettfahrten zur Wertung markiert!");
// Several tests expect this text last, after the per-boat messages, whenever validation finds
// incomplete data.
const QString summaryError =
    QStringLiteral("Die gesegelten Ergebnisse für die zu wertenden Wettfahrten oder die "
                   "Yardstickzahlen oder\randere erforderliche Daten wurden unvollständig "
                   "eingegeben!\r\rBitte überprüfen Sie die Ergebnis-Eingabe.\rDie Auswertung "
                   "wurde abgebrochen!");
const QString discardWarningText =
    QStringLiteral("WARNUNG !\rDie Anzahl Streicher ist gleich oder größer als die Anzahl der zu "
                   "wertenden Wettfahrten !\r\rDie Auswertung abbrechen?");

// Bundles one fixture, one scripted UI and one ClassScoring per test. Members are built in
// declaration order, so tables and ui exist before scoring is constructed from tables.views and
// ui; moving scoring above them would hand it unconstructed objects.
struct Scoring {
    RegattaFixture tables;
    ScriptedUi ui;
    ClassScoring scoring{tables.views, ui};

    // Runs the usual sequence for one class: settings are reloaded and the class is loaded before
    // run, which works on what load prepared. marks is parsed by RaceMarks::fromText, one
    // character per race from race 1, so "21" marks race 1 with 2 and race 2 with 1.
    ScoreOutcome score(int classNumber, const QString& marks, int discards = 0) {
        scoring.reloadSettings();
        scoring.load(classNumber);
        RunRequest request;
        request.marks = RaceMarks::fromText(marks);
        request.discards = discards;
        return scoring.run(request, false);
    }
    // Reads one race result of a boat, addressed by key and race number, as text formatted with
    // the comma separator.
    QString result(const QString& key, int race, const QString& field) {
        return tables.text(TableId::Ergeb, {key, race}, field);
    }
    // Reads a field of the boat's own entry row, where totals and overall ranks are written.
    QString entry(const QString& key, const QString& field) {
        return tables.text(TableId::Segler, {key}, field);
    }
};

// Class 1 with boats finishing in the order given, in every race given.
QStringList placesClass(RegattaFixture& t, int boats, int races) {
    t.addClass(1);
    QStringList keys;
    for (int b = 1; b <= boats; ++b) {
        // Sail numbers run 101, 102, ...; boat b takes place b in every race, so the last key is
        // always the worst-placed boat.
        keys << t.addBoat(QString::number(100 + b), 1);
        for (int race = 1; race <= races; ++race)
            t.addRace(keys.last(), race, {{"GesegRang", QString::number(b)}});
    }
    // Keys come back in boat order, so keys[i] is the boat that places i+1.
    return keys;
}

} // namespace

class TestScoringRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The comma set here shapes every number the tests compare, such as "3,0" and "0,0", so it is
    // set before the first test runs.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void noRaceMarkedChangesNothing() {
        Scoring s;
        placesClass(s.tables, 3, 1);
        const QStringList before = s.tables.snapshot();
        // "000" marks none of the three races, so the run reports only this warning and the
        // snapshot check shows that nothing was written.
        QCOMPARE(s.score(1, "000"), ScoreOutcome::NoRaceMarked);
        QCOMPARE(s.ui.texts(), QStringList{noRaceMarked});
        QCOMPARE(s.ui.messages.first().icon, Icon::Warning);
        QCOMPARE(s.tables.snapshot(), before);
    }

    void discardWarning_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<ScoreOutcome>("outcome");
        // The warning asks whether to abort, so No continues and Yes aborts.
        QTest::newRow("No goes on") << Answer::No << ScoreOutcome::Written;
        QTest::newRow("Yes aborts") << Answer::Yes << ScoreOutcome::Aborted;
    }
    void discardWarning() {
        QFETCH(Answer, answer);
        QFETCH(ScoreOutcome, outcome);
        Scoring s;
        // Three boats, three races, all three marked and three discards requested: the discards
        // equal the scored races, which raises the YesNo warning.
        const QStringList keys = placesClass(s.tables, 3, 3);
        const QStringList before = s.tables.snapshot();
        s.ui.answers << answer;
        QCOMPARE(s.score(1, "111", 3), outcome);
        QCOMPARE(s.ui.texts(), QStringList{discardWarningText});
        QCOMPARE(s.ui.messages.first().buttons, Buttons::YesNo);
        // An abort after the question must leave all tables untouched, which the snapshot
        // comparison checks; on No, boat 103's third places are all discarded.
        if (outcome == ScoreOutcome::Aborted) {
            QCOMPARE(s.tables.snapshot(), before);
        } else {
            // Every race a candidate: all three discarded, nothing counts.
            QCOMPARE(s.result(keys[2], 1, "WfPkt"), QStringLiteral(" (3,0) "));
            QCOMPARE(s.entry(keys[2], "GesamtPk"), QStringLiteral("0,0"));
        }
    }

    void missingYardstick_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("expected");
        // %1 receives the last digit of the sail number, giving GER 11 and GER 13 for the two
        // boats without a yardstick.
        const QString yardstick = QStringLiteral("Segel-Nr. GER 1%1\rEs wurde keine "
                                                 "Yardstick-Zahl eingegeben, \robwohl "
                                                 "Yardstick-Wertung vorgesehen ist!\r\rDie "
                                                 "Auswertung kann nicht durchgeführt werden!");
        // With Ok after each message the run goes on checking and reports boats 11 and 13 (boat 12
        // has its yardstick) before the summary; Cancel ends at the first message.
        QTest::newRow("OK reports each, then the summary")
            << Answer::Ok << QStringList{yardstick.arg(1), yardstick.arg(3), summaryError};
        QTest::newRow("Cancel aborts at once") << Answer::Cancel << QStringList{yardstick.arg(1)};
    }
    void missingYardstick() {
        QFETCH(Answer, answer);
        QFETCH(QStringList, expected);
        Scoring s;
        // Boats carry GestopZeit instead of a place, as in the handicap tests below.
        s.tables.addClass(1, {{"Wert_Art", "Y"}, {"Erg_Art", "Z"}});
        for (int b = 1; b <= 3; ++b) {
            const QString key =
                s.tables.addBoat(QStringLiteral("1%1").arg(b), 1, {{"Ystck", b == 2 ? "100" : ""}});
            s.tables.addRace(key, 1, {{"GestopZeit", QStringLiteral("01:0%1:00").arg(b)}});
        }
        const QStringList before = s.tables.snapshot();
        // Three queued answers cover the three messages the Ok case records; the Cancel case uses
        // only one.
        s.ui.answers << answer << answer << answer;
        // Even when every message is acknowledged, the outcome is Aborted and the snapshot stays
        // unchanged.
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Aborted);
        QCOMPARE(s.ui.texts(), expected);
        QCOMPARE(s.ui.messages.first().buttons, Buttons::OkCancel);
        QCOMPARE(s.tables.snapshot(), before);
    }

    void codeAloneIsAResult() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 1);
        const QString dns = s.tables.addBoat("200", 1);
        // Boat 200 has only the DNS code and no place.
        s.tables.addRace(dns, 1, {{"DNF", "DNS"}});
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Written);
        // A code without a place is not reported as incomplete, so no message appears.
        QCOMPARE(s.ui.texts(), QStringList());
        // With four boats in the class, the DNS expects 5,0, one more than the field, and
        // BerechRang shows the code instead of a number.
        QCOMPARE(s.result(dns, 1, "WfPkt"), QStringLiteral("5,0 "));
        QCOMPARE(s.result(dns, 1, "BerechRang"), QStringLiteral("DNS"));
    }

    void redressFaultsStopTheRun() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 1);
        // Boat 101 gets RDG without WiedgutPkt and boat 102 gets WiedgutPkt without a code; each
        // mismatch is reported on its own before the summary, and no answers are queued for these
        // messages.
        s.tables.set(TableId::Ergeb, {keys[0], 1}, {{"DNF", "RDG"}});
        s.tables.set(TableId::Ergeb, {keys[1], 1}, {{"WiedgutPkt", "2,5"}});
        const QStringList before = s.tables.snapshot();
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Aborted);
        const QStringList texts = s.ui.texts();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0], QStringLiteral("Segel-Nr. GER 101\r   Wettfahrt 1\rKennzeichen RDG, "
                                          "SCP oder DPL eingegeben, aber keine \r"
                                          "Wiedergutmachungspunkte bzw. Strafpunkte vorhanden!\r"
                                          "Auswertung kann nicht durchgeführt werden!"));
        QCOMPARE(texts[1], QStringLiteral("Segel-Nr. GER 102\r   Wettfahrt 1\r"
                                          "Wiedergutmachungspunkte bzw. Strafpunkte eingegeben,\r"
                                          "aber keine Kennzeichen RDG, SCP oder DPL vorhanden!\r"
                                          "Auswertung kann nicht durchgeführt werden!"));
        QCOMPARE(texts[2], summaryError);
        QCOMPARE(s.tables.snapshot(), before);
    }

    void missingResultAndUnreadableRank() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 2, 1);
        // Boat 300 has no race row and boat 301 has a place containing letters; both are reported
        // with the same incomplete-data text, in boat order, before the summary.
        const QString none = s.tables.addBoat("300", 1); // no record in race 1
        const QString letters = s.tables.addBoat("301", 1);
        s.tables.addRace(letters, 1, {{"GesegRang", "x3"}});
        s.ui.answers << Answer::Ok << Answer::Ok;
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Aborted);
        const QString incomplete = QStringLiteral("\r   Wettfahrt 1\rErgebnis-Daten "
                                                  "unvollständig eingegeben!\rAuswertung kann "
                                                  "nicht durchgeführt werden!");
        QCOMPARE(s.ui.texts(), (QStringList{"Segel-Nr. GER 300" + incomplete,
                                            "Segel-Nr. GER 301" + incomplete, summaryError}));
    }

    void countingExample() {
        Scoring s;
        s.tables.addClass(1);
        // Ten boats: five finishers placed 1 to 5, two DNA, one DNS, one DNF and one RDG given 3
        // redress points.
        const QStringList codes = {"", "", "", "", "", "DNA", "DNA", "DNS", "DNF", "RDG"};
        QStringList keys;
        for (int b = 0; b < codes.size(); ++b) {
            keys << s.tables.addBoat(QString::number(b + 1), 1);
            QVariantMap result = {{"DNF", codes[b]}};
            if (codes[b].isEmpty())
                result["GesegRang"] = QString::number(b + 1);
            if (codes[b] == QLatin1String("RDG"))
                result["WiedgutPkt"] = "3";
            s.tables.addRace(keys.last(), 1, result);
        }
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Written);
        const RaceCounts& counts = s.scoring.workingSet().raceCounts(1);
        // The expected counts follow from the codes: registered counts all 10; eligible 8 leaves
        // out the two DNA; started 7 also leaves out the DNS; timed 5 are the finishers with a
        // place; notArrived 2 is started minus timed.
        QCOMPARE(counts.registered, 10);
        QCOMPARE(counts.eligible, 8);
        QCOMPARE(counts.timed, 5);
        QCOMPARE(counts.started, 7);
        QCOMPARE(counts.notArrived, 2);
        const QVariantList protocol = {"0101G1"};
        QCOMPARE(s.tables.text(TableId::Wf, protocol, "SegGemeldet"), QStringLiteral("10"));
        QCOMPARE(s.tables.text(TableId::Wf, protocol, "SegGestartet"), QStringLiteral("7"));
        QCOMPARE(s.tables.text(TableId::Wf, protocol, "SegGezeitet"), QStringLiteral("5"));
        // The expected PkDnf 9,0 is one more than the 8 eligible boats, and PkDna 11,0 is one more
        // than the 10 registered.
        QCOMPARE(s.tables.text(TableId::Wf, protocol, "PkDnf"), QStringLiteral("9,0"));
        QCOMPARE(s.tables.text(TableId::Wf, protocol, "PkDna"), QStringLiteral("11,0"));
        // The RDG boat shows its 3 redress points with a trailing w where other points end with a
        // blank.
        QCOMPARE(s.result(keys[9], 1, "WfPkt"), QStringLiteral("3,0w"));
    }

    void fixedRaceKeepsItsPoints() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 2);
        // Race 1 was scored in another grouping: its points stay.
        const QStringList stored = {"7,0 ", "2,0 ", "5,0 "};
        for (int b = 0; b < 3; ++b)
            s.tables.set(TableId::Ergeb, {keys[b], 1}, {{"WfPkt", stored[b]}});
        // Race 1 is marked 2 and keeps its stored points, as the loop below checks; race 2, marked
        // 1, is scored from places.
        QCOMPARE(s.score(1, "21"), ScoreOutcome::Written);
        for (int b = 0; b < 3; ++b)
            QCOMPARE(s.result(keys[b], 1, "WfPkt"), stored[b]);
        // Totals add stored and new points: boat 101 has 7+1=8, boat 102 has 2+2=4 and boat 103
        // has 5+3=8, so boat 102 ranks first.
        QCOMPARE(s.entry(keys[0], "GesamtPk"), QStringLiteral("8,0"));
        QCOMPARE(s.entry(keys[1], "GesamtPk"), QStringLiteral("4,0"));
        QCOMPARE(s.entry(keys[1], "GesamtRg"), QStringLiteral("1"));
        // The marks are written back, padded with zeros to fifteen races.
        QCOMPARE(s.tables.text(TableId::Klassen, {1}, "Gewert_Wf"),
                 QStringLiteral("210000000000000"));
    }

    // Starting again on the same selection scores the stored results again,
    // not the discards the first run left in the working set.
    void repeatedStartScoresAsStored() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 2);
        const QStringList stored = {"7,0 ", "2,0 ", "5,0 "};
        for (int b = 0; b < 3; ++b)
            s.tables.set(TableId::Ergeb, {keys[b], 1}, {{"WfPkt", stored[b]}});
        s.scoring.reloadSettings();
        s.scoring.load(1);
        RunRequest request;
        request.marks = RaceMarks::fromText("21");
        // With one discard, boat 101 drops 7,0 and keeps 1, and boat 103 drops 5,0 and keeps 3.
        request.discards = 1;
        // run is called twice on one loaded working set, with no reload in between.
        for (int run = 1; run <= 2; ++run) {
            QCOMPARE(s.scoring.run(request, false), ScoreOutcome::Written);
            QCOMPARE(s.entry(keys[0], "GesamtPk"), QStringLiteral("1,0"));
            QCOMPARE(s.result(keys[0], 1, "WfPkt"), QStringLiteral(" (7,0) "));
            QCOMPARE(s.entry(keys[2], "GesamtPk"), QStringLiteral("3,0"));
        }
    }

    // Handicap classes go by corrected time: A, B, C finish in this order
    // of elapsed time, the expected ranks follow the corrected times.
    void handicapClassesOrderByCorrectedTime_data() {
        QTest::addColumn<QVariantMap>("classFields");
        QTest::addColumn<QVariantMap>("protocol");
        QTest::addColumn<QList<QVariantMap>>("boats");
        QTest::addColumn<QStringList>("corrected");
        QTest::addColumn<QList<int>>("ranks");
        // Each row gives class fields, optional protocol fields, per-boat handicap fields with a
        // stop time, and the expected corrected times and ranks.
        const QVariantMap yardstick = {{"Wert_Art", "Y"}, {"Erg_Art", "Z"}};
        // 55:00 elapsed at yardstick 90 is 3300 × 100 / 90 ≈ 3667 s, or 01:01:07; 01:05:00 at 110
        // gives about 3545 s, or 00:59:05; so the slowest boat by elapsed time ranks first.
        QTest::newRow("yardstick")
            << yardstick << QVariantMap()
            << QList<QVariantMap>{{{"Ystck", "90"}, {"stop", "00:55:00"}},
                                  {{"Ystck", "100"}, {"stop", "01:00:00"}},
                                  {{"Ystck", "110"}, {"stop", "01:05:00"}}}
            << QStringList{"01:01:07", "01:00:00", "00:59:05"} << QList<int>{3, 2, 1};
        // BahnL and StromG come from a race protocol, added only for rows that supply one; the two
        // boats with yardstick 100 still differ after correction.
        QTest::newRow("yardstick with current")
            << QVariantMap{{"Wert_Art", "S"}, {"Erg_Art", "Z"}}
            << QVariantMap{{"BahnL", "10"}, {"StromG", "2"}}
            << QList<QVariantMap>{{{"Ystck", "100"}, {"stop", "01:50:00"}},
                                  {{"Ystck", "100"}, {"stop", "02:00:00"}},
                                  {{"Ystck", "110"}, {"stop", "02:00:00"}}}
            << QStringList{"02:53:41", "03:20:00", "03:01:49"} << QList<int>{1, 3, 2};
        // Elapsed times are multiplied by the factor: 3600 s × 0,8539 ≈ 3074 s = 00:51:14, and
        // 3780 s × 0,9 = 3402 s = 00:56:42; factor 1.0 leaves 01:01:40.
        QTest::newRow("time on time")
            << QVariantMap{{"Wert_Art", "I"}, {"Erg_Art", "Z"}} << QVariantMap()
            << QList<QVariantMap>{{{"ILC", 0.8539}, {"stop", "01:00:00"}},
                                  {{"ILC", 1.0}, {"stop", "01:01:40"}},
                                  {{"ILC", 0.9}, {"stop", "01:03:00"}}}
            << QStringList{"00:51:14", "01:01:40", "00:56:42"} << QList<int>{1, 3, 2};
        // StartZeit holds fifteen copies of 10:00:00, so the first two boats sail 7000 s to
        // 11:56:40. PLT × elapsed minus PLD × BahnLaenge gives 0,9 × 7000 − 300 × 10 = 3300 s =
        // 00:55:00 and 0,8 × 7000 − 250 × 10 = 3100 s = 00:51:40.
        QTest::newRow("time on distance")
            << QVariantMap{{"Wert_Art", "G"},
                           {"Erg_Art", "U"},
                           {"StartZeit", QStringLiteral("10:00:00").repeated(15)}}
            << QVariantMap{{"BahnLaenge", "10"}}
            << QList<QVariantMap>{{{"PLT", 0.9}, {"PLD", 300.0}, {"stop", "11:56:40"}},
                                  {{"PLT", 0.8}, {"PLD", 250.0}, {"stop", "11:56:40"}},
                                  {{"PLT", 0.826}, {"PLD", 272.4}, {"stop", "12:00:00"}}}
            << QStringList{"00:55:00", "00:51:40", "00:53:43"} << QList<int>{3, 1, 2};
    }
    void handicapClassesOrderByCorrectedTime() {
        QFETCH(QVariantMap, classFields);
        QFETCH(QVariantMap, protocol);
        QFETCH(QList<QVariantMap>, boats);
        QFETCH(QStringList, corrected);
        QFETCH(QList<int>, ranks);
        Scoring s;
        s.tables.addClass(1, classFields);
        if (!protocol.isEmpty())
            s.tables.addProtocol(1, 1, "Gültige Wf", protocol);
        QStringList keys;
        for (int b = 0; b < boats.size(); ++b) {
            QVariantMap fields = boats[b];
            // The stop time is taken out of the boat's fields, so the rest goes to the entry row
            // and the stop time goes to the race row as GestopZeit.
            const QString stop = fields.take("stop").toString();
            keys << s.tables.addBoat(QString::number(b + 1), 1, fields);
            s.tables.addRace(keys.last(), 1, {{"GestopZeit", stop}});
        }
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Written);
        // No message may appear, so every row must supply all the data its kind needs.
        QCOMPARE(s.ui.texts(), QStringList());
        for (int b = 0; b < boats.size(); ++b) {
            QCOMPARE(s.result(keys[b], 1, "BerechZeit"), corrected[b]);
            QCOMPARE(s.entry(keys[b], "GesamtRg").toInt(), ranks[b]);
            // With a single race, the overall rank and the race rank are expected to agree.
            QCOMPARE(s.result(keys[b], 1, "BerechRang").toInt(), ranks[b]);
        }
    }

    void courseOfCurrentClassIsChecked() {
        Scoring s;
        s.tables.addClass(1, {{"Wert_Art", "S"}, {"Erg_Art", "Z"}});
        // Same class kind as the "yardstick with current" row, but the protocol has BahnL and no
        // StromG, so the run reports the missing value, then the summary, and aborts.
        s.tables.addProtocol(1, 1, "Gültige Wf", {{"BahnL", "10"}});
        const QString key = s.tables.addBoat("1", 1, {{"Ystck", "100"}});
        s.tables.addRace(key, 1, {{"GestopZeit", "01:00:00"}});
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Aborted);
        QCOMPARE(s.ui.texts().size(), 2);
        QVERIFY(s.ui.texts()[0].startsWith(
            QStringLiteral("In der Klasse  \"1\"  wurde für die Wettfahrt  \"1\"  keine "
                           "Stromstärke eingegeben!")));
        QCOMPARE(s.ui.texts()[1], summaryError);
    }

    void finalSeriesRefusesClassWithoutMark() {
        Scoring s;
        placesClass(s.tables, 2, 1);
        // ResB3 is set on every Regatta row; class 1 was added without extra fields, and the run
        // aborts with a single message and writes nothing.
        s.tables.table(TableId::Regatta).forEachRow([&](store::RowId id, const store::Row& row) {
            store::Row changed = row;
            changed[s.tables.table(TableId::Regatta).layout().fieldIndex("ResB3")] = true;
            s.tables.table(TableId::Regatta).updateRow(id, changed);
        });
        const QStringList before = s.tables.snapshot();
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Aborted);
        QCOMPARE(s.ui.texts().size(), 1);
        QVERIFY(s.ui.lastText().startsWith(
            QStringLiteral("Die Klasse 1 hat kein \"MO-F\"-Kennzeichen")));
        QCOMPARE(s.tables.snapshot(), before);
    }

    // The qualification class of a final (the settings' class, flagged)
    // lets boats that stay tied share their place, while this regatta plans
    // a final: the settings' class number means nothing to another one.
    void qualificationClassSharesTiedPlaces_data() {
        QTest::addColumn<int>("qualification");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<QString>("secondRank");
        QTest::newRow("qualification class") << 1 << true << "1";
        QTest::newRow("no final") << 0 << true << "2";
        QTest::newRow("no final planned in this regatta") << 1 << false << "2";
    }
    void qualificationClassSharesTiedPlaces() {
        QFETCH(int, qualification);
        QFETCH(bool, planned);
        QFETCH(QString, secondRank);
        Scoring s;
        // Both classes get ReserveB; class 3 is checked below to hold the Final role.
        s.tables.addClass(1, {{"ReserveB", true}});
        s.tables.addClass(3, {{"ReserveB", true}});
        s.tables.table(TableId::Regatta).forEachRow([&](store::RowId id, const store::Row& row) {
            store::Row changed = row;
            // The ResA20 text and the ResB3 flag are set on every Regatta row; ResB3 takes the
            // data row's planned value.
            changed[s.tables.table(TableId::Regatta).layout().fieldIndex("ResA20")] =
                QStringLiteral("10331010300000000000");
            changed[s.tables.table(TableId::Regatta).layout().fieldIndex("ResB3")] = planned;
            s.tables.table(TableId::Regatta).updateRow(id, changed);
        });
        QStringList keys;
        // Boats 1 and 2 both place 1 in both races and boat 3 places 3, so the first two stay tied
        // after two races.
        for (const QString rank : {"1", "1", "3"}) {
            keys << s.tables.addBoat(QString::number(keys.size() + 1), 1);
            for (int race = 1; race <= 2; ++race)
                s.tables.addRace(keys.last(), race, {{"GesegRang", rank}});
        }
        // The second argument is the data row's qualification class, 0 in the "no final" row.
        s.scoring.reloadSettings({}, qualification);
        QVERIFY(s.scoring.settings()[3].finalRole == store::FinalRole::Final);
        s.scoring.load(1);
        RunRequest request;
        request.marks = RaceMarks::fromText("11");
        QCOMPARE(s.scoring.run(request, false), ScoreOutcome::Written);
        QCOMPARE(s.entry(keys[0], "GesamtRg"), QStringLiteral("1"));
        // Only with qualification 1 and planned true does the second tied boat share rank 1;
        // otherwise it gets 2.
        QCOMPARE(s.entry(keys[1], "GesamtRg"), secondRank);
        QCOMPARE(s.entry(keys[2], "GesamtRg"), QStringLiteral("3"));
    }

    void takeOverScoresThePrimaryField() {
        Scoring s;
        s.tables.addClass(1);
        // Class 12 is of kind S with RL_Wert; entries name it through the extra list passed to
        // addBoat.
        s.tables.addClass(12, {{"Kl_Art", "S"}, {"RL_Wert", true}});
        QStringList keys;
        for (int b = 1; b <= 4; ++b) {
            // Boats 2 and 4 also sail in secondary class 12.
            keys << s.tables.addBoat(QString::number(b), 1, {},
                                     b % 2 == 0 ? QStringList{"12"} : QStringList{});
            s.tables.addRace(keys.last(), 1, {{"GesegRang", QString::number(b)}});
        }
        s.scoring.reloadSettings();
        // Every class-12 boat also sails in class 1, so load reports class 1 as the single primary
        // class.
        QCOMPARE(s.scoring.load(12).singlePrimaryClass, 1);
        RunRequest request;
        request.marks = RaceMarks::fromText("1");
        // Unlike score(), which passes false, this run passes true.
        QCOMPARE(s.scoring.run(request, true), ScoreOutcome::Written);
        // Points of the whole field, ranks within the secondary class.
        QCOMPARE(s.entry(keys[1], "GesamtPk"), QStringLiteral("2,0"));
        QCOMPARE(s.entry(keys[1], "GesamtRg"), QStringLiteral("1"));
        QCOMPARE(s.entry(keys[3], "GesamtPk"), QStringLiteral("4,0"));
        QCOMPARE(s.entry(keys[3], "GesamtRg"), QStringLiteral("2"));
        // Boat 1 is not in class 12 and gets no total.
        QCOMPARE(s.entry(keys[0], "GesamtPk"), QString());
        // Only the scored class gets J in Gewert_Ok and PrimWert; class 1 keeps N, and its rlWert
        // setting stays false.
        QCOMPARE(s.tables.text(TableId::Klassen, {12}, "Gewert_Ok"), QStringLiteral("J"));
        QCOMPARE(s.tables.text(TableId::Klassen, {1}, "Gewert_Ok"), QStringLiteral("N"));
        QCOMPARE(s.tables.value(TableId::Klassen, {12}, "PrimWert").toBool(), true);
        QCOMPARE(s.scoring.workingSet().classNumber, 12);
        QCOMPARE(s.scoring.settings()[1].rlWert, false);
    }

    void hooksOfGroupsAndFinals() {
        // The overrides: prepare sets a factor on the final series, groupMaxEntries caps groups at
        // 2, keepStoredMarks returns true, and written counts write-backs.
        struct Hooks : RunHooks {
            int writeBacks = 0;
            void prepare(WorkingSet& set) override { set.finalSeries.pointsFactor = 2.0f; }
            int groupMaxEntries(const WorkingSet&, int) override { return 2; }
            bool keepStoredMarks(const WorkingSet&) override { return true; }
            void written(WorkingSet&) override { ++writeBacks; }
        } hooks;
        Scoring s;
        s.scoring.setHooks(&hooks);
        s.tables.addClass(1, {{"GR_Wert", true}});
        QStringList boats;
        for (int b = 1; b <= 4; ++b)
            boats << s.tables.addBoat(QString::number(b), 1);
        for (int b = 0; b < 4; ++b)
            s.tables.addRace(boats[b], 1, {{"GesegRang", QString::number(b + 1)}});
        // Boat 4 becomes DNF with its place cleared, so it has a code and no place.
        s.tables.set(TableId::Ergeb, {boats[3], 1}, {{"DNF", "DNF"}, {"GesegRang", QVariant()}});
        QCOMPARE(s.score(1, "1"), ScoreOutcome::Written);
        // Non-finishers of a group race score the group's size plus one.
        QCOMPARE(s.result(boats[3], 1, "WfPkt"), QStringLiteral("3,0 "));
        // written is called once for the single completed write-back.
        QCOMPARE(hooks.writeBacks, 1);
        // With keepStoredMarks returning true, the stored fifteen zeros stay although race 1 was
        // marked, while Gewert_Ok is still set to J.
        QCOMPARE(s.tables.text(TableId::Klassen, {1}, "Gewert_Wf"), QString(15, QLatin1Char('0')));
        QCOMPARE(s.tables.text(TableId::Klassen, {1}, "Gewert_Ok"), QStringLiteral("J"));
    }

    void singleRaceListWritesNothing() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 2);
        // Race 2 is reordered so boat 103 wins and boat 101 is third; the stored marks "11" cover
        // races 1 and 2.
        s.tables.set(TableId::Ergeb, {keys[0], 2}, {{"GesegRang", "3"}});
        s.tables.set(TableId::Ergeb, {keys[2], 2}, {{"GesegRang", "1"}});
        s.tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", "11"}});
        s.scoring.reloadSettings();
        const QStringList before = s.tables.snapshot();
        // A single-race list for race 2 computes into the working set only; its first entry is
        // race 2's winner.
        QCOMPARE(s.scoring.runListMode(1, SingleRaceListType, 2),
                 ScoreOutcome::Computed);
        QCOMPARE(s.tables.snapshot(), before);
        QCOMPARE(s.scoring.workingSet().entries.front().key, keys[2]);
        // A list of several races writes back with the stored marks.
        QCOMPARE(s.scoring.runListMode(1), ScoreOutcome::Written);
        QCOMPARE(s.entry(keys[1], "GesamtPk"), QStringLiteral("4,0"));
    }

    // One race alone has nothing to discard; the class keeps its count.
    void singleRaceListScoresWithoutDiscards() {
        Scoring s;
        const QStringList keys = placesClass(s.tables, 3, 2);
        // One discard is stored with two marked races.
        s.tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", "11"}, {"Anz_Strei", 1}});
        s.scoring.reloadSettings();
        QCOMPARE(s.scoring.runListMode(1, SingleRaceListType, 2),
                 ScoreOutcome::Computed);
        QCOMPARE(s.ui.texts(), QStringList());
        // Boat 103's 3,0 in race 2 is not discarded, no discard warning appears, and the stored
        // anzStrei stays 1.
        QCOMPARE(s.scoring.workingSet().entries.back().race(2).racePoints, 3.0f);
        QCOMPARE(s.scoring.settings()[1].anzStrei, 1);
        // The full list applies the discard: boat 103 scores 3 and 3, drops one, and totals 3,0.
        QCOMPARE(s.scoring.runListMode(1), ScoreOutcome::Written);
        QCOMPARE(s.entry(keys[2], "GesamtPk"), QStringLiteral("3,0"));
    }
};

// Builds main for the test object without a GUI application.
QTEST_GUILESS_MAIN(TestScoringRun)
#include "tst_scoringrun.moc"
