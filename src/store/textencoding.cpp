/*
 * Reads a text file as UTF-8 when every byte sequence decodes, and otherwise as code page 1252. It
 * records the encoding and any leading byte order mark, so encodeText can write the same form
 * back. Decoding is stateless, so a sequence cut off at the end fails and sends the whole file to
 * the fallback.
 */
#include "store/textencoding.h"

#include "store/cp1252.h"

#include <QStringDecoder>

#include <optional>

namespace store {

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";

// Stateless, so that a sequence cut off at the end counts as an error.
std::optional<QString> decodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    return decodeUtf8(bytes).has_value();
}

DecodedText decodeText(QByteArrayView bytes) {
    DecodedText result;
    // The mark is cut off before decoding, and the result keeps it only when the rest decodes.
    const bool bom = bytes.startsWith(utf8Bom);
    if (std::optional<QString> text = decodeUtf8(bom ? bytes.sliced(3) : bytes)) {
        result.text = std::move(*text);
        result.byteOrderMark = bom;
        return result;
    }
    // A broken file that merely starts like UTF-8 keeps its first bytes too.
    result.encoding = TextEncoding::Cp1252;
    result.text = cp1252::decode(bytes);
    return result;
}

QByteArray encodeText(const QString& text, TextEncoding encoding, bool byteOrderMark,
                      QString* unmappable) {
    if (encoding == TextEncoding::Cp1252) {
        cp1252::Encoded encoded = cp1252::encode(text);
        if (unmappable)
            *unmappable = encoded.unmappable;
        return encoded.bytes;
    }
    // UTF-8 holds every character, so no unmappable ones are reported.
    if (unmappable)
        unmappable->clear();
    QByteArray bytes = text.toUtf8();
    if (byteOrderMark)
        bytes.prepend(utf8Bom);
    return bytes;
}

} // namespace store
