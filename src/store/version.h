#pragma once

#include <QString>

namespace store {

// The version users see in the title bar, the information window, --version
// and the product line of the lists ("4.6aP"). It is set once, in the
// top-level CMakeLists.txt.
QString productVersion();

} // namespace store
