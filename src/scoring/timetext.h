#pragma once

#include <QString>

namespace scoring {

// A time of day or a duration as the eight characters "hh:mm:ss", typed
// through the mask "99:99:99"; an untouched mask reads "  :  :".
using TimeText = QString;

// The longest duration a TimeText holds: 99:59:59.
constexpr int MaxTimeSeconds = 359999;

// Empty, or nothing but blanks and colons (the untouched mask).
bool isEmptyTime(const TimeText& time);

// Hours * 3600 + minutes * 60 + seconds; blanks count as "0", an empty
// text gives 0. Minutes and seconds are not range-checked.
int toSeconds(const TimeText& time);

// "hh:mm:ss" with at least two digits per part; 100 hours or more give
// three hour digits. A negative count gives "00:00:00".
TimeText toTimeText(int seconds);

} // namespace scoring
