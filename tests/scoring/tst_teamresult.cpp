/*
 * Tests team scoring in three parts: teamNumber reads a team field, computeTeamResult builds each
 * boat's team column and each team's standing, and everyTeamKeepsABoat checks discards against
 * team sizes. boatsOf turns compact strings into inputs in rank order. boatTexts and teamTexts
 * print the result back as strings, so each row compares whole columns. initTestCase sets a comma
 * as the decimal separator, which expected texts such as "4,0" depend on.
 */
#include "scoring/numbertexts.h"
#include "scoring/teamresult.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;

namespace {

// Boats in rank order as "team:total", e.g. "1:4" or "9:22"; "-" for a
// boat without a total ("4:-"), nothing before the colon for an empty team
// field (":12").
std::vector<TeamBoatInput> boatsOf(const QStringList& texts) {
    // A "-" leaves the total unset; any other text goes through toFloat.
    std::vector<TeamBoatInput> boats;
    for (const QString& text : texts) {
        TeamBoatInput boat;
        boat.tage = text.section(':', 0, 0);
        const QString total = text.section(':', 1, 1);
        if (total != QLatin1String("-"))
            boat.total = total.toFloat();
        boats.push_back(boat);
    }
    return boats;
}

// What each boat's team column shows: "T1 4,0", "T1 (15,0)", or "" when the
// boat takes no part.
QStringList boatTexts(const TeamResult& result, const std::vector<TeamBoatInput>& boats) {
    QStringList texts;
    for (size_t i = 0; i < boats.size(); ++i) {
        // result.boats is indexed like the input. The input total is dereferenced only when the
        // result says the boat has one.
        const TeamBoatResult& boat = result.boats[i];
        QString text;
        if (boat.team > 0 && boat.hasTotal) {
            const QString points = pointsText(*boats[i].total);
            text = QStringLiteral("T%1 ").arg(boat.team) +
                   (boat.discarded ? QStringLiteral("(%1)").arg(points) : points);
        }
        texts << text;
    }
    return texts;
}

// Each team with boats: "team: boats/counted, sum, mean, rank", "-" for
// what is not printed.
QStringList teamTexts(const TeamResult& result) {
    QStringList texts;
    // Teams are listed in number order, and teams without boats are left out.
    for (int t = 1; t <= MaxTeams; ++t) {
        const TeamStanding& team = result.team(t);
        if (team.boats == 0)
            continue;
        texts << QStringLiteral("%1: %2/%3, %4, %5, %6")
                     .arg(t)
                     .arg(team.boats)
                     .arg(team.counted)
                     .arg(team.hasSum() ? pointsText(team.sum) : QStringLiteral("-"))
                     .arg(team.mean ? pointsText(*team.mean) : QStringLiteral("-"))
                     .arg(team.rank > 0 ? QString::number(team.rank) : QStringLiteral("-"));
    }
    return texts;
}

} // namespace

