#pragma once

#include "scoring/workingset.h"
#include "scoring/workingsetloader.h"

namespace store {
class Ui;
}

namespace scoring {

// The results list of one race: ordered by that race's points, and the run
// writes nothing back.
constexpr int SingleRaceListType = 131;

// What the scoring tab (or a list) starts a run with. The run reads it and
// writes nothing of it into the class settings; the write-back stores the
// marks and discards with the class.
struct RunRequest {
    RaceMarks marks;
    int discards = 0; // 0 to MaxDiscards
    // PrimaryTakeOver: the working set holds the secondary class's only
    // primary class, which is scored with this secondary class's discards
    // and ranking-list settings; 0 scores the class by itself.
    int takeOverFor = 0;
    int listType = 0;   // SingleRaceListType orders by singleRace
    int singleRace = 0; // the race of the single-race list
    // The class's ranking-list points are left out (a race re-scored for
    // results entry).
    bool withoutRankingList = false;
};

// Where group racing and the final series plug into a run.
class RunHooks {
public:
    virtual ~RunHooks() = default;
    // Before the checks: the final's points factor and rank rule.
    virtual void prepare(WorkingSet& set) {}
    // GroupMaxEntries of a race marked "1" in a group-scored class.
    virtual int groupMaxEntries(const WorkingSet& set, int race) { return 0; }
    // A race is re-scored in its earlier group assignment: the class keeps
    // its stored marks and discards.
    virtual bool keepStoredMarks(const WorkingSet& set) { return false; }
    // After the write-back: the parameters of a final series are stored.
    virtual void written(WorkingSet& set) {}
};

// Counts one marked race: registered, started, timed, not arrived, eligible.
void countRace(WorkingSet& set, int race);

// The run on a loaded working set: checks, reset, every marked race, the
// series, ranks, ranking-list points and the legend, in this order. False
// when a check or the user aborted it; the working set is then of no use.
bool runScoring(WorkingSet& set, const RunRequest& request, const RegattaScoringOptions& options,
                store::Ui& ui, RunHooks* hooks = nullptr);

} // namespace scoring
