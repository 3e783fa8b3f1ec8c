#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace scoring {

// Team scoring: the boats of a class belong to teams 1 to 8 (the entry
// field `Tage`). Every team adds up the total points of its best boats; the
// worst boats of each team are dropped as team discards. The teams are
// ranked by the mean of the points added, the lowest first. Nothing of it
// is stored: it exists only on the team list.
constexpr int MaxTeams = 8;
constexpr int MaxTeamDiscards = 3;

// The team a `Tage` text names: 1 to 8, or 0 when the boat takes no part
// (empty, not a number, or out of range).
int teamNumber(const QString& tage);

// Points as the lists print them, to one decimal: teams whose printed
// means are equal are equal for the ranking.
double printedPoints(float points);

// A boat of the class result list, in order of overall rank.
struct TeamBoatInput {
    QString tage;               // the entry's team field as typed
    std::optional<float> total; // GesamtPk; none when the boat has no total
};

struct TeamBoatResult {
    int team = 0;           // 1 to 8; 0: the boat takes no part
    bool hasTotal = false;  // the boat's total is shown in its team's column
    bool discarded = false; // a team discard: shown in parentheses, not added
    bool counts() const { return team > 0 && hasTotal && !discarded; }
};

struct TeamStanding {
    int boats = 0;   // boats of the class in this team (BoatsInTeam)
    int counted = 0; // boats that may count: boats - team discards (CountedBoats)
    int added = 0;   // boats whose points were added to the sum
    float sum = 0;
    std::optional<float> mean; // sum / added; none when nothing was added
    int rank = 0;              // 1, 2, ...; 0 without a mean
    bool hasSum() const { return added > 0; }
};

struct TeamResult {
    int bestBoats = 0;                 // the best N boats of each team count (0: the mean)
    std::vector<TeamBoatResult> boats; // in the order of the input
    std::array<TeamStanding, MaxTeams + 1> teams{}; // by team number; [0] is not used
    bool assigned = false;                          // at least one boat has a team

    const TeamStanding& team(int number) const { return teams[size_t(number)]; }
};

// The team result of a class whose boats come in order of overall rank:
// within each team the first boats with points count, up to the boats of
// the team less the team discards; the later ones are team discards.
// Teams rank by their mean as the list prints it (one decimal), equal
// means by team number.
// With bestBoats N (nations cups) the first N boats with points of each
// team count and the others are team discards, whatever teamDiscards says;
// the teams rank by the sum, teams with fewer than N boats counted after
// the full ones (more boats first, then the sum). They have no mean.
TeamResult computeTeamResult(const std::vector<TeamBoatInput>& boats, int teamDiscards,
                             int bestBoats = 0);

// The largest number of best boats a team scoring may count.
constexpr int MaxTeamBestBoats = 20;

// False when team discards would leave a team that has boats with none to
// count. `boats` is indexed by team number.
bool everyTeamKeepsABoat(const std::array<int, MaxTeams + 1>& boats, int teamDiscards);

} // namespace scoring
