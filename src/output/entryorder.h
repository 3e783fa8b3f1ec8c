#pragma once

#include "output/printoptions.h"
#include "output/table/listcolumns.h"

#include "store/table.h"

#include <QList>

#include <vector>

namespace store {
struct RegattaViews;
}

namespace output {

class EntryData;

// The entries of class n (primary or secondary; every entry for n = 0) in
// the order of the administration lists: by yacht name when only yacht
// names stand for the boats, by hull number (numbers by value) when only
// hull numbers do, otherwise by key (sail number, then country).
std::vector<store::RowId> orderedEntries(store::RegattaViews& views,
                                         const RegattaListOptions& regatta, int n);

// The entries whose primary class is one of `classes`, in the order above.
std::vector<store::RowId> entriesOfPrimaryClasses(store::RegattaViews& views,
                                                  const RegattaListOptions& regatta,
                                                  const QList<int>& classes);

// The sailor filter of the print tab; it acts only while the regatta uses
// check-in marks.
bool passesSailorFilter(const PrintOptions& options, const RegattaListOptions& regatta,
                        const EntryData& entry);

} // namespace output
