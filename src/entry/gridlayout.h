#pragma once

#include "master/sailorcolumns.h"

#include <QList>
#include <QString>

namespace store {
class IniFile;
}

namespace entry {

// The column layout of a grid of the "Stammdaten" tab: its columns in the
// order shown, each with its width and whether it is shown.
struct GridLayout {
    struct Column {
        QString field;
        int width = 0; // 0: as wide as its contents
        bool shown = true;
        bool operator==(const Column&) const = default;
    };
    QList<Column> columns;
    bool operator==(const GridLayout&) const = default;

    // Every column of the grid in its first order, the usual ones shown.
    static GridLayout standard(master::SailorGrid grid);
    bool isShown(const QString& field) const;
};

// The sections of "GridView.ini": the layout kept between runs, and the one
// "Als Standard speichern" keeps ("StammTemp", "StaSeTemp").
QString layoutSection(master::SailorGrid grid);
QString standardSection(master::SailorGrid grid);

// A layout as the section holds it, one key per field: "position,width,
// shown". Fields the section lacks keep their place after the others (so a
// section of an older program still shows every column); unknown keys are
// passed over. Without the section: the standard layout.
GridLayout readGridLayout(const store::IniFile& ini, const QString& section,
                          master::SailorGrid grid);
// Writes the layout into the section; the file's other lines stay.
void writeGridLayout(store::IniFile& ini, const QString& section, const GridLayout& layout);

} // namespace entry
