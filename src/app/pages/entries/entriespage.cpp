/*
 * Connects the session's EntriesPresenter to its EntriesTab and to the rest of the window. This
 * covers the work form's control groups, the menu's entry actions, the mode actions, the club and
 * boat search dialogs and the receipts action. All wiring happens once in the constructor. The
 * lambdas hold references into the Context and the presenter, so both must outlive the page. leave
 * and enter pass the tab switch on to the presenter; enter then lets the tab apply a class number
 * still pending in its field.
 */
#include "app/pages/entries/entriespage.h"

#include "app/dialogs/boatsearchdialog.h"
#include "app/dialogs/clubsearchdialog.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/entries/entriestab.h"
#include "app/pages/entries/receiptprinting.h"
#include "entry/classespresenter.h"
#include "entry/controlgroup.h"
#include "entry/entriespresenter.h"
#include "entry/mainwindowpresenter.h"
#include "entry/optionspresenter.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "master/masterdatabases.h"
#include "store/filegroup.h"
#include "store/inifolder.h"

#include <QAction>

#include <optional>

namespace app {

EntriesPage::EntriesPage(Context& context)
    : Page(entry::Segler), entries_(context.session.entries()) {
    // A local reference, so the lambdas below capture the presenter itself and not this page.
    entry::EntriesPresenter& entries = entries_;
    entry::WorkFormPresenter& form = context.workForm.presenter();
    connectSearches(context);
    QList<QAction*> tools;
    for (const QString& name : entry::MainWindowPresenter::entryActionNames)
        tools << context.actions.action(name);
    tab_ = new EntriesTab(entries, context.ui, tools);

    // The entries actions follow the entries, the mode and the selection;
    // the groups of the entries tab take them along when they go off.
    entry::MainWindowPresenter& shell = form.shell();
    // Works the entry actions out anew from three things: the tab in front, the entries' mode and
    // the number of selected entries.
    auto updateActions = [&shell, &form, &entries] {
        shell.updateEntryActions(form.currentTab(), entries.mode(), entries.selectedCount());
    };
    connect(&entries, &entry::EntriesPresenter::entryActionsChanged, this, updateActions);
    // When the upper group or the panel group is turned on, the actions are worked out anew; when
    // either is turned off, every entry action is disabled.
    for (const int group : {entry::EntriesUpperGroup, entry::EntriesPanelGroup})
        form.setGroupHook(group, [&shell, updateActions](bool enabled) {
            enabled ? updateActions() : shell.disableEntryActions();
        });
    // Turning off the class group drops the class chosen in the presenter.
    form.setGroupHook(entry::EntriesClassGroup, [&entries](bool enabled) {
        if (!enabled)
            entries.clearClass();
    });
    // The presenter names which of the two groups it wants on; each flag turns its group on or off
    // on its own.
    connect(&entries, &entry::EntriesPresenter::groupsRequested, &form,
            [&form](bool upper, bool panel) {
                upper ? form.enableGroup(entry::EntriesUpperGroup)
                      : form.disableGroup(entry::EntriesUpperGroup);
                panel ? form.enableGroup(entry::EntriesPanelGroup)
                      : form.disableGroup(entry::EntriesPanelGroup);
            });
    connectModes(context);

    // The layout follows the classes and the options.
    connect(&context.session.classes(), &entry::ClassesPresenter::classTableRebuilt, &entries,
            &entry::EntriesPresenter::updateLayout);
    connect(&context.session.options(), &entry::OptionsPresenter::applied, &entries,
            &entry::EntriesPresenter::updateLayout);
    store::FileGroup& group = context.session.group();
    // For a newly opened group, the presenter gets the group's main settings file first, then
    // drops the old class and lays out anew.
    connect(&group, &store::FileGroup::groupOpened, &entries, [&context, &entries] {
        entries.setSettingsFile(context.location.mainSettingsFile);
        entries.clearClass();
        entries.updateLayout();
    });
    connect(&group, &store::FileGroup::groupClosed, &entries, &entry::EntriesPresenter::clearClass);
    // The keys are fetched when the receipts action runs, so it prints the entries selected at
    // that moment.
    connectReceiptAction(context, [&entries] { return entries.selectedKeys(); });
}

// The club and boat type typed in a field are looked up in the master files.
void EntriesPage::connectSearches(Context& context) {
    master::MasterDatabases& masters = context.session.masterDatabases();
    // The presenter gets pointers to both master files for its own lookups; the choosers below
    // open the search dialogs over the same files.
    entries_.setMasterDatabases(&masters.clubs, &masters.boats);
    using Pick = std::optional<std::pair<QString, QString>>;
    // Opens the club search on the typed text. It returns nothing when the user cancels, and
    // otherwise the chosen club and its number.
    entries_.setClubChooser([&context, &masters](const QString& typed) -> Pick {
        ClubSearchDialog dialog(masters.clubs, context.ui, &context.window);
        if (!dialog.choose(typed))
            return std::nullopt;
        return std::pair{dialog.club(), dialog.number()};
    });
    // The same for boat types, which return the type and its yardstick.
    entries_.setBoatChooser([&context, &masters](const QString& typed) -> Pick {
        BoatSearchDialog dialog(masters.boats, context.ui, &context.window);
        if (!dialog.choose(typed))
            return std::nullopt;
        return std::pair{dialog.type(), dialog.yardstick()};
    });
}

void EntriesPage::connectModes(Context& context) {
    using entry::EntryMode;
    entry::EntriesPresenter& entries = entries_;
    ActionList& actions = context.actions;
    // The four mode actions and their modes; EntriesTab::toolButton keeps the same table to find
    // the mode buttons.
    const QList<std::pair<QString, EntryMode>> modes = {
        {"ActSegSearch", EntryMode::Search},
        {"ActSegEdit", EntryMode::Edit},
        {"ActSegSingleSel", EntryMode::SingleSelection},
        {"ActSegMultiSel", EntryMode::MultiSelection}};
    for (const auto& [name, mode] : modes) {
        // Checkable, so the menu can show which mode is current.
        actions.action(name)->setCheckable(true);
        actions.setHandler(name, [&entries, mode] { entries.setMode(mode); });
    }
    // Checks only the action of the given mode and unchecks the other three, so the four behave
    // like a radio group. The list is copied in because the connection outlives this function.
    auto showMode = [&actions, modes](EntryMode mode) {
        for (const auto& [name, each] : modes)
            actions.action(name)->setChecked(each == mode);
    };
    connect(&entries, &entry::EntriesPresenter::modeChanged, this, showMode);
    // Shows the presenter's starting mode before any modeChanged arrives.
    showMode(entries.mode());
    actions.setHandler(QStringLiteral("ActMultSegDelete"), [&entries] { entries.deleteMarked(); });
    actions.setHandler(QStringLiteral("ActAllSegDelete"), [&entries] { entries.deleteAll(); });
}

QWidget* EntriesPage::widget() const {
    return tab_;
}

// Maps the tab's controls to the three groups. The class field and its label go to the class
// group, the class name to the upper group, and the input panel and the grid to the panel group.
QList<GroupMember> EntriesPage::controlGroups() const {
    QList<GroupMember> members;
    for (QWidget* control : tab_->classControls())
        members.append({entry::EntriesClassGroup, control});
    for (QWidget* control : tab_->nameControls())
        members.append({entry::EntriesUpperGroup, control});
    for (QWidget* control : tab_->panelControls())
        members.append({entry::EntriesPanelGroup, control});
    return members;
}

bool EntriesPage::leave() {
    return entries_.leave();
}

void EntriesPage::enter() {
    entries_.entered();
    tab_->applyPendingClass();
}

} // namespace app
