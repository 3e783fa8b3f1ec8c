#pragma once

#include "master/mastertab.h"

#include <QList>
#include <QString>

namespace master {

// The two grids of the "Stammdaten" tab: the sailor master file and the
// entries of the open regatta.
enum class SailorGrid { Master, Entries };

// A column of either grid. The name columns are always shown; every other
// one is an item of the grid's column chooser.
struct SailorColumn {
    QString field;
    QString caption;     // the grid's column header
    QString chooserItem; // the chooser's text; empty for the name columns
    bool shownByDefault = false;
};

// The columns in their first order: the name columns, then the chooser's
// items in the chooser's order (the regatta and class columns in the master
// grid only).
QList<SailorColumn> sailorColumns(SailorGrid grid);

// The chooser's window title ("Stamm-Datenbank...", "Aktuelle Segler-Datei")
// and its heading.
QString chooserTitle(SailorGrid grid);
inline const QString chooserHeading = QStringLiteral("Markierte Spalten werden angezeigt...");

// The columns shown when no layout says otherwise, as the export writes them.
QList<GridColumn> defaultShownColumns(SailorGrid grid);

} // namespace master
