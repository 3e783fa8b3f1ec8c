#pragma once

#include "scoring/teamresult.h"

#include <QString>

#include <vector>

namespace scoring {
struct WorkingSet;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// A boat of the team list as the class result list has it.
struct TeamListBoat {
    int rank = 0; // GesamtRg
    QString country, sailNumber;
    float total = 0; // GesamtPk
};

// The team result of a class scored in list mode: its boats in order of
// overall rank, each with its team from `Tage`.
struct ClassTeams {
    int classNumber = 0;
    int discards = 0;
    std::vector<TeamListBoat> boats;
    scoring::TeamResult result; // its boats in the same order
};
// The best boats of each team that count in the class (`ReserveF`); 0
// when the teams rank by the mean after team discards.
int teamBestBoats(store::RegattaViews& views, int classNumber);

ClassTeams classTeamsOf(const scoring::WorkingSet& results, store::RegattaViews& views,
                        int teamDiscards);

// The warning for a class marked for team scoring whose boats have no team.
void warnWithoutTeams(store::Ui& ui, int classNumber);

// Printed under the team table when there are team discards.
QString teamDiscardNote(bool english = false);
// Printed under the team table of a class that counts its best boats.
QString teamBestNote(int bestBoats);

} // namespace output
