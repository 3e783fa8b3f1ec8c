/*
 * Builds, reads and writes the column layouts of the sailor grids. Reading starts from the
 * standard layout, which lists every known column in its first order. For each known field it
 * takes position, width and shown from that field's key, then sorts by position. Writing stores
 * each column's index in the list as its position, so reading back a written layout gives the same
 * order.
 */
#include "entry/gridlayout.h"

#include "store/inifile.h"

#include <algorithm>

namespace entry {

using master::SailorGrid;

GridLayout GridLayout::standard(SailorGrid grid) {
    GridLayout layout;
    for (const master::SailorColumn& column : master::sailorColumns(grid))
        layout.columns.append({column.field, 0, column.shownByDefault});
    return layout;
}

bool GridLayout::isShown(const QString& field) const {
    for (const Column& column : columns)
        if (column.field == field)
            return column.shown;
    return false;
}

QString layoutSection(SailorGrid grid) {
    return grid == SailorGrid::Master ? QStringLiteral("Stamm") : QStringLiteral("StaSe");
}

QString standardSection(SailorGrid grid) {
    return grid == SailorGrid::Master ? QStringLiteral("StammTemp") : QStringLiteral("StaSeTemp");
}

GridLayout readGridLayout(const store::IniFile& ini, const QString& section, SailorGrid grid) {
    GridLayout layout = GridLayout::standard(grid);
    if (!ini.hasSection(section))
        return layout;
    const QList<master::SailorColumn> known = master::sailorColumns(grid);
    struct Placed {
        int position;
        int first; // the first order breaks ties and places the unknown
        GridLayout::Column column;
    };
    QList<Placed> placed;
    for (int i = 0; i < layout.columns.size(); ++i) {
        GridLayout::Column column = layout.columns[i];
        const QStringList parts =
            ini.readString(section, column.field).split(QLatin1Char(','), Qt::KeepEmptyParts);
        // A field without a valid entry gets 1000 plus its first index, so it sorts after stored
        // positions below 1000 in its first order: a third field missing gets 1002.
        int position = 1000 + i;
        if (parts.size() == 3) {
            bool positionOk = false, widthOk = false;
            const int p = parts[0].trimmed().toInt(&positionOk);
            const int w = parts[1].trimmed().toInt(&widthOk);
            // A bad, negative or non-numeric part discards the whole entry, not just that part.
            // known[i] matches column i because the layout was built by standard from the same
            // list.
            if (positionOk && widthOk && p >= 0 && w >= 0) {
                position = p;
                column.width = std::min(w, 2000);
                // The name columns are always shown: they have no chooser item.
                column.shown =
                    parts[2].trimmed() != QLatin1String("0") || known[i].chooserItem.isEmpty();
            }
        }
        placed.append({position, i, column});
    }
    // Equal positions keep their first order through the tie on first.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.position != b.position ? a.position < b.position : a.first < b.first;
    });
    layout.columns.clear();
    for (const Placed& p : placed)
        layout.columns.append(p.column);
    return layout;
}

void writeGridLayout(store::IniFile& ini, const QString& section, const GridLayout& layout) {
    for (int i = 0; i < layout.columns.size(); ++i) {
        const GridLayout::Column& column = layout.columns[i];
        ini.writeString(
            section, column.field,
            QStringLiteral("%1,%2,%3").arg(i).arg(column.width).arg(column.shown ? 1 : 0));
    }
}

} // namespace entry
