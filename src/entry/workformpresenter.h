#pragma once

#include "entry/controlgroup.h"
#include "entry/formtab.h"
#include "store/schema.h"

#include <QObject>

#include <array>
#include <functional>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace entry {

class MainWindowPresenter;

// The rules of the work form: which tab is in front and what leaving and
// entering each tab does, which tabs are shown, and the numbered control
// groups through which the controls of the tabs are switched on and off.
// The tabs plug their own steps in as hooks; the widgets show the state.
class WorkFormPresenter : public QObject {
    Q_OBJECT
public:
    static constexpr int groupCount = ControlGroupCount;

    WorkFormPresenter(store::RegattaViews& views, MainWindowPresenter& shell, store::Ui& ui,
                      QObject* parent = nullptr);

    // The rules of the window's menus, which the tabs' steps reach.
    MainWindowPresenter& shell() const { return shell_; }

    // --- tabs ---
    // A tab's own steps. leave returns false to refuse the change (only the
    // entries tab does, when the key check of its entry fails); it runs
    // after the form's own steps for the tab. enter runs after them too.
    struct TabHooks {
        std::function<bool()> leave;
        std::function<void()> enter;
    };
    void setTabHooks(FormTab tab, TabHooks hooks) { hooks_[tab] = std::move(hooks); }

    FormTab currentTab() const { return current_; }
    // Leaves the tab in front and enters the new one; false when the tab
    // in front refused to be left. Used for a click on a tab as well as to
    // bring a tab to the front.
    bool changeTab(FormTab tab);
    bool isTabShown(FormTab tab) const { return shown_[tab]; }
    // The next shown tab after the one in front (step 1) or before it
    // (step -1), round the end: where Ctrl+Tab and Ctrl+Shift+Tab go.
    FormTab neighbourTab(int step) const;
    void setTabShown(FormTab tab, bool shown);
    // Decided when the classes tab is left: "Gruppen" while a class has
    // group scoring and the group formation is open, "Finale" while a class
    // has final-series scoring.
    void showGroupAndFinalTabs(bool groupScoringOpen, bool finalSeries);
    // Set while the results or the print tab is being left, so that their
    // class field, losing the focus, applies nothing.
    bool isLeaving() const { return leaving_; }

    // --- control groups ---
    void enableGroup(int group);
    void disableGroup(int group);
    bool isGroupEnabled(int group) const;
    // A tab's own part of enabling or disabling one of its groups (a reset,
    // emptied fields, actions of the menu). Runs after the state changed.
    void setGroupHook(int group, std::function<void(bool enabled)> hook);
    // While a group is saved under a new name and its views reopen.
    void setSaveAsSuspended(bool suspended) { saveAsSuspended_ = suspended; }
    // From the save-as step that re-applies the results tab's choice behind
    // another tab, until the results tab is entered with a built results
    // view, or the group is closed.
    void beginResultsSuspension() { resultsSuspended_ = true; }
    void endResultsSuspension() { resultsSuspended_ = false; }
    bool isSuspended() const { return saveAsSuspended_ || resultsSuspended_; }

    // --- life of the form ---
    // The state at start: every regatta control off, "Klassen" in front.
    void created();
    // A group was opened or created.
    void groupOpened();
    // The group was closed: every regatta control off, "Finale" hidden.
    void groupClosed();
    // The groups that depend on a table go off when it closes.
    void tableClosed(store::TableId table);

    // The "&Hilfe" button of the scoring tab.
    static const QString scoringHelpHint;
    void showScoringHelp();

Q_SIGNALS:
    void currentTabChanged(entry::FormTab tab);
    void tabShownChanged(entry::FormTab tab, bool shown);
    void groupChanged(int group, bool enabled);

private:
    void leaveSteps(FormTab tab);
    void enterSteps(FormTab tab);
    void setGroup(int group, bool enabled);
    void setGroups(std::initializer_list<int> groups, bool enabled);

    store::RegattaViews& views_;
    MainWindowPresenter& shell_;
    store::Ui& ui_;
    FormTab current_ = Klassen;
    std::array<bool, formTabCount> shown_{};
    std::array<TabHooks, formTabCount> hooks_{};
    std::array<bool, groupCount> groups_{};
    std::array<std::function<void(bool)>, groupCount> groupHooks_{};
    bool leaving_ = false;
    bool saveAsSuspended_ = false;
    bool resultsSuspended_ = false;
};

} // namespace entry
