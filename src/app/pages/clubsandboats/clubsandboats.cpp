/*
 * Connects the club and boat-type master files to the main window. It sets both file names, binds
 * each "ActClub…"/"ActBoot…" menu action to a file operation or mode change, and puts one
 * MasterTabWidget per kind into the work form. The current mode and the marked rows are stored per
 * kind in two-element arrays indexed by int(kind). A mode change, a new file, a posted or deleted
 * record, or a mass delete clears that kind's marks, works out both menus anew through updateMenus
 * and emits stateChanged. Entering a tab opens its file when needed and reapplies the stored mode.
 */
#include "app/pages/clubsandboats/clubsandboats.h"

#include "app/frame/mainwindow.h"
#include "app/pages/clubsandboats/mastertabwidget.h"
#include "master/masterexport.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace app {

using master::MasterKind;
using master::TabMode;

namespace {

// Each action name is a prefix plus a suffix; for example, "ActClub" + "Neu" gives "ActClubNeu".
const QString clubPrefix = QStringLiteral("ActClub");
const QString boatPrefix = QStringLiteral("ActBoot");

// Any kind other than Clubs counts as boats here and in tabOf.
QString prefixOf(MasterKind kind) {
    return kind == MasterKind::Clubs ? clubPrefix : boatPrefix;
}

WorkForm::Tab tabOf(MasterKind kind) {
    return kind == MasterKind::Clubs ? WorkForm::Clubs : WorkForm::Boote;
}

} // namespace

ClubsAndBoats::ClubsAndBoats(MainWindow& window, store::Ui& ui, const QString& clubFile,
                             const QString& boatFile)
    : QObject(&window), window_(window), databases_(ui) {
    databases_.clubs.file().setFileName(clubFile);
    databases_.boats.file().setFileName(boatFile);
    // A duplicate refused in multi-select mode sends the tab back to editing.
    databases_.clubs.onDuplicateRefused([this] { setMode(MasterKind::Clubs, TabMode::Edit); });
    connectMenu(MasterKind::Clubs, clubPrefix);
    connectMenu(MasterKind::Boote, boatPrefix);
    for (MasterKind kind : {MasterKind::Clubs, MasterKind::Boote}) {
        master::MasterFile& f = file(kind);
        // Clears the marks, recomputes the menus and tells the tab to redraw. The file signal and
        // the three table signals below all share it.
        auto changed = [this, kind] {
            marked_[int(kind)].clear();
            updateMenus();
            Q_EMIT stateChanged(kind);
        };
        // When the file changes, the new table's row signals are connected, so record edits in
        // that table also run changed.
        connect(&f, &master::MasterFile::fileChanged, this, [this, kind, changed, &f] {
            changed();
            // Posting or deleting a record changes what the menu allows.
            if (store::Table* table = f.table()) {
                connect(table, &store::Table::rowInserted, this, changed);
                connect(table, &store::Table::rowRemoved, this, changed);
                connect(table, &store::Table::rowChanged, this, changed);
            }
        });
    }
    WorkForm* form = window_.workForm();
    for (MasterKind kind : {MasterKind::Clubs, MasterKind::Boote})
        form->setTabContent(tabOf(kind), new MasterTabWidget(window_, *this, kind));
    connect(form, &WorkForm::tabEntered, this, &ClubsAndBoats::tabEntered);
    // Gives the menus their state before any tab has been entered.
    updateMenus();
}

master::MasterFile& ClubsAndBoats::file(MasterKind kind) {
    return kind == MasterKind::Clubs ? databases_.clubs.file() : databases_.boats.file();
}

