/*
 * Tests the series-scoring steps on WorkingSet instances built with the fixture helpers: discards,
 * ordering by totals, tie-breaking, tie-break places, overall ranks, ranking-list points, the
 * legend and scoring a class as another class's take-over. runSeries chains the steps in the order
 * a full scoring runs them. Each entry's rankingListPoints field carries the tie markers from
 * breakTies to assignOverallRanks, and later holds the ranking-list points. A seeded random test
 * checks breakTies and the shared ranks against TieOracle over 300 generated classes. TieOracle is
 * a pairwise reference built in this file.
 */
#include "racefixture.h"
#include "scoring/racepoints.h"
#include "scoring/series.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace scoring;
using namespace fixture;

namespace {

// Low-point places without codes; a negative place is a discarded race.
void setPlaces(ScoringEntry& entry, const QList<int>& places) {
    // The total is reset so it holds only the listed places. A discarded race keeps its rank and
    // points as absolute values but adds nothing, so {2, 1, -4} totals 3 while race 3 still holds
    // 4 points.
    entry.totalPoints = 0;
    for (int i = 0; i < places.size(); ++i) {
        RaceSlot& slot = entry.race(i + 1);
        // The rank and the points both take the absolute value, so a discarded race still has a
        // place and points for the tie-break stages.
        slot.computedRank = qint16(std::abs(places[i]));
        slot.racePoints = float(std::abs(places[i]));
        slot.discarded = places[i] < 0;
        if (places[i] > 0)
            entry.totalPoints += float(places[i]);
    }
}

// Every race is marked '1' and the race count comes from the first row, so all rows are given with
// that many places. Every entry counts as classified.
WorkingSet placesSet(const QList<QList<int>>& entries) {
    const int races = entries.isEmpty() ? 0 : int(entries.first().size());
    WorkingSet set = makeSet("LPS", int(entries.size()), QString(races, QLatin1Char('1')));
    for (int i = 0; i < entries.size(); ++i)
        setPlaces(set.entries[i], entries[i]);
    set.classifiedCount = int(entries.size());
    return set;
}

// breakTies leaves its markers in rankingListPoints, so this reads them straight from the entries
// in their current order.
QList<float> markersOf(const WorkingSet& set) {
    QList<float> list;
    for (const ScoringEntry& e : set.entries)
        list << e.rankingListPoints;
    return list;
}

// After the ranks the same field holds the ranking-list points.
QList<float> rankingListPointsOf(const WorkingSet& set) {
    return markersOf(set);
}

// The ranks are read in list order, so after sorting they line up with the entries' keys.
QList<int> ranksOf(const WorkingSet& set) {
    QList<int> list;
    for (const ScoringEntry& e : set.entries)
        list << e.overallRank;
    return list;
}

// discardRaces runs only when discards are set, and it runs before orderByTotals because it lowers
// the totals that the ordering uses.
void runSeries(WorkingSet& set) {
    scoreRaces(set);
    if (set.discards > 0)
        discardRaces(set);
    orderByTotals(set);
    breakTies(set);
    assignOverallRanks(set);
    computeRankingListPoints(set);
}

// The tie-break as the rules describe it, pair by pair. Stage one restarts
// after every pass with a swap; stage two exchanges neighbours inside each
// tied group. Neighbours form a group only while they were tied in the
// previous comparison, so groups never merge.
struct TieOracle {
    // A copy of the entries in the order orderByTotals left them. The oracle reorders this copy
    // and writes its own markers and tie keys into it.
    std::vector<ScoringEntry> entries;
    // tiedWithNext[i] is true while entries i and i + 1 are still tied in the latest compared
    // race. It keeps neighbouring groups apart even when they carry equal markers.
    std::vector<bool> tiedWithNext;
    // The number of entries, passed to tieBreakPlace. It also bounds the places counted at
    // registered + 2, which covers the DNA place shown in tieBreakPlaces (12 for 10 registered).
    int registered = 0;
    bool bonus = false;

