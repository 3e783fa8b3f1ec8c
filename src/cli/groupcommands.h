#pragma once

namespace cli {

struct Invocation;

// The commands on whole regatta file groups.
int runNew(Invocation& invocation);
int runInfo(Invocation& invocation);
int runCopy(Invocation& invocation);

} // namespace cli
