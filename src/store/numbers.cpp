#include "store/numbers.h"
#include "store/ui.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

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
           QStringLiteral("Bitte überprüfen Sie ggf. die Einstellungen Ihres Rechners unter "
                          "\"Systemsteuerung > Regionaleinstellungen\".") +
           "\r" + QStringLiteral("Als Dezimalzeichen muss hier das \"Komma\" eingestellt sein.");
}

// Sign, digits with at most one separator, optional exponent; blanks around
// are allowed. Thousands separators are not.
bool readDecimal(const QString& text, double& value) {
    const QString sep = QRegularExpression::escape(QString(decimalSeparator()));
    const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(sep));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    value = QString(trimmed).replace(decimalSeparator(), u'.').toDouble(&ok);
    return ok && std::isfinite(value);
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
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

QChar decimalSeparator() {
    if (!separatorOverride.isNull())
        return separatorOverride;
    // Asked for every number read or written: the system's is looked up once.
    static const QChar system = [] {
        const QLocale locale = QLocale::system();
        const QString point = locale.decimalPoint();
        return locale.language() == QLocale::C || point.size() != 1 ? QChar(u',') : point.at(0);
    }();
    return system;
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
    QString text = QString::number(value, 'f', shown);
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
