#pragma once

namespace app {

// The version users see in the title bar, the information window and
// --version: the one regatta offices know this program by.
inline constexpr char productVersion[] = "4.6aP";

// What every program with our windows sets before its first window: the
// name (it names the per-user settings folder, so it comes before the ini
// folder is resolved), the version, the icon, and Qt's own dialog texts in
// German. Needs the QApplication.
void prepareApplication();

} // namespace app
