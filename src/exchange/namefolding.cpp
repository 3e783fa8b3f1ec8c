/*
 * Folds a name or sail number to the form in which entries are compared, with a quick return for
 * text that is all ASCII after trimming and lowering.
 */
#include "exchange/namefolding.h"

namespace exchange {

QString foldForMatch(const QString& text) {
    const QString lower = text.trimmed().toLower();
    bool plain = true;
    for (QChar c : lower)
        plain = plain && c.unicode() < 0x80;
    if (plain)
        return lower;
    QString spelled;
    spelled.reserve(lower.size() + 4);
    // Umlauts are spelled out first; the decomposition below would otherwise leave "ä" as a bare
    // "a".
    for (QChar c : lower) {
        switch (c.unicode()) {
        case 0xE4:
            spelled += QLatin1String("ae");
            break;
        case 0xF6:
            spelled += QLatin1String("oe");
            break;
        case 0xFC:
            spelled += QLatin1String("ue");
            break;
        case 0xDF:
            spelled += QLatin1String("ss");
            break;
        default:
            spelled += c;
        }
    }
    // Accents go: "é" is "e" and a mark.
    QString folded;
    folded.reserve(spelled.size());
    for (QChar c : spelled.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded;
}

} // namespace exchange
