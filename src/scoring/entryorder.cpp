#include "entryorder.h"

#include <algorithm>
#include <utility>

namespace scoring {

void sortBySortKey(std::vector<ScoringEntry>& entries) {
    // Entries are large: sort compact keys and move each entry once. The
    // position in the low half keeps equal keys in their order.
    std::vector<qint64> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys[i] = qint64(entries[i].sortKey) * (qint64(1) << 32) + qint64(i);
    std::stable_sort(keys.begin(), keys.end());
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = int(keys[i] & 0xffffffff);
    reorder(entries, order);
}

void reorder(std::vector<ScoringEntry>& entries, const std::vector<int>& order) {
    // Follow the cycles of the permutation in place: no second copy of the
    // field, each entry moved once.
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == int(start))
            continue;
        ScoringEntry held = std::move(entries[start]);
        size_t to = start;
        for (;;) {
            placed[to] = true;
            const size_t from = size_t(order[to]);
            if (from == start)
                break;
            entries[to] = std::move(entries[from]);
            to = from;
        }
        entries[to] = std::move(held);
    }
}

} // namespace scoring
