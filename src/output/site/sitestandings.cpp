/*
 * Computes each boat's net points and rank as they stood after every race position. For each boat,
 * points are summed race by race. The discardable scores seen so far are kept, and the largest of
 * them are dropped, up to a cap. Ranks then come from a stable sort of those nets per race
 * position, with ties sharing a rank. The last position copies the list's own ranks instead.
 */
#include "output/site/sitestandings.h"

#include "output/results/resultslist.h"

#include "scoring/resultcode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace output {

Standings standingsAfterEachRace(const ResultsList& list, int discards) {
    Standings s;
    const size_t boats = list.boats.size(), races = list.races.size();
    s.net.assign(races, std::vector<float>(boats, 0.0f));
    s.rank.assign(races, std::vector<int>(boats, 0));
    std::vector<float> dropable; // the points of the races that may be discarded
    for (size_t b = 0; b < boats; ++b) {
        dropable.clear();
        double sum = 0;
        for (size_t k = 0; k < races; ++k) {
            const ListRaceResult& r = list.boats[b].race(list.races[k]);
            const float points = r.points;
            sum += double(points);
            if (scoring::discardable(scoring::classifyCode(r.code)))
                dropable.push_back(points);
            // The cap k means nothing is dropped after the first race. With 1 discard and points
            // 3, 5, 2, the net after the third race is 10 - 5 = 5.
            const size_t n = std::min({size_t(std::max(discards, 0)), k, dropable.size()});
            std::partial_sort(dropable.begin(), dropable.begin() + qsizetype(n), dropable.end(),
                              std::greater<float>());
            double dropped = 0;
            for (size_t i = 0; i < n; ++i)
                dropped += double(dropable[i]);
            // Tenths, as the totals are kept: no float noise between equal sums.
            s.net[k][b] = float(std::round((sum - dropped) * 10.0) / 10.0);
        }
    }
    std::vector<size_t> order(boats);
    for (size_t k = 0; k < races; ++k) {
        if (k + 1 == races) {
            for (size_t b = 0; b < boats; ++b)
                s.rank[k][b] = list.boats[b].rank;
            break;
        }
        std::iota(order.begin(), order.end(), size_t(0));
        const std::vector<float>& net = s.net[k];
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return net[a] < net[b]; });
        // A boat level with the one before it takes that boat's rank, so nets 4, 4, 7 give ranks
        // 1, 1, 3.
        for (size_t i = 0; i < boats; ++i)
            s.rank[k][order[i]] =
                i > 0 && net[order[i]] == net[order[i - 1]] ? s.rank[k][order[i - 1]] : int(i) + 1;
    }
    return s;
}

} // namespace output
