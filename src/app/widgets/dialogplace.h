#pragma once

#include <QString>

class QDialog;

namespace app {

// Keeps a dialog where the user left it: placed from the settings
// ("Fenster", key) when it is created, its place taken back into them
// whenever it closes, so that the settings written at exit hold it. Only a
// sizeable dialog keeps its size too. Needs a parent in the main window;
// without one the dialog opens where Qt puts it.
void keepDialogPlace(QDialog* dialog, const QString& key, bool sizeable);

} // namespace app
