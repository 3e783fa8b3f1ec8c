#pragma once

#include <QString>

namespace cli {

struct Invocation;

// stamm STAMM.db: lists, creates and exports the sailor master file and
// copies sailors between it and a regatta.
int runStamm(Invocation& invocation);
QString stammDescription();

} // namespace cli
