/*
 * Prints receipts for a list of entry keys as one print job. printReceipts loads the class table
 * from the class view, adds one receipt per key to a shared page model and hands that model to
 * printPages once. connectReceiptAction binds "ActSegQuittung" to it, using the selected keys or
 * else the current entry's "SSNr".
 */
#include "app/receiptprinting.h"

#include "app/listprinting.h"
#include "app/mainwindow.h"
#include "output/admin/receiptreport.h"
#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QDate>
#include <QPrinter>

namespace app {

int printReceipts(QPrinter& printer, store::RegattaViews& views, store::Ui& ui,
                  const output::ListSettings& settings, const QStringList& keys) {
    store::WaitCursor wait(ui);
    store::ClassTable classes;
    classes.reload(views.klass);
    output::warnWithoutOrganizerTown(settings, ui);
    // Every receipt of the run is a page of one print job; an entry that
    // fails is told and the run goes on with the next one.
    output::PageModel pages;
    int printed = 0;
    // A key whose receipt throws StoreError gets the error box and is not counted: with three keys
    // and the second throwing, printed ends at 2.
    for (const QString& key : keys) {
        try {
            store::StepGuard step(store::StepReceipt);
            if (output::addReceipt(pages, key, settings, classes, views, QDate::currentDate()))
                ++printed;
        } catch (const store::StoreError&) {
            store::showGeneralError(ui, store::StepReceipt);
        }
    }
    store::Step::reset();
    // Nothing counts as printed when no page was added or printPages fails.
    if (pages.pages.empty() || !printPages(printer, pages, 1))
        return 0;
    return printed;
}

void connectReceiptAction(MainWindow& window, store::Ui& ui,
                          std::function<QStringList()> selectedKeys) {
    // The handler keeps window and ui by reference, so both must outlive the action.
    window.setHandler(QStringLiteral("ActSegQuittung"), [&window, &ui, selectedKeys] {
        store::RegattaViews& views = window.fileGroup().views();
        QStringList keys = selectedKeys ? selectedKeys() : QStringList();
        if (keys.isEmpty() && views.seg.isOpen() && !views.seg.isEmpty())
            keys << views.seg.text(QStringLiteral("SSNr"));
        if (keys.isEmpty())
            return;
        const output::ListSettings settings =
            output::readListSettings(store::IniFile(window.iniLocation().mainSettingsFile));
        printReceipts(window.printer(), views, ui, settings, keys);
    });
}

} // namespace app
