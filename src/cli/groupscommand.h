#pragma once

namespace cli {

struct Command;

// groups FILE.r04: forms the groups of group racing as the wizard of the
// tab "Gruppen" does on its automatic path, one step per call.
Command groupsCommand();

} // namespace cli
