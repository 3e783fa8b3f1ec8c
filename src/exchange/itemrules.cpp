#include "exchange/itemrules.h"

#include "store/classtable.h"
#include "store/table.h"

namespace exchange {

namespace {

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool isGerman(const QString& country) {
    return country == QLatin1String("GER") || country == QLatin1String("G");
}

// "12.03.85": two digits each for day, month and year.
bool isBirthDate(const QString& text) {
    if (text.size() != 8)
        return false;
    for (int i = 0; i < 8; ++i) {
        const bool dot = i == 2 || i == 5;
        if (dot ? text[i] != QLatin1Char('.') : !text[i].isDigit())
            return false;
    }
    return true;
}

// Four-digit years lose their century: "12.03.1985" becomes "12.03.85".
QString withTwoDigitYear(QString text) {
    if (text.size() > 8) {
        const QString century = text.mid(text.size() - 4, 2);
        if (century == QLatin1String("19") || century == QLatin1String("20"))
            text.remove(text.size() - 4, 2);
    }
    return text;
}

// A decimal number with "," or "." at the given place (1 = second
// character); registration services write either.
std::optional<double> decimalAt(const QString& text, int place) {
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
    if (n.size() == 4)
        return QStringLiteral("BHNRST").contains(n[0]) && n[1].isDigit();
    if (n.size() == 5)
        return QStringLiteral("ACGHRVW").contains(n[1]) && n[2].isDigit();
    return false;
}

} // namespace

int ItemRules::classNumber(const QString& text) {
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
    return store::ClassTable::isClassNumber(n) && classes_[n].exists && classes_[n].isPrimary();
}

ItemValue ItemRules::apply(const QString& field, const QString& value, const QString& country,
                           const QString& club) const {
    ItemValue result;
    if (field.endsWith(QLatin1String("JGL"))) {
        const QString date = withTwoDigitYear(value);
        if (isBirthDate(date)) {
            result.value = date;
            result.yearField = field.chopped(1);
            result.year = date.right(2);
        }
        return result;
    }
    if (field.endsWith(QLatin1String("JG"))) {
        const QString year = value.right(2);
        if (year.size() == 2 && allDigits(year))
            result.value = year;
        return result;
    }
    if (field.endsWith(QLatin1String("DSV")))
        return federationNumber(value.toUpper(), country, club);
    if (field == QLatin1String("Ystck")) {
        if ((value.size() == 2 || value.size() == 3) && allDigits(value))
            result.value = value;
        return result;
    }
    if (field == QLatin1String("ILC") || field == QLatin1String("PLT") ||
        field == QLatin1String("GPH") || field == QLatin1String("PLD")) {
        if (value.isEmpty())
            return result;
        const int place = field == QLatin1String("ILC") || field == QLatin1String("PLT") ? 1 : 3;
        const std::optional<double> number = decimalAt(value, place);
        result.value = number.value_or(0.0);
        if (!number && settings_.plausibility)
            result.log =
                QStringLiteral("%1 \"%2\" ungültiger Wert. Es wurde 0 übernommen.")
                    .arg(field == QLatin1String("ILC") ? QStringLiteral("TMF") : field, value);
        return result;
    }
    if (field == QLatin1String("PKl")) {
        if (value.isEmpty())
            return result;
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
        if (allDigits(value)) {
            if (!value.isEmpty())
                result.value = value.toInt();
        } else if (settings_.plausibility) {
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
    if (!settings_.plausibility || settings_.dsvSuppressed)
        return result;
    const QString country = QString(countryCode).remove(QLatin1Char('#')).toUpper();
    const bool foreign = !isGerman(country);
    const bool hasClub = !club.trimmed().isEmpty();
    if (value.size() == 3 && foreign && value == country)
        return result;
    if (hasNumberForm(value)) {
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
    if (!value.isEmpty())
        result.log = QStringLiteral("DSV-Nr \"") + value +
                     (value.size() == 3 ? QStringLiteral("\" ist falsch.")
                                        : QStringLiteral("\" hat ungültiges Format"));
    if (value.isEmpty() && !foreign && hasClub)
        result.log = QStringLiteral("DSV-Nr fehlt");
    if (foreign && hasClub && value.size() < 3 && !country.isEmpty())
        result.value = country;
    return result;
}

QHash<QString, QString> clubsByNumber(const store::Table& clubs) {
    QHash<QString, QString> byNumber;
    const int club = clubs.layout().fieldIndex(QStringLiteral("Club"));
    const int number = clubs.layout().fieldIndex(QStringLiteral("DSVNr"));
    if (club < 0 || number < 0)
        return byNumber;
    clubs.forEachRow([&](store::RowId, const store::Row& row) {
        const QString n = row.value(number).toString().trimmed().toUpper();
        if (!n.isEmpty() && !byNumber.contains(n))
            byNumber.insert(n, row.value(club).toString().trimmed());
    });
    return byNumber;
}

} // namespace exchange
