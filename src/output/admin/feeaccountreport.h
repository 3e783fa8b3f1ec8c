#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// One line of the entry-fee account: the entries of one primary class.
struct FeeLine {
    int classNumber = 0;
    QString name;
    int boats = 0, notPaid = 0, exempt = 0;
    double cash = 0, cheque = 0, transfer = 0;
    double sum() const { return cash + cheque + transfer; }
    void add(const FeeLine& other);
};

// The fees of all entries by primary class (entries without one are left
// out) and their total.
struct FeeTotals {
    std::vector<FeeLine> lines;
    FeeLine total;
};

FeeTotals collectFeeAccount(const store::ClassTable& classes, store::RegattaViews& views);

// The entry-fee account (list type 14) of all classes.
Report feeAccountReport(const ListJob& job, const ListSettings& settings,
                        store::RegattaViews& views);

} // namespace output
