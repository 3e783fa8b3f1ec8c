#pragma once

namespace cli {

struct Command;

// export-csv GROUP.r04 [ZIEL.csv]: the whole group as a regatta CSV file.
Command exportCsvCommand();
// import-csv QUELLE.csv ZIEL.r04: a new group made from a regatta CSV file.
Command importCsvCommand();

} // namespace cli
