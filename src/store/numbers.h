#pragma once

#include <QChar>
#include <QString>

namespace store {

class Ui;

// A text of n blanks, and of n "#"; they pad the parts of keys.
QString blanks(int n);
QString hashes(int n);

// True when every character is a digit "0" to "9"; an empty text counts as
// numeric. The second form tells the user when it is not.
bool isNumeric(const QString& text);
bool isNumeric(const QString& text, Ui& ui);

// The integer value of a text (blanks around it allowed), or -1 when the
// text is no integer.
int toInteger(const QString& text);

// The decimal separator numbers are stored, shown and written with: the
// comma of the German interface, whatever the desktop's locale, so a
// regatta made on one machine scores alike on any other. Number texts are
// read with a comma or a point (parseDecimal).
QChar decimalSeparator();
// Overrides the separator (a test may pin another); a null QChar returns to
// the comma.
void setDecimalSeparator(QChar separator);

// Fixed-point text with the decimal separator, at most `precision`
// significant digits and always `decimals` places; the value -1 gives "-1".
QString formatNumber(double value, int precision, int decimals);

// The value of a decimal number text, read with a comma or a point as the
// separator, or -1 when it is refused. The kind
// (1 to 6) chooses the example shown for a text that is no number and the
// upper limit, if any:
//   1 "1,25"    2 "13,5"    3 "13,5" up to 999,9
//   4 "120,35"  5 "120,35" up to 999,99 (entry fee)   6 "8,5" up to 999,9
double parseDecimal(const QString& text, int kind, Ui& ui);

} // namespace store
