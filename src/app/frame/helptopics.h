#pragma once

#include <QString>

namespace app {

// The help page of a dialog or side window, by its object name; empty for a
// window without a page of its own (F1 then opens the page of the tab).
QString dialogHelpTopic(const QString& objectName);

} // namespace app
