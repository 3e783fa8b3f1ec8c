/*
 * Wires the "Stammdaten" page to the session's master-data presenter. The constructor gives the
 * master file the ini folder as its default folder, builds the tab and loads both grids' column
 * layouts from the grid-view file. The settings hooks hand the file dialogs' folders to and from
 * the tab.
 */
#include "app/pages/masterdata/masterdatapage.h"

#include "app/frame/context.h"
#include "app/pages/masterdata/masterdatatab.h"
#include "entry/masterdatapresenter.h"
#include "entry/session.h"
#include "store/inifolder.h"
#include "store/settings.h"
#include "store/ui.h"

#include <QDir>

namespace app {

// The grids' column layouts come from the settings.
MasterDataPage::MasterDataPage(Context& context) : Page(entry::Stammdaten), context_(context) {
    entry::MasterDataPresenter& presenter = context.session.masterData();
    presenter.file().setDefaultFolder(context.location.iniFolder);
    tab_ = new MasterDataTab(context, presenter);
    tab_->loadLayouts(context.location.gridViewFile());
}

QWidget* MasterDataPage::widget() const {
    return tab_;
}

void MasterDataPage::readSettings(const store::SessionSettings& settings) {
    tab_->readFolders(settings.folders);
}

void MasterDataPage::writeSettings(store::SessionSettings& settings) const {
    tab_->writeFolders(settings.folders);
    const QString file = context_.location.gridViewFile();
    // A failed save only warns the user; the folders were already written into the settings above,
    // so they are kept either way.
    if (!tab_->saveLayouts(file))
        context_.ui.message(
            store::Icon::Warning,
            QStringLiteral("Die Spaltenanzeige der Stammdaten konnte nicht in\r\"") +
                QDir::toNativeSeparators(file) + QStringLiteral("\"\rgespeichert werden."),
            store::Buttons::Ok);
}

} // namespace app
