/*
 * Small helpers for captions, field widths and the text of masked time fields.
 */
#include "app/widgets/fieldlabel.h"

#include <QLabel>
#include <QLineEdit>

namespace app {

QString withoutAccessKey(const QString& caption) {
    // Every '&' is removed, then the result is trimmed.
    return QString(caption).remove(QLatin1Char('&')).trimmed();
}

QLabel* labelFor(QWidget* control, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(withoutAccessKey(caption));
    return label;
}

int digitsWidth(const QWidget* widget, int characters) {
    // E.g. 6 digits at 8 px each: 48 + 16 = 64.
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 16;
}

QString maskedTime(const QLineEdit* field) {
    // Mask blanks shown as '_' become spaces: "12:3_:__" gives "12:3 :" once trailing blanks are
    // cut.
    QString text = field->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    bool digits = false;
    for (const QChar c : text)
        digits = digits || c.isDigit();
    if (!digits)
        return {};
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace app
