#pragma once

#include <QString>

namespace store {

class Ui;

// The checks of a protocol's time fields (WfStart, WfEnde, Reserve: "hh:mm")
// and of its date (StartDatum: "TT.MM.JJ"), run when a field changes. The
// untouched input mask becomes empty. A refused value is told to the user
// and cleared; the result says whether the input may stay.
bool checkProtocolTime(QString& value, Ui& ui);
bool checkProtocolDate(QString& value, Ui& ui);

} // namespace store
