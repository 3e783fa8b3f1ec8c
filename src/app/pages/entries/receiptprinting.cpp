/*
 * Prints receipts for a list of entry keys and wires the receipt menu action to that printing.
 * printReceipts loads a fresh class table, lets receiptPages build the page model and count the
 * receipts, and hands the pages to printPages as one job. The action's handler asks the supplied
 * callback for the keys, reads the list settings from the main settings file and then calls
 * printReceipts.
 */
#include "app/pages/entries/receiptprinting.h"

#include "app/dialogs/listprinting.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "entry/session.h"
#include "output/admin/receiptreport.h"
#include "store/classtable.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <QDate>
#include <QPrinter>

namespace app {

int printReceipts(QPrinter& printer, store::RegattaViews& views, store::Ui& ui,
                  const output::ListSettings& settings, const QStringList& keys) {
    // The wait cursor lives until the function returns, so it covers both page building and
    // printing.
    store::WaitCursor wait(ui);
    store::ClassTable classes;
    classes.reload(views.klass);
    int printed = 0;
    const output::PageModel pages =
        output::receiptPages(keys, settings, classes, views, ui, QDate::currentDate(), &printed);
    // Zero when no page was built or printing failed, even if receiptPages counted receipts;
    // otherwise the count receiptPages wrote into printed.
    if (pages.pages.empty() || !printPages(printer, pages, 1))
        return 0;
    return printed;
}

void connectReceiptAction(Context& context, std::function<QStringList()> receiptKeys) {
    // The handler keeps context by reference, so context must outlive the registered action.
    context.actions.setHandler(QStringLiteral("ActSegQuittung"), [&context, receiptKeys] {
        store::RegattaViews& views = context.session.views();
        // A null callback gives an empty key list, and the action then does nothing.
        const QStringList keys = receiptKeys ? receiptKeys() : QStringList();
        if (keys.isEmpty())
            return;
        const output::ListSettings settings =
            output::readListSettings(store::IniFile(context.location.mainSettingsFile));
        printReceipts(context.printer, views, context.ui, settings, keys);
    });
}

} // namespace app
