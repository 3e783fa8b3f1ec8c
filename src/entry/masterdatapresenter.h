#pragma once

#include "entry/sailortransfer.h"
#include "master/masterfile.h"
#include "master/mastertab.h"
#include "master/sailorrules.h"

#include <QObject>

#include <vector>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
class View;
} // namespace store

namespace entry {

// What the "Stammdaten" tab and its menu allow: the master grid's file and
// mode entries as on the club and boat tabs, and the two copies.
struct MasterDataActions {
    master::TabActions master;
    // "Seglerdatei nach SeglerStamm": both files open, entries marked.
    bool copyToMaster = false;
    // "Seglerstamm nach Seglerdatei": as above with master rows marked, and
    // not while the master grid is edited.
    bool copyToEntries = false;
    bool operator==(const MasterDataActions&) const = default;
};

// The "Stammdaten" tab: the entries of the open regatta (view SeSta) beside
// the sailor master file (view Stamm), the master grid's edit and
// multi-select modes, deleting marked master rows and the copies both ways.
class MasterDataPresenter : public QObject {
    Q_OBJECT
public:
    MasterDataPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                        QObject* parent = nullptr);

    master::MasterFile& file() { return file_; }
    const master::MasterFile& file() const { return file_; }
    store::View& entries();
    store::View& sailors() { return file_.view(); }
    // "   Segler-Stammdatenbank  -  [file]"
    QString caption() const { return file_.caption(); }

    // The file menu of the tab; each says whether it did its work.
    bool newFile();
    bool openFile();
    bool openFile(const QString& fileName);
    bool saveAs();
    bool deleteFile();
    // At exit: posts a pending edit and closes the file; false when refused.
    bool close();

    master::TabMode mode() const { return mode_; }
    void setMode(master::TabMode mode);
    // The rows the user marked in each grid (row ids of their tables).
    void setMarkedEntries(std::vector<store::RowId> rows);
    void setMarkedSailors(std::vector<store::RowId> rows);
    const std::vector<store::RowId>& markedEntries() const { return markedEntries_; }
    const std::vector<store::RowId>& markedSailors() const { return markedSailors_; }
    MasterDataActions actions() const;

    // The tab comes to the front: both grids show the records as they are
    // in their files, in the mode whose button is down.
    void tabEntered();

    // "Markierte Segler löschen"; the number deleted.
    int deleteMarked();
    // "Seglerdatei nach SeglerStamm" and "Seglerstamm nach Seglerdatei" for
    // the marked rows, or for the rows given.
    SailorTransfer copyToMaster();
    SailorTransfer copyToMaster(const std::vector<store::RowId>& entries);
    SailorTransfer copyToEntries();
    SailorTransfer copyToEntries(const std::vector<store::RowId>& sailors);

Q_SIGNALS:
    // The file, the mode, the marks or the records changed.
    void stateChanged();

private:
    void changed();

    store::FileGroup& group_;
    store::GroupRules& rules_;
    store::Ui& ui_;
    master::SailorRules sailorRules_;
    master::MasterFile file_;
    master::TabMode mode_ = master::TabMode::Edit;
    std::vector<store::RowId> markedEntries_;
    std::vector<store::RowId> markedSailors_;
};

} // namespace entry
