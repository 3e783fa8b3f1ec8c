#pragma once

#include <QString>

namespace store {
class FileGroup;
}
namespace entry {
class Session;
}

namespace cli {

struct Command;
struct Invocation;
class ScratchFolder;

// A command works on its own working copies, so it never meets those of a
// group that is open in the desktop program at the same time. False (and
// told) when the folder could not be made.
bool useScratchFolder(store::FileGroup& group, const ScratchFolder& scratch,
                      Invocation& invocation);

// Opens the regatta file of a scoring command (score, groups, final) on
// working copies in the command's scratch folder, with the qualification
// class of a final from the program's settings. Success, or the exit code
// once the reason is told: UsageError for an argument that names no R file,
// Failed for a missing file, no scratch folder or a refused open. A
// command that saves nothing (a dry run) only reads the saved state: it
// needs no lock, and unsaved work of the desktop program only warns.
int openForScoring(entry::Session& session, const ScratchFolder& scratch, Invocation& invocation,
                   const QString& file, const QString& command, bool onlyRead = false);

// The commands on whole regatta file groups: new, info, copy.
Command newCommand();
Command infoCommand();
Command copyCommand();

} // namespace cli
