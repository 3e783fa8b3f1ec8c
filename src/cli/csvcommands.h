#pragma once

#include <QString>

namespace cli {

struct Invocation;

// export-csv GROUP.r04 [ZIEL.csv]: the whole group as a regatta CSV file.
int runExportCsv(Invocation& invocation);
QString exportCsvDescription();

// import-csv QUELLE.csv ZIEL.r04: a new group made from a regatta CSV file.
int runImportCsv(Invocation& invocation);
QString importCsvDescription();

} // namespace cli
