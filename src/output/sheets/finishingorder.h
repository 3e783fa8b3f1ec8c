#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

#include <vector>

namespace output {

// One boat of a race as the finishing order lists it.
struct FinishLine {
    QString sortText; // the result code, the elapsed time, or the rank in 3
    QString shown;    // the code, the time or the rank
    QString key;      // SSNr
};

// The results of race `race` of class `classNumber` in finishing order: ranks
// 1 to 999 first, then result codes alphabetically (for a class scored by
// time: times in clock order). A result belongs to the class by `PKlGr`
// when the class is group-scored, otherwise by the class digits of its
// entry key.
std::vector<FinishLine> finishingOrder(store::RegattaViews& views, int classNumber,
                                       const store::ClassSlot& slot, int race);

// The finishing order of one race of the current class (25).
Report finishingOrderSheet(const ListJob& job, store::RegattaViews& views);

} // namespace output
