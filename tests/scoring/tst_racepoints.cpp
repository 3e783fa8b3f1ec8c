/*
 * Tests race scoring on working sets built by the race fixture. setRace types results per entry.
 * scoreRaces, or countRace, orderRace and scoreRace in that order, then fill in points, ranks,
 * race counts, code flags and the legend. Ordering rearranges set.entries, so the helpers read
 * values by entry key E1, E2, … in load order instead of by position. An exchange-sort oracle
 * written here checks the ordering on a large random field. Further tests cover code
 * classification, the points text and the code pick list.
 */
#include "racefixture.h"
#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "store/numbers.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

#include <algorithm>

using namespace scoring;
using namespace fixture;

namespace {

QStringList places(int from, int to) {
    QStringList list;
    for (int r = from; r <= to; ++r)
        list << QString::number(r);
    return list;
}

// Looks each entry up by key, so the list follows the given order, not the order scoring left the
// entries in.
QList<float> pointsOf(const WorkingSet& set, int race, const QStringList& order) {
    QList<float> list;
    for (const QString& key : order)
        list << entry(set, key).race(race).racePoints;
    return list;
}

QList<int> ranksOf(const WorkingSet& set, int race, const QStringList& order) {
    QList<int> list;
    for (const QString& key : order)
        list << entry(set, key).race(race).computedRank;
    return list;
}

QStringList loadOrder(int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("E%1").arg(i);
    return list;
}

// The ordering as described: keys, then full passes of neighbour exchanges
// (only when the next key is strictly smaller) until a pass swaps nothing.
void exchangeSortOracle(std::vector<ScoringEntry>& entries, int race) {
    // Codes take their index in this list, the same indices classifyCodes expects, from RDG 0 to
    // DPL 14.
    const QStringList codeList = QStringLiteral("RDG ZFP SCP DNF RAF OCS DSQ DNE BFD SRS DNS DNC "
                                                "DNA DGM DPL")
                                     .split(QLatin1Char(' '));
    std::vector<qint64> keys;
    for (const ScoringEntry& e : entries) {
        const RaceSlot& slot = e.race(race);
        const QString code = slot.code;
        const qint64 value = slot.sailedRank;
        // A finisher, or a place-keeping code with a place, sorts by its sailed rank. Any other
        // code sorts after every finisher by its list index, with unknown codes last: DNF gets
        // 999980 + 3 = 999983, and XYZ gets 999995.
        const bool keepsPlace = code == "RDG" || code == "ZFP" || code == "SCP" || code == "DPL";
        if (code.isEmpty() || (keepsPlace && value != 0))
            keys.push_back(value);
        else
            keys.push_back(999980 + (codeList.contains(code) ? codeList.indexOf(code) : 15));
    }
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            // Only a strictly smaller key swaps, so equal keys keep their order and the sort is
            // stable.
            if (keys[i + 1] < keys[i]) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(entries[i], entries[i + 1]);
                swapped = true;
            }
        }
    }
}

} // namespace

class TestRacePoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void racePoints_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QList<float>>("points"); // in load order
        QTest::addColumn<QList<int>>("ranks");

        // Ten entries with one DNA leave 9 eligible. DNF and DNS score 9 + 1 = 10, while DNA
        // scores entries + 1 = 11.
        QTest::newRow("LPS DNF, DNA, DNS of 10") << "LPS"
                                                 << (places(1, 7) << "DNF"
                                                                  << "DNA"
                                                                  << "DNS")
                                                 << QList<float>{1, 2, 3, 4, 5, 6, 7, 10, 11, 10}
                                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 0, 0};

        // Twenty entries with two DNA leave 18 eligible. The ZFP boat sailed 3rd and gets 3 +
        // Round(20% × 18 = 3.6) = 7, while the boat sailing 4th keeps 4. DNA scores 20 + 1 = 21.
        const QStringList zfpField =
            QStringList{"1", "2", "ZFP 3 1"} + places(4, 18) + QStringList{"DNA", "DNA"};
        QList<float> zfpPoints{1, 2, 7};
        QList<int> zfpRanks{1, 2, 7};
        for (int r = 4; r <= 18; ++r) {
            zfpPoints << float(r);
            zfpRanks << r;
        }
        zfpPoints << 21 << 21;
        zfpRanks << 0 << 0;
        QTest::newRow("LPS ZFP one penalty, boat behind keeps its place")
            << "LPS" << zfpField << zfpPoints << zfpRanks;
        QStringList three = zfpField;
        // Three penalties give 3 + Round(3 × 3.6 = 10.8) = 14.
        three[2] = "ZFP 3 3";
        zfpPoints[2] = 14;
        zfpRanks[2] = 14;
        QTest::newRow("LPS ZFP three penalties") << "LPS" << three << zfpPoints << zfpRanks;
        QStringList five = zfpField;
        // Five penalties would give 3 + 18 = 21, so the score is capped at 19.
        five[2] = "ZFP 3 5";
        zfpPoints[2] = 19;
        zfpRanks[2] = 19;
        QTest::newRow("LPS ZFP capped at eligible + 1") << "LPS" << five << zfpPoints << zfpRanks;
        QStringList uncounted = zfpField;
        uncounted[2] = "ZFP 3";
        zfpPoints[2] = 7;
        zfpRanks[2] = 7;
        QTest::newRow("LPS ZFP without a count is one penalty")
            << "LPS" << uncounted << zfpPoints << zfpRanks;

        // The redress value 2.5 replaces the points for sailing 6th, and the boats behind keep 7
        // and 8.
        QTest::newRow("LPS RDG with sailed 6th place")
            << "LPS"
            << (places(1, 5) << "RDG 6 2.5"
                             << "7"
                             << "8")
            << QList<float>{1, 2, 3, 4, 5, 2.5f, 7, 8} << QList<int>{1, 2, 3, 4, 5, 2, 7, 8};
        QTest::newRow("LPS SCP without a place follows the finishers")
            << "LPS" << QStringList{"SCP - 4", "1", "2"} << QList<float>{4, 1, 2}
            << QList<int>{4, 1, 2};
        // Bonus points come from a place table, and from place 7 on each place adds one point.
        QTest::newRow("BPS places 1 to 8")
            << "BPS" << places(1, 8) << QList<float>{0, 3, 5.7f, 8, 10, 11.7f, 13, 14}
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        // The DNF in a field of 12 gets the points of place 13, which is 19.
        QTest::newRow("BPS DNF of 12")
            << "BPS" << (places(1, 11) << "DNF")
            << QList<float>{0, 3, 5.7f, 8, 10, 11.7f, 13, 14, 15, 16, 17, 19}
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
        // With DNA excluded, 3 boats are eligible, so the ZFP in 2nd moves to place 2 + Round(0.6)
        // = 3 and takes its 5.7. The boat sailing 3rd keeps 5.7, and DNA takes place 5's 10.
        QTest::newRow("BPS ZFP and DNA")
            << "BPS" << QStringList{"1", "ZFP 2 1", "3", "DNA"} << QList<float>{0, 5.7f, 5.7f, 10}
            << QList<int>{1, 3, 3, 0};
        QTest::newRow("BPS ZFP without a count is one penalty")
            << "BPS" << QStringList{"1", "ZFP 2", "3", "DNA"} << QList<float>{0, 5.7f, 5.7f, 10}
            << QList<int>{1, 3, 3, 0};
        // 5.7 is a table value and gives rank 3. 4 is not a table value and gives rank 0.
        QTest::newRow("BPS redress on a table value and off it")
            << "BPS" << QStringList{"1", "RDG - 5.7", "SCP - 4", "2"} << QList<float>{0, 5.7f, 4, 3}
            << QList<int>{1, 3, 0, 2};
        // Tied boats share the average of the places they cover. Two at first get (1 + 2) / 2 =
        // 1.5, three at second get (2 + 3 + 4) / 3 = 3, and under bonus points two at first get (0
        // + 3) / 2 = 1.5.
        QTest::newRow("LPS dead heat for first")
            << "LPS" << QStringList{"1", "1", "3"} << QList<float>{1.5f, 1.5f, 3}
            << QList<int>{1, 1, 3};
        QTest::newRow("LPS three boats share second")
            << "LPS" << QStringList{"1", "2", "2", "2", "5"} << QList<float>{1, 3, 3, 3, 5}
            << QList<int>{1, 2, 2, 2, 5};
        QTest::newRow("BPS dead heat for first")
            << "BPS" << QStringList{"1", "1", "3"} << QList<float>{1.5f, 1.5f, 5.7f}
            << QList<int>{1, 1, 3};
        // Both DNFs score 3 + 1 = 4 but get rank 0, with no averaging.
        QTest::newRow("coded boats never tie") << "LPS" << QStringList{"1", "DNF", "DNF"}
                                               << QList<float>{1, 4, 4} << QList<int>{1, 0, 0};
        // Typed ranks 1, 2 and 4 are scored as 1, 2 and 3.
        QTest::newRow("gaps in typed ranks closed")
            << "LPS" << QStringList{"4", "1", "2"} << QList<float>{3, 1, 2} << QList<int>{3, 1, 2};
        QTest::newRow("code outside the list scored as not finished")
            << "LPS" << QStringList{"XYZ", "1", "2"} << QList<float>{4, 1, 2}
            << QList<int>{0, 1, 2};
        // An unknown system gives finishers 0, while redress keeps its own value and rank.
        QTest::newRow("other points system: no points")
            << "ABC" << QStringList{"1", "2", "RDG - 2"} << QList<float>{0, 0, 2}
            << QList<int>{0, 0, 2};
    }
    void racePoints() {
        QFETCH(QString, system);
        QFETCH(QStringList, results);
        QFETCH(QList<float>, points);
        QFETCH(QList<int>, ranks);
        WorkingSet set = makeSet(system, int(results.size()));
        setRace(set, 1, results);
        scoreRaces(set);
        const QStringList order = loadOrder(int(results.size()));
        QCOMPARE(pointsOf(set, 1, order), points);
        QCOMPARE(ranksOf(set, 1, order), ranks);
        // With a single race, each total equals that race's points.
        for (const QString& key : order)
            QCOMPARE(entry(set, key).totalPoints, entry(set, key).race(1).racePoints);
    }

    void orderKeepsFinishersAndCodes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("order");
        // Finishers come first by place, with the ZFP at its 3rd place. Codes without a place
        // follow in list order, not typed order: RDG, DNF, DNC, DNA, DPL.
        QTest::newRow("codes in list order after the finishers")
            << "R" << QStringList{"DNC", "DPL - 3", "2", "DNF", "RDG - 1", "1", "DNA", "ZFP 3 1"}
            << QStringList{"E6", "E3", "E8", "E5", "E4", "E1", "E7", "E2"};
        // RDG 1 and DPL 2 keep their places ahead of the finisher typed 3.
        QTest::newRow("redress with a place keeps it")
            << "R" << QStringList{"3", "RDG 1 2", "DPL 2 9"} << QStringList{"E2", "E3", "E1"};
        QTest::newRow("equal keys keep the load order")
            << "R" << QStringList{"DNF", "2", "DNF", "2", "1"}
            << QStringList{"E5", "E2", "E4", "E1", "E3"};
        // Kind Z orders by sailed time, and the RDG without a time still goes before DNS.
        QTest::newRow("by sailed time") << "Z" << QStringList{"t 3700", "DNS", "t 3600", "RDG - 3"}
                                        << QStringList{"E3", "E1", "E4", "E2"};
    }
    void orderKeepsFinishersAndCodes() {
        QFETCH(QString, kind);
        QFETCH(QStringList, results);
        QFETCH(QStringList, order);
        WorkingSet set = makeSet("LPS", int(results.size()), "1", "K", kind);
        setRace(set, 1, results);
        orderRace(set, 1, orderingKind(set.scoredClass()));
        QCOMPARE(keys(set), order);
    }

    void orderingKindFollowsClass() {
        store::ClassSlot settings;
        settings.wertArt = "Y";
        settings.ergArt = "R";
        // Yardstick scoring orders by corrected time even with result kind R. Otherwise R orders
        // by sailed rank and U by sailed time.
        QCOMPARE(orderingKind(settings), OrderingKind::CorrectedTime);
        settings.wertArt = "K";
        QCOMPARE(orderingKind(settings), OrderingKind::SailedRank);
        settings.ergArt = "U";
        QCOMPARE(orderingKind(settings), OrderingKind::SailedTime);
    }

    // Several races in a row, each starting from the previous race's order,
    // must give exactly the order of the exchange sort.
    void largeRaceOrdersLikeExchangeSort() {
        const int count = 400;
        const QStringList codes = QStringLiteral("RDG ZFP SCP DNF RAF OCS DSQ DNE BFD SRS DNS DNC "
                                                 "DNA DGM DPL XYZ")
                                      .split(QLatin1Char(' '));
        // A fixed seed makes every run draw the same field.
        QRandomGenerator random(20240611);
        WorkingSet set = makeSet("LPS", count, "111111");
        for (int race = 1; race <= 6; ++race) {
            for (ScoringEntry& e : set.entries) {
                RaceSlot& slot = e.race(race);
                // One entry in five gets a code, XYZ included, and half of those get a random
                // place, possibly 0. The others share ranks 1 to 133, so dead heats are common.
                if (random.bounded(5) == 0) {
                    slot.code = codes[random.bounded(int(codes.size()))];
                    slot.redressPoints = 3;
                    slot.zfpCount = 1;
                    slot.sailedRank = random.bounded(2) ? qint16(random.bounded(count / 2)) : 0;
                } else {
                    slot.sailedRank = qint16(1 + random.bounded(count / 3)); // dead heats
                }
            }
            // The expected order is taken before counting, so it starts from the previous race's
            // order, as the real run does.
            std::vector<ScoringEntry> expected = set.entries;
            exchangeSortOracle(expected, race);
            countRace(set, race);
            orderRace(set, race, OrderingKind::SailedRank);
            WorkingSet oracle = set;
            oracle.entries = expected;
            QCOMPARE(keys(set), keys(oracle));
            // Scoring after the comparison leaves the set as a real run would leave it for the
            // next race.
            scoreRace(set, race);
        }
    }

    void racePointsText_data() {
        QTest::addColumn<float>("points");
        QTest::addColumn<QString>("code");
        QTest::addColumn<float>("redress");
        QTest::addColumn<QString>("text");
        QTest::newRow("third place") << 3.0f << "" << -1.0f << "3,0 ";
        QTest::newRow("ZFP") << 13.0f << "ZFP" << -1.0f << "13,0z";
        // Markers are a blank for none, z for ZFP, w for redress with points, s and d for the
        // penalties, and parentheses around a discarded race.
        QTest::newRow("discarded DNF") << -22.0f << "DNF" << -1.0f << " (22,0) ";
        QTest::newRow("redress") << 2.5f << "RDG" << 2.5f << "2,5w";
        QTest::newRow("discarded scoring penalty") << -4.0f << "SCP" << 4.0f << " (4,0)s";
        QTest::newRow("discretionary penalty") << 4.0f << "DPL" << 4.0f << "4,0d";
        // Without redress points (-1), an RDG gets no w.
        QTest::newRow("RDG without points has no marker") << 3.0f << "RDG" << -1.0f << "3,0 ";
        QTest::newRow("averaged dead heat") << 3.5f << "" << -1.0f << "3,5 ";
    }
    void racePointsText() {
        QFETCH(float, points);
        QFETCH(QString, code);
        QFETCH(float, redress);
        QFETCH(QString, text);
        // The data give a discarded race's points negative.
        QCOMPARE(scoring::racePointsText(std::fabs(points), points < 0, code, redress), text);
    }

    void codesSetFlagsAndRacePoints() {
        WorkingSet set = makeSet("LPS", 6);
        setRace(set, 1, {"1", "DNF", "DNA", "ZFP 2 1", "RDG - 1", "DPL 3 4"});
        scoreRaces(set);
        const CodeFlags& flags = set.codeFlags;
        // The code flags report a scoring penalty, yet the legend lists only the discretionary
        // one. No race is discarded, so there is no discard entry.
        QVERIFY(flags.redress && flags.scoringPenalty && flags.zFlagPenalty && flags.nonFinisher &&
                flags.notArrived);
        QVERIFY(set.legend.redress && set.legend.discretionaryPenalty && set.legend.zFlagPenalty &&
                set.legend.nonFinisher && set.legend.notArrived);
        QVERIFY(!set.legend.scoringPenalty);
        QVERIFY(!set.legend.discards);
        QCOMPARE(set.raceCounts(1).nonFinisherPoints, 6.0f); // eligible 5 + 1
        // DNA scores entries 6 + 1 = 7.
        QCOMPARE(set.raceCounts(1).notArrivedPoints, 7.0f);
        // DPL 3 4 scores its given 4.
        QCOMPARE(entry(set, "E6").race(1).racePoints, 4.0f);
    }

    void groupMaxEntriesReplacesEligible() {
        WorkingSet set = makeSet("LPS", 4);
        set.groupMaxEntries = 15;
        setRace(set, 1, {"1", "DNF", "ZFP 2 3", "3"});
        countRace(set, 1);
        orderRace(set, 1, OrderingKind::SailedRank);
        // A group size of 15 replaces the 4 entries, so DNF scores 15 + 1 = 16.
        scoreRace(set, 1);
        QCOMPARE(entry(set, "E2").race(1).racePoints, 16.0f);
        QCOMPARE(entry(set, "E3").race(1).racePoints, 11.0f); // 2 + Round(9)
    }

    void finalRaces_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("notHeld");
        QTest::addColumn<QList<float>>("points");
        QTest::addColumn<QList<int>>("ranks");
        // Ten boats with factor 2. A final doubles places (1 → 2, 10 → 20), and a fleet final adds
        // 20 on top (22 … 40). A fleet final not held gives everyone 20 and rank 0, and bonus
        // points ignore the factor.
        QTest::newRow("final") << "LPS"
                               << "3" << false << QList<float>{2, 4, 20} << QList<int>{1, 2, 10};
        QTest::newRow("fleet final")
            << "LPS"
            << "4" << false << QList<float>{22, 24, 40} << QList<int>{1, 2, 10};
        QTest::newRow("fleet final not held")
            << "LPS"
            << "4" << true << QList<float>{20, 20, 20} << QList<int>{0, 0, 0};
        QTest::newRow("bonus points unchanged")
            << "BPS"
            << "3" << false << QList<float>{0, 3, 16} << QList<int>{1, 2, 10};
    }
    void finalRaces() {
        QFETCH(QString, system);
        QFETCH(QString, mark);
        QFETCH(bool, notHeld);
        QFETCH(QList<float>, points);
        QFETCH(QList<int>, ranks);
        WorkingSet set = makeSet(system, 10, mark);
        set.finalSeries.pointsFactor = 2.0f;
        set.finalSeries.fleetFinalNotHeld = notHeld;
        if (!notHeld)
            setRace(set, 1, places(1, 10));
        scoreRaces(set);
        const QStringList order{"E1", "E2", "E10"};
        QCOMPARE(pointsOf(set, 1, order), points);
        QCOMPARE(ranksOf(set, 1, order), ranks);
        // Only mark 3 sets finalScored.
        QCOMPARE(set.finalSeries.finalScored, mark == "3");
    }

    void fixedRaceKeepsStoredPoints() {
        // Mark 2 fixes race 1, so the points stored below survive scoreRaces while race 2 is
        // scored.
        WorkingSet set = makeSet("LPS", 3, "21");
        setRace(set, 1, {"1", "DNF", "DNA"});
        const float stored[] = {1.0f, 9.0f, 12.0f};
        for (int i = 0; i < 3; ++i)
            set.entries[i].race(1).racePoints = stored[i];
        setRace(set, 2, {"2", "1", "3"});
        scoreRaces(set);
        const QStringList order = loadOrder(3);
        QCOMPARE(pointsOf(set, 1, order), (QList<float>{1, 9, 12}));
        // E2 totals 9 from the fixed race plus 1 from race 2.
        QCOMPARE(entry(set, "E2").totalPoints, 10.0f);
        // Counts for the fixed race come from its stored points, DNF 9 and DNA 12, and the DNA
        // flag is still set.
        QCOMPARE(set.raceCounts(1).nonFinisherPoints, 9.0f);
        QCOMPARE(set.raceCounts(1).notArrivedPoints, 12.0f);
        QVERIFY(set.codeFlags.notArrived);
    }

    void classifyCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "RDG" << 0;
        QTest::newRow("last") << "DPL" << 14;
        // Case and surrounding blanks are ignored. Blank input gives -1, and any other text not in
        // the list, even DNFX, gives 15.
        QTest::newRow("lower case") << "dnf" << 3;
        QTest::newRow("blanks around") << " DNA " << 12;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank") << "   " << -1;
        QTest::newRow("not in the list") << "XYZ" << 15;
        QTest::newRow("too long") << "DNFX" << 15;
    }
    void classifyCodes() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(codeIndex(classifyCode(text)), index);
    }

    void pickListOrderAndTexts() {
        const QStringList list = codePickList();
        // The pick list uses a different order from the code list: DNC first, DNA last, ZFP
        // fourth. Each entry is the code, a tab, and a description.
        QCOMPARE(list.size(), 15);
        QCOMPARE(list.first(), QStringLiteral("DNC\tNicht gestartet, Boot war n i c h t im "
                                              "Startgebiet"));
        QCOMPARE(list.last(), QStringLiteral("DNA\tNicht angereist, bei längerer "
                                             "Wettfahrt-Serie"));
        QCOMPARE(list[3], QStringLiteral("ZFP\t20%-Strafe (Z-Flagge) nach Regel 30.2"));
    }
};

QTEST_GUILESS_MAIN(TestRacePoints)
#include "tst_racepoints.moc"
