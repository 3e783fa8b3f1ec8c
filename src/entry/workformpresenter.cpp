/*
 * Keeps the work form's tab state and the on/off state of its numbered control groups, and runs
 * the form's own steps and the tabs' hooks when a tab is left or entered. changeTab asks the leave
 * hook of the tab in front, then runs the leave steps, switches, runs the enter steps and the
 * enter hook, and signals. Every group change goes through setGroup, which drops it while a
 * suspension is on; otherwise it stores the state, signals and runs that group's hook. created,
 * groupOpened, groupClosed and tableClosed switch whole sets of groups over the life of the form.
 */
#include "entry/workformpresenter.h"

#include "entry/controlgroup.h"
#include "entry/mainwindowpresenter.h"
#include "store/regattaviews.h"
#include "store/ui.h"

namespace entry {

namespace {

// Off while no group is open (at start and after a close).
constexpr std::initializer_list<int> regattaGroups = {
    RegattaHeaderGroup, ClassPanelGroup,     EntriesClassGroup,  EntriesUpperGroup,
    EntriesPanelGroup,  ResultsClassGroup,   ResultsRaceGroup,   ResultsGridGroup,
    ScoringResetGroup,  ScoringClassGroup,   ProtocolClassGroup, ProtocolNameGroup,
    ProtocolPanelGroup, ProtocolCountsGroup, PrintChoiceGroup,   PrintOptionGroup,
    PrintClassGroup,    GroupFormationGroup};
// On once a group is open; the others follow the choices on their tabs.
constexpr std::initializer_list<int> openedGroups = {
    RegattaHeaderGroup, ClassPanelGroup,  EntriesClassGroup, ResultsClassGroup,  ScoringClassGroup,
    ProtocolClassGroup, PrintChoiceGroup, PrintClassGroup,   GroupFormationGroup};

} // namespace

const QString WorkFormPresenter::scoringHelpHint =
    QStringLiteral("Diese Hilfe-Funktion ist noch nicht realisiert.");

WorkFormPresenter::WorkFormPresenter(store::RegattaViews& views, MainWindowPresenter& shell,
                                     store::Ui& ui, QObject* parent)
    : QObject(parent), views_(views), shell_(shell), ui_(ui) {
    // Every tab is shown except Gruppen and Finale; the classes tab decides on those.
    shown_.fill(true);
    shown_[Gruppen] = false;
    shown_[Finale] = false;
}

// --- tabs ----------------------------------------------------------------------

bool WorkFormPresenter::changeTab(FormTab tab) {
    // Choosing the tab already in front runs no steps or hooks.
    if (tab == current_)
        return true;
    // Set before the leave hook runs, so the class field losing the focus applies nothing.
    // enterSteps clears it, so after a refusal it stays set until a tab is next entered.
    if (current_ == Ergebnisse || current_ == Drucken)
        leaving_ = true;
    if (const auto& leave = hooks_[current_].leave; leave && !leave()) {
        // The tab stays in front, as if it had never been left.
        Q_EMIT currentTabChanged(current_);
        return false;
    }
    leaveSteps(current_);
    current_ = tab;
    enterSteps(tab);
    Q_EMIT currentTabChanged(tab);
    return true;
}

FormTab WorkFormPresenter::neighbourTab(int step) const {
    int tab = current_;
    // At most formTabCount passes are made. Adding formTabCount keeps the remainder from going
    // negative for step -1: from tab 0 with N tabs it gives N - 1. When no other tab is shown, the
    // result is the tab in front.
    for (int pass = 0; pass < formTabCount; ++pass) {
        tab = (tab + step + formTabCount) % formTabCount;
        if (shown_[tab])
            return FormTab(tab);
    }
    return current_;
}

void WorkFormPresenter::leaveSteps(FormTab tab) {
    // Leaving the scoring tab turns its reset group off and, while the classes view is open, turns
    // its class group back on.
    if (tab == Wertung) {
        disableGroup(ScoringResetGroup);
        if (views_.klassen.isOpen())
            enableGroup(ScoringClassGroup);
    }
}

void WorkFormPresenter::enterSteps(FormTab tab) {
    // Cleared on every entry, so the flag lasts through only one change.
    leaving_ = false;
    shell_.updateMasterMenus(tab);
    switch (tab) {
    case Klassen:
        shell_.showEditEntries(classesTag);
        break;
    case Segler:
        shell_.updateEntryActions(Segler);
        break;
    case Ergebnisse:
        shell_.showEditEntries(resultsTag);
        break;
    case Drucken:
        shell_.showEditEntries(0);
        // Without an open classes view the class choice stays off; the option group goes off on
        // every entry.
        if (!views_.klassen.isOpen())
            disableGroup(PrintClassGroup);
        disableGroup(PrintOptionGroup);
        break;
    case Finale:
        // The "Bearbeiten" menu stays as it was.
        break;
    default:
        shell_.showEditEntries(0);
        break;
    }
    if (const auto& enter = hooks_[tab].enter)
        enter();
}

void WorkFormPresenter::setTabShown(FormTab tab, bool shown) {
    if (shown_[tab] == shown)
        return;
    // Hiding the tab in front first changes to Klassen, before the shown flag changes.
    if (!shown && current_ == tab)
        changeTab(Klassen);
    shown_[tab] = shown;
    Q_EMIT tabShownChanged(tab, shown);
}

void WorkFormPresenter::showGroupAndFinalTabs(bool groupScoringOpen, bool finalSeries) {
    setTabShown(Gruppen, groupScoringOpen);
    setTabShown(Finale, finalSeries);
}

// --- control groups ------------------------------------------------------------

bool WorkFormPresenter::isGroupEnabled(int group) const {
    // Numbers out of range, 0 included, read as off.
    return group > 0 && group < groupCount && groups_[group];
}

void WorkFormPresenter::setGroupHook(int group, std::function<void(bool)> hook) {
    if (group > 0 && group < groupCount)
        groupHooks_[group] = std::move(hook);
}

void WorkFormPresenter::enableGroup(int group) {
    setGroup(group, true);
}

void WorkFormPresenter::disableGroup(int group) {
    setGroup(group, false);
}

void WorkFormPresenter::setGroup(int group, bool enabled) {
    // While either suspension is on, no state, signal or hook changes; the calls are dropped, not
    // queued.
    if (isSuspended() || group <= 0 || group >= groupCount)
        return;
    groups_[group] = enabled;
    Q_EMIT groupChanged(group, enabled);
    // The hook runs after the signal, so it sees the new state.
    if (groupHooks_[group])
        groupHooks_[group](enabled);
}

void WorkFormPresenter::setGroups(std::initializer_list<int> groups, bool enabled) {
    for (const int group : groups)
        setGroup(group, enabled);
}

// --- life of the form ----------------------------------------------------------

void WorkFormPresenter::created() {
    setGroups(regattaGroups, false);
    setTabShown(Gruppen, false);
    setTabShown(Finale, false);
    shell_.started();
    // current_ is set directly, not through changeTab, so no leave or enter steps or hooks run at
    // start.
    current_ = Klassen;
    Q_EMIT currentTabChanged(Klassen);
}

void WorkFormPresenter::groupOpened() {
    setGroups(openedGroups, true);
    changeTab(Klassen);
    // changeTab does nothing when Klassen is already in front, so the edit entries are shown here
    // for that case too.
    shell_.showEditEntries(classesTag);
}

void WorkFormPresenter::groupClosed() {
    // Ended first, so the results suspension does not block the switch-off that follows.
    endResultsSuspension();
    setGroups(regattaGroups, false);
    // Only Finale is hidden here; Gruppen keeps its state.
    setTabShown(Finale, false);
}

void WorkFormPresenter::tableClosed(store::TableId table) {
    switch (table) {
    case store::TableId::Klassen:
        // Closing Klassen turns off the header, class panel and print groups as well as the
        // scoring ones. Tables not listed here change no groups.
        setGroups({RegattaHeaderGroup, ClassPanelGroup, ScoringResetGroup, ScoringClassGroup,
                   PrintChoiceGroup, PrintOptionGroup, PrintClassGroup},
                  false);
        break;
    case store::TableId::Segler:
        setGroups({EntriesClassGroup, EntriesUpperGroup, EntriesPanelGroup, GroupFormationGroup},
                  false);
        break;
    case store::TableId::Ergeb:
        setGroups({ResultsClassGroup, ResultsRaceGroup, ResultsGridGroup}, false);
        break;
    case store::TableId::Wf:
        setGroups({ProtocolClassGroup, ProtocolNameGroup, ProtocolPanelGroup, ProtocolCountsGroup},
                  false);
        break;
    default:
        break;
    }
}

void WorkFormPresenter::showScoringHelp() {
    ui_.message(store::Icon::Information, scoringHelpHint, store::Buttons::Ok);
}

} // namespace entry
