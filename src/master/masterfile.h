#pragma once

#include "master/mastertexts.h"
#include "store/table.h"
#include "store/ui.h"
#include "store/view.h"

#include <QObject>
#include <QString>

#include <memory>

namespace master {

// One master table file (clubs, boat types or sailors), edited in place:
// there is no working copy, every post goes straight into the file. While
// the file is open its key index exists; closing drops it, so the stored
// file holds records only. The sailor master file has no key.
class MasterFile : public QObject {
    Q_OBJECT
public:
    MasterFile(MasterKind kind, store::Ui& ui, QObject* parent = nullptr);
    // Closes the file without posting a pending edit.
    ~MasterFile() override;

    MasterKind kind() const { return kind_; }
    const MasterTexts& texts() const { return masterTexts(kind_); }
    store::Ui& ui() const { return ui_; }

    // The current file name: the open file, or the one last chosen. Kept in
    // the settings between runs.
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    bool isOpen() const { return table_ != nullptr; }
    bool isEmpty() const { return !table_ || table_->rowCount() == 0; }
    store::Table* table() const { return table_.get(); }

    // The view the tab edits ("Clubs", "Boote") and the second one for
    // lookups and duplicate checks ("Cl", "Bo").
    store::View& view() { return view_; }
    store::View& lookupView() { return lookup_; }
    // Record rules for both views, e.g. the key rule of the table.
    void setRules(store::RecordRules* viewRules, store::RecordRules* lookupRules);

    // "   Club-Datenbank  -  [file]" while a file is open, else empty
    // ("   Segler-Stammdatenbank" for the sailor file).
    QString caption() const;

    // Where a new sailor file goes when none was chosen yet: the ini folder.
    void setDefaultFolder(const QString& folder) { defaultFolder_ = folder; }
    // The first folders of the file dialogs; each follows the file chosen in
    // its dialog. An empty one starts in the folder of the current file.
    struct DialogFolders {
        QString open;
        QString saveAs;
        QString remove;
        QString exportTo;
    };
    DialogFolders& dialogFolders() { return folders_; }

    // The operations of the "Clubs" and "Boote" menus. Each returns whether
    // it did its work; the user was told why not.
    // Clubs and boats: the dialog names the new file. Sailors: the first free
    // "Unbenannt" + n + ".db" beside the current file is made and opened, and
    // Save As follows; cancelling it closes and deletes the new file.
    bool newFile();
    bool openFile();
    bool saveAs();
    // "Stammdatei löschen...": asks for a file and whether to delete it; the
    // open file is closed first.
    bool deleteFile();
    bool deleteFile(const QString& fileName);
    // Makes an empty table under this name (replacing a file there) and
    // opens it. The table is made beside the target and put in its place
    // only when complete.
    bool createFile(const QString& fileName);
    // Open after the dialog; a file that is missing or refused leaves the
    // open file open and the current name unchanged.
    bool openFile(const QString& fileName);
    // With every regatta group that is created or opened: the stored file,
    // unless it is open already.
    bool openAutomatically();
    // Posts a pending edit and closes the file; false (and still open) when
    // a rule refused the post.
    bool close();
    // Posts the views' pending edits; false when a rule refused.
    bool postPendingEdits();

Q_SIGNALS:
    // A file was opened or closed, or the caption changed.
    void fileChanged();

private:
    enum class Mode { Dialog, Automatic };
    enum class Purpose { Open, SaveAs, Remove };

    bool openPath(const QString& fileName, Mode mode);
    bool passesFormatTest(const QString& fileName) const;
    void attach(std::unique_ptr<store::Table> table, const QString& fileName);
    void release();
    store::FileDialog dialog(const QString& title, Purpose purpose = Purpose::Open) const;
    void remember(Purpose purpose, const QString& fileName);
    bool askOverwrite(const QString& fileName);
    bool newUnnamedFile();
    bool isSailorFile() const { return kind_ == MasterKind::Stamm; }
    QString newFileWord() const;
    void reportOpenFailure(const QString& fileName, Mode mode, int step);
    void reportFormat(const QString& fileName);
    void reportMissing(const QString& fileName, Mode mode);
    void reportSaveAsFailure(int step);

    MasterKind kind_;
    store::Ui& ui_;
    store::View view_;
    store::View lookup_;
    std::unique_ptr<store::Table> table_;
    QString fileName_;
    QString defaultFolder_;
    DialogFolders folders_;
    // The "Unbenannt" file of a New whose Save As is still to come.
    QString unnamed_;
};

} // namespace master
