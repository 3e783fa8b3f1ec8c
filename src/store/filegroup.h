#pragma once

#include "store/grouplock.h"
#include "store/groupsummary.h"
#include "store/regattaviews.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/ui.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace store {

class StoreError;

// A field of the Regatta record with the value a new group gives it.
using RegattaOption = std::pair<QString, QVariant>;
// The options a new group gets from an empty settings file.
QList<RegattaOption> defaultRegattaOptions();

// The work that other layers do at fixed points of a group's life. Every
// step may throw StoreError; the operation then ends with an error message.
class GroupHooks {
public:
    virtual ~GroupHooks() = default;
    // Forget what was held in memory about the previous group (class table,
    // finals parameters, largest crew size, graphics names).
    virtual void resetState() {}
    // New and Open: the club and boat-type master files.
    virtual void openMasterFiles() {}
    // The regatta record's options into the options dialog and the work form.
    virtual void loadOptions() {}
    // First of the after-open steps, e.g. clearing the class orders.
    virtual void afterOpen() {}
    virtual void reloadClassTable() {}
    // Between the entry views and the class view while pending edits are
    // posted: the class-count update.
    virtual void postPendingEntryExtras() {}
};

// The initial folders of the file dialogs.
struct DialogFolders {
    QString open;
    QString save;
    QString copySource;
    QString copyTarget;
};

// One regatta as a group of table files: the saved files that the user
// picks, and the working copies on which all work is done while it is open.
class FileGroup : public QObject {
    Q_OBJECT
public:
    explicit FileGroup(Ui& ui, QObject* parent = nullptr);
    // Releases the tables but leaves the working files: unsaved work of a
    // group that was not closed is offered again when it is next opened.
    ~FileGroup() override;

    static const QString untitledName; // "Unbenannt"
    static const QString fileFilter;   // "Regatta-Daten (*.r04)|*.r04"

    // The operations of the file menu. Each returns whether it did its work;
    // false when it was cancelled, refused or failed (the user was told).
    bool newGroup();
    bool openGroup();
    // Open after the dialog. A group opened only to be looked at may be
    // read-only; one opened for work must be writable, or it could never be
    // saved again.
    enum class Purpose { Work, Inspect };
    bool openFile(const QString& rFile, Purpose purpose = Purpose::Work);
    // Reads what `info` shows straight from the saved files (after the
    // recovery of a save that was cut off), with their damage checks but
    // without working copies, lock or loading every row. False when a file
    // is missing or damaged (the user was told); no group is open after it.
    bool readSummary(const QString& rFile, GroupSummary& summary);
    bool save();
    bool saveAs();
    // False when the close was abandoned: the group stays open.
    bool close();
    bool deleteGroup();
    bool copyGroup();
    // Closes without asking and without touching the saved files: the views
    // are closed and the working files removed.
    void discard();
    // Posts every view of the group that is in edit or insert state; false
    // when a rule refused a post.
    bool postPendingEdits();
    // Creates the Crew table of a group that lacks it; true when it exists.
    bool ensureCrewTable();

    bool isOpen() const { return !base_.isEmpty(); }
    bool isUntitled() const { return untitled_; }
    const QString& groupFileName() const { return groupFileName_; }
    const QString& savedName() const { return savedName_; }
    const QString& base() const { return base_; }
    const QString& caption() const { return caption_; }
    const QString& failedFile() const { return failedFile_; }
    const QString& lastFolder() const { return lastFolder_; }
    void setLastFolder(const QString& folder) { lastFolder_ = folder; }
    DialogFolders& dialogFolders() { return folders_; }

    // The working file of a table, and the saved file as found on disk.
    QString workingFile(TableId table) const;
    QString savedFile(TableId table) const;
    // Keeps the working files in a folder of their own instead of beside the
    // saved files, e.g. for a command that must not meet the desktop's.
    void setWorkingFolder(const QString& folder) { workingFolder_ = folder; }

