#include "store/ui.h"

namespace store {

QString quotedValue(const QString& value) {
    constexpr qsizetype shown = 60;
    if (value.size() <= shown)
        return QLatin1Char('"') + value + QLatin1Char('"');
    // Never half of a character outside the basic plane.
    const qsizetype cut = value.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    return QStringLiteral("\"%1…\" (%2 Zeichen lang)")
        .arg(value.left(cut), QString::number(value.size()));
}

QStringList filterCaptions(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList captions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        captions << parts[i];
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
