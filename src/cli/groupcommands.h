#pragma once

namespace store {
class FileGroup;
}

namespace cli {

struct Invocation;
class ScratchFolder;

// A command works on its own working copies, so it never meets those of a
// group that is open in the desktop program at the same time. False (and
// told) when the folder could not be made.
bool useScratchFolder(store::FileGroup& group, const ScratchFolder& scratch,
                      Invocation& invocation);

// The commands on whole regatta file groups.
int runNew(Invocation& invocation);
int runInfo(Invocation& invocation);
int runCopy(Invocation& invocation);

} // namespace cli
