#pragma once

#include "resultcode.h"
#include "workingset.h"

#include <QString>

namespace scoring {

enum class OrderingKind { CorrectedTime, SailedTime, SailedRank };

// Handicap classes go by corrected time; class scoring by sailed rank when
// places are typed, else by sailed time.
OrderingKind orderingKind(const store::ClassSlot& settings);

// Orders the entries by their result in the race. Coded entries that keep
// their finishing place stay among the finishers; all other coded entries
// follow the finishers in the order of the code list. Equal results keep
// their previous order.
void orderRace(WorkingSet& set, int race, OrderingKind kind);

// Computed ranks and race points of a race marked "1", "3" or "4" in the
// current order, then dead heats, redress and penalty points, and the race
// points added to the totals. Needs the race's counts.
void scoreRace(WorkingSet& set, int race);

// A fixed race ("2" or "5"): its stored points go to the totals, its codes
// set the flags and the race's non-finisher and DNA points.
void takeOverFixedRace(WorkingSet& set, int race);

// Bonus points of a place: 0, 3, 5.7, 8, 10, 11.7, then place + 6.
float bonusPoints(int place);
// The place belonging to bonus points; points that belong to no place give
// fallback.
int bonusRank(float points, int fallback);

// The stored WfPkt text: one decimal, a discarded race in parentheses after
// a blank, then the marker character.
QString racePointsText(float points, bool discarded, const QString& code, float redressPoints);
inline QString racePointsText(const RaceSlot& slot) {
    return racePointsText(slot.racePoints, slot.discarded, slot.code, slot.redressPoints);
}

} // namespace scoring
