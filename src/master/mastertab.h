#pragma once

#include "master/masterfile.h"

#include <QList>

#include <vector>

namespace master {

// The two modes of the "Clubs" and "Boote" tabs.
enum class TabMode {
    Edit,        // "Editieren und Einzel-Auswahl": edit and insert, one row selected
    MultiSelect, // "Suchen und Multi-Auswahl": search, mark several rows, delete
};

// What the tab and its menu allow, worked out after every mode change,
// post and delete.
struct TabActions {
    TabMode mode = TabMode::Edit; // an empty file is always edited
    bool gridEnabled = false;
    bool editModeEnabled = false;
    bool multiSelectEnabled = false;
    bool deleteMarkedEnabled = false;
    bool navigatorEnabled = false; // insert, delete, post, cancel
    bool insertShown = false;
    bool saveAsEnabled = false; // needs an open file
    bool exportEnabled = false; // needs records
    bool operator==(const TabActions&) const = default;
};

TabActions tabActions(const MasterFile& file, TabMode mode, int markedRows);

// The columns of the tab's grid, which the export writes too.
struct GridColumn {
    QString field;
    QString caption;
};
QList<GridColumn> gridColumns(MasterKind kind);

// "Markierte Clubs löschen": asks, and on Yes deletes the marked records.
// Returns how many were deleted.
int deleteMarked(MasterFile& file, const std::vector<store::RowId>& rows);

} // namespace master
