#pragma once

class QMainWindow;
class QToolBar;

namespace app {

class ActionList;

// The tag of a "Bearbeiten" entry: the tab whose entries it belongs to.
inline constexpr int classesTag = 1;
inline constexpr int entriesTag = 2;
inline constexpr int resultsTag = 3;

// Creates every action and menu of the main window's menu bar.
void buildMainMenu(QMainWindow& window, ActionList& actions);
// The toolbar: new, open, save | print | options | help.
QToolBar* buildToolBar(QMainWindow& window, ActionList& actions);

} // namespace app
