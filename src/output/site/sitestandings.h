#pragma once

#include <cstddef>
#include <vector>

// The standing of a class after each of its races: every boat's net points
// and overall rank as they were once that race was sailed, with the
// discards as they stood then.
namespace output {

struct ResultsList;

struct Standings {
    // [race position][boat]: the position in `ResultsList::races`, the boat
    // by its index in `ResultsList::boats`.
    std::vector<std::vector<float>> net;
    std::vector<std::vector<int>> rank;

    // The rank after race position k, 0 when there is none.
    int after(std::size_t k, std::size_t boat) const {
        return k < rank.size() && boat < rank[k].size() ? rank[k][boat] : 0;
    }
    // The rank after the race before the last one, 0 when there is none.
    int previousRank(std::size_t boat) const {
        return rank.size() < 2 ? 0 : after(rank.size() - 2, boat);
    }
};

// After race k the class discards as many races as it discards at the end,
// but never all races sailed so far; a race that may not be discarded (DNE,
// DGM) stays. Equal net points share a rank. After the last race the ranks
// are the overall ranks of the result (which break ties).
Standings standingsAfterEachRace(const ResultsList& list, int discards);

} // namespace output
