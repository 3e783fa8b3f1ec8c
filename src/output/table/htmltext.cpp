/*
 * Turns a text into web-page text, one character (or surrogate pair) at a time. Named entities
 * come first, then characters code page 1252 can hold pass unchanged, then control characters
 * become spaces. Anything left, such as a lone surrogate, a C1 control or "Č", becomes a numeric
 * reference: "Č" (U+010C) gives "&#268;".
 */
#include "output/table/htmltext.h"

#include "store/cp1252.h"

namespace output {

namespace {

const char* namedEntity(char32_t c) {
    switch (c) {
    case U'&':
        return "&amp;";
    case U'<':
        return "&lt;";
    case U'>':
        return "&gt;";
    case U'"':
        return "&quot;";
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

} // namespace

QString htmlText(const QString& text) {
    QString html;
    html.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A pair is only joined when a low surrogate follows; a lone high surrogate keeps its own
        // code and ends as a numeric reference.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // The entity check must come first, since "&", "<", ">", '"' and the umlauts are also code
        // page characters and would otherwise pass unchanged.
        if (const char* entity = namedEntity(c))
            html += QLatin1String(entity);
        else if (c >= 0x20 && (c < 0x7F || c > 0x9F) && store::cp1252::toByte(c))
            html += QString::fromUcs4(&c, 1);
        else if (c < 0x20)
            html += QLatin1Char(' '); // line breaks and tabs of a note or a name
        else
            html += QStringLiteral("&#%1;").arg(quint32(c));
    }
    return html;
}

} // namespace output
