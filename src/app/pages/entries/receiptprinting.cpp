#include "app/pages/entries/receiptprinting.h"

#include "app/dialogs/listprinting.h"
#include "app/frame/mainwindow.h"
#include "output/admin/receiptreport.h"
#include "store/classtable.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <QDate>
#include <QPrinter>

namespace app {

int printReceipts(QPrinter& printer, store::RegattaViews& views, store::Ui& ui,
                  const output::ListSettings& settings, const QStringList& keys) {
    store::WaitCursor wait(ui);
    store::ClassTable classes;
    classes.reload(views.klass);
    int printed = 0;
    const output::PageModel pages =
        output::receiptPages(keys, settings, classes, views, ui, QDate::currentDate(), &printed);
    if (pages.pages.empty() || !printPages(printer, pages, 1))
        return 0;
    return printed;
}

void connectReceiptAction(MainWindow& window, store::Ui& ui,
                          std::function<QStringList()> receiptKeys) {
    window.setHandler(QStringLiteral("ActSegQuittung"), [&window, &ui, receiptKeys] {
        store::RegattaViews& views = window.fileGroup().views();
        const QStringList keys = receiptKeys ? receiptKeys() : QStringList();
        if (keys.isEmpty())
            return;
        const output::ListSettings settings =
            output::readListSettings(store::IniFile(window.iniLocation().mainSettingsFile));
        printReceipts(window.printer(), views, ui, settings, keys);
    });
}

} // namespace app
