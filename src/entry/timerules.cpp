/*
 * Checks a typed time against the rules in a fixed order and returns the first warning: format,
 * then hours for a time of day, then minutes and seconds.
 */
#include "entry/timerules.h"

namespace entry {

const QString startHourText =
    QStringLiteral("Für die Startzeit darf die Stundenzahl max. 23 sein.");
const QString clockHourText =
    QStringLiteral("Für die Ergebnisart \"Uhrzeit/Funkuhr\" darf die Stundenzahl max. 23 sein.\r"
                   "Für mehrtägige Wettfahrten bitte eine Stoppuhr verwenden.\r"
                   "Die gestoppte Zeit kann bis zu 99 Stunden betragen.");

QString timeRuleMessage(const QString& value, bool timeOfDay, const QString& hourText) {
    const QString head =
        QStringLiteral("Der eingegebene Wert \"") + value + QStringLiteral("\" stellt keine ");
    // Positions 2 and 5 are not checked, so "12.30.00" passes. The below-128 test limits the
    // digits to ASCII 0 to 9.
    bool digits = value.size() == 8;
    for (const int i : {0, 1, 3, 4, 6, 7})
        digits = digits && value.at(i).isDigit() && value.at(i).unicode() < 128;
    if (!digits)
        return head + QStringLiteral("gültige Zeit dar!\rStunden, Minuten und Sekunden müssen "
                                     "zweistellig eingegeben werden.");
    // Only a time of day limits the hours; "48:00:00" passes when timeOfDay is false.
    if (timeOfDay && value.left(2).toInt() > 23)
        return head + QStringLiteral("gültige Uhrzeit dar!\r") + hourText;
    // Checking the tens digit is enough: a tens digit above 5 means 60 or more.
    if (value.at(3) > QLatin1Char('5') || value.at(6) > QLatin1Char('5'))
        return head + QStringLiteral("gültige Zeit dar!\rMinuten bzw. Sekunden dürfen den Wert 59 "
                                     "nicht überschreiten.");
    return {};
}

} // namespace entry
