#include "app/frame/mainwindow.h"
#include "entry/classespresenter.h"
#include "entry/session.h"
#include "exchange/regattacsvexport.h"
#include "exchange/regattacsvimport.h"
#include "store/filegroup.h"

namespace app {

// Both run after the changed group races were scored (setHandler sees to
// that); their folders are kept with the other dialog folders at exit.
void MainWindow::connectRegattaCsv() {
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
}

} // namespace app
