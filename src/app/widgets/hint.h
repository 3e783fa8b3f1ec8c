#pragma once

#include <QString>

class QAction;
class QWidget;

namespace app {

// A hint is "short|long": the short text is the tooltip, the long text goes
// to the status line. A hint without a bar serves as both.
QString shortHint(const QString& hint);
QString longHint(const QString& hint);

void setHint(QAction* action, const QString& hint);
void setHint(QWidget* widget, const QString& hint);

} // namespace app
