#include "exchange/entryfile.h"

#include "store/textencoding.h"

#include <QStringDecoder>

#include <optional>

namespace exchange {

namespace {

// The UTF-16 form a file has: by its byte-order mark, or, without one, by
// its zero bytes: text in the Latin range holds a zero in every other byte,
// always on the same side.
std::optional<QStringConverter::Encoding> utf16Form(QByteArrayView bytes) {
    if (bytes.size() >= 2) {
        const auto a = uchar(bytes[0]), b = uchar(bytes[1]);
        if (a == 0xFF && b == 0xFE)
            return QStringConverter::Utf16LE;
        if (a == 0xFE && b == 0xFF)
            return QStringConverter::Utf16BE;
    }
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
    if (pairs < 2)
        return std::nullopt;
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < pairs * 2; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    if (oddZeros * 2 >= pairs && evenZeros == 0)
        return QStringConverter::Utf16LE;
    if (evenZeros * 2 >= pairs && oddZeros == 0)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

bool isControl(QChar c) {
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// The line (from 1) of a position, CR LF, LF and CR each ending one.
int lineAt(const QString& text, qsizetype position) {
    int line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}

} // namespace

EntryFileText decodeEntryFile(QByteArrayView bytes) {
    EntryFileText result;
    if (const auto form = utf16Form(bytes)) {
        QStringDecoder decoder(*form, QStringDecoder::Flag::Stateless);
        result.text = decoder.decode(bytes);
        if (!result.text.isEmpty() && result.text.front() == QChar(0xFEFF))
            result.text.remove(0, 1);
    } else {
        result.text = store::decodeText(bytes).text;
    }
    // Old editors end a file with Ctrl+Z.
    if (result.text.endsWith(QChar(0x1A)))
        result.text.chop(1);
    for (qsizetype i = 0; i < result.text.size(); ++i) {
        const QChar c = result.text[i];
        if (!isControl(c))
            continue;
        result.errorLine = lineAt(result.text, i);
        result.error =
            c.unicode() == 0
                ? QStringLiteral("Die Zeile enthält NUL-Bytes. Eine CSV-Datei ist Text; diese "
                                 "Datei ist eine Binärdatei oder in einer unbekannten Kodierung "
                                 "gespeichert.")
                : QStringLiteral("Die Zeile enthält das Steuerzeichen %1 (hexadezimal). Eine "
                                 "CSV-Datei ist Text; diese Datei ist wohl eine Binärdatei.")
                      .arg(c.unicode(), 2, 16, QLatin1Char('0'));
        result.text.clear();
        return result;
    }
    return result;
}

} // namespace exchange
