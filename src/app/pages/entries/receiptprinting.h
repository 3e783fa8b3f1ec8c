#pragma once

#include "output/listsettings.h"

#include <QStringList>

#include <functional>

class QPrinter;

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace app {

struct Context;

// Prints the receipt of each entry without preview, a page each, all in
// one print job. A missing town of the organizer is told once. A failure
// of the tables shows the general error box with its step number (422)
// and goes on with the next entry. Returns the receipts printed.
int printReceipts(QPrinter& printer, store::RegattaViews& views, store::Ui& ui,
                  const output::ListSettings& settings, const QStringList& keys);

// "&Quittung drucken" (`ActSegQuittung`): the receipts of the entries
// `receiptKeys` names (the entries tab's presenter says which).
void connectReceiptAction(Context& context, std::function<QStringList()> receiptKeys = {});

} // namespace app
