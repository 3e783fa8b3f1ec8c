#pragma once

#include <QString>

namespace cli {

struct Invocation;

// kangaroo FILE.r04 --duration HH:MM [--race N] [--pdf F] [--yes]: the
// start list of the kangaroo class as the dialog shows it, one line per
// boat; with --pdf the printed list too. Nothing is written to the group.
int runKangaroo(Invocation& invocation);
QString kangarooDescription();

} // namespace cli
