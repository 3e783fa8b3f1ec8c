/*
 * Escapes a text for an HTML or SVG page in one of three ways. htmlEscaped walks the text by code
 * point, joining surrogate pairs, and for each picks in this order: a markup entity; in
 * Cp1252Named an umlaut or ß entity; a blank for characters below 0x20 (and, on UTF-8 pages, for
 * every control); the character itself when the page's character set holds it; otherwise a numeric
 * reference. A UTF-8 text with nothing to change skips the loop and is returned as it is.
 */
#include "store/htmlescape.h"

#include "store/cp1252.h"

#include <algorithm>

namespace store {

namespace {

const char* markupEntity(char32_t c) {
    switch (c) {
    case U'&':
        return "&amp;";
    case U'<':
        return "&lt;";
    case U'>':
        return "&gt;";
    case U'"':
        return "&quot;";
    default:
        return nullptr;
    }
}

const char* letterEntity(char32_t c) {
    switch (c) {
    case U'Ä':
        return "&Auml;";
    case U'Ö':
        return "&Ouml;";
    case U'Ü':
        return "&Uuml;";
    case U'ß':
        return "&szlig;";
    case U'ä':
        return "&auml;";
    case U'ö':
        return "&ouml;";
    case U'ü':
        return "&uuml;";
    default:
        return nullptr;
    }
}

bool isControl(char32_t c) {
    // The C0 range, DEL and the C1 range 0x80 to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString htmlEscaped(const QString& text, HtmlEscape escape) {
    // Most texts of a UTF-8 page hold nothing to escape: they go on as they
    // are, uncopied.
    if (escape == HtmlEscape::Utf8 && std::none_of(text.begin(), text.end(), [](QChar c) {
            return markupEntity(c.unicode()) || isControl(c.unicode());
        }))
        return text;
    QString html;
    html.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const char* entity = markupEntity(c);
        if (!entity && escape == HtmlEscape::Cp1252Named)
            entity = letterEntity(c);
        const bool utf8 = escape == HtmlEscape::Utf8;
        // On a code page 1252 page, U+0080 is no entity and not below 0x20, but isControl holds,
        // so it goes out as "&#128;"; a character cp1252::toByte maps to 0 also goes out as "&#N;"
        // with its code point.
        if (entity)
            html += QLatin1String(entity);
        else if (c < 0x20 || (utf8 && isControl(c)))
            html += QLatin1Char(' ');
        else if (!isControl(c) && (utf8 || cp1252::toByte(c)))
            html += QString::fromUcs4(&c, 1);
        else
            html += QStringLiteral("&#%1;").arg(quint32(c));
    }
    return html;
}

} // namespace store
