/*
 * Works out which controls of the club and boat tabs are enabled from whether the file is open,
 * whether it has records and the tab mode. It also lists those tabs' grid columns and deletes the
 * marked records after a confirmation. The caller recomputes TabActions after each change and
 * compares results with its operator==.
 */
#include "master/mastertab.h"

#include "store/errorbox.h"

namespace master {

// Three cases. A closed file leaves everything disabled but keeps the requested mode. An open
// empty file forces Edit with only the navigator and insert. A file with records honours the mode:
// e.g. MultiSelect with 0 marked rows disables "delete marked", and with 3 marked rows enables it.
TabActions tabActions(const MasterFile& file, TabMode mode, int markedRows) {
    TabActions a;
    if (!file.isOpen()) {
        a.mode = mode;
        return a;
    }
    a.gridEnabled = true;
    a.saveAsEnabled = true;
    // With no records there is nothing to search or mark, so the requested mode is ignored and
    // multi-select and export stay off.
    if (file.isEmpty()) {
        a.mode = TabMode::Edit;
        a.editModeEnabled = true;
        a.navigatorEnabled = true;
        a.insertShown = true;
        return a;
    }
    a.mode = mode;
    a.editModeEnabled = true;
    a.multiSelectEnabled = true;
    a.exportEnabled = true;
    // Insert, delete, post and cancel belong to single-row editing, so the navigator is off while
    // several rows are marked.
    a.navigatorEnabled = mode == TabMode::Edit;
    a.insertShown = true;
    a.deleteMarkedEnabled = mode == TabMode::MultiSelect && markedRows > 0;
    return a;
}

QList<GridColumn> gridColumns(MasterKind kind) {
    // Every kind other than Clubs, including Stamm, gets the boat-type columns below.
    if (kind == MasterKind::Clubs)
        return {{QStringLiteral("Club"), QStringLiteral("Club")},
                {QStringLiteral("DSVNr"), QStringLiteral("DSV-Nr")},
                {QStringLiteral("ClubName"), QStringLiteral("Club-Name")},
                {QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung")}};
    return {{QStringLiteral("Aktiv"), QStringLiteral("Aktiv")},
            {QStringLiteral("Boot"), QStringLiteral("Bootstyp")},
            {QStringLiteral("Yst"), QStringLiteral("Yst")},
            {QStringLiteral("AB"), QStringLiteral("A/B")},
            {QStringLiteral("Def"), QStringLiteral("Definition")},
            {QStringLiteral("Kategorie"), QStringLiteral("Kategorie")},
            {QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung")}};
}

// Returns 0 without touching the view when the user says No, when the file is closed or when
// nothing is marked.
int deleteMarked(MasterFile& file, const std::vector<store::RowId>& rows) {
    const QString question = QStringLiteral("Möchten Sie die markierten ") +
                             file.texts().recordsWord + QStringLiteral(" löschen ?");
    if (file.ui().message(store::Icon::Confirmation, question, store::Buttons::YesNo) !=
        store::Answer::Yes)
        return 0;
    if (!file.isOpen() || rows.empty())
        return 0;
    store::View& view = file.view();
    int deleted = 0;
    try {
        // A pending edit is dropped, not posted, before the deletions start.
        if (view.isEditing())
            view.cancel();
        // A row counts only when both moving to it and removing it succeed. A row that cannot be
        // reached is skipped and the loop goes on.
        for (store::RowId row : rows) {
            if (view.moveToRow(row) && view.remove())
                ++deleted;
        }
    } catch (const store::StoreError&) {
        // A store error stops the loop. The rows deleted before it stay deleted and are still
        // counted in the result.
        store::showGeneralError(file.ui(), store::Step::current());
    }
    return deleted;
}

} // namespace master
