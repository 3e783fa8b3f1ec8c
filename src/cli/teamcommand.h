#pragma once

#include <QString>

namespace cli {

struct Invocation;

// team FILE.r04 --class N [--discards D] [--json]: the team result of a
// class as the team list prints it, on standard output.
int runTeam(Invocation& invocation);
QString teamDescription();

} // namespace cli
