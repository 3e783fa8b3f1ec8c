#pragma once

#include <cfenv>
#include <cmath>

namespace scoring {

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), as the points rules want it.
inline int roundHalfEven(double value) {
    // nearbyint follows the current rounding mode; the default is to-nearest
    // with ties to even, but do not rely on nobody having changed it.
    if (std::fegetround() == FE_TONEAREST)
        return static_cast<int>(std::nearbyint(value));
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return static_cast<int>(floor) + 1;
    return static_cast<int>(floor);
}

} // namespace scoring
