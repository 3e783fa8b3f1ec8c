#pragma once

#include "entry/formtab.h"

class QMainWindow;
class QToolBar;

namespace app {

class ActionList;

// The tag of a "Bearbeiten" entry: the tab whose entries it belongs to.
using entry::classesTag;
using entry::entriesTag;
using entry::resultsTag;

// Creates every action and menu of the main window's menu bar.
void buildMainMenu(QMainWindow& window, ActionList& actions);
// The toolbar: new, open, save | print | options | help.
QToolBar* buildToolBar(QMainWindow& window, ActionList& actions);

} // namespace app
