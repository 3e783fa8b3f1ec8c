/*
 * Splits dialog filters on '|'. Captions sit at even places and semicolon-separated pattern lists
 * at odd ones.
 */
#include "store/ui.h"

namespace store {

QStringList filterCaptions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList captions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        captions << parts[i];
    // A last caption without patterns is kept: "A|*.a|B" gives the captions A and B.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        captions << parts.last();
    return captions;
}

QStringList filterPatterns(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return patterns;
}

} // namespace store
