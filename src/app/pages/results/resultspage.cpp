/*
 * Wires the results page. It builds the results tab with five named actions and links the results
 * presenter to the work form's control groups, the class-selection dialog, the file group and the
 * shared current factor. It also sets handlers for the entry-list, finishing-order, delete and
 * start-time actions. The finish-entry window is created once and kept in step by showFinish_,
 * which runs on every presenter change, on every tab change and on enter. Entering runs the
 * presenter guarded and then still updates the window; leaving always reports success.
 */
#include "app/pages/results/resultspage.h"

#include "app/dialogs/classselectiondialog.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/results/finishentrywindow.h"
#include "app/pages/results/resultstab.h"
#include "app/pages/results/starttimedialog.h"
#include "app/widgets/guarded.h"
#include "entry/controlgroup.h"
#include "entry/resultspresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "entry/starttimes.h"
#include "entry/workformpresenter.h"
#include "store/filegroup.h"
#include "store/grouprules.h"

#include <QAction>

namespace app {

ResultsPage::ResultsPage(Context& context)
    : Page(entry::Ergebnisse), context_(context), results_(context.session.results()) {
    entry::ResultsPresenter& results = results_;
    entry::WorkFormPresenter& form = context.workForm.presenter();
    ActionList& a = context.actions;
    // The order must follow the ResultsTab::Actions fields used below: byList, byFinish,
    // deleteLast, deleteAll, startTimes.
    const ResultsTab::Actions actions = {
        a.action(QStringLiteral("ActErgListe")), a.action(QStringLiteral("ActErgZE")),
        a.action(QStringLiteral("ActErgLeDelete")), a.action(QStringLiteral("ActErgAllDelete")),
        a.action(QStringLiteral("ActErgZtVersatz"))};
    tab_ = new ResultsTab(results, context.session.rules().classTable(), context.ui, actions);
    connect(
        &results, &entry::ResultsPresenter::controlGroupChanged, &form,
        [&form](int group, bool on) { on ? form.enableGroup(group) : form.disableGroup(group); });
    // The tab asks the work form whether it is being left.
    tab_->setLeaving([&form] { return form.isLeaving(); });
    results.setClassSelectionDialog([&context](entry::ClassSelection& selection) {
        ClassSelectionDialog dialog(&context.window);
        return !dialog.choose(selection).isNull();
    });
    // The commands follow the race on the tab.
    auto showCommands = [&results, actions] {
        // Entry list, finishing order and start times need a built race. The two delete commands
        // follow their own presenter flags.
        for (QAction* each : {actions.byList, actions.byFinish, actions.startTimes})
            each->setEnabled(results.isBuilt());
        actions.deleteLast->setEnabled(results.deleteLastEnabled());
        actions.deleteAll->setEnabled(results.deleteAllEnabled());
    };
    connect(&results, &entry::ResultsPresenter::changed, this, showCommands);
    // One call up front sets the actions before the first change signal arrives.
    showCommands();
    connectCommands(context);
    connect(&context.session.group(), &store::FileGroup::groupClosed, &results,
            &entry::ResultsPresenter::groupClosed);
    // A race changed in an earlier group division is scored again before
    // the group is saved, closed or left for another.
    context.session.setBeforeFileOperation([&results] { results.rescoreGroupRace(); });
    // The re-scoring weighs the current as the scoring tab does.
    connect(&context.session.sharedSettings(), &entry::SharedSettings::currentFactorChanged,
            &results, &entry::ResultsPresenter::setCurrentFactor);
    connectModes(context);
}

void ResultsPage::connectCommands(Context& context) {
    entry::ResultsPresenter& results = results_;
    // A single start-time dialog, parented to the main window, is reused on every trigger.
    auto* startTimes = new StartTimeDialog(&context.window);
    context.actions.setHandler(QStringLiteral("ActErgZtVersatz"), [&context, &results, startTimes] {
        // Each trigger opens fresh start times for the current race. Only an accepted edit tells
        // the presenter.
        entry::StartTimes times(context.session.group(), context.session.rules());
        times.open(results.race());
        if (startTimes->edit(times))
            results.startTimesChanged();
    });
    context.actions.setHandler(QStringLiteral("ActErgLeDelete"),
                               [&results] { results.deleteLast(); });
    context.actions.setHandler(QStringLiteral("ActErgAllDelete"),
                               [&results] { results.deleteAll(); });
}

// The two ways of typing a race, and the finish-entry window that is there
// in finishing order while the results tab is in front.
void ResultsPage::connectModes(Context& context) {
    using Mode = entry::ResultsPresenter::Mode;
    entry::ResultsPresenter& results = results_;
    entry::WorkFormPresenter& form = context.workForm.presenter();
    auto* finish = new FinishEntryWindow(results, context.ui, &context.window);
    showFinish_ = [&context, &results, &form, finish] {
        // The window is wanted only while the finish list is shown and the results tab is current.
        const bool shown = results.finishListShown() && form.currentTab() == entry::Ergebnisse;
        // showState runs even when visibility is unchanged, so the grid's enabled state and
        // columns follow every change.
        finish->showState();
        if (shown == finish->isVisible())
            return;
        finish->setVisible(shown);
        // The keyboard stays with the sail-number search.
        if (shown)
            context.window.activateWindow();
    };
    connect(&results, &entry::ResultsPresenter::changed, finish, showFinish_);
    connect(&form, &entry::WorkFormPresenter::currentTabChanged, finish, showFinish_);
    connect(finish, &FinishEntryWindow::ended, this, [&context, &results] {
        runGuarded(context.ui, [&results] { results.setMode(Mode::EntryList); });
    });
    context.actions.setHandler(QStringLiteral("ActErgListe"),
                               [&results] { results.setMode(Mode::EntryList); });
    context.actions.setHandler(QStringLiteral("ActErgZE"),
                               [&results] { results.setMode(Mode::FinishingOrder); });
}

QWidget* ResultsPage::widget() const {
    return tab_;
}

QList<GroupMember> ResultsPage::controlGroups() const {
    QList<GroupMember> members;
    for (QWidget* control : tab_->classControls())
        members.append({entry::ResultsClassGroup, control});
    for (QWidget* control : tab_->raceControls())
        members.append({entry::ResultsRaceGroup, control});
    members.append({entry::ResultsGridGroup, tab_->grid()});
    for (QWidget* control : tab_->searchControls())
        members.append({entry::ResultsLowerGroup, control});
    return members;
}

bool ResultsPage::leave() {
    results_.leave();
    // Always returns true, so this page never refuses to be left.
    return true;
}

// The finish-entry window follows even a failed entering.
void ResultsPage::enter() {
    runGuarded(context_.ui, [this] { results_.enter(); });
    showFinish_();
}

} // namespace app
