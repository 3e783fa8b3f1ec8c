/*
 * Works out team standings from a class result whose boats come in overall rank order. Each boat
 * gets a team from its text, and each team gets a count of boats that may count: the best-boats
 * number, or its boats less the team discards. The boats are then walked in input order, adding
 * totals until that count is reached and marking later boats with points as discarded. Teams are
 * ranked either by sum (best boats) or by mean, comparing values as printed so that equal printed
 * points tie.
 */
#include "scoring/teamresult.h"

#include "scoring/numbertexts.h"
#include "store/numbers.h"

#include <algorithm>

namespace scoring {

namespace {

// Best N: full teams by their sum, then the others, more boats first.
void rankTeamsBySum(TeamResult& result) {
    // Team numbers go in ascending order, so the stable sort leaves tied teams by team number;
    // teams that added nothing keep rank 0.
    std::vector<int> ranked;
    for (int t = 1; t <= MaxTeams; ++t)
        if (result.team(t).added > 0)
            ranked.push_back(t);
    std::stable_sort(ranked.begin(), ranked.end(), [&result](int a, int b) {
        const TeamStanding& x = result.team(a);
        const TeamStanding& y = result.team(b);
        // With best boats 3, a team that added 3 boats comes before one that added 2, even with a
        // higher sum.
        if (x.added != y.added)
            return x.added > y.added;
        return printedPoints(x.sum) < printedPoints(y.sum);
    });
    // The rank is written by team number: the first sorted team gets 1.
    for (size_t i = 0; i < ranked.size(); ++i)
        result.teams[size_t(ranked[i])].rank = int(i) + 1;
}

void rankTeams(TeamResult& result) {
    std::vector<int> ranked;
    for (int t = 1; t <= MaxTeams; ++t) {
        if (result.team(t).mean)
            ranked.push_back(t);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&result](int a, int b) {
        return printedPoints(*result.team(a).mean) < printedPoints(*result.team(b).mean);
    });
    for (size_t i = 0; i < ranked.size(); ++i)
        result.teams[size_t(ranked[i])].rank = int(i) + 1;
}

} // namespace

double printedPoints(float points) {
    QString text = pointsText(points);
    text.replace(store::decimalSeparator(), QLatin1Char('.'));
    return text.toDouble();
}

int teamNumber(const QString& tage) {
    bool ok = false;
    const int team = tage.trimmed().toInt(&ok);
    // " 3 " gives 3; "0", "9" or "x" give 0.
    return ok && team >= 1 && team <= MaxTeams ? team : 0;
}

TeamResult computeTeamResult(const std::vector<TeamBoatInput>& boats, int teamDiscards,
                             int bestBoats) {
    TeamResult result;
    // A negative best-boats value falls back to ranking by the mean.
    result.bestBoats = std::max(0, bestBoats);
    result.boats.resize(boats.size());
    for (size_t i = 0; i < boats.size(); ++i) {
        const int team = teamNumber(boats[i].tage);
        result.boats[i].team = team;
        if (team > 0) {
            ++result.teams[size_t(team)].boats;
            result.assigned = true;
        }
    }
    // Five boats with 2 team discards give 3 that count; best boats 3 with only 2 boats gives 2,
    // and the team discards are then ignored.
    for (TeamStanding& standing : result.teams)
        standing.counted = result.bestBoats > 0 ? std::min(standing.boats, result.bestBoats)
                                                : std::max(0, standing.boats - teamDiscards);

    // Boats without a total take no slot, so a later boat with points can still count.
    std::array<int, MaxTeams + 1> met{};
    for (size_t i = 0; i < boats.size(); ++i) {
        TeamBoatResult& boat = result.boats[i];
        if (boat.team == 0 || !boats[i].total)
            continue;
        boat.hasTotal = true;
        TeamStanding& standing = result.teams[size_t(boat.team)];
        // The input runs in overall rank order, so the first boats are the best: with 3 that
        // count, the fourth boat with points is discarded.
        if (++met[size_t(boat.team)] > standing.counted) {
            boat.discarded = true;
            continue;
        }
        standing.sum += *boats[i].total;
        ++standing.added;
    }
    if (result.bestBoats > 0) {
        rankTeamsBySum(result);
        return result;
    }
    // A boat without points adds nothing, so the mean divides by the boats
    // that were added, not by all that might have counted.
    for (TeamStanding& standing : result.teams) {
        if (standing.added > 0)
            standing.mean = standing.sum / float(standing.added);
    }
    rankTeams(result);
    return result;
}

// A team with 2 boats and 2 discards would count none, so the result is false; teams without boats
// pass.
bool everyTeamKeepsABoat(const std::array<int, MaxTeams + 1>& boats, int teamDiscards) {
    for (int t = 1; t <= MaxTeams; ++t) {
        if (boats[size_t(t)] > 0 && boats[size_t(t)] - teamDiscards <= 0)
            return false;
    }
    return true;
}

} // namespace scoring
