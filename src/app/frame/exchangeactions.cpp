#include "app/frame/mainwindow.h"
#include "entry/classespresenter.h"
#include "entry/session.h"
#include "exchange/regattacsvexport.h"
#include "exchange/regattacsvimport.h"
#include "exchange/xrrexport.h"
#include "exchange/xrrimport.h"
#include "store/filegroup.h"

namespace app {

// All run after the changed group races were scored (setHandler sees to
// that); their folders are kept with the other dialog folders at exit.
void MainWindow::connectExchange() {
    setHandler(QStringLiteral("ActExportCSVFile"), [this] {
        exchange::exportRegattaCsv(*fileGroup_, ui_,
                                   session_.folders[QStringLiteral("CSVExportDatei")]);
    });
    setHandler(QStringLiteral("ActImportCSVFile"), [this] {
        exchange::RegattaCsvImportOptions options;
        options.folder = &session_.folders[QStringLiteral("CSVImportDatei")];
        // The tabs take up the imported classes at once.
        options.reloadClassTable = [this] { regatta_->classes().classesReplaced(); };
        exchange::importRegattaCsv(*fileGroup_, regatta_->rules(), ui_, options);
    });
    setHandler(QStringLiteral("ActExportXRR"), [this] {
        exchange::exportXrr(*fileGroup_, ui_, session_.folders[QStringLiteral("XRRExportDatei")]);
    });
    // A new group of its own: the open one is closed as "Neu" closes it.
    setHandler(QStringLiteral("ActImportXRR"), [this] {
        exchange::importXrrAsNewGroup(*fileGroup_, regatta_->rules(), ui_,
                                      session_.folders[QStringLiteral("XRRImportDatei")]);
    });
}

} // namespace app
