/*
 * Wires the entry import into the main window. It registers handlers for three actions, owns the
 * presenter, the import dialog and the log window, and reacts to the presenter's signals.
 * importEntries() points the presenter at the ini and program folders, lets it prepare the user or
 * RaceOffice map and runs the dialog. Depending on the button it then starts the import, opens the
 * map in an editor or stops. When the presenter reports imported entries, the entries tab is
 * refreshed. When it reports a ready log, the log window is shown.
 */
#include "app/dialogs/entryimportwindows.h"

#include "app/dialogs/entryimportdialog.h"
#include "app/dialogs/importlogwindow.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "entry/entriespresenter.h"
#include "entry/session.h"
#include "exchange/entryimportpresenter.h"
#include "master/masterdatabases.h"
#include "output/printtimestamp.h"
#include "store/filegroup.h"
#include "store/inifolder.h"
#include "store/settings.h"
#include "store/ui.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace app {

namespace {

const QString csvFolderKey = QStringLiteral("MeldeCSVDatei");

} // namespace

// The presenter is parented to this object and the two windows to the main window, so Qt deletes
// all three with their parents.
EntryImportWindows::EntryImportWindows(Context& context)
    : QObject(&context.window), context_(context),
      presenter_(new exchange::EntryImportPresenter(context.ui, this)),
      dialog_(new EntryImportDialog(*presenter_, &context.window)),
      log_(new ImportLogWindow(context.ui, context.printer, &context.window)) {
    connect(presenter_, &exchange::EntryImportPresenter::entriesImported, this,
            &EntryImportWindows::showImported);
    connect(presenter_, &exchange::EntryImportPresenter::logReady, this,
            [this](const QList<exchange::ImportLogEntry>& entries) {
                // Each log is stamped with the time it arrives.
                log_->showLog(entries, output::printTimestamp());
            });
    ActionList& actions = context.actions;
    actions.setHandler(QStringLiteral("ActMeldeImport"), [this] { importEntries(false); });
    actions.setHandler(QStringLiteral("ActRaceOfficeImport"), [this] { importEntries(true); });
    actions.setHandler(QStringLiteral("MeldeDatenIniDatei"), [this] { editMap(); });
}

void EntryImportWindows::importEntries(bool raceOffice) {
    const store::IniLocation& location = context_.location;
    // Folders are set on every call so the current ini location is used.
    presenter_->setFolders(location.iniFolder, location.programFolder);
    // When the map cannot be prepared, the dialog is not shown at all.
    if (!presenter_->prepare(raceOffice ? exchange::EntryImportPresenter::MapKind::RaceOffice
                                        : exchange::EntryImportPresenter::MapKind::User))
        return;
    QMap<QString, QString>& folders = context_.settings.folders;
    // The last CSV folder lives in the settings under MeldeCSVDatei; it is stored back after every
    // dialog, cancel included, whenever the presenter has one.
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
    // The club table is passed only while the club file is open, otherwise null.
    master::MasterFile& clubs = context_.session.masterDatabases().clubs.file();
    presenter_->start(context_.session.group(), clubs.isOpen() ? clubs.table() : nullptr);
}

void EntryImportWindows::editMap() {
    const store::IniLocation& location = context_.location;
    presenter_->setFolders(location.iniFolder, location.programFolder);
    // An empty path means there is no map to edit, and nothing is opened.
    const QString path = presenter_->mapToEdit();
    if (path.isEmpty())
        return;
    // Opens the file with the system's handler for its type; when that fails, the user is asked to
    // open it with an editor by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        context_.ui.message(
            store::Icon::Warning,
            QStringLiteral("Die Ini-Datei\r\"%1\"\rkann nicht im Text-Editor geöffnet "
                           "werden. Bitte öffnen Sie sie mit einem Text-Editor.")
                .arg(QDir::toNativeSeparators(path)),
            store::Buttons::Ok);
}

// The entries tab shows the boats imported, numbered in its order.
void EntryImportWindows::showImported() {
    entry::EntriesPresenter& entries = context_.session.entries();
    // Reapplying the current filter redraws the list: "A" for all classes, the chosen class number
    // otherwise, and entered() when no class is chosen.
    if (entries.showsAllClasses())
        entries.applyClass(QStringLiteral("A"));
    else if (entries.chosenClass() > 0)
        entries.applyClass(QString::number(entries.chosenClass()));
    else
        entries.entered();
}

} // namespace app
