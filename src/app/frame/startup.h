#pragma once

#include "store/version.h"

namespace app {

using store::productVersion;

// What every program with our windows sets before its first window: the
// name (it names the per-user settings folder, so it comes before the ini
// folder is resolved), the version, the icon, and Qt's own dialog texts in
// German. Needs the QApplication.
void prepareApplication();

// Qt's own texts (dialogs, --help) in German. Needs the application object.
void installQtTranslations();

} // namespace app
