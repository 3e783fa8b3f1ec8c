#pragma once

#include <functional>

class QAbstractButton;
class QAction;

namespace app {

// A button that shows one mode of its tab ("Ergebnisse nach Zieleinlauf",
// "Segler Multi-Auswahl", "Suchen und Multi-Auswahl") and switches to it.
// A screen reader toggles such a button instead of clicking it, which
// changes its look and nothing else: whatever checks the button, the
// action runs, and afterwards the button shows the mode the tab is in.
// `active` says whether the mode is the tab's now; by default the action's
// checked state.
void connectModeButton(QAbstractButton* button, QAction* action, std::function<bool()> active = {});

} // namespace app
