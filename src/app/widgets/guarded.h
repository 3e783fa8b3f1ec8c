#pragma once

#include <functional>

namespace store {
class Ui;
}

namespace app {

// No failure may cross into Qt's event loop: a command started by the
// user that fails ends with a message (the general error box with its step
// number for a failed table operation) and the program goes on.
void runGuarded(store::Ui& ui, const std::function<void()>& command);

} // namespace app
