#pragma once

#include "app/workform.h"

#include <QString>

namespace app {

// The help page of a tab, as "page.html" or "page.html#section", relative to
// the program folder: what F1 opens while the tab is in front.
QString helpTopic(WorkForm::Tab tab);

} // namespace app
