#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace app {

// A caption as a screen reader says it: without the access key's "&".
QString withoutAccessKey(const QString& caption);

// A label with its control: the caption (access key included) names the
// control for the keyboard and for a screen reader.
QLabel* labelFor(QWidget* control, const QString& caption);

// The width of a field for a number of digits, with room for its frame.
int digitsWidth(const QWidget* widget, int characters);

// A time field with the mask "99:99:99" as the time checks read it: digits
// left blank stay blanks, trailing blanks are cut, and a field without any
// digit is empty.
QString maskedTime(const QLineEdit* field);

} // namespace app
