#pragma once

namespace cli {

struct Command;

// site FILE.r04 FOLDER: the results web site of every class.
Command siteCommand();

} // namespace cli
