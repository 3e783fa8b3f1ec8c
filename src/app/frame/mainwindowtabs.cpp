// The tabs of the work form: each tab's presenter, its widget in its page,
// its controls in their control groups and its steps on leaving and
// entering.

#include "app/dialogs/boatsearchdialog.h"
#include "app/dialogs/classselectiondialog.h"
#include "app/dialogs/clubsearchdialog.h"
#include "app/dialogs/kangaroodialog.h"
#include "app/dialogs/listprinting.h"
#include "app/frame/mainwindow.h"
#include "app/pages/classes/classestab.h"
#include "app/pages/clubsandboats/clubsandboats.h"
#include "app/pages/entries/entriestab.h"
#include "app/pages/entries/receiptprinting.h"
#include "app/pages/finals/finalstab.h"
#include "app/pages/groups/groupstab.h"
#include "app/pages/masterdata/masterdatatab.h"
#include "app/pages/print/printtab.h"
#include "app/pages/protocol/protocoltab.h"
#include "app/pages/results/finishentrywindow.h"
#include "app/pages/results/resultstab.h"
#include "app/pages/results/starttimedialog.h"
#include "app/pages/scoring/scoringtab.h"
#include "entry/classespresenter.h"
#include "entry/controlgroup.h"
#include "entry/entriespresenter.h"
#include "entry/finalspresenter.h"
#include "entry/groupspresenter.h"
#include "entry/masterdatapresenter.h"
#include "entry/optionspresenter.h"
#include "entry/protocolpresenter.h"
#include "entry/resultspresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "entry/starttimes.h"
#include "entry/workformpresenter.h"
#include "output/site/sitewriter.h"
#include "store/filegroup.h"
#include "store/finalparams.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QAction>
#include <QFileDialog>

#include <algorithm>

