#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// One line of the entry import's log: the file's line and the person it
// concerns, and what happened.
struct ImportLogEntry {
    int line = 0; // of the CSV file, from 1
    QString sailNumber;
    QString country;
    QString person; // family name of the helmsman or of the crew member concerned
    QString message;
    // A doubt about the data (a value cut, dropped or implausible); else a
    // note of what the import did (a header row skipped, a field changed).
    bool doubt = true;
};

// The log line: the sail number right-aligned in 10, tab, country, tab,
// family name, two tabs, "Zeile n: " and the message.
QString importLogLine(const ImportLogEntry& entry);

enum class LogOrder { SailNumber, Line };

// The log lines sorted by sail number (then line) or by line.
QStringList importLogLines(QList<ImportLogEntry> entries, LogOrder order);

} // namespace exchange
