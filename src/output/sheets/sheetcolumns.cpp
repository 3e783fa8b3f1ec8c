/*
 * Lays out and fills the columns of a race-committee sheet. placeColumns fixes each column's x and
 * width. addColumnHeadings then puts the bold headings over a rule in the column header band.
 * addSheetRows builds one detail band whose text elements are filled, record by record, from a
 * shared vector of rows. Call placeColumns first, because the other two read the x and width it
 * sets.
 */
#include "output/sheets/sheetcolumns.h"

#include "output/engine/reportfont.h"
#include "output/results/resultsbands.h"

namespace output {

// The fixed sum is taken once, before any width changes, so every column of width 0 gets the same
// rest. For example, a width of 500 with columns of 40, 72 and 0 gives the last column 388. The
// rest is never below 20, even when the fixed columns already overflow.
void placeColumns(std::vector<SheetColumn>& columns, double width) {
    double fixed = 0;
    for (const SheetColumn& c : columns)
        fixed += c.width;
    double x = 0;
    for (SheetColumn& c : columns) {
        if (c.width == 0)
            c.width = std::max(20.0, width - fixed);
        c.x = x;
        x += c.width;
    }
}

const SheetColumn* findColumn(const std::vector<SheetColumn>& columns, const QString& name) {
    for (const SheetColumn& c : columns) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

void addColumnHeadings(Report& report, const std::vector<SheetColumn>& columns, double height) {
    Band& band = report.columnHeader;
    band.height = height;
    const FontSpec bold{9, true, false};
    for (const SheetColumn& c : columns) {
        Element& e = band.addText(QStringLiteral("Heading") + c.name,
                                  QRectF(c.x + 2, 0, c.width - 4, height - 4), c.heading, bold,
                                  c.box ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
        e.wordWrap = c.box;
    }
    // The rule runs to the right edge of the last column; with no columns it has length 0.
    const double width = columns.empty() ? 0 : columns.back().x + columns.back().width;
    band.addLine(QStringLiteral("Rule"), QPointF(0, height - 2), QPointF(width, height - 2));
}

void addSheetRows(Report& report, const std::vector<SheetColumn>& columns, double rowHeight,
                  std::shared_ptr<const std::vector<SheetRow>> rows) {
    Band& band = report.detail;
    band.height = rowHeight;
    for (const SheetColumn& c : columns) {
        if (c.box)
            band.addBox(c.name + QStringLiteral("Box"), QRectF(c.x, 0, c.width, rowHeight), 0.5);
        band.addText(c.name, QRectF(c.x + 3, 0, c.width - 6, rowHeight), {}, c.font,
                     c.box ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    const double width = columns.empty() ? 0 : columns.back().x + columns.back().width;
    band.addLine(QStringLiteral("RowLine"), QPointF(0, rowHeight), QPointF(width, rowHeight), 0.5);
    // The report prints one detail record per row, blank rows included.
    report.recordCount = int(rows->size());
    // A long text is fitted to its box when it is printed.
    band.beforePrint = [rows](Band& band, const PrintContext& context) {
        const SheetRow& row = (*rows)[size_t(context.record)];
        for (Element& element : band.elements) {
            if (element.kind == ItemKind::Text)
                element.text = row.value(element.name);
        }
        return true;
    };
}

} // namespace output
