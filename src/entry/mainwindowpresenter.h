#pragma once

#include "entry/formtab.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace store {
class FileGroup;
class Ui;
} // namespace store

namespace entry {

// The modes of the entries tab, as far as the menu cares.
enum class EntryMode { Edit, SingleSelection, Search, MultiSelection };

// The rules of the main window itself: which actions and menus are enabled
// in which state, which "Bearbeiten" entries the tab in front shows, the
// check of the table folder at start and the confirmation before the
// program ends. The window shows what this holds.
class MainWindowPresenter : public QObject {
    Q_OBJECT
public:
    MainWindowPresenter(store::FileGroup& group, store::Ui& ui, QObject* parent = nullptr);

    // The actions a group must be open for (besides "ActFileSave", which
    // follows the changed flag).
    static const QStringList groupActionNames;
    // The entries actions of the "Bearbeiten" menu.
    static const QStringList entryActionNames;

    bool isActionEnabled(const QString& name) const { return actions_.value(name, true); }
    bool isMenuEnabled(const QString& name) const { return menus_.value(name, true); }
    // The tag of the "Bearbeiten" entries shown.
    int editEntriesTag() const { return editTag_; }

    // The state at start: no group open.
    void started();
    void setGroupActionsEnabled(bool enabled);
    // "Bearbeiten" shows the entries of the tab with this tag; 0 disables it.
    // Nothing changes while the classes table is closed.
    void showEditEntries(int tag);
    // The entries actions as the entries table and the tab's mode allow;
    // only while the entries tab is in front.
    void updateEntryActions(FormTab front, EntryMode mode = EntryMode::SingleSelection,
                            int selectedRows = 0);
    // The entries actions all off (the entries tab's class is not chosen).
    void disableEntryActions();
    // "Stammdaten", "Clubs" and "Boote" are enabled while their tab is in front.
    void updateMasterMenus(FormTab front);

    // The folder the tables of a new group go to before one is opened: the
    // folder groups are opened from when it can be written, else the home
    // folder. A folder that is not there is reported; the start goes on.
    QString startTableFolder(const QString& openFolder, const QString& homeFolder);

    // Runs before every file operation: results changed in a race of an
    // earlier group division are scored again first.
    void setBeforeFileOperation(std::function<void()> step) {
        beforeFileOperation_ = std::move(step);
    }
    void prepareFileOperation();
    // What closing the program does once the group is closed: the master
    // databases closed, the settings written; false keeps the program open.
    void setExitSteps(std::function<bool()> steps) { exitSteps_ = std::move(steps); }
    // The confirmation, the close of the group and the exit steps; false
    // when the program stays open.
    bool confirmExit();

Q_SIGNALS:
    void actionEnabledChanged(const QString& name, bool enabled);
    void menuEnabledChanged(const QString& name, bool enabled);
    // Only the "Bearbeiten" entries of this tag are visible.
    void editEntriesShown(int tag);

private:
    void setAction(const QString& name, bool enabled);
    void setActions(const QStringList& names, bool enabled);
    void setMenu(const QString& name, bool enabled);

    store::FileGroup& group_;
    store::Ui& ui_;
    QHash<QString, bool> actions_;
    QHash<QString, bool> menus_;
    int editTag_ = 0;
    std::function<void()> beforeFileOperation_;
    std::function<bool()> exitSteps_;
};

} // namespace entry
