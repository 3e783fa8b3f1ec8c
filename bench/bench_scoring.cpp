// The scoring run on the working set alone: 15 races of typed places with
// codes and dead heats, two discards, many tied totals, ranks and
// ranking-list points.

#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "scoring/scoringrun.h"
#include "scoring/series.h"
#include "scoring/workingset.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

using namespace scoring;

namespace {

// Nine codes, picked by random.bounded(9) as indexes 0 to 8.
const char* const codes[] = {"DNF", "DNC", "DNS", "OCS", "DNA", "RDG", "ZFP", "DSQ", "SCP"};

WorkingSet generateClass(int count) {
    // A fixed seed, so every run and every size builds the same class.
    QRandomGenerator random(1234);
    WorkingSet set;
    set.classNumber = 1;
    store::ClassSlot& settings = set.settings[1];
    settings.exists = true;
    settings.wertArt = "K";
    settings.ergArt = "R";
    settings.pktSystem = "LPS";
    set.discards = 2;
    set.rankingList = true;
    set.marks = RaceMarks::fromText("111111111111111");
    set.entries.resize(count);
    for (int i = 0; i < count; ++i) {
        set.entries[i].key = QStringLiteral("GER %1").arg(i + 1);
        set.entries[i].primaryClass = 1;
    }
    std::vector<int> places(count);
    for (int race = 1; race <= MaxRaces; ++race) {
        std::iota(places.begin(), places.end(), 1);
        std::shuffle(places.begin(), places.end(), random);
        for (int i = 0; i < count; ++i) {
            RaceSlot& slot = set.entries[i].race(race);
            // Every tenth place is a dead heat with the boat before.
            slot.sailedRank = qint16(places[i] % 10 == 0 ? places[i] - 1 : places[i]);
            // About one result in twenty gets a code. RDG and SCP get redress points in halves
            // from 0 to count − 0.5, ZFP gets one penalty, and every other code loses its sailed
            // rank.
            if (random.bounded(20) == 0) {
                slot.code = QString::fromLatin1(codes[random.bounded(9)]);
                if (slot.code == "RDG" || slot.code == "SCP")
                    slot.redressPoints = float(random.bounded(2 * count)) / 2.0f;
                else if (slot.code == "ZFP")
                    slot.zfpCount = 1;
                else
                    slot.sailedRank = 0;
            }
        }
    }
    // A third of the field sails another boat's places in other races: the
    // same totals and the same places, so the tie-break goes to the end.
    for (int i = 1; i < count; ++i) {
        if (random.bounded(3) != 0)
            continue;
        // The model is always an earlier entry. The shift of 1 to MaxRaces − 1 rotates its races,
        // so the copy matches the model's set of results but not race by race.
        const ScoringEntry& model = set.entries[random.bounded(i)];
        const int shift = 1 + random.bounded(MaxRaces - 1);
        for (int race = 0; race < MaxRaces; ++race)
            set.entries[i].races[race] = model.races[(race + shift) % MaxRaces];
    }
    return set;
}

void run(WorkingSet& set) {
    // Every generated entry counts as classified.
    set.classifiedCount = int(set.entries.size());
    // Each race is counted, ordered and scored in turn; only then do discards, totals, tie-breaks,
    // ranks and ranking-list points run, in that order.
    for (int race = 1; race <= MaxRaces; ++race) {
        countRace(set, race);
        orderRace(set, race, orderingKind(set.scoredClass()));
        scoreRace(set, race);
    }
    discardRaces(set);
    orderByTotals(set);
    breakTies(set);
    assignOverallRanks(set);
    computeRankingListPoints(set);
    set.scoreLegend = scoreLegend(set.legend, false);
}

void BM_ScoringRun(benchmark::State& state) {
    const WorkingSet loaded = generateClass(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made while paused, so the timing never includes it.
        WorkingSet set = loaded;
        state.ResumeTiming();
        run(set);
        benchmark::DoNotOptimize(set.entries.data());
        state.PauseTiming();
        // Emptying the set while paused keeps its release out of the timing.
        set = WorkingSet();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

// The sizes from 250 to 5,000 let the benchmark library fit the measured times against N log N.
BENCHMARK(BM_ScoringRun)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
