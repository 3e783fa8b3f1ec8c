/*
 * Checks how buildScoringView lays out a scored working set as a text grid: a marker row, a
 * caption row, one row per entry, fixed identification columns, a column group per race up to the
 * highest race with results, then total and ranking-list points. Tests build a WorkingSet
 * directly, with scoredSet filling ranks, points and names, and inspect cells by row and column,
 * column widths and the tab-separated copy. Options add identification, time and boat handicap
 * columns. The comma decimal separator is set first because cell texts embed it.
 */
#include "racefixture.h"
#include "scoring/scoringview.h"
#include "store/numbers.h"

#include <QtTest>

#include <cmath>

using namespace scoring;

namespace {

// Class 1 with two entries after a run: both sailed races 1 to 4, the marks
// as given.
WorkingSet scoredSet(const QString& marks, int highestRace = 4) {
    // Every marked race gets rank e+1 and points e+1, so entry 0 shows 1,0 and entry 1 shows 2,0
    // in each marked race.
    WorkingSet set = fixture::makeSet("LPS", 2, marks);
    // highestRaceWithResults sets how many race groups the view draws, apart from the marks.
    set.highestRaceWithResults = highestRace;
    for (int e = 0; e < 2; ++e) {
        ScoringEntry& entry = set.entries[e];
        entry.overallRank = qint16(e + 1);
        entry.sailNumber = e == 0 ? QStringLiteral("1201") : QStringLiteral("GER 77");
        entry.displayName = QStringLiteral("Nielsen  K.");
        // The totals of 2,0 and 4,0 are set directly, not summed from the races.
        entry.totalPoints = float(e + 1) * 2.0f;
        for (int race = 1; race <= highestRace; ++race) {
            // Unmarked races keep default slots, which show as empty cells.
            if (!set.marks.marked(race))
                continue;
            entry.race(race).computedRank = qint16(e + 1);
            entry.race(race).racePoints = float(e + 1);
        }
    }
    return set;
}

// The column whose caption (row 1) is the given one, counted from the left.
int columnOf(const ScoringView& view, const QString& caption, int occurrence = 1) {
    // occurrence counts down only on matching captions, so occurrence 4 returns the fourth match;
    // -1 means there are fewer matches.
    for (int c = 0; c < view.columnCount(); ++c)
        if (view.text(1, c) == caption && --occurrence == 0)
            return c;
    return -1;
}

// Collects all cells of one grid row, left to right, for whole-row comparisons.
QStringList row(const ScoringView& view, int row) {
    QStringList texts;
    for (int c = 0; c < view.columnCount(); ++c)
        texts << view.text(row, c);
    return texts;
}

} // namespace