class TestTeamResult : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void teamNumbers_data() {
        QTest::addColumn<QString>("tage");
        QTest::addColumn<int>("team");
        // Only 1 to 8 count and surrounding blanks are ignored. Anything else, such as 0, 9, a
        // letter or a sign, gives 0.
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("8") << "8" << 8;
        QTest::newRow("blanks") << " 3 " << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("9") << "9" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("letter") << "A" << 0;
        QTest::newRow("negative") << "-2" << 0;
    }
    void teamNumbers() {
        QFETCH(QString, tage);
        QFETCH(int, team);
        QCOMPARE(teamNumber(tage), team);
    }

    void teams_data() {
        QTest::addColumn<QStringList>("boats");
        QTest::addColumn<int>("discards");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("teams");

        // Ten boats, three teams of three, one team discard; a boat of team
        // "9" takes no part. Team 3's mean has more digits than the others
        // and still ranks after them.
        QTest::newRow("three teams, one discard")
            << QStringList{"1:4",  "2:6",  "1:7",  "3:9",  "2:10",
                           "3:12", "1:15", "2:16", "3:20", "9:22"}
            << 1 << QStringList{"T1 4,0",  "T2 6,0",    "T1 7,0",    "T3 9,0",    "T2 10,0",
                                "T3 12,0", "T1 (15,0)", "T2 (16,0)", "T3 (20,0)", ""}
            << QStringList{"1: 3/2, 11,0, 5,5, 1", "2: 3/2, 16,0, 8,0, 2", "3: 3/2, 21,0, 10,5, 3"};
        // Both teams have a mean of 9,0, so team 2 ranks before team 5.
        QTest::newRow("equal means go by team number")
            << QStringList{"5:8", "2:6", "5:10", "2:12"} << 0
            << QStringList{"T5 8,0", "T2 6,0", "T5 10,0", "T2 12,0"}
            << QStringList{"2: 2/2, 18,0, 9,0, 1", "5: 2/2, 18,0, 9,0, 2"};
        QTest::newRow("equal as printed") // 9,04 and 8,96 both print as 9,0
            << QStringList{"6:9.04", "3:8.96"} << 0 << QStringList{"T6 9,0", "T3 9,0"}
            << QStringList{"3: 1/1, 9,0, 9,0, 1", "6: 1/1, 9,0, 9,0, 2"};
        QTest::newRow("worst boat discarded")
            << QStringList{"1:3", "1:5", "1:9"} << 1 << QStringList{"T1 3,0", "T1 5,0", "T1 (9,0)"}
            << QStringList{"1: 3/2, 8,0, 4,0, 1"};
        // Team 7 counts its two boats but gets no sum, mean or rank while none of them has a
        // total.
        QTest::newRow("no totals yet") << QStringList{"2:5", "7:-", "2:6", "7:-"} << 0
                                       << QStringList{"T2 5,0", "", "T2 6,0", ""}
                                       << QStringList{"2: 2/2, 11,0, 5,5, 1", "7: 2/2, -, -, -"};
        // The boat without points adds nothing and is not divided by.
        QTest::newRow("a boat without total")
            << QStringList{"4:3", "4:-", "4:5"} << 0 << QStringList{"T4 3,0", "", "T4 5,0"}
            << QStringList{"4: 3/3, 8,0, 4,0, 1"};
        // With one discard, the boat without a total is the one dropped. The 7 stays unbracketed,
        // 3 of the 4 boats count, and 3 + 5 + 7 = 15 gives a mean of 5,0.
        QTest::newRow("a boat without total and a discard")
            << QStringList{"4:3", "4:-", "4:5", "4:7"} << 1
            << QStringList{"T4 3,0", "", "T4 5,0", "T4 7,0"} << QStringList{"4: 4/3, 15,0, 5,0, 1"};
        // Zero totals still count, so team 1 sums 0,0 and ranks first.
        QTest::newRow("bonus points: a team of winners")
            << QStringList{"1:0", "2:3", "1:0", "2:5"} << 0
            << QStringList{"T1 0,0", "T2 3,0", "T1 0,0", "T2 5,0"}
            << QStringList{"1: 2/2, 0,0, 0,0, 1", "2: 2/2, 8,0, 4,0, 2"};
        // An empty field, 0 and a letter give no team, so only the team 8 boat shows.
        QTest::newRow("teams out of range and empty")
            << QStringList{":4", "0:5", "x:6", "8:7"} << 0 << QStringList{"", "", "", "T8 7,0"}
            << QStringList{"8: 1/1, 7,0, 7,0, 1"};
        QTest::newRow("no team assigned")
            << QStringList{":1", ":2"} << 2 << QStringList{"", ""} << QStringList{};
    }
    void teams() {
        QFETCH(QStringList, boats);
        QFETCH(int, discards);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, teams);
        const std::vector<TeamBoatInput> input = boatsOf(boats);
        const TeamResult result = computeTeamResult(input, discards);
        QCOMPARE(boatTexts(result, input), columns);
        QCOMPARE(teamTexts(result), teams);
        // assigned is true exactly when at least one team has boats.
        QCOMPARE(result.assigned, !teams.isEmpty());
    }

    // Nations cups: the best N boats of each team count, the teams rank by
    // the sum; a team with fewer boats ranks after the full ones, however
    // small its sum. Team discards play no part.
    void bestBoatsCount_data() {
        QTest::addColumn<QStringList>("boats");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("teams");
        QTest::newRow("two of three count")
            << QStringList{"1:4", "2:6", "1:7", "3:9", "2:10", "3:12", "1:15", "2:16", "3:20"}
            << QStringList{"T1 4,0",  "T2 6,0",    "T1 7,0",    "T3 9,0",   "T2 10,0",
                           "T3 12,0", "T1 (15,0)", "T2 (16,0)", "T3 (20,0)"}
            << QStringList{"1: 3/2, 11,0, -, 1", "2: 3/2, 16,0, -, 2", "3: 3/2, 21,0, -, 3"};
        // The one-boat team 4 sums 1 but ranks after team 2, whose best two boats give 6 + 10 = 16
        // and put the 11 in brackets.
        QTest::newRow("a team of one after the full teams")
            << QStringList{"4:1", "2:6", "2:10", "2:11"}
            << QStringList{"T4 1,0", "T2 6,0", "T2 10,0", "T2 (11,0)"}
            << QStringList{"2: 3/2, 16,0, -, 1", "4: 1/1, 1,0, -, 2"};
    }
    void bestBoatsCount() {
        QFETCH(QStringList, boats);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, teams);
        const std::vector<TeamBoatInput> input = boatsOf(boats);
        // With the arguments 3 and 2, the rows count each team's best two boats, show the rest in
        // brackets and print no mean.
        const TeamResult result = computeTeamResult(input, 3, 2);
        QCOMPARE(boatTexts(result, input), columns);
        QCOMPARE(teamTexts(result), teams);
    }

    void discardsLeaveABoat_data() {
        QTest::addColumn<QList<int>>("boatsPerTeam"); // teams 1 to 8
        QTest::addColumn<int>("discards");
        QTest::addColumn<bool>("accepted");
        // Two discards would leave a team of two with no boat, so that row is refused. Teams with
        // no boats are ignored, which lets "no teams" pass with three discards.
        QTest::newRow("2 discards, a team of 2")
            << QList<int>{3, 2, 0, 0, 0, 0, 0, 0} << 2 << false;
        QTest::newRow("2 discards, teams of 3") << QList<int>{3, 3, 0, 0, 0, 0, 0, 0} << 2 << true;
        QTest::newRow("1 discard, a team of 1") << QList<int>{0, 0, 0, 0, 0, 0, 0, 1} << 1 << false;
        QTest::newRow("no discards, teams of 1") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << 0 << true;
        QTest::newRow("no teams") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << 3 << true;
    }
    void discardsLeaveABoat() {
        QFETCH(QList<int>, boatsPerTeam);
        QFETCH(int, discards);
        QFETCH(bool, accepted);
        // Index 0 stays unused, so each team indexes the array by its own number.
        std::array<int, MaxTeams + 1> boats{};
        for (int t = 1; t <= MaxTeams; ++t)
            boats[size_t(t)] = boatsPerTeam[t - 1];
        QCOMPARE(everyTeamKeepsABoat(boats, discards), accepted);
    }
};

QTEST_MAIN(TestTeamResult)
#include "tst_teamresult.moc"