    // Counts only marked races that are not discarded, so discarded races play no part in the
    // places stage.
    int placeCount(const ScoringEntry& e, const RaceMarks& marks, int place) const {
        int count = 0;
        for (int race = 1; race <= MaxRaces; ++race)
            if (marks.marked(race) && !e.race(race).discarded &&
                tieBreakPlace(e.race(race), registered, bonus) == place)
                ++count;
        return count;
    }

    void byPlaces(const RaceMarks& marks) {
        // Each pass rebuilds every marker from -1, so a swap restarts the scan until a pass runs
        // without one.
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (ScoringEntry& e : entries)
                e.rankingListPoints = -1.0f;
            // Group markers count up from 1000 and step only after a pair that differs or is
            // resolved, so a run of unresolved pairs shares one marker. With A and B tied and C
            // and D tied behind them, A and B get -1000 and C and D get -1001.
            int counter = 1000;
            for (size_t i = 0; i + 1 < entries.size(); ++i) {
                const ScoringEntry& a = entries[i];
                const ScoringEntry& b = entries[i + 1];
                // Totals are compared in hundredths, so 10.004 and 10.0 both become 1000 and count
                // as equal.
                if (std::nearbyint(double(a.totalPoints) * 100) !=
                    std::nearbyint(double(b.totalPoints) * 100)) {
                    ++counter;
                    continue;
                }
                bool resolved = false;
                // The first place whose counts differ decides, and the entry with more of it goes
                // ahead. For {2, 2, 6} against {1, 4, 5}, one first place against none puts the
                // second entry first.
                for (int j = 1; j <= registered + 2 && !resolved; ++j) {
                    const int ca = placeCount(a, marks, j);
                    const int cb = placeCount(b, marks, j);
                    if (ca != cb) {
                        resolved = true;
                        if (cb > ca) {
                            std::swap(entries[i], entries[i + 1]);
                            swapped = true;
                        }
                    }
                }
                if (resolved) {
                    ++counter;
                } else {
                    // Only pairs that stay equal in every place count get the negative group
                    // marker; resolved pairs keep -1.
                    entries[i].rankingListPoints = -float(counter);
                    entries[i + 1].rankingListPoints = -float(counter);
                }
            }
        }
    }

    // Within each group of neighbours that share a marker below -1 and are linked by tiedWithNext,
    // the entries are sorted by their absolute points in this race, fewest first. The code then
    // marks which of them are still tied.
    void compare(int race) {
        auto points = [race](const ScoringEntry& e) { return std::fabs(e.race(race).racePoints); };
        const size_t n = entries.size();
        for (size_t i = 0; i < n;) {
            const float marker = entries[i].rankingListPoints;
            // Entries marked -1 (no tie) and entries with positive markers are skipped; only group
            // markers below -1 start a group.
            if (!(marker < -1.0f)) {
                ++i;
                continue;
            }
            size_t last = i;
            while (last + 1 < n && entries[last + 1].rankingListPoints == marker &&
                   tiedWithNext[last])
                ++last;
            bool swapped = true;
            // The bubble sort swaps only on strictly fewer points, so entries with equal points
            // keep their order.
            while (swapped) {
                swapped = false;
                for (size_t k = i; k < last; ++k)
                    if (points(entries[k + 1]) < points(entries[k])) {
                        std::swap(entries[k], entries[k + 1]);
                        swapped = true;
                    }
            }
            for (size_t k = i; k <= last; ++k) {
                // The last entry of a group is never linked to the next, which closes the group.
                // Entries still tied get the positive marker and, once per comparison, a tie key
                // of 2000 plus their points in this race.
                tiedWithNext[k] = k < last && points(entries[k]) == points(entries[k + 1]);
                if (tiedWithNext[k]) {
                    for (ScoringEntry* e : {&entries[k], &entries[k + 1]}) {
                        e->rankingListPoints = std::fabs(marker);
                        if (e->tieKey == -1.0f)
                            e->tieKey = 2000.0f + points(*e);
                    }
                }
            }
            i = last + 1;
        }
    }

