#pragma once

#include "workingset.h"

#include <vector>

namespace scoring {

// Sorts by ScoringEntry::sortKey, ascending; equal keys keep their order.
void sortBySortKey(std::vector<ScoringEntry>& entries);

// Rearranges the entries so that position i holds the entry that was at
// order[i]. order must be a permutation of 0 .. size - 1.
void reorder(std::vector<ScoringEntry>& entries, const std::vector<int>& order);

} // namespace scoring
