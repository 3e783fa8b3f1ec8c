#pragma once

#include "workingset.h"

#include <QString>

namespace scoring {

// Discards each entry's worst races, as many as the run's discard count.
// Final races ("3" to "5"), DNE and DGM are never discarded; among equal
// points the lowest race number goes.
void discardRaces(WorkingSet& set);

// Orders by Round(total x 10), or, for the single-race list, by the points
// of that race. Equal keys keep their order.
void orderByTotals(WorkingSet& set, int singleRace = 0);

// The place an entry's race counts as when best places are compared.
int tieBreakPlace(const RaceSlot& slot, int registered, bool bonusPoints);

// Breaks ties of equal totals: most best places first, then the last race,
// the next-to-last and so on. Leaves the tie markers in rankingListPoints:
// -1 not tied, below -1 the group of the last comparison, 2000 + points for
// entries still tied after all races.
void breakTies(WorkingSet& set);

// Without a fleet final the overall class lists the boats of the final
// class first, each part in its order by points.
void putFinalistsFirst(WorkingSet& set, int finalClass);

// Overall ranks from the position (see RankRule); the qualification class
// of a final series lets boats still tied share a rank. Clears the tie
// markers.
void assignOverallRanks(WorkingSet& set);

void computeRankingListPoints(WorkingSet& set);

// The lines explaining the markers in the race points, separated by "\r".
QString scoreLegend(const LegendFlags& flags, bool english);

// A secondary class scored on the results of its only primary class: the
// primary class is scored with the secondary class's discards and
// ranking-list settings (those of the request), then the field is cut down
// to the secondary class.
struct TakeOver {
    int secondaryClass = 0;
    int primaryClass = 0;
};
TakeOver startTakeOver(WorkingSet& set, int secondaryClass, int primaryClass);
// Keeps the entries of the secondary class in their order and ranks them
// again; the secondary class is the scored class again.
void finishTakeOver(WorkingSet& set, const TakeOver& takeOver);

} // namespace scoring