namespace app {

// The tabs are made in an order the later ones rely on: the shared settings first, since the
// scoring, print, protocol and results tabs connect to sharedSettings_; classes before entries,
// since the entries tab connects to classes_; and scoring before protocol, since the protocol tab
// connects to scoring_ and reads its last write-back.
void MainWindow::createTabs() {
    // Read before any tab's own steps for the opened group.
    sharedSettings_ = new entry::SharedSettings(this);
    // location_ is read when the signal fires, not when the connection is made, so the settings
    // file of the group just opened is loaded.
    connect(fileGroup_, &store::FileGroup::groupOpened, sharedSettings_,
            [this] { sharedSettings_->load(location_.mainSettingsFile); });
    // A factor changed in the options goes to the shared settings, which pass it on to the
    // scoring, print, protocol and results tabs through their own currentFactorChanged signal.
    connect(optionsPresenter_, &entry::OptionsPresenter::currentFactorChanged, sharedSettings_,
            &entry::SharedSettings::setCurrentFactor);
    createClassesTab();
    createEntriesTab();
    createGroupsTab();
    createFinalsTab();
    createScoringTab();
    createPrintTab();
    createProtocolTab();
    createResultsTab();
    createMasterDataTab();
    // The lambda asks entries_ each time the receipt action runs, so the receipt covers the
    // entries selected at that moment.
    connectReceiptAction(*this, ui_, [this] { return entries_->selectedKeys(); });
    connectKangarooAction(*this, ui_);
}

// The sailor master file with the regatta's entries beside it; the file
// dialogs' folders and the grids' column layouts come from the settings.
void MainWindow::createMasterDataTab() {
    // The master data presenter works on the same file group and rules as the other tabs.
    masterData_ = std::make_unique<entry::MasterDataPresenter>(*fileGroup_, regatta_->rules(), ui_);
    masterData_->file().setDefaultFolder(location_.iniFolder);
    masterDataTab_ = new MasterDataTab(*this, *masterData_);
    masterDataTab_->readFolders(session_.folders);
    masterDataTab_->loadLayouts(location_.gridViewFile());
    workForm_->setTabContent(WorkForm::Stammdaten, masterDataTab_);
}

void MainWindow::createClassesTab() {
    classes_ = std::make_unique<entry::ClassesPresenter>(*fileGroup_, regatta_->rules(), ui_);
    // The lambdas below capture this reference, so they stay valid only while classes_ holds this
    // same presenter.
    entry::ClassesPresenter& classes = *classes_;
    // The classes of a final get their roles when the group opens.
    regatta_->rules().setQualificationClassSource(
        [this] { return store::readQualiPKl(store::IniFile(location_.mainSettingsFile)); });
    // The remark action is handed to the tab and is also added to the class panel group, so it is
    // switched on and off with the class controls.
    QAction* remark = action(QStringLiteral("ActKlBemerk"));
    auto* tab = new ClassesTab(classes, ui_, remark);
    workForm_->setTabContent(WorkForm::Klassen, tab);
    for (QWidget* control : tab->headerControls())
        workForm_->addToGroup(entry::RegattaHeaderGroup, control);
    for (QWidget* control : tab->classControls())
        workForm_->addToGroup(entry::ClassPanelGroup, control);
    workForm_->addToGroup(entry::ClassPanelGroup, remark);
    // Disabling the class panel group hides the remark; enabling it changes nothing here.
    form_->setGroupHook(entry::ClassPanelGroup, [&classes](bool enabled) {
        if (!enabled)
            classes.hideRemark();
    });
    // The leave hook returns true whatever classes_->leave() does inside runGuarded, so the
    // classes tab never holds the form; the empty second element means there is no enter step.
    form_->setTabHooks(entry::Klassen, {[this] {
                                            runGuarded([this] { classes_->leave(); });
                                            return true;
                                        },
                                        {}});
    // The classes presenter decides when the group and final tabs are shown.
    connect(&classes, &entry::ClassesPresenter::groupAndFinalTabs, form_,
            &entry::WorkFormPresenter::showGroupAndFinalTabs);
    setHandler(QStringLiteral("ActKlBemerk"), [&classes] { classes.showRemark(); });
    // After the form has brought the classes tab to the front.
    connect(fileGroup_, &store::FileGroup::groupOpened, &classes,
            &entry::ClassesPresenter::groupOpened);
    // Closing a group refreshes the classes table rather than clearing it.
    connect(fileGroup_, &store::FileGroup::groupClosed, &classes,
            &entry::ClassesPresenter::refresh);
}

void MainWindow::createEntriesTab() {
    using entry::EntryMode;
    entries_ = std::make_unique<entry::EntriesPresenter>(*fileGroup_, regatta_->rules(), ui_);
    entry::EntriesPresenter& entries = *entries_;
    master::MasterDatabases& masters = clubsAndBoats_->databases();
    // The entries presenter gets the same club and boat databases that the clubs-and-boats part
    // holds.
    entries.setMasterDatabases(&masters.clubs, &masters.boats);
    using Pick = std::optional<std::pair<QString, QString>>;
    // The typed text starts the club search; a cancelled dialog gives std::nullopt, and a choice
    // gives the pair of club and number.
    entries.setClubChooser([this, &masters](const QString& typed) -> Pick {
        ClubSearchDialog dialog(masters.clubs, ui_, this);
        if (!dialog.choose(typed))
            return std::nullopt;
        return std::pair{dialog.club(), dialog.number()};
    });
    // The same scheme as the club chooser, but a choice gives the pair of boat type and yardstick.
    entries.setBoatChooser([this, &masters](const QString& typed) -> Pick {
        BoatSearchDialog dialog(masters.boats, ui_, this);
        if (!dialog.choose(typed))
            return std::nullopt;
        return std::pair{dialog.type(), dialog.yardstick()};
    });
    QList<QAction*> tools;
    // The tool actions are passed to the tab in the order of entryActionNames.
    for (const QString& name : entry::MainWindowPresenter::entryActionNames)
        tools << action(name);
    entriesTab_ = new EntriesTab(entries, ui_, tools);
    workForm_->setTabContent(WorkForm::Segler, entriesTab_);
    for (QWidget* control : entriesTab_->classControls())
        workForm_->addToGroup(entry::EntriesClassGroup, control);
    for (QWidget* control : entriesTab_->nameControls())
        workForm_->addToGroup(entry::EntriesUpperGroup, control);
    for (QWidget* control : entriesTab_->panelControls())
        workForm_->addToGroup(entry::EntriesPanelGroup, control);

    // The entries actions follow the entries, the mode and the selection;
    // the groups of the entries tab take them along when they go off.
    auto updateActions = [this] {
        // The current tab, mode and selection count are read at each call, so the same lambda
        // serves the signal and the group hooks.
        shell_->updateEntryActions(form_->currentTab(), entries_->mode(),
                                   entries_->selectedCount());
    };
    connect(&entries, &entry::EntriesPresenter::entryActionsChanged, this, updateActions);
    // Enabling the upper or the panel group works out the entry actions again from the current
    // state; disabling either one turns all entry actions off, whatever the mode.
    for (const int group : {entry::EntriesUpperGroup, entry::EntriesPanelGroup})
        form_->setGroupHook(group, [this, updateActions](bool enabled) {
            enabled ? updateActions() : shell_->disableEntryActions();
        });
    // Disabling the class group clears the chosen class; enabling it does nothing here.
    form_->setGroupHook(entry::EntriesClassGroup, [&entries](bool enabled) {
        if (!enabled)
            entries.clearClass();
    });
    // Each flag of the request sets its own group: for example, (true, false) enables the upper
    // group and disables the panel group.
    connect(&entries, &entry::EntriesPresenter::groupsRequested, form_,
            [this](bool upper, bool panel) {
                upper ? form_->enableGroup(entry::EntriesUpperGroup)
                      : form_->disableGroup(entry::EntriesUpperGroup);
                panel ? form_->enableGroup(entry::EntriesPanelGroup)
                      : form_->disableGroup(entry::EntriesPanelGroup);
            });

    // One table serves both the handlers and showMode, so an action and its mode cannot drift
    // apart.
    const QList<std::pair<QString, EntryMode>> modes = {
        {"ActSegSearch", EntryMode::Search},
        {"ActSegEdit", EntryMode::Edit},
        {"ActSegSingleSel", EntryMode::SingleSelection},
        {"ActSegMultiSel", EntryMode::MultiSelection}};
    for (const auto& [name, mode] : modes) {
        // Checkable, so that the mode in force can be shown as a check mark on its action.
        action(name)->setCheckable(true);
        setHandler(name, [&entries, mode] { entries.setMode(mode); });
    }
    // Only the action whose mode matches is checked: for Edit, ActSegEdit is checked and the other
    // three are unchecked; modes is captured by copy.
    auto showMode = [this, modes](EntryMode mode) {
        for (const auto& [name, each] : modes)
            action(name)->setChecked(each == mode);
    };
    connect(&entries, &entry::EntriesPresenter::modeChanged, this, showMode);
    // Called once so the check marks match the starting mode before any modeChanged signal
    // arrives.
    showMode(entries.mode());
    setHandler(QStringLiteral("ActMultSegDelete"), [&entries] { entries.deleteMarked(); });
    setHandler(QStringLiteral("ActAllSegDelete"), [&entries] { entries.deleteAll(); });

    // left is true unless entries_->leave() returns a value, so a leave that does not return lets
    // the tab go; a false result is handed back as the hook's answer.
    form_->setTabHooks(entry::Segler, {[this] {
                                           bool left = true;
                                           runGuarded([&] { left = entries_->leave(); });
                                           return left;
                                       },
                                       [this] {
                                           runGuarded([this] {
                                               entries_->entered();
                                               entriesTab_->applyPendingClass();
                                           });
                                       }});
    // The layout follows the classes and the options.
    connect(classes_.get(), &entry::ClassesPresenter::classTableRebuilt, &entries,
            &entry::EntriesPresenter::updateLayout);
    // Confirming the options also rebuilds the entries layout.
    connect(optionsPresenter_, &entry::OptionsPresenter::applied, &entries,
            &entry::EntriesPresenter::updateLayout);
    // For a newly opened group the settings file is pointed at that group's main settings, then
    // the class is cleared and the layout rebuilt.
    connect(fileGroup_, &store::FileGroup::groupOpened, &entries, [this, &entries] {
        entries.setSettingsFile(location_.mainSettingsFile);
        entries.clearClass();
        entries.updateLayout();
    });
    // Closing only clears the class; the layout is left alone.
    connect(fileGroup_, &store::FileGroup::groupClosed, &entries,
            &entry::EntriesPresenter::clearClass);
}

void MainWindow::createGroupsTab() {
    // The groups presenter gets the file group's views and a pointer to the rules context.
    groups_ = std::make_unique<entry::GroupsPresenter>(fileGroup_->views(), ui_,
                                                       &regatta_->rules().context());
    groupsTab_ = new GroupsTab(*groups_, ui_);
    workForm_->setTabContent(WorkForm::Gruppen, groupsTab_);
    for (QWidget* control : groupsTab_->controls())
        workForm_->addToGroup(entry::GroupFormationGroup, control);
    // Only an enter step; leaving the groups tab does nothing.
    form_->setTabHooks(entry::Gruppen, {{}, [this] { runGuarded([this] { groups_->enter(); }); }});
    // Opening and closing a group both run the same enter step, so the tab follows whichever group
    // is current, including none.
    connect(fileGroup_, &store::FileGroup::groupOpened, groups_.get(),
            &entry::GroupsPresenter::enter);
    connect(fileGroup_, &store::FileGroup::groupClosed, groups_.get(),
            &entry::GroupsPresenter::enter);
}

void MainWindow::createFinalsTab() {
    store::FileGroup& group = *fileGroup_;
    finals_ =
        std::make_unique<entry::FinalsPresenter>(group.views(), ui_, &regatta_->rules().context());
    entry::FinalsPresenter& finals = *finals_;
    finals.setQualificationStore([this](int classNumber) {
        store::IniFile settings(location_.mainSettingsFile);
        store::writeQualiPKl(settings, classNumber);
        if (!settings.save())
            ui_.message(store::Icon::Warning,
                        QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r") +
                            settings.errorString(),
                        store::Buttons::Ok);
    });
    // The finals presenter asks at call time whether its tab is currently shown.
    finals.setTabShown([this] { return form_->isTabShown(entry::Finale); });
    finalsTab_ = new FinalsTab(finals, ui_);
    workForm_->setTabContent(WorkForm::Finale, finalsTab_);
    form_->setTabHooks(entry::Finale, {{}, [this] { runGuarded([this] { finals_->enter(); }); }});
    // group refers to *fileGroup_, so any change made on the finals tab marks the open file group
    // as changed.
    connect(&finals, &entry::FinalsPresenter::regattaChanged, this,
            [&group] { group.markChanged(); });
    connect(&finals, &entry::FinalsPresenter::helpRequested, this,
            [this] { showHelp(QStringLiteral("meisterschaft-mit-finale.html")); });
    // Opening and closing both reach groupChanged; the presenter tells the two apart itself.
    connect(&group, &store::FileGroup::groupOpened, &finals, &entry::FinalsPresenter::groupChanged);
    connect(&group, &store::FileGroup::groupClosed, &finals, &entry::FinalsPresenter::groupChanged);
}

void MainWindow::createScoringTab() {
    store::FileGroup& group = *fileGroup_;
    scoring_ = std::make_unique<entry::ScoringPresenter>(group.views(), ui_);
    regatta_->attach(*scoring_);
    scoringTab_ = new ScoringTab(*scoring_);
    workForm_->setTabContent(WorkForm::Wertung, scoringTab_);
    // As on the finals tab, a change from scoring marks the file group as changed.
    connect(scoring_.get(), &entry::ScoringPresenter::regattaChanged, this,
            [&group] { group.markChanged(); });
    // Scoring takes the current factor from the shared settings, not from the options presenter
    // directly.
    connect(sharedSettings_, &entry::SharedSettings::currentFactorChanged, scoring_.get(),
            &entry::ScoringPresenter::setCurrentFactor);
    // The scoring tab is reset on both open and close.
    connect(&group, &store::FileGroup::groupOpened, scoringTab_, &ScoringTab::reset);
    connect(&group, &store::FileGroup::groupClosed, scoringTab_, &ScoringTab::reset);
    connect(scoringTab_, &ScoringTab::helpRequested, this,
            [this] { showHelp(QStringLiteral("wertung.html")); });
}

void MainWindow::createPrintTab() {
    store::FileGroup& group = *fileGroup_;
    printModel_ = std::make_unique<output::PrintModel>(group.views(), ui_);
    printTab_ = new PrintTab(*printModel_, group.views());
    // The team discards of the last session; never set (-1): none.
    printTab_->model().setTeamDiscards(std::max(0, session_.teamStreicher));
    workForm_->setTabContent(WorkForm::Drucken, printTab_);
    // Preview and print writers share the one printer and the program's list settings.
    printTab_->setWriter(
        output::Output::Preview,
        std::make_unique<PreviewListWriter>(this, *printer_, output::programListSettings()));
    printTab_->setWriter(output::Output::Print, std::make_unique<PrintListWriter>(
                                                    *printer_, output::programListSettings()));
    // The list settings are read from the main settings file each time the tab asks for them.
    printTab_->setListSettings(
        [this] { return output::readListSettings(store::IniFile(location_.mainSettingsFile)); });
    // Full club names for the entry list and the club list.
    master::ClubDatabase& clubs = clubsAndBoats_->databases().clubs;
    // Two lookups: the full name for a club and federation number, and whether the club is in the
    // database.
    printTab_->model().setClubNames(
        [&clubs](const QString& club, const QString& dsv) { return clubs.nameOf(club, dsv); },
        [&clubs](const QString& club) { return clubs.isKnown(club); });
    // A confirmed options dialog may suppress the federation numbers.
    connect(optionsPresenter_, &entry::OptionsPresenter::applied, printTab_,
            [this] { printTab_->model().enter(); });
    // The print model takes the factor from the shared settings like the other tabs.
    connect(sharedSettings_, &entry::SharedSettings::currentFactorChanged, printTab_,
            [this](const QString& factor) { printTab_->model().setCurrentFactor(factor); });
    // The qualification class is read on each opening from the new group's settings, the same key
    // the finals tab writes.
    connect(&group, &store::FileGroup::groupOpened, printTab_, [this] {
        const store::IniFile settings(location_.mainSettingsFile);
        printTab_->model().setQualificationClass(store::readQualiPKl(settings));
        printTab_->reset();
    });
    // Closing only resets; the qualification class stays as last read.
    connect(&group, &store::FileGroup::groupClosed, printTab_, &PrintTab::reset);
    // The web site's folder is kept with the other dialog folders; the data
    // are as of their last save, or of now while changes are not saved.
    printTab_->setSiteHooks(
        {[this] {
             // operator[] creates an empty entry the first time, and the reference lets a chosen
             // folder be stored back into the session.
             QString& folder = session_.folders[QStringLiteral("ErgWebseite")];
             const QString chosen = QFileDialog::getExistingDirectory(
                 this, QStringLiteral("Ordner für die Ergebnis-Webseite"), folder);
             // A cancelled dialog gives an empty string, which leaves the stored folder as it was
             // and is still returned to the caller.
             if (!chosen.isEmpty())
                 folder = chosen;
             return chosen;
         },
         [this] {
             // The empty third element sets no further site hook.
             return fileGroup_->isChanged() ? QDateTime::currentDateTime()
                                            : output::savedDataTime(fileGroup_->groupFileName());
         },
         {}});
}

void MainWindow::createProtocolTab() {
    protocol_ = std::make_unique<entry::ProtocolPresenter>(*fileGroup_, regatta_->rules(), ui_);
    entry::ProtocolPresenter& protocol = *protocol_;
    auto* tab = new ProtocolTab(protocol, ui_);
    workForm_->setTabContent(WorkForm::WfProtokoll, tab);
    // The protocol tab spreads its controls over three groups, switched separately below.
    for (QWidget* control : tab->classControls())
        workForm_->addToGroup(entry::ProtocolClassGroup, control);
    for (QWidget* control : tab->nameControls())
        workForm_->addToGroup(entry::ProtocolNameGroup, control);
    for (QWidget* control : tab->panelControls())
        workForm_->addToGroup(entry::ProtocolPanelGroup, control);
    // The name group and the panel group are switched together by one flag.
    connect(&protocol, &entry::ProtocolPresenter::panelEnabledChanged, form_, [this](bool on) {
        for (const int group : {entry::ProtocolNameGroup, entry::ProtocolPanelGroup})
            on ? form_->enableGroup(group) : form_->disableGroup(group);
    });
    connect(&protocol, &entry::ProtocolPresenter::countsShownChanged, form_, [this](bool shown) {
        shown ? form_->enableGroup(entry::ProtocolCountsGroup)
              : form_->disableGroup(entry::ProtocolCountsGroup);
    });
    // This hook acts on both states: the counts are shown when the group is enabled and hidden
    // when it is disabled.
    form_->setGroupHook(entry::ProtocolCountsGroup, [tab](bool shown) { tab->showCounts(shown); });
    // Disabling the class group clears the protocol's class.
    form_->setGroupHook(entry::ProtocolClassGroup, [&protocol](bool enabled) {
        if (!enabled)
            protocol.clearClass();
    });
    // The dialog's result is passed back unchanged; the results tab turns the same call into a
    // bool instead.
    protocol.setClassChooser([this](entry::ClassSelection& selection) {
        ClassSelectionDialog dialog(this);
        return dialog.choose(selection);
    });
    // Only an enter step, and unlike the other tabs it is not wrapped in runGuarded.
    form_->setTabHooks(entry::WfProtokoll, {{}, [&protocol] { protocol.entered(); }});
    // The settings file is set before the class is cleared; closing a group has no step here.
    connect(fileGroup_, &store::FileGroup::groupOpened, &protocol, [this, &protocol] {
        protocol.setSettingsFile(location_.mainSettingsFile);
        protocol.clearClass();
    });
    // The factor is one option, whichever place it was changed in.
    connect(&protocol, &entry::ProtocolPresenter::currentFactorChanged, sharedSettings_,
            &entry::SharedSettings::setCurrentFactor);
    // A factor set on the protocol tab goes to the shared settings and comes back through their
    // signal to the protocol and to the other tabs.
    connect(sharedSettings_, &entry::SharedSettings::currentFactorChanged, &protocol,
            &entry::ProtocolPresenter::setCurrentFactor);
    // A scoring run renames and adds protocols the key list must know.
    connect(scoring_.get(), &entry::ScoringPresenter::regattaChanged, &protocol, [this, &protocol] {
        // The write-back is read when the signal fires, so it is the result of the scoring run
        // that just changed the regatta.
        const scoring::WriteBackResult& written = scoring_->scoring().lastWriteBack();
        protocol.takeOverProtocolKeys(written.renamedProtocols, written.addedProtocols);
    });
}

void MainWindow::createResultsTab() {
    results_ = std::make_unique<entry::ResultsPresenter>(*fileGroup_, regatta_->rules(), ui_);
    entry::ResultsPresenter& results = *results_;
    // The braces fill ResultsTab::Actions by position, so the names must stay in the order of its
    // members.
    const ResultsTab::Actions actions = {
        action(QStringLiteral("ActErgListe")), action(QStringLiteral("ActErgZE")),
        action(QStringLiteral("ActErgLeDelete")), action(QStringLiteral("ActErgAllDelete")),
        action(QStringLiteral("ActErgZtVersatz"))};
    resultsTab_ = new ResultsTab(results, regatta_->rules().classTable(), ui_, actions);
    workForm_->setTabContent(WorkForm::Ergebnisse, resultsTab_);
    // The four groups are switched by number through controlGroupChanged below.
    for (QWidget* control : resultsTab_->classControls())
        workForm_->addToGroup(entry::ResultsClassGroup, control);
    for (QWidget* control : resultsTab_->raceControls())
        workForm_->addToGroup(entry::ResultsRaceGroup, control);
    workForm_->addToGroup(entry::ResultsGridGroup, resultsTab_->grid());
    for (QWidget* control : resultsTab_->searchControls())
        workForm_->addToGroup(entry::ResultsLowerGroup, control);
    // The presenter can enable or disable any of the form's groups by its number.
    connect(&results, &entry::ResultsPresenter::controlGroupChanged, form_,
            [this](int group, bool on) {
                on ? form_->enableGroup(group) : form_->disableGroup(group);
            });
    // The tab asks the form at call time whether the tab is being left.
    resultsTab_->setLeaving([this] { return form_->isLeaving(); });
    // The dialog's result counts as a choice when it is not null.
    results.setClassSelectionDialog([this](entry::ClassSelection& selection) {
        ClassSelectionDialog dialog(this);
        return !dialog.choose(selection).isNull();
    });
    // The commands follow the race on the tab.
    auto showCommands = [this, actions] {
        const entry::ResultsPresenter& p = *results_;
        // List entry, finish entry and start times are offered only while the race is built; the
        // two delete actions follow their own checks.
        for (QAction* each : {actions.byList, actions.byFinish, actions.startTimes})
            each->setEnabled(p.isBuilt());
        actions.deleteLast->setEnabled(p.deleteLastEnabled());
        actions.deleteAll->setEnabled(p.deleteAllEnabled());
    };
    connect(&results, &entry::ResultsPresenter::changed, this, showCommands);
    // Called once so the actions match the presenter before its first change.
    showCommands();
    // One dialog is made here and reused for every trigger.
    auto* startTimes = new StartTimeDialog(this);
    setHandler(QStringLiteral("ActErgZtVersatz"), [this, startTimes] {
        // Each trigger opens fresh start times for the race in front; the presenter hears of it
        // only when the dialog reports an edit.
        entry::StartTimes times(*fileGroup_, regatta_->rules());
        times.open(results_->race());
        if (startTimes->edit(times))
            results_->startTimesChanged();
    });
    setHandler(QStringLiteral("ActErgLeDelete"), [&results] { results.deleteLast(); });
    setHandler(QStringLiteral("ActErgAllDelete"), [&results] { results.deleteAll(); });
    // Only closing is passed on to the results presenter; opening is not connected here.
    connect(fileGroup_, &store::FileGroup::groupClosed, &results,
            &entry::ResultsPresenter::groupClosed);
    // A race changed in an earlier group division is scored again before
    // the group is saved, closed or left for another.
    setBeforeFileOperation([this] { results_->rescoreGroupRace(); });
    // The re-scoring weighs the current as the scoring tab does.
    connect(sharedSettings_, &entry::SharedSettings::currentFactorChanged, &results,
            &entry::ResultsPresenter::setCurrentFactor);
    // Must follow the creation of results_, which connectResultsModes dereferences.
    connectResultsModes();
}

// The two ways of typing a race, and the finish-entry window that is there
// in finishing order while the results tab is in front.
void MainWindow::connectResultsModes() {
    using Mode = entry::ResultsPresenter::Mode;
    entry::ResultsPresenter& results = *results_;
    // One finish-entry window for the lifetime of the tab's wiring; it is shown and hidden, never
    // rebuilt.
    auto* finish = new FinishEntryWindow(results, ui_, this);
    auto showFinish = [this, finish] {
        // Both conditions must hold: in finishing order but with the entries tab in front, shown
        // is false and a visible window is hidden.
        const bool shown =
            results_->finishListShown() && workForm_->currentTab() == WorkForm::Ergebnisse;
        // The window's state is refreshed on every call, even when its visibility stays the same.
        finish->showState();
        if (shown == finish->isVisible())
            return;
        finish->setVisible(shown);
        // The keyboard stays with the sail-number search.
        if (shown)
            activateWindow();
    };
    // Changes of the results and changes of the tab in front both recompute the window.
    connect(&results, &entry::ResultsPresenter::changed, finish, showFinish);
    connect(form_, &entry::WorkFormPresenter::currentTabChanged, finish, showFinish);
    // Ending the finish entry switches the presenter back to entry-list mode.
    connect(finish, &FinishEntryWindow::ended, this,
            [this] { runGuarded([this] { results_->setMode(Mode::EntryList); }); });
    setHandler(QStringLiteral("ActErgListe"), [&results] { results.setMode(Mode::EntryList); });
    setHandler(QStringLiteral("ActErgZE"), [&results] { results.setMode(Mode::FinishingOrder); });
    // Leaving the results tab always succeeds, whatever happens inside results_->leave().
    auto leave = [this] {
        runGuarded([this] { results_->leave(); });
        return true;
    };
    // After entering, the finish window's visibility is worked out again, so it can show as soon
    // as the tab is in front.
    auto enter = [this, showFinish] {
        runGuarded([this] { results_->enter(); });
        showFinish();
    };
    form_->setTabHooks(entry::Ergebnisse, {leave, enter});
}

} // namespace app
