#pragma once

namespace cli {

struct Command;

// team FILE.r04 --class N: the team result of a class, as the team list
// computes it.
Command teamCommand();

} // namespace cli
