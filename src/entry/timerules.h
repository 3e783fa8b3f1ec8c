#pragma once

#include <QString>

namespace entry {

// The format rules of a typed start or stopped time "hh:mm:ss": two digits
// each, hours at most 23 where a time of day is meant, minutes and seconds
// at most 59. Returns the warning for the first rule broken, or an empty
// text when the time is good. hourText is the second line of the warning
// about the hours (it differs between start and finishing times).
QString timeRuleMessage(const QString& value, bool timeOfDay, const QString& hourText);

// The hour texts of the start time and of a clock time of finishing.
extern const QString startHourText;
extern const QString clockHourText;

} // namespace entry
