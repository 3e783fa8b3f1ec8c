#pragma once

namespace cli {

struct Command;

// import-entries FILE.csv [--map MAP.ini | --raceoffice] [--no-check]
// [--dry-run] GROUP.r04: the entry import of the file menu.
Command importEntriesCommand();

} // namespace cli
