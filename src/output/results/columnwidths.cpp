#include "output/results/columnwidths.h"

#include "output/engine/reportfont.h"

#include <algorithm>

namespace output {

namespace {

constexpr double CellPadding = 2; // on each side, as the bands set their cells
constexpr double MinimumNameWidth = 60;

// Texts that may give way when the page is full: they are neither a code
// nor a number, and a reader still knows them when they are cut.
bool yields(Cell cell) {
    switch (cell) {
    case Cell::Club:
    case Cell::BoatType:
    case Cell::BoatName:
    case Cell::FullClub:
    case Cell::HomeTown:
        return true;
    default:
        return false;
    }
}

// The widest text of a column over the list's boats, their crew lines and
// its heading.
double neededWidth(const Column& column, const ResultsList& list, const FontSpec& font) {
    const FontSpec bold{8, true, false};
    double need = std::max(textWidth(column.top, bold), textWidth(column.bottom, bold));
    const FontSpec cellFont{font.pointSize, column.cell == Cell::Total, false};
    const TableOptions options = printedTable();
    for (const ListBoat& boat : list.boats) {
        QString text = cellText(list, boat, column);
        if (column.cell == Cell::RacePoints && !text.endsWith(QLatin1Char(')')))
            text += QLatin1Char(' '); // the blank where ")" stands
        need = std::max(need, textWidth(text, cellFont));
        if (column.person != 0 || !column.isPerson() || oneLinePerBoat(list.listType))
            continue;
        for (int member : crewLines(list, boat, options)) {
            Column crew = column;
            crew.person = member + 1;
            need = std::max(need, textWidth(cellText(list, boat, crew), cellFont));
        }
    }
    return need + 2 * CellPadding + 0.5;
}

} // namespace

void fitColumnsToTexts(std::vector<Column>& columns, const ResultsList& list, double width) {
    if (columns.empty() || width <= 0)
        return;
    const FontSpec font{isPrizeList(list.listType) ? 9.0 : 8.0, false, false};
    std::vector<double> need(columns.size());
    double fixed = 0, names = 0, yielding = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        need[i] = neededWidth(columns[i], list, font);
        if (columns[i].stretch)
            names += need[i];
        else
            fixed += need[i];
        if (!columns[i].stretch && yields(columns[i].cell))
            yielding += need[i];
    }
    const size_t stretching = size_t(std::count_if(
        columns.begin(), columns.end(), [](const Column& c) { return c.stretch; }));
    const double minimumNames = double(stretching) * MinimumNameWidth;
    // What the yielding texts give up so that the names keep their need (at
    // least their minimum), no more than half of theirs.
    const double shortfall = std::max(0.0, fixed + std::max(names, minimumNames) - width);
    const double yieldShare = yielding > 0 ? std::min(0.5, shortfall / yielding) : 0;
    double used = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].stretch)
            continue;
        columns[i].width = need[i] * (yields(columns[i].cell) ? 1 - yieldShare : 1);
        used += columns[i].width;
    }
    // The names share what is left in proportion to their need.
    const double left = std::max(width - used, minimumNames);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].stretch)
            columns[i].width = names > 0 ? left * need[i] / names : left / double(stretching);
    double total = 0;
    for (const Column& c : columns)
        total += c.width;
    const double scale = total > width ? width / total : 1.0;
    double x = 0;
    for (Column& c : columns) {
        c.width *= scale;
        c.x = x;
        x += c.width;
    }
}

} // namespace output
