#pragma once

namespace cli {

struct Command;

// publish FILE.r04 --host H --user U --folder F: the results web site on
// the club's server, only what changed.
Command publishCommand();

} // namespace cli
