#pragma once

#include <QString>

namespace store {

// How a text goes into an HTML (or SVG) page.
enum class HtmlEscape {
    // A UTF-8 page: the characters of markup as entities.
    Utf8,
    // A page in code page 1252: besides, every character the code page
    // lacks as a numeric character reference.
    Cp1252,
    // The results lists' pages in code page 1252: besides, the German
    // umlauts and ß by their names ("&auml;").
    Cp1252Named,
};

// The text for a page: "&", "<", ">" and '"' as entities, control
// characters (line breaks and tabs of a note or a name) as blanks (those
// from 0x7F on, in code page 1252, as references), the rest as the page's
// character set needs it.
QString htmlEscaped(const QString& text, HtmlEscape escape = HtmlEscape::Utf8);

} // namespace store
