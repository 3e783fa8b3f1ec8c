/*
 * Turns CSV text into records in one pass, with one cursor and one line counter. The outer loop
 * starts a record at each line start, and the inner loop reads one field at a time, treating a
 * leading quote specially. Line ends are consumed only through skipLineEnd, so record.line stays
 * right even when a quoted field spans lines. At the first unclosed quote it returns the records
 * completed so far together with the error; the half-read record is dropped.
 */
#include "exchange/csvreader.h"

namespace exchange {

namespace {

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Moves past one line end (CR LF counts once) and counts it.
void skipLineEnd(const QString& text, qsizetype& i, int& line) {
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
    ++i;
    ++line;
}

} // namespace

CsvContents readCsv(const QString& text, QChar separator) {
    const QChar quote = QLatin1Char('"');
    CsvContents contents;
    int line = 1;
    qsizetype i = 0;
    while (i < text.size()) {
        CsvLine record;
        record.line = line;
        for (;;) {
            QString field;
            // Only a quote at the very start of a field opens quoting; in a;b"c;d the fields are
            // a, b"c and d.
            if (i < text.size() && text[i] == quote) {
                const int startLine = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        contents.error = QStringLiteral(
                            "Ein Anführungszeichen am Anfang eines Feldes wird nicht geschlossen.");
                        contents.errorLine = startLine;
                        return contents;
                    }
                    if (text[i] == quote) {
                        // Inside quotes a doubled quote stands for one quote: "a""b" yields a"b.
                        if (i + 1 < text.size() && text[i + 1] == quote) {
                            field += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (isLineEnd(text[i])) {
                        // Kept as one LF, whichever line end the file uses.
                        field += QLatin1Char('\n');
                        skipLineEnd(text, i, line);
                        continue;
                    }
                    field += text[i++];
                }
            }
            // Unquoted text, or what follows a closing quote, up to the
            // next separator or line end.
            while (i < text.size() && text[i] != separator && !isLineEnd(text[i]))
                field += text[i++];
            record.fields << field;
            if (i < text.size() && text[i] == separator) {
                ++i;
                continue;
            }
            break;
        }
        // A last record without a line end needs no skip. Since the outer loop then ends, a
        // trailing line end adds no empty record: "a\n" gives one record.
        if (i < text.size())
            skipLineEnd(text, i, line);
        contents.records << record;
    }
    return contents;
}

} // namespace exchange
