#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// One record of a CSV file: its fields and the line it starts on (from 1).
// (The regatta CSV has records of its own: exchange::CsvRecord.)
struct CsvLine {
    int line = 0;
    QStringList fields;
};

struct CsvContents {
    QList<CsvLine> records;
    // Empty when the whole text was read; else why not, with the line.
    QString error;
    int errorLine = 0;
};

// Splits the text of a CSV file into records, as registration services
// write them: fields separated by `separator`; a field that starts with a
// double quote runs to the next lone double quote and may hold separators,
// line breaks and doubled quotes (one quote each). A quote anywhere else is
// an ordinary character, so plain files without quoting read unchanged.
// Lines end with CR LF, LF or CR. A quote that is never closed is an error.
CsvContents readCsv(const QString& text, QChar separator = QLatin1Char(';'));

} // namespace exchange
