#pragma once

#include "output/engine/report.h"

#include <QHash>

#include <memory>
#include <vector>

namespace output {

// A column of a race-committee sheet: a text, or a framed box to write in.
struct SheetColumn {
    QString name;
    QString heading;
    double width = 0; // 0: takes what the others leave
    bool box = false;
    FontSpec font{11, false, false};
    double x = 0;
};

// One row of a sheet: element name -> text.
using SheetRow = QHash<QString, QString>;

// Places the columns side by side from the left; a column of width 0 takes
// the room the others leave.
void placeColumns(std::vector<SheetColumn>& columns, double width);
const SheetColumn* findColumn(const std::vector<SheetColumn>& columns, const QString& name);

// The column headings (bold, boxes centred) over a rule.
void addColumnHeadings(Report& report, const std::vector<SheetColumn>& columns, double height);

// The detail band: one cell per column, the boxes framed, a thin line under
// each row; its texts come from `rows`, one per record.
void addSheetRows(Report& report, const std::vector<SheetColumn>& columns, double rowHeight,
                  std::shared_ptr<const std::vector<SheetRow>> rows);

} // namespace output
