#pragma once

#include "output/engine/band.h"
#include "output/engine/pagemodel.h"

#include <functional>

namespace output {

// A band report: page header and column header on every page, the detail
// band (with its child and loop bands) once per record, the summary (with
// its children) after the last record, and the page footer at the bottom of
// every page. A record's detail band and all its child bands always share a
// page.
class Report {
public:
    PageSetup page;
    QString title;
    Band pageHeader{QStringLiteral("PageHeader")};
    Band columnHeader{QStringLiteral("ColumnHeader")};
    Band detail{QStringLiteral("Detail")};
    Band summary{QStringLiteral("Summary")};
    Band pageFooter{QStringLiteral("PageFooter")};
    int recordCount = 0;
    // Records run down the first column, then down the next; each column
    // starts with the column header. Bands are laid out for columnWidth().
    int columns = 1;
    double columnGap = 0; // units between two columns

    double columnWidth() const;

    // Width between the left and right margins, in units.
    double bodyWidth() const;

    // Gives every numbered heading label its vocabulary entry.
    void recaption(const std::function<QString(int entry)>& entryText);

    // Runs the report: every band's beforePrint is called as it prints.
    PageModel layout();
};

} // namespace output
