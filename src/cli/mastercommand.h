#pragma once

namespace cli {

struct Command;

// masterfiles DIR: writes the club and boat-type files that come with the
// program.
Command masterFilesCommand();

} // namespace cli
