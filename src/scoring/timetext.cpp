#include "scoring/timetext.h"

#include <QStringList>

namespace scoring {

namespace {

// Blanks, and anything else the mask would not let through, count as "0".
// Absurd lengths saturate rather than overflow.
int digitsValue(QStringView part) {
    int value = 0;
    for (QChar c : part)
        value = qMin(value * 10 + (c.isDigit() ? c.digitValue() : 0), 99999);
    return value;
}

} // namespace

bool isEmptyTime(const TimeText& time) {
    for (QChar c : time)
        if (c != u' ' && c != u':')
            return false;
    return true;
}

int toSeconds(const TimeText& time) {
    // The parts are found by their colons, so that a duration of 100 hours
    // and more reads back; a text without them is read by position.
    const QStringList parts = time.split(u':');
    if (parts.size() == 3)
        return digitsValue(parts[0]) * 3600 + digitsValue(parts[1]) * 60 + digitsValue(parts[2]);
    return digitsValue(QStringView(time).mid(0, 2)) * 3600 +
           digitsValue(QStringView(time).mid(3, 2)) * 60 + digitsValue(QStringView(time).mid(6, 2));
}

TimeText toTimeText(int seconds) {
    const int s = qMax(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s % 3600 / 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

} // namespace scoring
