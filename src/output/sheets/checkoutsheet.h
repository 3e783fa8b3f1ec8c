#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// The boat check-out / check-in list (26): the entries whose primary class
// is among the job's classes by sail number, each with a box for the
// helmsman's signatures on leaving and on return. In the list language.
Report checkOutSheet(const ListJob& job, store::RegattaViews& views);

} // namespace output
