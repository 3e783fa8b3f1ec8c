#include "store/numbers.h"
#include "store/ui.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>

namespace store {

namespace {

QChar separatorOverride;

struct DecimalKind {
    const char* example; // written with "." and shown with the separator
    double limit;        // 0: none
    const char* tooLarge;
};

const char* const upTo999_9 = "Bitte nur Werte bis max.  999,9  eingeben! ";
const char* const feeUpTo999_99 = "Das Startgeld ist auf maximal  999,99  begrenzt! ";

const DecimalKind kinds[] = {
    {"1.25", 0, nullptr},
    {"13.5", 0, nullptr},
    {"13.5", 999.9, upTo999_9},
    {"120.35", 0, nullptr},
    {"120.35", 999.99, feeUpTo999_99},
    {"8.5", 999.9, upTo999_9},
};

QString invalidDecimalText(const DecimalKind& kind) {
    const QString example = QString::fromLatin1(kind.example).replace(u'.', decimalSeparator());
    return QStringLiteral("Der eingegebene Wert ist ungültig! \rBeispiel:  ") + example +
           QStringLiteral("  ist das Format eines gültigen Wertes!") + "\r" + "\r" +
           QStringLiteral("Als Dezimalzeichen gelten Komma und Punkt, unabhängig von den "
                          "Einstellungen des Rechners.") +
           "\r" + QStringLiteral("Tausender-Trennzeichen sind nicht erlaubt.");
}

// Sign, digits with at most one separator, comma or point, optional
// exponent; blanks around are allowed. Thousands separators are not: with
// both separators read, "1.000" could only be guessed at.
bool readDecimal(const QString& text, double& value) {
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    value = QString(trimmed).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value);
}

// QString::number(value, 'f', decimals). A value that is a whole number of
// its last place (a score nearly always is) is spelt here: the general
// conversion costs about twenty times as much, thousands of times a run.
// Below 2^40 a product that comes out whole lies so close to that whole
// number that it is also the correctly rounded decimal.
QString fixedText(double value, int decimals) {
    static const double scales[] = {1, 10, 100, 1000, 10000};
    const double scaled = decimals < 5 ? value * scales[decimals] : 0.5;
    if (scaled != std::trunc(scaled) || std::fabs(scaled) >= 0x1p40 || std::signbit(value))
        return QString::number(value, 'f', decimals);
    char16_t buffer[24];
    char16_t* const end = std::end(buffer);
    char16_t* p = end;
    auto n = quint64(scaled);
    int place = 0;
    do {
        if (place == decimals && decimals > 0)
            *--p = u'.';
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
        ++place;
    } while (n > 0 || place <= decimals);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

} // namespace

QString blanks(int n) {
    return QString(qMax(n, 0), u' ');
}

QString hashes(int n) {
    return QString(qMax(n, 0), u'#');
}

bool isNumeric(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isNumeric(const QString& text, Ui& ui) {
    if (isNumeric(text))
        return true;
    ui.message(Icon::Error,
               QStringLiteral("Der eingegebene Wert  \"") + text +
                   QStringLiteral("\"  ist ungültig! ") + "\r" +
                   QStringLiteral("Bitte nur numerische Werte eingeben!"),
               Buttons::Ok);
    return false;
}

int toInteger(const QString& text) {
    // Digits padded with blanks, as fields hold them, are read here: a
    // scoring run reads tens of thousands.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    const bool negative = begin < end && text.at(begin) == u'-';
    if (begin < end && (negative || text.at(begin) == u'+'))
        ++begin;
    int value = 0;
    bool plain = begin < end && end - begin <= 9;
    for (qsizetype i = begin; i < end && plain; ++i) {
        const char16_t c = text.at(i).unicode();
        plain = c >= u'0' && c <= u'9';
        value = value * 10 + (c - u'0');
    }
    if (plain)
        return negative ? -value : value;
    bool ok = false;
    const int read = text.trimmed().toInt(&ok);
    return ok ? read : -1;
}

QChar decimalSeparator() {
    return separatorOverride.isNull() ? QChar(u',') : separatorOverride;
}

void setDecimalSeparator(QChar separator) {
    separatorOverride = separator;
}

QString formatNumber(double value, int precision, int decimals) {
    if (value == -1)
        return QStringLiteral("-1");
    // Digits beyond the precision are not shown: they are rounded away and
    // the places filled with zeros.
    const double magnitude = std::fabs(value);
    int integerDigits = 0; // powers of ten are exact as doubles up to 1e22
    for (double power = 1; power <= magnitude && integerDigits <= precision; power *= 10)
        ++integerDigits;
    const int shown = qBound(0, precision - integerDigits, decimals);
    QString text = fixedText(value, shown);
    if (shown < decimals)
        text += (shown == 0 ? QStringLiteral(".") : QString()) + QString(decimals - shown, u'0');
    return text.replace(u'.', decimalSeparator());
}

double parseDecimal(const QString& text, int kind, Ui& ui) {
    const DecimalKind& k = kinds[qBound(1, kind, 6) - 1];
    double value = 0;
    if (!readDecimal(text, value)) {
        ui.message(Icon::Error, invalidDecimalText(k), Buttons::Ok);
        return -1;
    }
    if (k.limit > 0 && value > k.limit) {
        ui.message(Icon::Error,
                   QStringLiteral("Der eingegebene Wert  \"") + text +
                       QStringLiteral("\"  ist zu groß! ") + "\r" + QString::fromUtf8(k.tooLarge),
                   Buttons::Ok);
        return -1;
    }
    return value;
}

} // namespace store
