#pragma once

class QWidget;

namespace app {

// Gives the keyboard back to the main window when a dialog or message box
// of the program closes and no window is active any more. A window manager
// does this itself; on a bare X server the typing would go nowhere.
void returnKeyboardAfterDialogs(QWidget* mainWindow);

} // namespace app
