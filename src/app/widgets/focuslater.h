#pragma once

#include <functional>

class QWidget;

namespace app {

// The focus asked for by a presenter is set once the event that asked has
// finished: a field that is losing the focus (its check refused the value,
// a message box took the keyboard) would otherwise lose it again. A text
// field gets its text selected, so the next typing replaces it.
struct FocusLater {
    // A control that has the focus by then keeps it as it is: the user went
    // on typing there, and selecting the text would let the next key
    // replace what was typed.
    bool unlessFocused = false;
    // Only a field that was typed into after the request keeps the focus
    // and its text (keys typed ahead of a slow step).
    bool unlessTypedAhead = false;
    // A control disabled meanwhile (its group went off) is left alone.
    bool onlyWhenEnabled = false;
    // A control hidden meanwhile (its tab is not in front) is left alone.
    bool onlyWhenShown = false;
    // Nothing happens while this says so (a pop-up list is open).
    std::function<bool()> blocked = {};
};

void focusLater(QWidget* control, const FocusLater& options = {});

} // namespace app
