/*
 * Tests the group-forming helpers: meander assignment of ranked boats to groups, pairing of group
 * letters into classes, the gold and silver split, ordering by rank, random ranks drawn through a
 * callback, fixing of scored race marks, and picking the group classes from class settings. Each
 * slot calls a helper on fixed input and compares it with expected vectors or strings. The random
 * test hands in its own seeded engine, so its draws repeat.
 */
#include "scoring/groupforming.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace scoring;

namespace {

// Joins the letter of each group number into one string; for meanderGroups(8, 4), that is
// 1,2,3,4,4,3,2,1, it gives "BGRYYRGB".
QString letters(const std::vector<int>& groups) {
    QString text;
    for (int g : groups)
        text += groupLetter(g);
    return text;
}

// The first character of each kind becomes klArt and a trailing '-' clears groupScored, so "P-" is
// a primary class that is not flagged for group scoring.
ClassSettings classes(const QList<std::pair<int, QString>>& flagged) {
    ClassSettings settings;
    for (const auto& [number, kind] : flagged) {
        settings[number].exists = true;
        settings[number].klArt = kind.left(1);
        settings[number].groupScored = !kind.endsWith(QLatin1Char('-'));
    }
    return settings;
}

} // namespace

class TestGroupForming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Boats run through the groups forward and then back, so each end group takes two boats in a
    // row: with 10 boats and 3 groups that is 1,2,3 then 3,2,1 then 1,2,3 then 3. Fewer boats than
    // groups just stops early, and no boats gives an empty vector.
    void meander_data() {
        QTest::addColumn<int>("boats");
        QTest::addColumn<int>("groups");
        QTest::addColumn<std::vector<int>>("expected");
        QTest::newRow("3 groups, 10 boats")
            << 10 << 3 << std::vector<int>{1, 2, 3, 3, 2, 1, 1, 2, 3, 3};
        QTest::newRow("2 groups, 10 boats")
            << 10 << 2 << std::vector<int>{1, 2, 2, 1, 1, 2, 2, 1, 1, 2};
        QTest::newRow("4 groups, 11 boats")
            << 11 << 4 << std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1, 1, 2, 3};
        QTest::newRow("fewer boats than groups") << 2 << 4 << std::vector<int>{1, 2};
        QTest::newRow("no boats") << 0 << 3 << std::vector<int>{};
    }
    void meander() {
        QFETCH(int, boats);
        QFETCH(int, groups);
        QFETCH(std::vector<int>, expected);
        QCOMPARE(meanderGroups(boats, groups), expected);
    }

    void pairings_data() {
        QTest::addColumn<int>("pairing");
        QTest::addColumn<std::vector<int>>("expected");
        // With pairing 1, B and G map to the first target class (4) and R and Y to the second (6);
        // pairing 0 gives class 0 to every boat.
        QTest::newRow("B mit G - R mit Y") << 1 << std::vector<int>{4, 4, 6, 6, 6, 6, 4, 4};
        QTest::newRow("B mit R - G mit Y") << 2 << std::vector<int>{6, 4, 6, 4, 4, 6, 4, 6};
        QTest::newRow("B mit Y - G mit R") << 3 << std::vector<int>{6, 4, 4, 6, 6, 4, 4, 6};
        QTest::newRow("no pairing") << 0 << std::vector<int>(8, 0);
    }
    void pairings() {
        QFETCH(int, pairing);
        QFETCH(std::vector<int>, expected);
        // Quali 1 to 8 in four fixed groups: B, G, R, Y, Y, R, G, B.
        const std::vector<int> groups = meanderGroups(8, 4);
        QCOMPARE(letters(groups), QStringLiteral("BGRYYRGB"));
        // Each boat's group letter goes through pairedClass with 4 and 6 as the two target
        // classes.
        std::vector<int> classes;
        for (int g : groups)
            classes.push_back(pairedClass(groupLetter(g), pairing, 4, 6));
        QCOMPARE(classes, expected);
    }

    // Only the four upper-case letters map to a class, so 'X', lower-case 'b' and a null QChar all
    // give 0; group 5 has no letter.
    void unknownLetterHasNoClass() {
        QCOMPARE(pairedClass(QLatin1Char('X'), 1, 4, 6), 0);
        QCOMPARE(pairedClass(QLatin1Char('b'), 1, 4, 6), 0);
        QCOMPARE(pairedClass(QChar(), 1, 4, 6), 0);
        QCOMPARE(groupLetter(5), QChar());
    }

    void goldAndSilver() {
        // With 2 as the second argument, the first two of five boats take class 1 and the rest
        // class 2; a value of 30, above the two boats, puts both in class 1.
        QCOMPARE(goldSilverClasses(5, 2, 1, 2), (std::vector<int>{1, 1, 2, 2, 2}));
        QCOMPARE(goldSilverClasses(2, 30, 1, 2), (std::vector<int>{1, 1}));
    }

    // Returns indices sorted by rank. For ranks {3,1,0,1,2}: indices 1 and 3 (rank 1) in their
    // given order, then 4 (rank 2), then 0 (rank 3), and last 2, whose rank 0 means none.
    void rankOrderKeepsTheGivenOrderOfEqualRanks() {
        // Ranks 0 (none) come last; equal ranks keep their order.
        QCOMPARE(rankOrder({3, 1, 0, 1, 2}), (std::vector<int>{1, 3, 4, 0, 2}));
    }

    void randomRanksArePermutations_data() {
        QTest::addColumn<int>("boats");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("10 boats") << 10 << 7u;
        QTest::newRow("one boat") << 1 << 7u;
        QTest::newRow("200 boats") << 200 << 12345u;
    }
    // Checks that randomRanks gives each rank 1..n exactly once and depends only on the draw
    // callback: a second engine with the same seed gives the same vector.
    void randomRanksArePermutations() {
        QFETCH(int, boats);
        QFETCH(unsigned, seed);
        std::mt19937 engine(seed);
        auto draw = [&engine](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(engine);
        };
        std::vector<int> ranks = randomRanks(boats, draw);
        QCOMPARE(int(ranks.size()), boats);
        std::vector<int> sorted = ranks;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < boats; ++i)
            QCOMPARE(sorted[i], i + 1);
        // The same seed gives the same ranks.
        std::mt19937 again(seed);
        auto drawAgain = [&again](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(again);
        };
        QCOMPARE(randomRanks(boats, drawAgain), ranks);
    }

    void randomRanksFollowTheDraws() {
        // Always the last remaining boat: the boats are numbered backwards.
        QCOMPARE(randomRanks(4, [](int n) { return n - 1; }), (std::vector<int>{4, 3, 2, 1}));
        // Always the first: in their order.
        QCOMPARE(randomRanks(4, [](int) { return 0; }), (std::vector<int>{1, 2, 3, 4}));
    }

    // fixScoredRaces turns each '1' into '2' and leaves '0', '2', '3' and '4' as they are. In
    // these rows racesSailedInGrouping is true exactly when the second marks string has a scored
    // race.
    void scoredRacesAreFixed_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<bool>("sailed");
        QTest::newRow("three scored races") << "111000000000000"
                                            << "222000000000000" << true;
        QTest::newRow("fixed stay fixed") << "221100000000000"
                                          << "222200000000000" << true;
        QTest::newRow("none scored") << "000000000000000"
                                     << "000000000000000" << false;
        QTest::newRow("final marks stay") << "113400000000000"
                                          << "223400000000000" << true;
    }
    void scoredRacesAreFixed() {
        QFETCH(QString, marks);
        QFETCH(QString, fixed);
        QFETCH(bool, sailed);
        QCOMPARE(fixScoredRaces(marks), fixed);
        QCOMPARE(racesSailedInGrouping({QString(15, QLatin1Char('0')), marks}), sailed);
    }

    // The flagged secondary class is 11, the lower of 11 and 12; 9 is skipped for its '-'. With
    // only the unflagged 9, the result is 0.
    void classesOfTheGroups() {
        // Five flagged primary classes: the lowest four; 3 is not flagged.
        const ClassSettings settings = classes({{1, "P"},
                                                {2, "P"},
                                                {3, "P-"},
                                                {5, "P"},
                                                {6, "P"},
                                                {7, "P"},
                                                {9, "S-"},
                                                {11, "S"},
                                                {12, "S"}});
        QCOMPARE(groupPrimaryClasses(settings), (std::vector<int>{1, 2, 5, 6}));
        QCOMPARE(groupSecondaryClass(settings), 11);
        QCOMPARE(groupSecondaryClass(classes({{1, "P"}, {9, "S-"}})), 0);
    }
};

QTEST_GUILESS_MAIN(TestGroupForming)
#include "tst_groupforming.moc"
