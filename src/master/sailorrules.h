#pragma once

#include "store/view.h"

namespace master {

// The record rule of the sailor master file: the sort key SSNr follows the
// sail number. It is written with a new row and whenever SNr changes
// (compared in upper case with the value before the edit).
class SailorRules : public store::RecordRules {
public:
    bool beforePost(store::View& view) override;
};

} // namespace master
