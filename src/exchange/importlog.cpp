/*
 * Turns import log entries into the tab-separated lines of the import dialog's log, one entry at a
 * time or a whole list sorted first.
 */
#include "exchange/importlog.h"

#include <algorithm>

namespace exchange {

QString importLogLine(const ImportLogEntry& entry) {
    QString message = entry.message;
    if (entry.line > 0)
        message = QStringLiteral("Zeile %1: ").arg(entry.line) + message;
    return entry.sailNumber.rightJustified(10) + QLatin1Char('\t') + entry.country +
           QLatin1Char('\t') + entry.person + QStringLiteral("\t\t") + message;
}

// Both sorts are stable, so entries that tie keep the order in which they were logged.
QStringList importLogLines(QList<ImportLogEntry> entries, LogOrder order) {
    if (order == LogOrder::Line) {
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const ImportLogEntry& a, const ImportLogEntry& b) { return a.line < b.line; });
    } else {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const ImportLogEntry& a, const ImportLogEntry& b) {
                             // Padding before comparing puts shorter numbers first: "9" padded has
                             // a blank where "10" padded has "1", and a blank sorts lower, so "9"
                             // comes before "10".
                             const QString x = a.sailNumber.rightJustified(10);
                             const QString y = b.sailNumber.rightJustified(10);
                             return x != y ? x < y : a.line < b.line;
                         });
    }
    QStringList lines;
    lines.reserve(entries.size());
    for (const ImportLogEntry& entry : entries)
        lines << importLogLine(entry);
    return lines;
}

} // namespace exchange
