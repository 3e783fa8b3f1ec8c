#pragma once

#include "scoring/groupracinghooks.h"

namespace scoring {

// The final series inside every run of a class (the scoring tab, the lists,
// the runs on behalf of other classes, the command line): the final race
// takes the mark of the class's role, its points the final's factor, the
// fleet-final classes rank behind the final boats, and a run that scored
// the final race stores that with the regatta. Reads the regatta record at
// each run, so that it always sees the parameters as they stand.
class FinalSeriesHooks : public GroupRacingHooks {
public:
    explicit FinalSeriesHooks(store::RegattaViews& views)
        : GroupRacingHooks(views), regattaViews_(views) {}
    void prepare(WorkingSet& set) override;
    void written(WorkingSet& set) override;

private:
    store::RegattaViews& regattaViews_;
};

// The mark the final race gets in a class of the final series: "3" for the
// final class, "4" for a fleet group class, "5" for the secondary classes;
// 0 for a class without a role.
char finalRaceMark(store::FinalRole role);

} // namespace scoring
