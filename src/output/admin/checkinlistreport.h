#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// The check-in list of the registration office (list type 11): every entry
// whose primary class is among the job's classes, with boxes to tick, then
// the blank lines asked for.
Report checkInListReport(const ListJob& job, const ListSettings& settings,
                         store::RegattaViews& views);

} // namespace output
