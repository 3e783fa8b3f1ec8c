#pragma once

#include "scoring/scoringrun.h"

namespace store {
struct RegattaViews;
}

namespace scoring {

// Group racing inside every run of a group-scored class: a boat that did
// not finish a race marked "1" scores the largest group's size + 1 in every
// group, and after gold and silver groups are formed the silver group ranks
// behind the gold boats. Reads the entries and the regatta record of the
// group at each run, so that it always sees the grouping as it stands.
//
// The hooks of the final series derive from these, so that every run has
// both.
class GroupRacingHooks : public RunHooks {
public:
    explicit GroupRacingHooks(const store::RegattaViews& views) : views_(views) {}
    void prepare(WorkingSet& set) override;
    int groupMaxEntries(const WorkingSet& set, int race) override;

protected:
    const store::RegattaViews& views_;
};

} // namespace scoring
