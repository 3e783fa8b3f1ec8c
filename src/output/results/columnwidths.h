#pragma once

#include "output/table/resultscolumns.h"

#include <vector>

namespace output {

// The printed results list's columns sized to their texts: every column
// gets the width its longest text (heading, boat lines and crew lines)
// needs, and the names take what is left, so nothing is cut while the page
// has room. When it has none, the columns of texts that are neither codes
// nor numbers (clubs, boat types, towns) give way first, down to half
// their need; only then is every column narrowed alike, and the engine
// sets its texts smaller before it cuts them.
void fitColumnsToTexts(std::vector<Column>& columns, const ResultsList& list, double width);

} // namespace output
