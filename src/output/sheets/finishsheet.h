#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// How many columns the finish sheet (22) or the course-mark check without
// sail numbers (24) prints for n numbered rows: one while a yacht name or
// hull number is in use; otherwise "Spalten", or with "Auto" (0) by n.
int finishSheetColumns(int listType, int chosenColumns, int rows, bool twoClassLines,
                       bool boatName);

// The finish sheet (22) or the course-mark check without sail numbers
// (24): "Max. Anzahl Boote für Zieleinlauf" numbered empty rows; the finish
// sheet carries a form block for the race's data on its first page.
Report finishSheet(const ListJob& job, store::RegattaViews& views);

} // namespace output
