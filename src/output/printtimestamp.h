#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace output {

// The locale dates and times on lists, files and pages are written in: German,
// whatever locale the process runs under.
QLocale germanLocale();

// `PrintTimestamp`, shown on every list, file and page: the date in the
// locale's short format, two blanks, and the time in its long format
// without seconds (and without a time zone), e.g. "12.12.26  14:05".
QString printTimestamp(const QDateTime& when = QDateTime::currentDateTime(),
                       const QLocale& locale = germanLocale());

} // namespace output
