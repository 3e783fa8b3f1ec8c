#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// How many columns the start check list and the course-mark check with
// sail numbers print: one while a yacht name or hull number is in use or a
// chosen class is not scored by class; otherwise "Spalten", or with "Auto"
// (0) by the number of rows (entries of the chosen classes + blank lines).
int startCheckColumns(int chosenColumns, int rows, bool oneColumnOnly);

// The start check list (21) or the course-mark check with sail numbers
// (23): the entries whose primary class is among the job's classes, with
// boxes to tick, then the blank lines asked for.
Report startCheckSheet(const ListJob& job, store::RegattaViews& views);

} // namespace output
