#include "app/pages/clubsandboats/masterfilepage.h"

#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/clubsandboats/mastertabwidget.h"
#include "entry/session.h"
#include "master/masterdatabases.h"
#include "master/masterexport.h"
#include "store/settings.h"
#include "store/table.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace app {

using master::MasterKind;
using master::TabMode;

MasterFilePage::MasterFilePage(Context& context, MasterKind kind)
    : QObject(&context.window),
      Page(kind == MasterKind::Clubs ? entry::FormTab::Clubs : entry::FormTab::Boote),
      context_(context), kind_(kind),
      prefix_(kind == MasterKind::Clubs ? QStringLiteral("ActClub") : QStringLiteral("ActBoot")) {
    master::MasterDatabases& databases = context.session.masterDatabases();
    // A duplicate refused in multi-select mode sends the tab back to editing.
    if (kind == MasterKind::Clubs)
        databases.clubs.onDuplicateRefused([this] { setMode(TabMode::Edit); });
    connectMenu();
    master::MasterFile& f = file();
    auto changed = [this] {
        marked_.clear();
        updateMenu();
        Q_EMIT stateChanged();
    };
    connect(&f, &master::MasterFile::fileChanged, this, [this, changed, &f] {
        changed();
        // Posting or deleting a record changes what the menu allows.
        if (store::Table* table = f.table()) {
            connect(table, &store::Table::rowInserted, this, changed);
            connect(table, &store::Table::rowRemoved, this, changed);
            connect(table, &store::Table::rowChanged, this, changed);
        }
    });
    widget_ = new MasterTabWidget(context.actions, *this);
    // Any other tab in front takes the menu away.
    connect(&context.workForm, &WorkForm::tabEntered, this, [this] { updateMenu(); });
    updateMenu();
}

QWidget* MasterFilePage::widget() const {
    return widget_;
}

QString MasterFilePage::helpTopic() const {
    return kind_ == MasterKind::Clubs ? QStringLiteral("clubs.html") : QStringLiteral("boote.html");
}

void MasterFilePage::readSettings(const store::SessionSettings& settings) {
    file().setFileName(kind_ == MasterKind::Clubs ? settings.clubFile : settings.boatFile);
}

void MasterFilePage::writeSettings(store::SessionSettings& settings) const {
    (kind_ == MasterKind::Clubs ? settings.clubFile : settings.boatFile) = file().fileName();
}

master::MasterFile& MasterFilePage::file() const {
    master::MasterDatabases& databases = context_.session.masterDatabases();
    return kind_ == MasterKind::Clubs ? databases.clubs.file() : databases.boats.file();
}

void MasterFilePage::connectMenu() {
    ActionList& a = context_.actions;
    master::MasterFile& f = file();
    a.setHandler(prefix_ + "Neu", [&f] { f.newFile(); });
    a.setHandler(prefix_ + "Oeffnen", [&f] { f.openFile(); });
    a.setHandler(prefix_ + "SpeichernUnter", [&f] { f.saveAs(); });
    a.setHandler(prefix_ + "Export", [&f] { master::exportSpreadsheet(f); });
    a.setHandler(prefix_ + "MultDelete", [this] { deleteMarked(); });
    // The two modes are exclusive, like the tab's tool buttons.
    auto* modes = new QActionGroup(this);
    for (const char* name : {"Edit", "MultiSel"}) {
        QAction* action = a.action(prefix_ + name);
        action->setCheckable(true);
        modes->addAction(action);
    }
    a.action(prefix_ + "Edit")->setChecked(true);
    a.setHandler(prefix_ + "Edit", [this] { setMode(TabMode::Edit); });
    a.setHandler(prefix_ + "MultiSel", [this] { setMode(TabMode::MultiSelect); });
}

// Entering the tab opens its file when it is not open yet and shows the
// records as they are in the file, in the mode whose button is down.
void MasterFilePage::enter() {
    if (!file().isOpen())
        file().openAutomatically();
    setMode(mode_);
}

void MasterFilePage::setMode(TabMode mode) {
    // Each mode starts from the records as they are in the file.
    file().view().refresh();
    mode_ = mode;
    marked_.clear();
    updateMenu();
    Q_EMIT stateChanged();
}

void MasterFilePage::setMarkedRows(std::vector<store::RowId> rows) {
    marked_ = std::move(rows);
    updateMenu();
}

void MasterFilePage::deleteMarked() {
    // A copy: deleting rows changes the grid's selection, and so the marks.
    const std::vector<store::RowId> rows = marked_;
    master::deleteMarked(file(), rows);
    marked_.clear();
    updateMenu();
    Q_EMIT stateChanged();
}

void MasterFilePage::updateMenu() {
    ActionList& a = context_.actions;
    QMenu* menu =
        a.menu(kind_ == MasterKind::Clubs ? QStringLiteral("MnClubs") : QStringLiteral("MnBoote"));
    menu->menuAction()->setEnabled(context_.workForm.currentTab() == tab());
    const master::TabActions state = master::tabActions(file(), mode_, int(marked_.size()));
    mode_ = state.mode;
    a.action(prefix_ + "SpeichernUnter")->setEnabled(state.saveAsEnabled);
    a.action(prefix_ + "Export")->setEnabled(state.exportEnabled);
    a.action(prefix_ + "Edit")->setEnabled(state.editModeEnabled);
    a.action(prefix_ + "MultiSel")->setEnabled(state.multiSelectEnabled);
    a.action(prefix_ + "MultDelete")->setEnabled(state.deleteMarkedEnabled);
    a.action(prefix_ + (state.mode == TabMode::Edit ? "Edit" : "MultiSel"))->setChecked(true);
}

} // namespace app
