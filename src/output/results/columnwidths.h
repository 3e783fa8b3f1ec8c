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

// A name of a list of one line per boat that does not fit its column even
// in the smallest type keeps its family name whole: "Anneliese-Maria
// Thiele-Wiesenthal" becomes "A. Thiele-Wiesenthal". A name that starts
// with the family name ("Thiele-Wiesenthal, Anneliese-Maria") stays, its
// first name is what a cut takes.
QString initialledName(const QString& name);

} // namespace output
