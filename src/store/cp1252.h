#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows code page 1252, the encoding of every file we exchange with other
// programs. Qt has no codec of its own for it on every platform, so the
// table lives here.
namespace store::cp1252 {

// Every byte decodes to one character. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same value, as Windows does, so that decoding and encoding again
// gives back the very same bytes.
QString decode(QByteArrayView bytes);

// The byte that holds character c, or nothing when the code page has none.
std::optional<char> toByte(char32_t c);

struct Encoded {
    QByteArray bytes;
    // Each character the code page cannot hold, once, in order of first
    // appearance; they are written as the replacement byte.
    QString unmappable;
    bool complete() const { return unmappable.isEmpty(); }
};

Encoded encode(QStringView text, char replacement = '?');

} // namespace store::cp1252
