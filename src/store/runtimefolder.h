#pragma once

namespace store {

// Qt's GUI classes want a private runtime folder ($XDG_RUNTIME_DIR). Where a
// session has none (a root shell, ssh, a CI job) Qt picks one itself but
// warns on standard error, where the user then reads a warning that concerns
// nobody. This provides the folder Qt would pick, quietly, before the
// application object is made. It does nothing when the variable is set or
// the folder cannot be made private.
void provideRuntimeFolder();

} // namespace store
