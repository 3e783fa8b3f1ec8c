/*
 * Checks and converts each imported entry value by the entry field it fills. Birth dates, birth
 * years, federation numbers, yardsticks, handicap numbers, the primary class and the qualifying
 * rank each have a rule, and any other field keeps its text. Every rule returns an ItemValue: the
 * value to store, and a doubt for the import log when the value was dropped, replaced or
 * questioned. Federation numbers are checked against the club map from clubsByNumber only when the
 * plausibility setting is on and DSV numbers are not suppressed.
 */
#include "exchange/itemrules.h"

#include "exchange/fieldmap.h"
#include "store/classtable.h"
#include "store/messageparts.h"
#include "store/table.h"

#include <QDate>
#include <QRegularExpression>

namespace exchange {

namespace {

// True for an empty text, so callers that need a value test its emptiness or size separately.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool isGerman(const QString& country) {
    return country == QLatin1String("GER") || country == QLatin1String("G");
}

// A birth date in the forms registration services write ("12.03.1985",
// "1.2.85", "1985-03-12", the last perhaps with a time after it) as the
// entry keeps it, "12.03.85"; empty when it is none.
QString birthDate(const QString& text) {
    // Traced: "1.2.85" gives day 1, month 2 and year 2085, which QDate accepts, and comes out as
    // "01.02.85"; "1985-03-12 10:00" gives "12.03.85"; "31.02.1985" fails the QDate check and
    // gives empty.
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    const QString value = text.trimmed();
    int day = 0, month = 0, year = 0;
    if (const auto m = german.match(value); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // Two digits: a year of this century or the last, both of which
        // agree with it about the 29th of February.
        if (m.capturedLength(3) == 2)
            year += 2000;
    } else if (const auto m = iso.match(value); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        return QString();
    }
    if (!QDate(year, month, day).isValid())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year % 100, 2, 10, QLatin1Char('0'));
}

// The key of the item that fills a field, as the log names it.
QString itemKey(const QString& field) {
    // Falls back to the field name when no import item fills that field.
    for (const ImportItem& item : importItems())
        if (item.field == field)
            return item.key;
    return field;
}

QString notTaken(const QString& field, const QString& value, const QString& what) {
    return QStringLiteral("%1 %2 %3 Der Wert wurde nicht übernommen.")
        .arg(itemKey(field), store::quotedValue(value), what);
}

// A decimal number with "," or "." at the given place (1 = second
// character); registration services write either.
std::optional<double> decimalAt(const QString& text, int place) {
    // Example: "1,25" at place 1 becomes "1.25" and then 1.25; "12,5" at place 1 has "2" there and
    // gives no number.
    if (text.size() <= place ||
        (text[place] != QLatin1Char(',') && text[place] != QLatin1Char('.')))
        return std::nullopt;
    QString plain = text;
    plain[place] = QLatin1Char('.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Valid federation numbers: "S012" (B, H, N, R, S or T and a digit first)
// or "XA123" (A, C, G, H, R, V or W second, a digit third).
bool hasNumberForm(const QString& n) {
    // Traced: "S012" has S among the allowed first letters and 0 as a digit; "XA123" has A second
    // and 1 third.
    if (n.size() == 4)
        return QStringLiteral("BHNRST").contains(n[0]) && n[1].isDigit();
    if (n.size() == 5)
        return QStringLiteral("ACGHRVW").contains(n[1]) && n[2].isDigit();
    return false;
}

} // namespace

int ItemRules::classNumber(const QString& text) {
    // Traced: "7" gives 7, "0" gives 0, "07" gives 7, "00" gives 0, "12" gives 12 and "16" gives
    // 0.
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('9'))
        return text[0].digitValue();
    if (text.size() == 2 && allDigits(text)) {
        const int n = text.toInt();
        if ((text[0] == QLatin1Char('0') && n >= 1) || (n >= 10 && n <= 15))
            return n;
    }
    return 0;
}

bool ItemRules::isPrimaryClass(int n) const {
    // The number range is checked first, so classes_ is only indexed with a number that
    // isClassNumber accepts.
    return store::ClassTable::isClassNumber(n) && classes_[n].exists && classes_[n].isPrimary();
}

