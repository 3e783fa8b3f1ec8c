#pragma once

#include "store/htmlescape.h"

#include <QString>

namespace output {

// A text from the data or the settings as it stands in a web page: "&",
// "<", ">" and '"' become entities so that a name shows as typed and adds
// no markup; the umlauts and "ß" take their named entities, as club web
// sites have always received them; a character code page 1252 cannot hold
// becomes a numeric character reference.
inline QString htmlText(const QString& text) {
    return store::htmlEscaped(text, store::HtmlEscape::Cp1252Named);
}

} // namespace output
