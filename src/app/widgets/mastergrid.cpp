/*
 * Builds a table view and its navigator over a master file's view and keeps both in step with the
 * file's mode and edit state. The navigator's presses go to navigate, and row changes go through
 * GridBinding to the record panel. Model resets, data changes and row inserts and removals all end
 * in applyState, which asks master::tabActions what the grid and navigator may do now. An event
 * filter on the viewport sees the first keystroke in an inline line editor and sets cellTyped_, so
 * Post and Cancel come on before the text reaches the record. In multi-select mode
 * selectionChanged turns the selected rows into row ids for options_.marked.
 */
#include "app/widgets/mastergrid.h"

#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/navigator.h"
#include "master/masterfile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace app {

using master::TabMode;

MasterGrid::MasterGrid(master::MasterFile& file, Options options, QWidget* parent)
    : QObject(parent), file_(file), options_(std::move(options)), record_(file.view(), {}) {
    navigator_ = new Navigator(options_.navigatorName, parent);
    // Until applyState first runs, the navigator keeps this button set and its default state.
    navigator_->setButtonsShown({Navigator::Insert, Navigator::Post, Navigator::Cancel});

    grid_ = new QTableView(parent);
    grid_->setObjectName(options_.gridName);
    grid_->setAccessibleName(options_.accessibleName);
    model_ = new ViewModel(file.view(), file.ui(), grid_);
    // This reset comes before the modelReset connection below exists, so it does not call
    // applyState.
    model_->setColumns(options_.columns);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Rows are six pixels taller than the font's line height.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setAlternatingRowColors(true);
    // Insert, Ctrl+Enter and Esc act while the focus is in the grid or in one of its cell editors.
    navigator_->setKeyScope(grid_);
    if (options_.fitColumns)
        grid_->resizeColumnsToContents();

    connect(navigator_, &Navigator::triggered, this,
            [this](Navigator::Button button) { navigate(button); });
    // Leaving a changed row posts it; a refused post keeps the user in it.
    // In multi-select mode the current row moves without touching the marks.
    gridBinding_ = new GridBinding(
        grid_, model_,
        {.chooseRow =
             [this](int row) {
                 // Every RowChoice except Refused lets the grid move to the row.
                 return record_.selectRow(row) != entry::RecordPanel::RowChoice::Refused;
             },
         .guard = [this](const std::function<void()>& step) { runGuarded(file_.ui(), step); },
         .keepsMarks = [this] { return options_.mode() == TabMode::MultiSelect; }});
    // selectionChanged returns at once outside multi-select mode, so marks are only reported
    // there.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MasterGrid::selectionChanged);
    // Editing, posting and cancelling change what the navigator allows.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (options_.fitColumns)
            grid_->resizeColumnsToContents();
        applyState();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &MasterGrid::applyState);
    // A cell being typed in is a change to post or cancel before it reaches
    // the record.
    grid_->viewport()->installEventFilter(this);
    // closeEditor comes after a commit and after a revert alike, so either one ends the typed
    // state.
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        cellTyped_ = false;
        applyState();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &MasterGrid::applyState);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &MasterGrid::applyState);
}

void MasterGrid::applyState() {
    // The selected-row count feeds tabActions; a view without a selection model counts as having
    // none.
    const master::TabActions a = master::tabActions(
        file_, options_.mode(),
        int(grid_->selectionModel() ? grid_->selectionModel()->selectedRows().size() : 0));
    const bool editing = a.mode == TabMode::Edit;
    grid_->setEnabled(a.gridEnabled);
    grid_->setEditTriggers(editing ? QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(editing ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(editing ? QAbstractItemView::SelectItems
                                        : QAbstractItemView::SelectRows);
    navigator_->setButtonsShown(
        a.insertShown ? Navigator::Buttons{Navigator::Insert, Navigator::Post, Navigator::Cancel}
                      : Navigator::Buttons{Navigator::Post, Navigator::Cancel});
    // With the file closed the view is not read; the fallback says not editing, empty, and at both
    // the first and the last row.
    Navigator::State state = file_.isOpen() ? Navigator::stateOf(file_.view())
                                            : Navigator::State{false, true, true, true};
    state.enabled = a.navigatorEnabled;
    // A typed but uncommitted cell counts as editing, which enables Post and Cancel and stops
    // movement.
    state.editing = state.editing || cellTyped_;
    navigator_->setState(state);
}

bool MasterGrid::eventFilter(QObject* watched, QEvent* event) {
    // A new cell editor shows up here as a polished child of the viewport; only QLineEdit editors
    // are hooked, once each.
    if (watched == grid_->viewport() && event->type() == QEvent::ChildPolished)
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            connect(editor, &QLineEdit::textEdited, this, [this] {
                // Only the first keystroke of each editor session needs to refresh the state.
                if (cellTyped_)
                    return;
                cellTyped_ = true;
                applyState();
            });
    return QObject::eventFilter(watched, event);
}

void MasterGrid::navigate(int button) {
    if (!file_.isOpen())
        return;
    // The cell being typed in belongs to the record that is posted, and to
    // none that is cancelled.
    finishCellEditor(button != Navigator::Cancel);
    runGuarded(file_.ui(), [&] {
        switch (button) {
        case Navigator::Insert:
            // The new row is only opened for typing when the Insert command succeeds.
            if (record_.run(entry::NavigatorCommand::Insert))
                editNewRow();
            break;
        case Navigator::Post:
            record_.run(entry::NavigatorCommand::Post);
            break;
        case Navigator::Cancel:
            record_.run(entry::NavigatorCommand::Cancel);
            break;
        default:
            break;
        }
    });
    // This runs even when the guarded step failed, so the controls show whatever state the record
    // was left in.
    applyState();
}

// The cell typed in is the current one: Tab goes on from there in the new
// row, not from where the user stood before (which posted the new record
// and typed on in another).
void MasterGrid::editNewRow() {
    // The model shows the record being inserted as its last row, so that row gets the cell of
    // insertColumn.
    const QModelIndex cell = model_->index(model_->rowCount() - 1, options_.insertColumn);
    grid_->setFocus();
    grid_->setCurrentIndex(cell);
    grid_->edit(cell);
}

void MasterGrid::finishCellEditor(bool keepText) {
    cellTyped_ = false;
    QWidget* editor = QApplication::focusWidget();
    // If the focus is not inside the grid's viewport, no cell editor is open; cellTyped_ is
    // cleared either way.
    if (!editor || !grid_->viewport()->isAncestorOf(editor))
        return;
    // commitData and closeEditor are slots of the view and are called by name; closing without
    // committing discards the typed text.
    if (keepText)
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(
        grid_, "closeEditor", Q_ARG(QWidget*, editor),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void MasterGrid::selectionChanged() {
    if (options_.mode() != TabMode::MultiSelect || !file_.isOpen())
        return;
    const std::vector<store::RowId> ids = file_.view().rowIds();
    std::vector<store::RowId> marked;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        if (index.row() < int(ids.size()))
            marked.push_back(ids[size_t(index.row())]);
    options_.marked(std::move(marked));
    applyState();
}

} // namespace app
