/*
 * Builds a display name from family and first name, ordered by a structure code. Leading spaces
 * are stripped from both parts and the joined result is trimmed, so an empty part leaves no stray
 * blank.
 */
#include "output/personname.h"

namespace output {

namespace {

// Only space characters are skipped, not tabs. An all-blank text yields an empty string.
QString withoutLeadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

QString personName(const QString& familyName, const QString& firstName, int structure) {
    const QString family = withoutLeadingBlanks(familyName);
    const QString first = withoutLeadingBlanks(firstName);
    QString name;
    if (structure == 2)
        name = family + QLatin1Char(' ') + first;
    else if (structure == 3)
        name = family.isEmpty() || first.isEmpty() ? family + first
                                                   : family + QStringLiteral(", ") + first;
    else
        name = first + QLatin1Char(' ') + family;
    return name.trimmed();
}

} // namespace output
