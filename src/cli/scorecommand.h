#pragma once

#include <QString>

namespace cli {

struct Invocation;

// score FILE.r04 --class N: scores one class as the scoring tab's Start
// would and saves the group.
int runScore(Invocation& invocation);
QString scoreDescription();

// example DIR: writes the example regatta.
int runExample(Invocation& invocation);
QString exampleDescription();

} // namespace cli
