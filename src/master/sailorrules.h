#pragma once

#include "store/view.h"

namespace master {

// The helmsman's identity in the master file ("IndName"): name and first
// name, each without leading blanks, joined ("MeierJan").
QString sailorIdentity(const QString& name, const QString& firstName);

// The record rule of the sailor master file: the sort key SSNr follows the
// sail number, written with a new row and whenever SNr changes (compared in
// upper case with the value before the edit); the identity IndName follows
// the names in the same way, so that a row typed into the grid is found by
// the next copy.
class SailorRules : public store::RecordRules {
public:
    bool beforePost(store::View& view) override;
};

} // namespace master