    // The changed flag: set by every post of regatta data, cleared by a save.
    bool isChanged() const { return changed_; }
    void markSaved() { setChanged(false); }
    void markChanged() { setChanged(true); }

    RegattaViews& views() { return views_; }
    // The open table, or nullptr (no group open, or no Crew file).
    Table* table(TableId table) const;

    void addHooks(GroupHooks* hooks) { hooks_.append(hooks); }
    void removeHooks(GroupHooks* hooks) { hooks_.removeAll(hooks); }
    // Where a new group takes its regatta options from.
    void setRegattaOptionsSource(std::function<QList<RegattaOption>()> source) {
        optionsSource_ = std::move(source);
    }

Q_SIGNALS:
    void changedFlagChanged(bool changed);
    // The actions that need an open group (close, save as, print, import,
    // export, kangaroo start list, options) are enabled or disabled.
    void groupActionsEnabled(bool enabled);
    // No group is open: the final-series controls go back to their defaults
    // and the "Finale" tab is hidden.
    void finalSeriesControlsReset();
    void captionChanged(const QString& caption);
    // A group was created or opened: show its remark (RegBemerk), go to the
    // classes tab, update the master-data menu.
    void groupOpened();
    // The group was closed: the finish-entry window is hidden.
    void groupClosed();

private:
    enum class Report { SavedFile, WorkingFile };

    void setChanged(bool changed);
    void setCaption(const QString& caption);
    void setBase(const QString& base);
    QString workingBase() const;
    QString reportedName(TableId table, Report report) const;

    bool openViews(Report report, Table::Check check = Table::Check::Quick);
    void closeViews();
    bool createTables();
    void removeWorkingFiles();
    enum class LeftWork { None, Unchanged, Unsaved };
    static LeftWork leftWork(const QString& workingBase,
                             const std::function<QString(TableId)>& savedOf);
    bool hasLeftovers() const;
    // True (the user was told) when the working files a killed program left
    // beside the group hold unsaved work that a write would pass over.
    bool keepLeftWork(const QString& base, const QString& shown);
    void release(bool keepWorkingFiles);
    bool askRecoverLeftovers(const QString& name, bool untitled);
    void keepWorkingTimes();
    void initialiseRegattaRecord();
    void afterOpenSteps();
    bool crewTableEmpty() const;
    int largestCrewSize() const;
    void afterClose();
    void reportFailure(const StoreError& error);
    // The next open of a group finishes or undoes a save that was cut off,
    // before anything of the group is read. locked: this program holds the
    // group's lock. False (the user was told) when the group must not be
    // read.
    bool recoverInterruptedSave(const QString& base, const QString& shown, bool locked);
    bool takeLock(GroupLock& lock, const QString& base, const QString& shown);
    // "Beim Öffnen der Datei" and the like, naming the failed file and, on
    // the next line, why.
    void warnFailedFile(const QString& failure);
    FileDialog groupDialog(const QString& title, const QString& folder,
                           const QString& fileName = QString()) const;
    void callHooks(void (GroupHooks::*step)());

    bool saveCore(const QString& target);
    bool writeSavedFiles(const QString& rTarget, const QString& targetBase, QString* error);
    bool moveToNewWorkingFiles(const QString& rFile, QString* error);
    bool askOverwrite();
    static QString notSavedText(const QString& reason);
    bool sameGroup(const QString& rFile) const;

    Ui& ui_;
    RegattaViews views_;
    std::map<TableId, std::unique_ptr<Table>> tables_;
    QList<GroupHooks*> hooks_;
    std::function<QList<RegattaOption>()> optionsSource_ = defaultRegattaOptions;

    QString groupFileName_;
    QString savedName_;
    QString base_;
    QString caption_;
    QString failedFile_;
    QString failedReason_;
    GroupLock lock_;
    QString lastFolder_;
    QString workingFolder_;
    DialogFolders folders_;
    bool untitled_ = false;
    bool changed_ = false;
};

} // namespace store
