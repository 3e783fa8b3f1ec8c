/*
 * Drives the "Stammdaten" tab. It passes the file menu on to the master file it owns, keeps the
 * current mode and the rows marked in the entries grid and in the master grid, and works out from
 * these which actions are allowed. Every change of file, mode, marks or records ends in
 * stateChanged, so the window can ask actions() again. Both copies first post the open group's
 * pending edits, then run inside a wait scope, and report their notice only after that scope ends.
 */
#include "entry/masterdatapresenter.h"

#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/ui.h"

namespace entry {

using master::TabMode;

MasterDataPresenter::MasterDataPresenter(store::FileGroup& group, store::GroupRules& rules,
                                         store::Ui& ui, QObject* parent)
    : QObject(parent), group_(group), rules_(rules), ui_(ui), file_(master::MasterKind::Stamm, ui) {
    // The same sailorRules_ object fills both rule slots; it is declared before file_, so it is
    // already constructed when file_ receives its address.
    file_.setRules(&sailorRules_, &sailorRules_);
    // When the master file changes, the master marks are dropped because they name rows of the
    // file as it was before; the entry marks stay, as they belong to the group's table.
    connect(&file_, &master::MasterFile::fileChanged, this, [this] {
        markedSailors_.clear();
        changed();
    });
}

store::View& MasterDataPresenter::entries() {
    return group_.views().seSta;
}

void MasterDataPresenter::changed() {
    Q_EMIT stateChanged();
}

bool MasterDataPresenter::newFile() {
    return file_.newFile();
}

bool MasterDataPresenter::openFile() {
    return file_.openFile();
}

bool MasterDataPresenter::openFile(const QString& fileName) {
    return file_.openFile(fileName);
}

bool MasterDataPresenter::saveAs() {
    return file_.saveAs();
}

bool MasterDataPresenter::deleteFile() {
    return file_.deleteFile();
}

bool MasterDataPresenter::close() {
    // A master file that is not open counts as closed, so exit is not held up; otherwise the
    // file's own close decides.
    return !file_.isOpen() || file_.close();
}

void MasterDataPresenter::setMode(TabMode mode) {
    // Each mode starts from the records as they are in the file.
    if (file_.isOpen())
        file_.view().refresh();
    mode_ = mode;
    // Marks are cleared even when the same mode is set again, which is how tabEntered resets the
    // master grid.
    markedSailors_.clear();
    changed();
}

void MasterDataPresenter::setMarkedEntries(std::vector<store::RowId> rows) {
    markedEntries_ = std::move(rows);
    changed();
}

void MasterDataPresenter::setMarkedSailors(std::vector<store::RowId> rows) {
    markedSailors_ = std::move(rows);
    changed();
}

MasterDataActions MasterDataPresenter::actions() const {
    MasterDataActions a;
    // The master part comes from the rules shared with the club and boat tabs, fed with the number
    // of marked master rows; the two copies are judged here on top of it.
    a.master = master::tabActions(file_, mode_, int(markedSailors_.size()));
    const bool bothOpen = file_.isOpen() && group_.isOpen();
    a.copyToMaster = bothOpen && !markedEntries_.empty();
    // Reads the mode as tabActions returned it: with both files open, two sailors marked and mode
    // Edit, copyToEntries is false.
    a.copyToEntries = bothOpen && !markedSailors_.empty() && a.master.mode != TabMode::Edit;
    return a;
}

// The entries view is refreshed only when open; setMode with the unchanged mode then refreshes the
// master view and clears its marks.
void MasterDataPresenter::tabEntered() {
    if (entries().isOpen())
        entries().refresh();
    setMode(mode_);
}

int MasterDataPresenter::deleteMarked() {
    // Works on a copy of the marks, which are cleared afterwards whatever number was deleted.
    const std::vector<store::RowId> rows = markedSailors_;
    const int deleted = master::deleteMarked(file_, rows);
    markedSailors_.clear();
    changed();
    return deleted;
}

SailorTransfer MasterDataPresenter::copyToMaster() {
    return copyToMaster(markedEntries_);
}

SailorTransfer MasterDataPresenter::copyToMaster(const std::vector<store::RowId>& rows) {
    // With either side closed, or a pending group edit that cannot be posted, nothing is copied,
    // an empty transfer is returned and no stateChanged is emitted.
    if (!group_.isOpen() || !file_.isOpen() || !group_.postPendingEdits())
        return {};
    SailorTransfer transfer;
    {
        // The wait object lives only for the copy, so the notice below is shown after it has
        // ended.
        store::WaitCursor wait(ui_);
        transfer = copyEntriesToMaster(group_.views(), file_, rows, ui_);
    }
    // A notice appears only when the transfer produced text; in this direction it is shown as
    // information.
    if (const QString notice = transferNotice(transfer); !notice.isEmpty())
        ui_.message(store::Icon::Information, notice, store::Buttons::Ok);
    changed();
    return transfer;
}

SailorTransfer MasterDataPresenter::copyToEntries() {
    return copyToEntries(markedSailors_);
}

SailorTransfer MasterDataPresenter::copyToEntries(const std::vector<store::RowId>& rows) {
    if (!group_.isOpen() || !file_.isOpen() || !group_.postPendingEdits())
        return {};
    SailorTransfer transfer;
    {
        store::WaitCursor wait(ui_);
        transfer = copyMasterToEntries(group_.views(), file_, rows, ui_);
        // Only a copy that took over at least one entry marks the group changed and recounts the
        // classes.
        if (transfer.copied > 0) {
            group_.markChanged();
            // Entries taken over left their classes.
            rules_.updateClassCounts();
        }
    }
    // In this direction the notice is shown as a warning.
    if (const QString notice = transferNotice(transfer); !notice.isEmpty())
        ui_.message(store::Icon::Warning, notice, store::Buttons::Ok);
    changed();
    return transfer;
}

} // namespace entry
