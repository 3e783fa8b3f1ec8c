#include "entryorder.h"

#include <algorithm>
#include <numeric>

namespace scoring {

void sortBySortKey(std::vector<ScoringEntry>& entries) {
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Entries are large: sort their positions and move each entry once.
    std::stable_sort(order.begin(), order.end(),
                     [&entries](int a, int b) { return entries[a].sortKey < entries[b].sortKey; });
    reorder(entries, order);
}

void reorder(std::vector<ScoringEntry>& entries, const std::vector<int>& order) {
    bool unchanged = true;
    for (size_t i = 0; i < order.size() && unchanged; ++i)
        unchanged = order[i] == static_cast<int>(i);
    if (unchanged)
        return;
    std::vector<ScoringEntry> sorted;
    sorted.reserve(entries.size());
    for (int from : order)
        sorted.push_back(std::move(entries[from]));
    entries.swap(sorted);
}

} // namespace scoring
