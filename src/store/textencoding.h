#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace store {

enum class TextEncoding { Utf8, Cp1252 };

// A text file's contents as read, with what is needed to write it back in
// the same form.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false; // UTF-8 only
};

bool isValidUtf8(QByteArrayView bytes);

// Bytes that are valid UTF-8 are read as UTF-8, anything else as code
// page 1252 (files written by older Windows programs and editors).
DecodedText decodeText(QByteArrayView bytes);

// Encodes text as decodeText found it. Characters that code page 1252 cannot
// hold are listed in *unmappable (when given) and written as "?".
QByteArray encodeText(const QString& text, TextEncoding encoding, bool byteOrderMark = false,
                      QString* unmappable = nullptr);

} // namespace store
