#pragma once

#include <QString>

namespace exchange {

// A name or sail number as entries are matched: blanks at the ends,
// letter case, accents and the spellings of umlauts ("ö" = "oe", "ß" =
// "ss") make no difference.
QString foldForMatch(const QString& text);

} // namespace exchange
