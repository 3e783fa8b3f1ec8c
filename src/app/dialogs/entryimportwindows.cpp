#include "app/dialogs/entryimportwindows.h"

#include "app/dialogs/entryimportdialog.h"
#include "app/dialogs/importlogwindow.h"
#include "app/frame/mainwindow.h"
#include "app/pages/clubsandboats/clubsandboats.h"
#include "entry/entriespresenter.h"
#include "exchange/entryimportpresenter.h"
#include "output/printtimestamp.h"
#include "store/filegroup.h"
#include "store/inifolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace app {

namespace {

const QString csvFolderKey = QStringLiteral("MeldeCSVDatei");

} // namespace

EntryImportWindows::EntryImportWindows(MainWindow& window, store::Ui& ui)
    : QObject(&window), window_(window), ui_(ui),
      presenter_(new exchange::EntryImportPresenter(ui, this)),
      dialog_(new EntryImportDialog(*presenter_, &window)),
      log_(new ImportLogWindow(ui, window.printer(), &window)) {
    connect(presenter_, &exchange::EntryImportPresenter::entriesImported, this,
            &EntryImportWindows::showImported);
    connect(presenter_, &exchange::EntryImportPresenter::logReady, this,
            [this](const QList<exchange::ImportLogEntry>& entries) {
                log_->showLog(entries, output::printTimestamp());
            });
    window.setHandler(QStringLiteral("ActMeldeImport"), [this] { importEntries(false); });
    window.setHandler(QStringLiteral("ActRaceOfficeImport"), [this] { importEntries(true); });
    window.setHandler(QStringLiteral("MeldeDatenIniDatei"), [this] { editMap(); });
}

void EntryImportWindows::importEntries(bool raceOffice) {
    const store::IniLocation& location = window_.iniLocation();
    presenter_->setFolders(location.iniFolder, location.programFolder);
    if (!presenter_->prepare(raceOffice ? exchange::EntryImportPresenter::MapKind::RaceOffice
                                        : exchange::EntryImportPresenter::MapKind::User))
        return;
    QMap<QString, QString>& folders = window_.dialogFolderSettings();
    presenter_->setCsvFolder(folders.value(csvFolderKey));
    const EntryImportDialog::Choice choice = dialog_->choose();
    if (!presenter_->csvFolder().isEmpty())
        folders[csvFolderKey] = store::folderPath(presenter_->csvFolder());
    switch (choice) {
    case EntryImportDialog::Cancelled:
        return;
    case EntryImportDialog::EditMap:
        editMap();
        return;
    case EntryImportDialog::Start:
        break;
    }
    master::MasterFile& clubs = window_.clubsAndBoats()->file(master::MasterKind::Clubs);
    presenter_->start(window_.fileGroup(), clubs.isOpen() ? clubs.table() : nullptr);
    if (!presenter_->csvFolder().isEmpty())
        folders[csvFolderKey] = store::folderPath(presenter_->csvFolder());
}

void EntryImportWindows::editMap() {
    const store::IniLocation& location = window_.iniLocation();
    presenter_->setFolders(location.iniFolder, location.programFolder);
    const QString path = presenter_->mapToEdit();
    if (path.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ui_.message(store::Icon::Warning,
                    QStringLiteral("Die Ini-Datei\r\"%1\"\rkann nicht im Text-Editor geöffnet "
                                   "werden. Bitte öffnen Sie sie mit einem Text-Editor.")
                        .arg(QDir::toNativeSeparators(path)),
                    store::Buttons::Ok);
}

// The entries tab shows the boats imported, numbered in its order.
void EntryImportWindows::showImported() {
    entry::EntriesPresenter& entries = window_.entriesPresenter();
    if (entries.showsAllClasses())
        entries.applyClass(QStringLiteral("A"));
    else if (entries.chosenClass() > 0)
        entries.applyClass(QString::number(entries.chosenClass()));
    else
        entries.entered();
}

} // namespace app
