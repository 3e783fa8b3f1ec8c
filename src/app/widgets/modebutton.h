#pragma once

#include "master/mastertab.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QLayout;

namespace app {

// A button that shows one mode of its tab ("Ergebnisse nach Zieleinlauf",
// "Segler Multi-Auswahl", "Suchen und Multi-Auswahl") and switches to it.
// A screen reader toggles such a button instead of clicking it, which
// changes its look and nothing else: whatever checks the button, the
// action runs, and afterwards the button shows the mode the tab is in.
// `active` says whether the mode is the tab's now; by default the action's
// checked state.
void connectModeButton(QAbstractButton* button, QAction* action, std::function<bool()> active = {});

class ActionList;

// The mode buttons of a master tab for the actions prefix + "Edit",
// "MultiSel" and "MultDelete", each showing whether its mode is on.
void addModeButtons(QLayout* bar, ActionList& actions, const QString& prefix,
                    const std::function<master::TabMode()>& mode);

} // namespace app
