#pragma once

#include "store/table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace master {
class MasterFile;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace entry {

// What a copy between the regatta's entries and the sailor master file did.
struct SailorTransfer {
    bool failed = false; // a failure was shown; nothing of the copy was written
    int copied = 0;
    // Entries without a helmsman name: the name is the row's identity in the
    // master file, so they are left out.
    int nameless = 0;
    // Master rows ("Meier Jan (GER 123)") whose sail number and country had
    // no free key left among the 100 serials; they were not copied.
    QStringList withoutKey;
    // Entries that were found by name and so lost their classes ("Meier Jan
    // (GER 123, Klasse 3)").
    QStringList reassigned;
};

// "Seglerdatei nach SeglerStamm": the entries (rows of the Segler table) go
// into the master file, a helmsman already there (by identity, without
// regard to case) is updated. All rows or none: a failure shows the general
// error box with its step (757 to 759) and writes nothing.
SailorTransfer copyEntriesToMaster(store::RegattaViews& views, master::MasterFile& stamm,
                                   const std::vector<store::RowId>& entries, store::Ui& ui);

// "Seglerstamm nach Seglerdatei": the master rows become entries without
// class under the key "00" + sail number + country + "&&&00" + serial. An
// entry of the same helmsman is taken over: it leaves its classes, and its
// results and crew record follow the new key. All rows or none (steps 765
// to 767).
SailorTransfer copyMasterToEntries(store::RegattaViews& views, master::MasterFile& stamm,
                                   const std::vector<store::RowId>& rows, store::Ui& ui);

// What the user is told after a copy, or empty when all went as asked.
QString transferNotice(const SailorTransfer& transfer);

} // namespace entry
