#pragma once

namespace store {

// The position marker `Count` of an entry (table Segler) while results are
// typed: whether and where the results view and the finish list of the
// finish-entry window show it. The view is ordered by it.
enum ResultCount : int {
    CountNotShown = 0,         // not in the results view
    CountFirstShown = 1,       // 1, 2, ...: in the results view, in list order
    CountRecorded = 1000,      // + n: the n-th finisher recorded in finishing order
    CountShownEnd = 1999,      // the results view shows 1 <= Count < 1999
    CountFinishList = 3000,    // finishing order, no result yet: in the finish list
    CountFinishListAlt = 4000, // the finish list's second marker, filtered alike
};

} // namespace store
