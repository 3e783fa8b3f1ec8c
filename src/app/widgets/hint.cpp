/*
 * Splits "short|long" hints and sets them as tooltip and status tip.
 */
#include "app/widgets/hint.h"

#include <QAction>
#include <QWidget>

namespace app {

QString shortHint(const QString& hint) {
    // The text before the first bar, or the whole text without one.
    return hint.section(QLatin1Char('|'), 0, 0);
}

QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Everything after the first bar, later bars included.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QAction* action, const QString& hint) {
    action->setToolTip(shortHint(hint));
    action->setStatusTip(longHint(hint));
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(shortHint(hint));
    widget->setStatusTip(longHint(hint));
}

} // namespace app
