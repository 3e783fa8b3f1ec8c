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
// entries. Without the organizing club's town the receipt is printed
// without it.
std::optional<Report> receiptReport(const QString& key, const ListSettings& settings,
                                    const store::ClassTable& classes, store::RegattaViews& views,
                                    const QDate& today);

// The warning that the organizing club's town is missing, given once for
// a run of receipts, however many there are.
void warnWithoutOrganizerTown(const ListSettings& settings, store::Ui& ui);

// Appends the receipt of one entry (a page) to `model`; false when the key
// is not in the entries.
bool addReceipt(PageModel& model, const QString& key, const ListSettings& settings,
                const store::ClassTable& classes, store::RegattaViews& views, const QDate& today);

// The keys of the entries whose primary class is n, by sail number.
QStringList receiptKeysOfClass(store::RegattaViews& views, int n);

// The receipts of several entries, one page each, as one document (one
// print job, one PDF); the missing town is told once. A key without its
// entry gives no page; a failure of the tables is told with the general
// error box (step 422) and the run goes on with the next entry. `made`
// counts the receipts in the document.
PageModel receiptPages(const QStringList& keys, const ListSettings& settings,
                       const store::ClassTable& classes, store::RegattaViews& views, store::Ui& ui,
                       const QDate& today, int* made = nullptr);

} // namespace output
