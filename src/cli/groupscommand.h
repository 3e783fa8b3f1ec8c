#pragma once

#include <QString>

namespace cli {

struct Invocation;

// groups FILE.r04: forms the groups of group racing as the wizard of the
// tab "Gruppen" does on its automatic path, saves the group and prints the
// grid.
int runGroups(Invocation& invocation);
QString groupsDescription();

} // namespace cli
