/*
 * Keeps the enabled state of the main window's actions and menus by name, storing each in actions_
 * or menus_ and emitting a signal for the view to follow. The file group's signals drive the save
 * action, the group actions and showing the class entries when a group opens. The view calls
 * started(), updateEntryActions() and updateMasterMenus() as tabs change. The class also picks a
 * folder for a new group's tables and runs the exit confirmation with its optional callbacks.
 */
#include "entry/mainwindowpresenter.h"

#include "store/filegroup.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace entry {

using store::Answer;
using store::Buttons;
using store::Icon;

const QStringList MainWindowPresenter::groupActionNames = {
    "ActFileClose",     "ActFileSaveAs",  "ActFilePrint",        "ActImportCSVFile",
    "ActExportCSVFile", "ActMeldeImport", "ActRaceOfficeImport", "KaenguruhStart",
    "ActOptionen",      "ActErgWebseite", "ActExportXRR"};

const QStringList MainWindowPresenter::entryActionNames = {
    "ActSegSearch",     "ActSegEdit",      "ActSegSingleSel", "ActSegMultiSel",
    "ActMultSegDelete", "ActAllSegDelete", "ActSegQuittung"};

MainWindowPresenter::MainWindowPresenter(store::FileGroup& group, store::Ui& ui, QObject* parent)
    : QObject(parent), group_(group), ui_(ui) {
    // The save action follows the group's changed flag for the presenter's whole lifetime.
    connect(&group, &store::FileGroup::changedFlagChanged, this,
            [this](bool changed) { setAction(QStringLiteral("ActFileSave"), changed); });
    connect(&group, &store::FileGroup::groupActionsEnabled, this,
            &MainWindowPresenter::setGroupActionsEnabled);
    // Opening a group brings up the class entries in the edit menu.
    connect(&group, &store::FileGroup::groupOpened, this, [this] { showEditEntries(classesTag); });
}

void MainWindowPresenter::setAction(const QString& name, bool enabled) {
    // The state is stored before the signal, so a slot that queries it sees the new value.
    actions_[name] = enabled;
    Q_EMIT actionEnabledChanged(name, enabled);
}

void MainWindowPresenter::setActions(const QStringList& names, bool enabled) {
    for (const QString& name : names)
        setAction(name, enabled);
}

void MainWindowPresenter::setMenu(const QString& name, bool enabled) {
    menus_[name] = enabled;
    Q_EMIT menuEnabledChanged(name, enabled);
}

void MainWindowPresenter::started() {
    // Initial state: nothing to save, group actions and the edit menu off, master menus set as for
    // the Klassen tab.
    setAction(QStringLiteral("ActFileSave"), false);
    setGroupActionsEnabled(false);
    setMenu(QStringLiteral("MnBearbeiten"), false);
    updateMasterMenus(Klassen);
}

void MainWindowPresenter::setGroupActionsEnabled(bool enabled) {
    setActions(groupActionNames, enabled);
    setMenu(QStringLiteral("MnOptionen"), enabled);
    // Disabling also closes the edit menu; enabling leaves it to showEditEntries().
    if (!enabled)
        setMenu(QStringLiteral("MnBearbeiten"), false);
}

void MainWindowPresenter::showEditEntries(int tag) {
    if (tag == 0) {
        setMenu(QStringLiteral("MnBearbeiten"), false);
        return;
    }
    // Without a Klassen table, nothing changes: neither the menu nor editTag_.
    if (!group_.table(store::TableId::Klassen))
        return;
    setMenu(QStringLiteral("MnBearbeiten"), true);
    editTag_ = tag;
    Q_EMIT editEntriesShown(tag);
}

void MainWindowPresenter::updateEntryActions(FormTab front, EntryMode mode, int selectedRows) {
    // Other tabs leave the entry actions as they are.
    if (front != Segler)
        return;
    showEditEntries(entriesTag);
    const store::Table* segler = group_.table(store::TableId::Segler);
    if (!segler) {
        setActions(entryActionNames, false);
        return;
    }
    if (segler->rowCount() == 0) {
        // The tab goes to single selection; the edit action keeps its state.
        setAction(QStringLiteral("ActSegSingleSel"), true);
        setActions({"ActSegSearch", "ActSegMultiSel", "ActMultSegDelete", "ActAllSegDelete",
                    "ActSegQuittung"},
                   false);
        return;
    }
    setActions(
        {"ActSegSearch", "ActSegEdit", "ActSegSingleSel", "ActSegMultiSel", "ActAllSegDelete"},
        true);
    const bool multi = mode == EntryMode::MultiSelection;
    // In multi-selection, delete and receipt both need a selected row. Otherwise, delete is off
    // only in Edit mode and the receipt is always on. For example, MultiSelection with 0 rows
    // disables both.
    setAction(QStringLiteral("ActMultSegDelete"),
              multi ? selectedRows > 0 : mode != EntryMode::Edit);
    setAction(QStringLiteral("ActSegQuittung"), !multi || selectedRows > 0);
}

void MainWindowPresenter::disableEntryActions() {
    setActions(entryActionNames, false);
}

void MainWindowPresenter::updateMasterMenus(FormTab front) {
    setMenu(QStringLiteral("MnStammdaten"), front == Stammdaten);
    setMenu(QStringLiteral("MnClubs"), front == Clubs);
    setMenu(QStringLiteral("MnBoote"), front == Boote);
}

QString MainWindowPresenter::startTableFolder(const QString& openFolder,
                                              const QString& homeFolder) {
    const QFileInfo open(openFolder);
    // An installed example folder cannot take a new group's working files.
    const QString folder =
        !openFolder.isEmpty() && open.isDir() && open.isWritable() ? openFolder : homeFolder;
    if (!QFileInfo(folder).isDir())
        ui_.message(Icon::Error,
                    QStringLiteral("Ein ungültiges Verzeichnis  ") +
                        QDir::toNativeSeparators(folder) +
                        QStringLiteral("\r  wurde als Database-Name zugeordnet!"),
                    Buttons::Ok);
    return folder;
}

void MainWindowPresenter::prepareFileOperation() {
    if (beforeFileOperation_)
        beforeFileOperation_();
}

bool MainWindowPresenter::confirmExit() {
    // "No" and "Cancel" both keep the program running.
    if (ui_.message(Icon::Confirmation, QStringLiteral("Möchten Sie Vindrella wirklich beenden?"),
                    Buttons::YesNoCancel) != Answer::Yes)
        return false;
    prepareFileOperation();
    // A failed close, or a Klassen view still in editing, cancels the exit.
    if (!group_.close() || group_.views().klassen.isEditing())
        return false;
    // Without extra exit steps, the exit goes ahead.
    return !exitSteps_ || exitSteps_();
}

} // namespace entry
