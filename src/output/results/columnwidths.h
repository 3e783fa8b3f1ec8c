#pragma once

#include "output/table/resultscolumns.h"

#include <vector>

namespace output {

// The printed results list's columns sized to their texts: every column
// gets the width its longest text (heading, boat lines and crew lines)
// needs, and the names take what is left, so nothing is cut while the page
// has room. When it has none, every column keeps at least what its texts
// need in the smallest type (a name what its longest word needs: it goes
// on in the line below), so the engine sets them smaller but cuts nothing;
// only when even that does not fit do the texts that are neither codes
// nor numbers (clubs, boat types, towns) give way, down to half of that,
// and then every column alike.
void fitColumnsToTexts(std::vector<Column>& columns, const ResultsList& list, double width);

} // namespace output
