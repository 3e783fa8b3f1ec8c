#include "scoring/groupracinghooks.h"

#include "scoring/classscoring.h"
#include "store/groupconfig.h"
#include "store/regattaviews.h"

namespace scoring {

void GroupRacingHooks::prepare(WorkingSet& set) {
    const store::Table* regatta = views_.regatta.table();
    if (!regatta || !set.scoredClass().groupScored)
        return;
    const store::GroupConfig config = store::readGroupConfig(*regatta);
    if (config.kind == 3 && config.silverClass == set.classNumber) {
        set.rankRule.plainPosition = true;
        set.rankRule.rankOffset = config.goldBoats;
    }
}

int GroupRacingHooks::groupMaxEntries(const WorkingSet& set, int) {
    return largestGroupSize(views_.segler, set.settings);
}

} // namespace scoring
