#pragma once

#include "master/mastertab.h"
#include "store/table.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace store {
class Ui;
class View;
} // namespace store

namespace master {

class MasterFile;

// The export of the master grid follows the first letter of the file's
// extension: "t" text, "x" spreadsheet, "h" HTML; anything else is none.
enum class ExportFormat { None, Text, Spreadsheet, Html };
ExportFormat exportFormatOf(const QString& fileName);

// The values of the columns for the rows given (all rows of the view when
// none are), in the view's order.
QList<QVariantList> exportRows(const store::View& view, const QList<GridColumn>& columns,
                               const std::vector<store::RowId>& only = {});

// Writes the captions and rows in the file's format: text with a tab between
// the columns and CR LF line ends in code page 1252, an .xlsx workbook, or an
// HTML table in code page 1252 with every text escaped. The file is written
// under a temporary name and renamed into place, so a failure leaves no part
// of a file and an existing one as it was. Returns empty when written, else
// the reason; *unmappable (when given) gets the characters the text file
// could not hold, written as "?".
QString writeSailorExport(const QString& fileName, const QList<GridColumn>& columns,
                          const QList<QVariantList>& rows, QString* unmappable = nullptr);

// "Stammdaten exportieren": asks for the file (first in folder), whether to
// overwrite it and whether all or only the marked rows go out, and writes
// the visible columns of the master grid. A failure shows the general error
// box with 770. True when written.
bool exportSailors(MasterFile& file, const QList<GridColumn>& columns,
                   const std::vector<store::RowId>& marked, QString& folder);

} // namespace master
