#pragma once

#include "output/engine/pagemodel.h"
#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// The printed entry list (list type 12) of the job's class: every entry of
// the class (primary or secondary) that passes the sailor filter, one line
// per person of the crew; the logo in the header and the advertising
// graphic at the foot of each page as the regatta's options say (a missing
// advertising graphic is told).
Report entryListReport(const ListJob& job, const ListSettings& settings, store::RegattaViews& views,
                       store::Ui& ui);

} // namespace output
