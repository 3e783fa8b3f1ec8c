#pragma once

#include "output/engine/pagemodel.h"
#include "output/engine/report.h"
#include "output/listsettings.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace store {
class ClassTable;
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// The receipt for one entry: who sailed which regatta in which class and
// paid how much, with room for the organizer's signature and stamp. The
// class is the entry's primary class. Nothing when the key is not in the
// entries. A missing town of the organizing club is told (the receipt is
// printed without it).
std::optional<Report> receiptReport(const QString& key, const ListSettings& settings,
                                    const store::ClassTable& classes, store::RegattaViews& views,
                                    store::Ui& ui, const QDate& today);

// The keys of the entries whose primary class is n, by sail number.
QStringList receiptKeysOfClass(store::RegattaViews& views, int n);

// The receipts of several entries, one page each, as one document.
PageModel receiptPages(const QStringList& keys, const ListSettings& settings,
                       const store::ClassTable& classes, store::RegattaViews& views, store::Ui& ui,
                       const QDate& today);

} // namespace output
