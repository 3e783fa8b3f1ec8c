#pragma once

#include "scoring/teamresult.h"

#include <array>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// The boats of each team of a class: entries of the class whose `Tage`
// holds a team number 1 to 8.
struct TeamBoats {
    std::array<int, scoring::MaxTeams + 1> boats{}; // by team number; [0] is not used
    bool assigned = false;                          // at least one boat of the class has a team
};
TeamBoats countTeamBoats(store::RegattaViews& views, int classNumber);

// Before the team list is previewed or printed: every team with boats must
// keep at least one boat after its team discards. False, after the message,
// when a team would keep none.
bool teamPreCheck(store::RegattaViews& views, store::Ui& ui, int classNumber, int teamDiscards);

} // namespace output
