#pragma once

#include <QString>

namespace cli {

struct Invocation;

// import-entries FILE.csv [--map MAP.ini | --raceoffice] [--no-check]
// [--dry-run] GROUP.r04: the entry import of the file menu.
int runImportEntries(Invocation& invocation);
QString importEntriesDescription();

} // namespace cli
