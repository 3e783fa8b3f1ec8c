#pragma once

namespace cli {

struct Command;

// stamm STAMM.db: lists, creates and exports the sailor master file and
// copies sailors between it and a regatta.
Command stammCommand();

} // namespace cli
