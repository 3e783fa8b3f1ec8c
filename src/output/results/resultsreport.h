#pragma once

#include "output/engine/report.h"
#include "output/printoptions.h"
#include "output/results/resultslist.h"

namespace output {

// Paper, orientation and margins of a printed results list.
PageSetup resultsPageSetup(const ResultsList& list);

// The report of a results list (131, 233, 235, 238, 245, 246, 249, 250).
// Its bands read `list` as they print: keep it alive while the report runs.
Report resultsReport(const ResultsList& list);

// Lays the list out into pages.
PageModel layoutResultsList(const ResultsList& list);

// The title of a prize-giving (249) or press (250) list.
QString prizeListTitle(int listType, bool english, const QString& className, PrizeScope scope,
                       int count, int boats);

} // namespace output
