#pragma once

#include <QString>

namespace master {

class MasterFile;

// "Clubs nach Excel exportieren" / "Boote nach Excel exportieren": the
// records and the grid's columns, next to the file under its name with
// ".xlsx". Asks before overwriting and tells how it went; true when
// written.
bool exportSpreadsheet(MasterFile& file);
QString exportFileName(const QString& masterFileName);

} // namespace master
