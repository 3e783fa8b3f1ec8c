#include "output/printtimestamp.h"

#include <QRegularExpression>

namespace output {

QLocale germanLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

QString printTimestamp(const QDateTime& when, const QLocale& locale) {
    // The long time format names the zone and the seconds: neither belongs
    // on a list. Cutting the last characters off the formatted text would
    // cut the "PM" of a twelve-hour clock instead, so the format loses them.
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    static const QRegularExpression seconds(QStringLiteral("[:.]\\s*s{1,2}(\\.z+)?"));
    format.replace(zone, QStringLiteral(" ")).replace(seconds, QString());
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
           locale.toString(when.time(), format.trimmed());
}

} // namespace output
