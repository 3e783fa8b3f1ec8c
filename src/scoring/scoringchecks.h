#pragma once

#include "scoring/workingset.h"
#include "scoring/workingsetloader.h"

namespace store {
class Ui;
}

namespace scoring {

// The most boats a class can be scored with: places have three digits.
constexpr int MaxPlaces = 999;

// Everything that must be right before a class can be scored: the final
// series, handicaps, results of the marked races, redress points, course
// data and the discard count. Each fault is reported with OK (go on
// checking) and Cancel (abort); any fault ends in the summary error.
// Sets R and the ClassifiedCount; false (and the abort flag) when the run
// must not go on.
bool checkBeforeScoring(WorkingSet& set, const RegattaScoringOptions& options, store::Ui& ui);

} // namespace scoring
