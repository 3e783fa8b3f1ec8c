#pragma once

#include <QMarginsF>

namespace store {
class View;
}

namespace output {

// The page margins of a printed list in millimetres: top 8 mm, the list's
// own left, right and bottom margins, and with the regatta option
// `MarginsErweit` the whole millimetres of `TopMargin` and `BottomMargin`
// added at the top and the bottom.
QMarginsF listMargins(store::View& regatta, double left, double right, double bottom);

} // namespace output
