#pragma once

#include "store/personname.h"

namespace output {

// The lists format names as the rest of the program does.
using store::personName;

} // namespace output