    void byLastRaces(const RaceMarks& marks) {
        const size_t n = entries.size();
        // The links are seeded from byPlaces: neighbours sharing a group marker below -1. If no
        // such pair exists, every marker is already -1 and nothing changes.
        tiedWithNext.assign(n, false);
        for (ScoringEntry& e : entries)
            e.tieKey = -1.0f;
        bool any = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            tiedWithNext[i] = entries[i].rankingListPoints < -1.0f &&
                              entries[i].rankingListPoints == entries[i + 1].rankingListPoints;
            any = any || tiedWithNext[i];
        }
        if (!any)
            return;
        // Starts with the last marked race and then walks back through marked races only.
        int race = marks.last();
        compare(race);
        for (;;) {
            do
                --race;
            while (race >= 1 && !marks.marked(race));
            if (race < 1)
                break;
            // Before each earlier race, entries resolved in the previous comparison drop to -1.
            // Entries still tied get a new group marker of -(race × 1000 + tie key), so two boats
            // still tied on 2 points when going back to race 1 get -(1000 + 2002) = -3002.
            bool stillTied = false;
            for (ScoringEntry& e : entries) {
                if (e.rankingListPoints < -1.0f) {
                    e.rankingListPoints = -1.0f;
                    e.tieKey = -1.0f;
                } else if (e.rankingListPoints >= 0.0f) {
                    e.rankingListPoints = -(float(race) * 1000.0f + e.tieKey);
                    e.tieKey = -1.0f;
                    stillTied = true;
                }
            }
            // The walk ends when nothing is tied or no marked race is left. Entries resolved in
            // the first marked race therefore keep their group marker, such as -3001.
            if (!stillTied)
                break;
            compare(race);
        }
        // Entries tied through every race end with 2000 plus their points in the first marked
        // race, for example 2001 for two boats that both won it.
        for (ScoringEntry& e : entries)
            if (e.tieKey != -1.0f)
                e.rankingListPoints = e.tieKey;
    }

    // Boats still tied after every race share the place of the first.
    QList<int> sharedRanks(int classified) const {
        QList<int> ranks;
        for (size_t i = 0; i < entries.size(); ++i) {
            // A rank is shared only across a link whose two entries both kept a tie key to the
            // end. Otherwise the position counts, and every position beyond classified becomes
            // classified + 1.
            const bool tiedWithPrevious = i > 0 && tiedWithNext[i - 1] &&
                                          entries[i - 1].tieKey != -1.0f &&
                                          entries[i].tieKey != -1.0f;
            const int position = int(i) + 1;
            ranks << (tiedWithPrevious ? ranks.last()
                                       : (position <= classified ? position : classified + 1));
        }
        return ranks;
    }
};

// A class with heavy ties: few distinct places, codes, and many entries
// whose results are another entry's results in other races.
WorkingSet randomClass(QRandomGenerator& random) {
    // A class has 2 to 60 entries and 2 to 7 races, and about a third of the classes use bonus
    // points.
    const int count = 2 + random.bounded(59);
    const int races = 2 + random.bounded(6);
    const bool bonus = random.bounded(3) == 0;
    WorkingSet set = makeSet(bonus ? "BPS" : "LPS", count, QString(races, QLatin1Char('1')));
    // Half the classes get one race marked '2' instead of '1'.
    if (random.bounded(2))
        set.marks.set(1 + random.bounded(races), '2');
    // Each class draws 0 to 2 discards; discardRaces is called whatever the count.
    set.discards = random.bounded(3);
    const QStringList codes{"DNF", "DNC", "DNA", "RDG", "ZFP", "DPL", "DNE"};
    // Places are drawn from 1 to spread, and spread is at most a third of the entries, so equal
    // places and equal totals are common.
    const int spread = 1 + random.bounded(std::max(1, count / 3));
    for (int i = 0; i < count; ++i) {
        ScoringEntry& e = set.entries[i];
        // About a third of the entries after the first copy an earlier entry's slots, rotated by
        // shift races, so they hold the same results in another race order.
        if (i > 0 && random.bounded(3) == 0) {
            const ScoringEntry& model = set.entries[random.bounded(i)];
            const int shift = random.bounded(races);
            for (int r = 0; r < races; ++r)
                e.race(r + 1) = model.race((r + shift) % races + 1);
            continue;
        }
        for (int r = 1; r <= races; ++r) {
            RaceSlot& slot = e.race(r);
            const int place = 1 + random.bounded(spread);
            slot.computedRank = qint16(place);
            slot.racePoints = bonus ? bonusPoints(place) : float(place);
            if (random.bounded(8) == 0) {
                slot.code = codes[random.bounded(int(codes.size()))];
                // RDG and DPL take redress points in half steps from 0 to spread + 0.5. Every
                // other code except ZFP takes count + 1 points, and ZFP keeps the points of its
                // place.
                if (slot.code == "RDG" || slot.code == "DPL") {
                    slot.redressPoints = float(random.bounded(2 * spread + 2)) / 2.0f;
                    slot.racePoints = slot.redressPoints;
                } else if (slot.code != "ZFP") {
                    slot.racePoints = float(count + 1);
                }
            }
        }
    }
    // Totals sum every race, including the ones that may be discarded. discardRaces later
    // subtracts the discarded races, as the discards rows show.
    for (ScoringEntry& e : set.entries)
        for (int r = 1; r <= races; ++r)
            e.totalPoints += e.race(r).racePoints;
    set.classifiedCount = classifiedCount(set);
    return set;
}

} // namespace

class TestSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discards_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QList<float>>("points");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("discards");
        QTest::addColumn<QList<float>>("after");
        QTest::addColumn<float>("total");
        // Of two equal worst races the first one goes, so {3, 7, 7} keeps 3 + 7 = 10.
        QTest::newRow("first of equal worst") << "111" << QList<float>{3, 7, 7} << QStringList()
                                              << 1 << QList<float>{3, -7, 7} << 10.0f;
        QTest::newRow("two discards") << "111" << QList<float>{3, 7, 7} << QStringList() << 2
                                      << QList<float>{3, -7, -7} << 3.0f;
        QTest::newRow("DNE never") << "111" << QList<float>{2, 11, 5} << QStringList{"", "DNE", ""}
                                   << 1 << QList<float>{2, 11, -5} << 13.0f;
        QTest::newRow("DGM never") << "111" << QList<float>{2, 11, 5} << QStringList{"", "DGM", ""}
                                   << 1 << QList<float>{2, 11, -5} << 13.0f;
        QTest::newRow("final races never") << "1345" << QList<float>{3, 20, 30, 9} << QStringList()
                                           << 1 << QList<float>{-3, 20, 30, 9} << 59.0f;
        QTest::newRow("fixed races may go")
            << "12" << QList<float>{3, 8} << QStringList() << 1 << QList<float>{3, -8} << 3.0f;
        // A race with 0 points is never discarded, so even with two discards only the 3 goes.
        QTest::newRow("zero points are no candidate")
            << "11" << QList<float>{0, 3} << QStringList() << 2 << QList<float>{0, -3} << 0.0f;
        QTest::newRow("unmarked races stay") << "101" << QList<float>{3, 9, 5} << QStringList() << 1
                                             << QList<float>{3, 9, -5} << 3.0f;
    }
    void discards() {
        QFETCH(QString, marks);
        QFETCH(QList<float>, points);
        QFETCH(QStringList, codes);
        QFETCH(int, discards);
        QFETCH(QList<float>, after);
        QFETCH(float, total);
        // A single entry is enough, since discards are chosen per entry.
        WorkingSet set = makeSet("LPS", 1, marks);
        set.discards = discards;
        ScoringEntry& e = set.entries[0];
        for (int i = 0; i < points.size(); ++i) {
            e.race(i + 1).racePoints = points[i];
            e.race(i + 1).code = codes.value(i);
            // Only races not marked '0' add to the total. In "unmarked races stay" the start is 3
            // + 5 = 8, and dropping the 5 leaves 3.
            if (marks[i] != QLatin1Char('0'))
                e.totalPoints += points[i];
        }
        discardRaces(set);
        QList<float> result; // a discarded race negative
        for (int i = 0; i < points.size(); ++i)
            result << (e.race(i + 1).discarded ? -e.race(i + 1).racePoints
                                               : e.race(i + 1).racePoints);
        QCOMPARE(result, after);
        QCOMPARE(e.totalPoints, total);
        // The legend's discards flag is set exactly when some race was discarded.
        QCOMPARE(set.legend.discards, after != points);
    }

    // The totals 10.04, 10.01 and 9.96 all round to 10.0, so they keep their order behind 2.0,
    // giving E4, E1, E2, E3.
    void orderByTotalsRoundsToTenths() {
        WorkingSet set = placesSet({{5}, {4}, {4}, {6}});
        set.entries[0].totalPoints = 10.04f;
        set.entries[1].totalPoints = 10.01f;
        set.entries[2].totalPoints = 9.96f;
        set.entries[3].totalPoints = 2.0f;
        orderByTotals(set);
        QCOMPARE(keys(set), (QStringList{"E4", "E1", "E2", "E3"}));
        // The single-race list goes by the points of its race.
        orderByTotals(set, 1);
        // The race-1 points 4, 4, 5 and 6 give E2, E3, E1, E4, with the two 4s keeping their
        // order.
        QCOMPARE(keys(set), (QStringList{"E2", "E3", "E1", "E4"}));
        // A discarded race still goes by its points, not ahead of the winner.
        set.entries[3].race(1).discarded = true;
        orderByTotals(set, 1);
        QCOMPARE(keys(set), (QStringList{"E2", "E3", "E1", "E4"}));
    }

    void tieBreak_data() {
        QTest::addColumn<QList<QList<int>>>("places"); // per entry, per race
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<float>>("markers");
        // The expected markers are the rankingListPoints after breakTies. They are -1 when a tie
        // is decided, a negative group marker when it is decided in the first marked race, and
        // 2000 plus the points when it is never decided.
        QTest::newRow("most best places") << QList<QList<int>>{{2, 2, 6}, {1, 4, 5}}
                                          << QStringList{"E2", "E1"} << QList<float>{-1, -1};
        QTest::newRow("last race decides") << QList<QList<int>>{{1, 2, 3}, {3, 2, 1}}
                                           << QStringList{"E2", "E1"} << QList<float>{-1, -1};
        QTest::newRow("next-to-last when the last is equal")
            << QList<QList<int>>{{1, 3, 2}, {3, 1, 2}} << QStringList{"E2", "E1"}
            << QList<float>{-1, -1};
        // {2, 1, -4} and {1, 2, -3} tie on the counted places 1 and 2. The discarded race 3 then
        // decides, 3 points against 4.
        QTest::newRow("discarded races count with their points")
            << QList<QList<int>>{{2, 1, -4}, {1, 2, -3}} << QStringList{"E2", "E1"}
            << QList<float>{-1, -1};
        QTest::newRow("still tied after every race")
            << QList<QList<int>>{{1, 2}, {1, 2}} << QStringList{"E1", "E2"}
            << QList<float>{2001, 2001};
        // Races 3 and 2 leave the two tied, so going back to race 1 gives -(1000 + 2001) = -3001.
        // Race 1 then splits them, 3 points against 4, and the marker stays.
        QTest::newRow("resolved only in the first race keeps its group marker")
            << QList<QList<int>>{{-4, 1, 2}, {-3, 1, 2}} << QStringList{"E2", "E1"}
            << QList<float>{-3001, -3001};
        // The totals 10, 10, 11 and 11 form two groups with different markers. Race 2 decides
        // inside each group.
        QTest::newRow("adjacent groups of different totals stay apart")
            << QList<QList<int>>{{1, 4, 5}, {4, 1, 5}, {2, 4, 5}, {4, 2, 5}}
            << QStringList{"E2", "E1", "E4", "E3"} << QList<float>{-1, -1, -1, -1};
        // All four totals are 9, but the count of first places splits them into two groups under
        // different markers. Race 2 then orders each group without merging them.
        QTest::newRow("groups of one total split by places stay apart")
            << QList<QList<int>>{{1, 5, 3}, {5, 1, 3}, {2, 4, 3}, {4, 2, 3}}
            << QStringList{"E2", "E1", "E4", "E3"} << QList<float>{-1, -1, -1, -1};
        QTest::newRow("different totals are no tie")
            << QList<QList<int>>{{1, 2}, {2, 2}} << QStringList{"E1", "E2"} << QList<float>{-1, -1};
    }
    // Only ordering and the tie-break run here; the totals come straight from placesSet.
    void tieBreak() {
        QFETCH(QList<QList<int>>, places);
        QFETCH(QStringList, order);
        QFETCH(QList<float>, markers);
        WorkingSet set = placesSet(places);
        orderByTotals(set);
        breakTies(set);
        QCOMPARE(keys(set), order);
        QCOMPARE(markersOf(set), markers);
    }

    // tieBreakPlace is called with 10 registered and a computed rank of 7.
    void tieBreakPlaces_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<float>("points");
        QTest::addColumn<float>("redress");
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<int>("place");
        // Without a code the computed rank 7 counts, not the 4 points.
        QTest::newRow("no code") << "" << 4.0f << -1.0f << false << 7; // computed rank 7
        QTest::newRow("redress rounded to even") << "RDG" << 2.5f << 2.5f << false << 2;
        QTest::newRow("bonus redress converted") << "SCP" << 5.7f << 5.7f << true << 3;
        QTest::newRow("bonus points 12") << "DPL" << 12.0f << 12.0f << true << 6;
        QTest::newRow("bonus points beyond") << "RDG" << 16.0f << 16.0f << true << 10;
        QTest::newRow("ZFP from its points") << "ZFP" << 7.0f << -1.0f << false << 7;
        QTest::newRow("ZFP bonus") << "ZFP" << 10.0f << -1.0f << true << 5;
        // DNA gives 12, two above the 10 registered, while DSQ takes its points.
        QTest::newRow("DNA") << "DNA" << 11.0f << -1.0f << false << 12;
        QTest::newRow("other codes") << "DSQ" << 11.0f << -1.0f << false << 11;
    }
    void tieBreakPlaces() {
        QFETCH(QString, code);
        QFETCH(float, points);
        QFETCH(float, redress);
        QFETCH(bool, bonus);
        QFETCH(int, place);
        RaceSlot slot;
        slot.code = code;
        slot.racePoints = points;
        slot.redressPoints = redress;
        slot.computedRank = 7;
        QCOMPARE(tieBreakPlace(slot, 10, bonus), place);
    }

    void overallRanks_data() {
        QTest::addColumn<int>("finalRole");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("ranks");
        // With three classified, positions 4 and 5 both get rank 4 unless plainPosition numbers
        // them on from the offset.
        QTest::newRow("beyond N share N + 1") << 0 << false << 0 << QList<int>{1, 2, 3, 4, 4};
        QTest::newRow("silver group after the gold")
            << 0 << true << 30 << QList<int>{31, 32, 33, 34, 35};
        QTest::newRow("qualification shares the still tied")
            << 1 << false << 0 << QList<int>{1, 1, 3, 4, 4};
    }
    void overallRanks() {
        QFETCH(int, finalRole);
        QFETCH(bool, plain);
        QFETCH(int, offset);
        QFETCH(QList<int>, ranks);
        // E1 and E2 stay tied; E3 and E4 are resolved only in the first race.
        WorkingSet set = placesSet({{1, 2, 7}, {1, 2, 7}, {-4, 5, 7}, {-3, 5, 7}, {9, 9, 9}});
        // E5 and whichever of E3 and E4 ranks last fall beyond the three classified.
        set.classifiedCount = 3;
        set.scoredClass().finalRole = store::FinalRole(finalRole);
        set.rankRule.plainPosition = plain;
        set.rankRule.rankOffset = offset;
        orderByTotals(set);
        breakTies(set);
        QCOMPARE(keys(set), (QStringList{"E1", "E2", "E4", "E3", "E5"}));
        assignOverallRanks(set);
        QCOMPARE(ranksOf(set), ranks);
        // Markers are cleared to 0 once the ranks are assigned.
        QCOMPARE(markersOf(set), (QList<float>{0, 0, 0, 0, 0}));
    }

    void dncOnlyEntriesShareTheLastRank() {
        WorkingSet set = makeSet("LPS", 12, "11");
        // Race 2 reverses race 1, so each of the ten finishers totals 11 and the last race orders
        // them. The two DNC entries stay unclassified and share rank 11.
        for (int race = 1; race <= 2; ++race) {
            QStringList results;
            for (int r = 1; r <= 10; ++r)
                results << QString::number(race == 1 ? r : 11 - r);
            setRace(set, race,
                    results << "DNC"
                            << "DNC");
        }
        runSeries(set);
        QCOMPARE(set.classifiedCount, 10);
        QList<int> expected;
        for (int r = 1; r <= 10; ++r)
            expected << r;
        QCOMPARE(ranksOf(set), expected << 11 << 11);
    }

    void rankingListPoints_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QList<int>>("ranks");
        QTest::addColumn<QList<float>>("points");
        // The expected values fit 100 × (N + 1 − rank) / N, multiplied by the factor when it is
        // not 0. For example, N = 20 and rank 20 give 5 × 1.25 = 6.25.
        QTest::newRow("N = 10") << 10 << 0.0f << QList<int>{1, 2, 10} << QList<float>{100, 90, 10};
        QTest::newRow("N = 20, factor 1,25")
            << 20 << 1.25f << QList<int>{1, 20} << QList<float>{125, 6.25f};
    }
    void rankingListPoints() {
        QFETCH(int, field);
        QFETCH(float, factor);
        QFETCH(QList<int>, ranks);
        QFETCH(QList<float>, points);
        WorkingSet set = makeSet("LPS", field, "1");
        set.rankingList = true;
        set.qualityFactor = factor;
        QStringList results;
        for (int r = 1; r <= field; ++r)
            results << QString::number(r);
        setRace(set, 1, results);
        runSeries(set);
        for (int i = 0; i < ranks.size(); ++i)
            QCOMPARE(set.entries[ranks[i] - 1].rankingListPoints, points[i]);
    }

    void discretionaryPenaltiesAloneEarnNoRankingListPoints() {
        WorkingSet set = makeSet("LPS", 4, "11");
        set.rankingList = true;
        // E2 scores only through DPL. It ranks third of three classified yet gets 0, while E3 at
        // rank 2 gets 100 × 2 / 3.
        setRace(set, 1, {"1", "DPL - 2", "2", "DNC"});
        setRace(set, 2, {"1", "DPL - 3", "2", "DNC"});
        runSeries(set);
        QCOMPARE(set.classifiedCount, 3);
        QCOMPARE(keys(set), (QStringList{"E1", "E3", "E2", "E4"}));
        QCOMPARE(ranksOf(set), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(rankingListPointsOf(set), (QList<float>{100, 200.0f / 3.0f, 0, 0}));
    }

    void noRankingListPointsWithoutCountingRaces() {
        WorkingSet set = makeSet("LPS", 2, "1");
        set.rankingList = true;
        // The only race is discarded, so no race counts and neither entry gets points.
        set.discards = 1;
        setRace(set, 1, {"1", "2"});
        runSeries(set);
        QCOMPARE(rankingListPointsOf(set), (QList<float>{0, 0}));
    }

    void legend_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("legend");
        QTest::newRow("RDG, SCP and DPL") << QStringList{"RDG - 1", "SCP - 2", "DPL - 3"} << false
                                          << "w = Wiedergutmachung (RDG)\rd = Discretionary "
                                             "Penalty (DPL)";
        QTest::newRow("SCP alone") << QStringList{"SCP - 2"} << false << "s = Wertungsstrafe (SCP)";
        // Legend lines are joined by '\r'. Discards add the first line, and DNF and DNA add none.
        QTest::newRow("English with discards")
            << QStringList{"RDG - 1", "SCP - 2", "ZFP 1 1", "DNF", "DNA", "X"} << true
            << "( ) = Discards\rw = Redress given (RDG)\rs = Scoring Penalty (SCP)\rz = Z-Flag "
               "Penalty (ZFP)";
        QTest::newRow("German with discards")
            << QStringList{"ZFP 1 1", "X"} << false << "( ) = Streicher\rz = Z-Flaggenstrafe (ZFP)";
        QTest::newRow("non-finishers need no line") << QStringList{"DNF", "DNA"} << false << "";
    }
    void legend() {
        QFETCH(QStringList, codes);
        QFETCH(bool, english);
        QFETCH(QString, legend);
        // "X" asks for a second race and a discard.
        const bool discard = codes.removeAll("X") > 0;
        WorkingSet set = makeSet("LPS", int(codes.size()), discard ? "11" : "1");
        set.discards = discard ? 1 : 0;
        setRace(set, 1, codes);
        if (discard)
            for (ScoringEntry& e : set.entries)
                setResult(e.race(2), "1");
        runSeries(set);
        QCOMPARE(scoreLegend(set.legend, english), legend);
    }

    void takeOverKeepsTheSecondaryClass() {
        WorkingSet set = makeSet("LPS", 5, "11");
        set.classNumber = 7;
        set.settings[7].exists = true;
        set.settings[7].anzStrei = 1;
        set.settings[7].rlWert = true;
        set.settings[7].qFakt = 1.5f;
        set.settings[1].anzStrei = 0;
        // E2, E4 and E5 name class 7 at secondary-class index 2.
        for (int i : {1, 3, 4})
            set.entries[i].secondaryClasses[2] = 7;
        setRace(set, 1, {"1", "2", "3", "4", "DNC"});
        setRace(set, 2, {"1", "2", "3", "4", "DNC"});
        // What the run takes from the request for class 7.
        set.discards = 1;
        set.rankingList = true;
        set.qualityFactor = 1.5;
        // startTakeOver switches scoring to class 1 and returns what finishTakeOver needs to
        // restore class 7.
        const TakeOver takeOver = startTakeOver(set, 7, 1);
        QCOMPARE(set.classNumber, 1);
        runSeries(set);
        const float pointsOfE2 = entry(set, "E2").rankingListPoints;
        // E5 is not classified and E2 ranks second of four, which fits 100 × 3 / 4 = 75 times the
        // factor 1.5.
        QCOMPARE(pointsOfE2, 1.5f * 75.0f);
        // finishTakeOver keeps only the class 7 entries, ranks them 1 to 3, keeps their
        // ranking-list points and leaves class 1's settings untouched.
        finishTakeOver(set, takeOver);
        QCOMPARE(set.classNumber, 7);
        QCOMPARE(keys(set), (QStringList{"E2", "E4", "E5"}));
        QCOMPARE(ranksOf(set), (QList<int>{1, 2, 3}));
        QCOMPARE(entry(set, "E2").rankingListPoints, pointsOfE2);
        QCOMPARE(set.settings[1].anzStrei, 0);
        QCOMPARE(set.settings[1].rlWert, false);
        QCOMPARE(set.settings[1].qFakt, 0.0);
    }

    // Order, markers and ranks equal those of the pairwise procedure.
    void tieBreakMatchesPairwiseProcedure() {
        // A fixed seed makes the same 300 classes come up on every run.
        QRandomGenerator random(4711);
        int stillTied = 0;
        for (int round = 0; round < 300; ++round) {
            WorkingSet set = randomClass(random);
            discardRaces(set);
            // Shuffling leaves equal totals in random order after orderByTotals, and the oracle
            // starts from that same order as breakTies.
            std::shuffle(set.entries.begin(), set.entries.end(), random);
            orderByTotals(set);

            TieOracle oracle;
            oracle.entries = set.entries;
            oracle.registered = int(set.entries.size());
            oracle.bonus = set.scoredClass().pktSystem == "BPS";
            oracle.byPlaces(set.marks);
            oracle.byLastRaces(set.marks);

            breakTies(set);
            // The expected set is a copy of the set holding the oracle's entries, so keys and
            // markers are read the same way from both.
            WorkingSet expected = set;
            expected.entries = oracle.entries;
            QCOMPARE(keys(set), keys(expected));
            QCOMPARE(markersOf(set), markersOf(expected));

            // The qualification role makes assignOverallRanks share the ranks of entries that stay
            // tied, which is what sharedRanks mirrors.
            set.scoredClass().finalRole = store::FinalRole::Qualification;
            assignOverallRanks(set);
            QCOMPARE(ranksOf(set), oracle.sharedRanks(set.classifiedCount));
            for (const ScoringEntry& e : oracle.entries)
                stillTied += e.rankingListPoints >= 2000.0f ? 1 : 0;
        }
        QVERIFY(stillTied > 100); // the classes did exercise the last stage
    }
};

QTEST_GUILESS_MAIN(TestSeries)
#include "tst_series.moc"