ItemValue ItemRules::apply(const QString& field, const QString& value, const QString& country,
                           const QString& club) const {
    ItemValue result;
    // A birth date fills its own field and, through yearField and year, the field named without
    // the last letter, e.g. StmJGL and StmJG with "85"; text that is no date is logged and nothing
    // is stored.
    if (field.endsWith(QLatin1String("JGL"))) {
        const QString date = birthDate(value);
        if (!date.isEmpty()) {
            result.value = date;
            result.yearField = field.chopped(1);
            result.year = date.right(2);
        } else if (!value.trimmed().isEmpty()) {
            result.log = notTaken(field, value, QStringLiteral("ist kein Datum."));
        }
        return result;
    }
    if (field.endsWith(QLatin1String("JG"))) {
        // Only the last two characters count: "1985" and "85" both give "85"; "5" gives a log
        // entry.
        const QString year = value.trimmed().right(2);
        if (year.size() == 2 && allDigits(year))
            result.value = year;
        else if (!value.trimmed().isEmpty())
            result.log = notTaken(field, value, QStringLiteral("ist kein Jahrgang."));
        return result;
    }
    if (field.endsWith(QLatin1String("DSV")))
        return federationNumber(value.toUpper(), country, club);
    if (field == QLatin1String("Ystck")) {
        if ((value.size() == 2 || value.size() == 3) && allDigits(value))
            result.value = value;
        else if (!value.isEmpty())
            result.log = notTaken(field, value, QStringLiteral("ist kein Yardstick."));
        return result;
    }
    if (field == QLatin1String("ILC") || field == QLatin1String("PLT") ||
        field == QLatin1String("GPH") || field == QLatin1String("PLD")) {
        if (value.isEmpty())
            return result;
        // ILC and PLT have their separator second, GPH and PLD fourth, e.g. "612,5" for GPH. A
        // value that fails still stores 0.0, and the log names ILC as TMF.
        const int place = field == QLatin1String("ILC") || field == QLatin1String("PLT") ? 1 : 3;
        const std::optional<double> number = decimalAt(value, place);
        result.value = number.value_or(0.0);
        if (!number)
            result.log = QStringLiteral("%1 %2 ungültiger Wert. Es wurde 0 übernommen.")
                             .arg(field == QLatin1String("ILC") ? QStringLiteral("TMF") : field,
                                  store::quotedValue(value));
        return result;
    }
    if (field == QLatin1String("PKl")) {
        if (value.isEmpty())
            return result;
        // An unreadable number and a class that is not an existing primary one get different
        // messages; only a primary class is stored, as its plain number, so "07" is stored as "7".
        const int n = classNumber(value);
        if (n == 0)
            result.log =
                QStringLiteral("Primär-Klasse ") + value + QStringLiteral(" ist ungültig!");
        else if (!isPrimaryClass(n))
            result.log =
                QStringLiteral("Primär-Klasse ") + value + QStringLiteral(" existiert nicht!");
        else
            result.value = QString::number(n);
        return result;
    }
    if (field == QLatin1String("QualRg")) {
        // allDigits accepts empty text, so an empty rank stays null without a log entry; any other
        // character rejects the whole value.
        if (allDigits(value)) {
            if (!value.isEmpty())
                result.value = value.toInt();
        } else {
            result.log = QStringLiteral("Quali-Rang \"") + value +
                         QStringLiteral("\" ungültiger Wert. Der ungültige Wert wurde nicht "
                                        "übernommen.");
        }
        return result;
    }
    if (!value.isEmpty())
        result.value = value;
    return result;
}

ItemValue ItemRules::federationNumber(const QString& value, const QString& countryCode,
                                      const QString& club) const {
    ItemValue result;
    if (!value.isEmpty())
        result.value = value;
    // The value is already set, so with the checks off it is kept as imported, with no log.
    if (!settings_.plausibility || settings_.dsvSuppressed)
        return result;
    // An empty country does not count as German, so it takes the foreign branches below.
    const QString country = QString(countryCode).remove(QLatin1Char('#')).toUpper();
    const bool foreign = !isGerman(country);
    const bool hasClub = !club.trimmed().isEmpty();
    // A foreign entry may give its three-letter country code as the number, e.g. "AUT" for country
    // AUT.
    if (value.size() == 3 && foreign && value == country)
        return result;
    if (hasNumberForm(value)) {
        // Without a club map, a well-formed number is taken unchecked; clubs are compared trimmed
        // and without letter case.
        if (!clubsByNumber_)
            return result;
        const auto found = clubsByNumber_->constFind(value);
        if (found == clubsByNumber_->constEnd())
            result.log = QStringLiteral("DSV-Nr \"") + value +
                         QStringLiteral("\" wurde in Club-Datei nicht gefunden");
        else if (hasClub && found->toUpper() != club.trimmed().toUpper())
            result.log = QStringLiteral("Club-Abkürzung \"") + club.trimmed() +
                         QStringLiteral("\" und DSV-Nr \"") + value +
                         QStringLiteral("\" stimmen nicht überein");
        return result;
    }
    // Any other non-empty value is logged: three characters as wrong, other lengths as badly
    // formed.
    if (!value.isEmpty())
        result.log = QStringLiteral("DSV-Nr \"") + value +
                     (value.size() == 3 ? QStringLiteral("\" ist falsch.")
                                        : QStringLiteral("\" hat ungültiges Format"));
    // Only a German entry with a club is expected to have a number.
    if (value.isEmpty() && !foreign && hasClub)
        result.log = QStringLiteral("DSV-Nr fehlt");
    // A foreign sailor with a club and a number shorter than three characters gets the country
    // code instead, e.g. "" with AUT stores "AUT"; a one- or two-character value keeps its format
    // log as well.
    if (foreign && hasClub && value.size() < 3 && !country.isEmpty())
        result.value = country;
    return result;
}

QHash<QString, QString> clubsByNumber(const store::Table& clubs) {
    QHash<QString, QString> byNumber;
    // When passed to ItemRules, an empty map reports every well-formed number as not found.
    const int club = clubs.layout().fieldIndex(QStringLiteral("Club"));
    const int number = clubs.layout().fieldIndex(QStringLiteral("DSVNr"));
    if (club < 0 || number < 0)
        return byNumber;
    clubs.forEachRow([&](store::RowId, const store::Row& row) {
        const QString n = row.value(number).toString().trimmed().toUpper();
        // Numbers are trimmed and upper-cased, matching the upper-cased value that
        // federationNumber looks up; empty numbers are skipped, and the first row visited keeps a
        // shared number.
        if (!n.isEmpty() && !byNumber.contains(n))
            byNumber.insert(n, row.value(club).toString().trimmed());
    });
    return byNumber;
}

} // namespace exchange
