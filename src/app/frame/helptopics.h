#pragma once

#include "app/frame/workform.h"

#include <QString>

namespace app {

// The help page of a tab, as "page.html" or "page.html#section", relative to
// the program folder: what F1 opens while the tab is in front.
QString helpTopic(WorkForm::Tab tab);

// The help page of a dialog or side window, by its object name; empty for a
// window without a page of its own (F1 then opens the page of the tab).
QString dialogHelpTopic(const QString& objectName);

} // namespace app
