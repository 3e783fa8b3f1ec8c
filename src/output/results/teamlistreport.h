#pragma once

#include "output/engine/report.h"
#include "output/results/resultslist.h"

namespace output {

// The team list (240): the boats of a team class in order of overall rank,
// each boat's total in the column of its team, and under them the sum, mean
// and rank of every team. Its bands read `list` as they print: keep it
// alive while the report runs.
Report teamListReport(const ResultsList& list);
PageModel layoutTeamList(const ResultsList& list);

} // namespace output
