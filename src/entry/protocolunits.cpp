/*
 * Converts wind strengths and course lengths between units for the protocol fields, and maps the
 * regatta's options to units. convertWind reads a typed single value or range and converts both
 * ends, through Beaufort tables or factors, into texts for all three wind units. convertCourse
 * turns a length into its nautical mile and kilometre texts.
 */
#include "entry/protocolunits.h"

#include "store/numbers.h"

#include <array>
#include <iterator>

namespace entry {

namespace {

constexpr double knotsPerMetrePerSecond = 1.9438445;
constexpr double metresPerSecondPerKnot = 0.5144444;
constexpr double kilometresPerNauticalMile = 1.852;

// These are indexed by the Beaufort number. A number past the end of a table passes through
// unchanged, for example Beaufort 20 to knots gives 20. Beaufort 4 gives 7 m/s and 13 knots.
constexpr std::array<int, 16> beaufortToMetresPerSecond = {0,  1,  2,  4,  7,  9,  12, 16,
                                                           19, 22, 26, 30, 34, 34, 34, 34};
constexpr std::array<int, 13> beaufortToKnots = {0, 2, 5, 8, 13, 18, 24, 30, 37, 44, 52, 60, 70};
// The highest value of each Beaufort number 0 to 11; anything above is 12.
constexpr std::array<int, 12> metresPerSecondUpTo = {0, 1, 3, 5, 7, 10, 13, 17, 20, 24, 28, 32};
constexpr std::array<int, 12> knotsUpTo = {0, 3, 6, 10, 15, 21, 27, 33, 40, 47, 55, 63};

// Returns the first Beaufort number whose upper bound reaches the value. For example, 11 m/s lies
// above 10 and at most 13, so it gives 6; anything over 32 m/s gives 12.
int beaufortOf(int value, const std::array<int, 12>& upTo) {
    for (int bft = 0; bft < int(upTo.size()); ++bft)
        if (value <= upTo[bft])
            return bft;
    return 12;
}

// A whole number of the product, as a fixed-point text without decimals.
QString product(int value, double factor) {
    // 10 m/s times 1.9438445 is 19.44, written without decimals.
    return store::formatNumber(value * factor, 2, 0);
}

QString converted(int value, WindUnit from, WindUnit to) {
    if (from == to)
        return QString::number(value);
    switch (from) {
    case WindUnit::Beaufort:
        if (to == WindUnit::MetresPerSecond)
            return QString::number(value < int(beaufortToMetresPerSecond.size())
                                       ? beaufortToMetresPerSecond[value]
                                       : value);
        return QString::number(value < int(beaufortToKnots.size()) ? beaufortToKnots[value]
                                                                   : value);
    case WindUnit::MetresPerSecond:
        if (to == WindUnit::Beaufort)
            return QString::number(beaufortOf(value, metresPerSecondUpTo));
        return product(value, knotsPerMetrePerSecond);
    case WindUnit::Knots:
        if (to == WindUnit::Beaufort)
            return QString::number(beaufortOf(value, knotsUpTo));
        return product(value, metresPerSecondPerKnot);
    }
    return {};
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Five digits are the most a wind field holds.
int valueOf(const QString& digits) {
    // The digits are non-negative, so every table index is at least 0.
    return digits.left(5).toInt();
}

} // namespace

WindUnit windUnitOf(const QString& windOption) {
    // "1" means m/s and "2" means Beaufort. Anything else, empty text included, means knots.
    const QString option = windOption.trimmed();
    if (option == u'1')
        return WindUnit::MetresPerSecond;
    if (option == u'2')
        return WindUnit::Beaufort;
    return WindUnit::Knots;
}

CourseUnit courseUnitOf(const QString& courseOption) {
    return courseOption.trimmed() == u'1' ? CourseUnit::Kilometres : CourseUnit::NauticalMiles;
}

QString windField(WindUnit unit) {
    switch (unit) {
    case WindUnit::MetresPerSecond:
        return QStringLiteral("WindSt");
    case WindUnit::Beaufort:
        return QStringLiteral("WindStaerke");
    case WindUnit::Knots:
        break;
    }
    return QStringLiteral("WindStKn");
}

QString courseField(CourseUnit unit) {
    return unit == CourseUnit::Kilometres ? QStringLiteral("BahnL") : QStringLiteral("BahnLaenge");
}

// Returns a reference, so convertWind can fill each unit by its enum.
QString& WindTexts::operator[](WindUnit unit) {
    switch (unit) {
    case WindUnit::MetresPerSecond:
        return metresPerSecond;
    case WindUnit::Beaufort:
        return beaufort;
    case WindUnit::Knots:
        break;
    }
    return knots;
}

WindTexts convertWind(const QString& typed, WindUnit unit) {
    // The first run of digits is the low value; every later digit belongs
    // to the high one, so "4-5" and "4 bis 5" read alike.
    const QString text = QString(typed).remove(u' ');
    int i = 0;
    while (i < text.size() && !isDigit(text.at(i)))
        ++i;
    QString low;
    while (i < text.size() && isDigit(text.at(i)))
        low += text.at(i++);
    QString high;
    for (; i < text.size(); ++i)
        if (isDigit(text.at(i)))
            high += text.at(i);
    WindTexts result;
    // The typed text stays untouched in its own unit. Without any digit, the other units are left
    // empty.
    result[unit] = typed;
    if (low.isEmpty())
        return result;
    // For a single value, both ends are the same number, so each conversion collapses to one
    // value. Typed Beaufort "4 bis 5" reads as 4 and 5 and gives "7-9" m/s and "13-18" knots.
    if (high.isEmpty())
        high = low;
    for (const WindUnit to : {WindUnit::MetresPerSecond, WindUnit::Beaufort, WindUnit::Knots}) {
        if (to == unit)
            continue;
        const QString lowText = converted(valueOf(low), unit, to);
        const QString highText = converted(valueOf(high), unit, to);
        result[to] = lowText == highText ? lowText : lowText + u'-' + highText;
    }
    return result;
}

CourseTexts convertCourse(double length, CourseUnit unit) {
    // The typed unit is kept as given and the other is derived. For example, 5 km gives 5 / 1.852,
    // about 2.70 nautical miles.
    const double miles =
        unit == CourseUnit::NauticalMiles ? length : length / kilometresPerNauticalMile;
    const double kilometres =
        unit == CourseUnit::Kilometres ? length : length * kilometresPerNauticalMile;
    // A field holds six characters: a length past 999 keeps one decimal.
    auto text = [](double value) {
        const QString two = store::formatNumber(value, 7, 2);
        return two.size() <= 6 ? two : store::formatNumber(value, 7, 1);
    };
    return {text(miles), text(kilometres)};
}

} // namespace entry
