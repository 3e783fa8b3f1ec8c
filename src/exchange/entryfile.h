#pragma once

#include <QByteArrayView>
#include <QString>

namespace exchange {

// The text of an entry CSV file, or why it is no text.
struct EntryFileText {
    QString text;
    QString error; // empty when the file is text
    int errorLine = 0;
};

// Reads the bytes of a registration export: UTF-16 (by its byte-order mark,
// or by the zero bytes every other byte of such a file holds), UTF-8 or code
// page 1252. A file holding NUL bytes or other control characters after that
// is no text (a binary file, or a form of text this cannot read): refused
// with the first line that holds one.
EntryFileText decodeEntryFile(QByteArrayView bytes);

} // namespace exchange