void ClubsAndBoats::connectMenu(MasterKind kind, const QString& prefix) {
    master::MasterFile& f = file(kind);
    window_.setHandler(prefix + "Neu", [&f] { f.newFile(); });
    window_.setHandler(prefix + "Oeffnen", [&f] { f.openFile(); });
    window_.setHandler(prefix + "SpeichernUnter", [&f] { f.saveAs(); });
    window_.setHandler(prefix + "Export", [&f] { master::exportSpreadsheet(f); });
    window_.setHandler(prefix + "MultDelete", [this, kind] { deleteMarked(kind); });
    // The two modes are exclusive, like the tab's tool buttons.
    auto* modes = new QActionGroup(this);
    for (const char* name : {"Edit", "MultiSel"}) {
        QAction* action = window_.action(prefix + name);
        action->setCheckable(true);
        modes->addAction(action);
    }
    // Matches the Edit default that modes_ starts with.
    window_.action(prefix + "Edit")->setChecked(true);
    window_.setHandler(prefix + "Edit", [this, kind] { setMode(kind, TabMode::Edit); });
    window_.setHandler(prefix + "MultiSel", [this, kind] { setMode(kind, TabMode::MultiSelect); });
}

// Entering a tab opens its file when it is not open yet and shows the
// records as they are in the file, in the mode whose button is down.
void ClubsAndBoats::tabEntered(WorkForm::Tab tab) {
    for (MasterKind kind : {MasterKind::Clubs, MasterKind::Boote}) {
        if (tab != tabOf(kind))
            continue;
        if (!file(kind).isOpen())
            file(kind).openAutomatically();
        // Calls setMode even when the mode is unchanged, so the view is refreshed and old marks
        // are dropped.
        setMode(kind, modes_[int(kind)]);
    }
    updateMenus();
}

void ClubsAndBoats::setMode(MasterKind kind, TabMode mode) {
    // Each mode starts from the records as they are in the file.
    file(kind).view().refresh();
    modes_[int(kind)] = mode;
    marked_[int(kind)].clear();
    updateMenus();
    Q_EMIT stateChanged(kind);
}

// Keeps the mode and emits no stateChanged. Only the menus follow, since the number of marks goes
// into tabActions.
void ClubsAndBoats::setMarkedRows(MasterKind kind, std::vector<store::RowId> rows) {
    marked_[int(kind)] = std::move(rows);
    updateMenus();
}

void ClubsAndBoats::deleteMarked(MasterKind kind) {
    // A copy: deleting rows changes the grid's selection, and so the marks.
    const std::vector<store::RowId> rows = marked_[int(kind)];
    master::deleteMarked(file(kind), rows);
    marked_[int(kind)].clear();
    updateMenus();
    Q_EMIT stateChanged(kind);
}

void ClubsAndBoats::updateMenus() {
    const WorkForm::Tab front = window_.workForm()->currentTab();
    for (MasterKind kind : {MasterKind::Clubs, MasterKind::Boote}) {
        const QString prefix = prefixOf(kind);
        QMenu* menu = window_.menu(kind == MasterKind::Clubs ? QStringLiteral("MnClubs")
                                                             : QStringLiteral("MnBoote"));
        // A kind's menu is usable only while that kind's tab is in front.
        menu->menuAction()->setEnabled(front == tabOf(kind));
        const master::TabActions a =
            master::tabActions(file(kind), modes_[int(kind)], int(marked_[int(kind)].size()));
        // tabActions can return a mode other than the one passed in. Storing its answer means
        // later setMode and tabEntered calls use that mode.
        modes_[int(kind)] = a.mode;
        window_.action(prefix + "SpeichernUnter")->setEnabled(a.saveAsEnabled);
        window_.action(prefix + "Export")->setEnabled(a.exportEnabled);
        window_.action(prefix + "Edit")->setEnabled(a.editModeEnabled);
        window_.action(prefix + "MultiSel")->setEnabled(a.multiSelectEnabled);
        window_.action(prefix + "MultDelete")->setEnabled(a.deleteMarkedEnabled);
        // The two actions share an exclusive QActionGroup, so checking one unchecks the other.
        window_.action(prefix + (a.mode == TabMode::Edit ? "Edit" : "MultiSel"))->setChecked(true);
    }
}

} // namespace app