class TestScoringView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The comma set here appears in every points cell compared below.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void identificationAndTotals() {
        const WorkingSet set = scoredSet("11");
        const ScoringView view = buildScoringView(set, {});
        // Two header rows plus two entries give four rows; marks "11" with highestRace 4 still
        // yields four race groups, with races 3 and 4 left blank.
        QCOMPARE(view.rowCount(), 4);
        QCOMPARE(view.fixedColumns, 3);
        QCOMPARE(row(view, 1), (QStringList{"Rang", "Segel-Nr", "Stmann/frau", "  Rang", "    Pkt",
                                            "  Rang", "    Pkt", "  Rang", "    Pkt", "  Rang",
                                            "    Pkt", "    Pkt", " RL-Pkt"}));
        // Each race marker is split over the Rang and Pkt columns of its group, and the totals
        // marker is split over Pkt and RL-Pkt.
        QCOMPARE(row(view, 0),
                 (QStringList{"", "", "", "<=== Wf", "1  ====>", "<=== Wf", "2  ====>", "<=== Wf",
                              "3  ====>", "<=== Wf", "4  ====>", "<=== Ge", "samt ==>"}));
        QCOMPARE(row(view, 2),
                 (QStringList{"    1", "  1201", "Nielsen  K.", "      1", "     1,0 ", "      1",
                              "     1,0 ", "", "", "", "", "     2,0", ""}));
        QCOMPARE(view.columns[0].width, 34);
        QCOMPARE(view.columns[1].width, 48);
        QCOMPARE(view.columns[2].width, 70);
    }

    // Races 1 and 3 of 1 to 4 marked: every race with results has its
    // group, the unmarked ones stay empty.
    void unmarkedRacesLeaveGaps() {
        const ScoringView view = buildScoringView(scoredSet("1010"), {});
        // "  Rang" and "    Pkt" occur once per race group, so the fourth occurrence belongs to
        // race 4.
        QCOMPARE(view.text(1, columnOf(view, "  Rang", 4)), QStringLiteral("  Rang"));
        QCOMPARE(view.text(0, columnOf(view, "    Pkt", 4)), QStringLiteral("4  ====>"));
        const QStringList first = row(view, 2);
        // Columns 3 to 10 hold races 1 to 4; races 2 and 4 are blank.
        QCOMPARE(first.mid(3, 8),
                 (QStringList{"      1", "     1,0 ", "", "", "      1", "     1,0 ", "", ""}));
    }

    void optionalIdentificationColumns() {
        WorkingSet set = scoredSet("1");
        set.entries[0].country = QStringLiteral("GER");
        set.entries[0].yachtName = QStringLiteral("Wellenreiter");
        // This sail number is longer than those from scoredSet; the sail-number column is expected
        // at width 65 instead of 48, and 1201 gets more padding.
        set.entries[1].sailNumber = QStringLiteral("GER 123456");
        set.entries[0].club = QStringLiteral("SVW");
        set.entries[0].boatType = QStringLiteral("Optimist Wettfahrt");
        ScoringViewOptions options;
        options.country = true;
        options.yachtName = true;
        options.details = ClubDetail;
        const ScoringView view = buildScoringView(set, options);
        // Country and yacht name add two fixed columns; the club from ClubDetail follows the
        // helmsman column and is not counted among the fixed ones.
        QCOMPARE(view.fixedColumns, 5);
        QCOMPARE(row(view, 1).mid(0, 6),
                 (QStringList{"Rang", "Land", "  Segel-Nr", "Yacht-Name", "Stmann/frau", " Club"}));
        QCOMPARE(row(view, 2).mid(0, 6),
                 (QStringList{"    1", "GER", "      1201", "Wellenreiter", "Nielsen  K.", "SVW"}));
        QCOMPARE(view.columns[2].width, 65);
        QCOMPARE(view.columns[5].width, 45);
    }

    void timeDetailLayouts_data() {
        QTest::addColumn<int>("details");
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("sailed time")
            << int(SailedTimeDetail) << QStringList{"<=======", "    Wf 1", "======>"}
            << QStringList{"  Rang", "Ges.Zeit", "    Pkt"}
            << QStringList{"      1", "01:02:03", "     1,0 "};
        QTest::newRow("corrected time")
            << int(CorrectedTimeDetail) << QStringList{"<=======", "    Wf 1", "======>"}
            << QStringList{"  Rang", " Ber.Zeit", "    Pkt"}
            << QStringList{"      1", "00:58:00", "     1,0 "};
        QTest::newRow("both") << int(SailedTimeDetail | CorrectedTimeDetail)
                              << QStringList{"<=======", "==== Wf", "1 ======", "======>"}
                              << QStringList{"  Rang", "Ges.Zeit", "Ber.Zeit", "    Pkt"}
                              << QStringList{"      1", "01:02:03", "00:58:00", "     1,0 "};
    }
    void timeDetailLayouts() {
        QFETCH(int, details);
        QFETCH(QStringList, markers);
        WorkingSet set = scoredSet("1", 1);
        // 3723 s shows as 01:02:03 and 3480 s as 00:58:00.
        set.entries[0].race(1).sailedTime = 3723;
        set.entries[0].race(1).correctedTime = 3480;
        ScoringViewOptions options;
        options.details = details;
        const ScoringView view = buildScoringView(set, options);
        const int first = 3;
        const int count = int(markers.size());
        // The three fixed columns, the race group and the two totals columns make up the whole
        // grid.
        QCOMPARE(view.columnCount(), first + count + 2);
        QCOMPARE(row(view, 0).mid(first, count), markers);
        QTEST(row(view, 1).mid(first, count), "captions");
        QTEST(row(view, 2).mid(first, count), "cells");
        // The second entry has no times: the cells stay empty.
        QCOMPARE(view.text(3, first + 1), QString());
    }

    void twoDigitRaceMarkers_data() {
        QTest::addColumn<int>("details");
        QTest::addColumn<QStringList>("markers");
        QTest::newRow("no time") << 0 << QStringList{"<=== Wf", "12  ===>"};
        QTest::newRow("one time") << int(SailedTimeDetail)
                                  << QStringList{"<=======", "   Wf 12", "======>"};
        QTest::newRow("both times") << int(SailedTimeDetail | CorrectedTimeDetail)
                                    << QStringList{"<=======", "==== Wf", "12 =====", "======>"};
    }
    void twoDigitRaceMarkers() {
        QFETCH(int, details);
        QFETCH(QStringList, markers);
        ScoringViewOptions options;
        options.details = details;
        // Only race 12 is marked, with results up to race 12.
        const ScoringView view = buildScoringView(scoredSet("000000000001", 12), options);
        // Twelve race groups each have one "    Pkt", so the thirteenth is the totals column, and
        // the markers just left of it belong to race 12.
        const int total = columnOf(view, "    Pkt", 13);
        QCOMPARE(row(view, 0).mid(total - markers.size(), markers.size()), markers);
    }

    void pointsCells_data() {
        QTest::addColumn<float>("points");
        QTest::addColumn<QString>("code");
        QTest::addColumn<float>("redress");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("text");
        // The expected padding shrinks as digits grow; a discard is wrapped in parentheses; with a
        // code, the rank cell shows the code, and RDG, SCP, DPL and ZFP end in a letter instead of
        // the trailing blank.
        QTest::newRow("single digit") << 3.0f << "" << -1.0f << "      4"
                                      << "     3,0 ";
        QTest::newRow("two digits") << 12.0f << "" << -1.0f << "      4"
                                    << "   12,0 ";
        QTest::newRow("three digits") << 120.0f << "" << -1.0f << "      4"
                                      << " 120,0 ";
        QTest::newRow("discard single digit") << -3.0f << "" << -1.0f << "      4"
                                              << "    (3,0) ";
        QTest::newRow("discard of 12") << -12.0f << "" << -1.0f << "      4"
                                       << "  (12,0) ";
        QTest::newRow("discard of 120") << -120.0f << "" << -1.0f << "      4"
                                        << "(120,0) ";
        QTest::newRow("RDG with redress") << 3.5f << "RDG" << 3.5f << "    RDG"
                                          << "     3,5w";
        QTest::newRow("SCP") << 7.0f << "SCP" << 2.0f << "    SCP"
                             << "     7,0s";
        QTest::newRow("DPL") << 9.0f << "DPL" << 4.0f << "    DPL"
                             << "     9,0d";
        QTest::newRow("ZFP") << 5.0f << "ZFP" << -1.0f << "    ZFP"
                             << "     5,0z";
        QTest::newRow("discarded DNF") << -26.0f << "DNF" << -1.0f << "    DNF"
                                       << "  (26,0) ";
    }
    void pointsCells() {
        QFETCH(float, points);
        QFETCH(QString, code);
        QFETCH(float, redress);
        WorkingSet set = scoredSet("1", 1);
        RaceSlot& slot = set.entries[0].race(1);
        slot.computedRank = 4;
        slot.racePoints = std::fabs(points); // the data give a discard negative
        // The sign only marks the discard; the slot holds the positive value.
        slot.discarded = points < 0;
        slot.code = code;
        slot.redressPoints = redress;
        const ScoringView view = buildScoringView(set, {});
        QTEST(view.text(2, 3), "rank");
        QTEST(view.text(2, 4), "text");
    }

    void rankingListColumn() {
        WorkingSet set = scoredSet("1", 1);
        set.entries[0].rankingListPoints = 98.25f;
        set.entries[1].rankingListPoints = 100.0f;
        set.entries[0].totalPoints = 104.0f;
        // Without rlWert on the class, the ranking-list column is empty.
        QCOMPARE(row(buildScoringView(set, {}), 2).last(), QString());
        set.scoredClass().rlWert = true;
        const ScoringView view = buildScoringView(set, {});
        // With rlWert, totals show one decimal and ranking-list points show two.
        QCOMPARE(row(view, 2).mid(view.columnCount() - 2), (QStringList{" 104,0", "   98,25"}));
        QCOMPARE(row(view, 3).last(), QStringLiteral(" 100,00"));
    }

    void handicapColumns_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("first");  // yardstick 105, correction +3, TMF ...
        QTest::addColumn<QStringList>("second"); // yardstick 98, correction -2; or zeros
        QTest::newRow("class scoring")
            << "K" << false << QStringList{"  Yst"} << QStringList{"  105"} << QStringList{"  98"};
        // With individual yardsticks the correction is appended with its sign: +3 directly, -2
        // after a blank.
        QTest::newRow("yardstick, corrections") << "Y" << true << QStringList{"  Yst"}
                                                << QStringList{"  105+3"} << QStringList{"  98 -2"};
        QTest::newRow("yardstick with current")
            << "S" << false << QStringList{"  Yst"} << QStringList{"  105"} << QStringList{"  98"};
        QTest::newRow("time on time")
            << "I" << false << QStringList{"  TMF"} << QStringList{" 0,9850"} << QStringList{""};
        QTest::newRow("time on distance")
            << "G" << false << QStringList{"  GPH", "  PLT", "  PLD"}
            << QStringList{"  612,5", "  1,024", "  587,3"} << QStringList{"", "", ""};
    }
    void handicapColumns() {
        QFETCH(QString, kind);
        QFETCH(bool, individual);
        QFETCH(QStringList, captions);
        WorkingSet set = scoredSet("1", 1);
        set.scoredClass().wertArt = kind;
        ScoringEntry& first = set.entries[0];
        first.boatType = QStringLiteral("Dehler 34");
        first.yardstick = 105;
        first.yardstickCorrection = 3;
        first.tmf = 0.985f;
        first.gph = 612.5f;
        first.plt = 1.024f;
        first.pld = 587.3f;
        ScoringEntry& second = set.entries[1];
        second.yardstick = 98;
        second.yardstickCorrection = -2;
        ScoringViewOptions options;
        options.details = BoatDetail;
        options.individualYardstick = individual;
        const ScoringView view = buildScoringView(set, options);
        // BoatDetail places the boat-type column right after the fixed columns, then the handicap
        // columns, then the race group.
        QCOMPARE(view.text(1, 3), QStringLiteral(" Boot"));
        QCOMPARE(view.text(2, 3), QStringLiteral("Dehler 34"));
        QCOMPARE(row(view, 1).mid(4, captions.size()), captions);
        QTEST(row(view, 2).mid(4, captions.size()), "first");
        QTEST(row(view, 3).mid(4, captions.size()), "second");
        QCOMPARE(view.text(1, 4 + captions.size()), QStringLiteral("  Rang"));
    }

    void emptyGrid() {
        const ScoringView view = emptyScoringView();
        // An empty view has four columns by three rows of empty cells; tabSeparated ends each row,
        // the last included, with a newline.
        QCOMPARE(view.columnCount(), 4);
        QCOMPARE(view.rowCount(), 3);
        QCOMPARE(view.tabSeparated(), QStringLiteral("\t\t\t\n\t\t\t\n\t\t\t\n"));
    }

    void copiedAsTabSeparatedText() {
        const ScoringView view = buildScoringView(scoredSet("1", 1), {});
        // The copy drops the cells' padding blanks, joins cells with tabs and ends each row with a
        // newline.
        QCOMPARE(view.tabSeparated(),
                 QStringLiteral("\t\t\t<=== Wf\t1  ====>\t<=== Ge\tsamt ==>\n"
                                "Rang\tSegel-Nr\tStmann/frau\tRang\tPkt\tPkt\tRL-Pkt\n"
                                "1\t1201\tNielsen  K.\t1\t1,0\t2,0\t\n"
                                "2\tGER 77\tNielsen  K.\t2\t2,0\t4,0\t\n"));
        // A selection spans its cells; the gaps in it stay empty.
        QCOMPARE(view.tabSeparated({{2, 1}, {3, 4}, {3, 1}}),
                 QStringLiteral("1201\t\t\t\nGER 77\t\t\t2,0\n"));
    }
};

// Builds main for the view test without a GUI application.
QTEST_GUILESS_MAIN(TestScoringView)
#include "tst_scoringview.moc"
