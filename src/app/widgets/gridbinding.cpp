#include "app/widgets/gridbinding.h"

#include "app/widgets/viewmodel.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace app {

GridBinding::GridBinding(QTableView* grid, ViewModel* model, Options options)
    : QObject(grid), grid_(grid), model_(model), options_(std::move(options)) {
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GridBinding::rowChosen);
    // The view moved on its own (a post that moved the row, the navigator,
    // a new record): the grid follows.
    connect(model_, &ViewModel::currentRowChanged, this, [this] { showCurrentRow(); });
    grid_->installEventFilter(this);
}

// Tab goes from cell to cell only where cells are typed in; where rows are
// only chosen it goes on to the next control, so the keyboard can leave
// the grid. The tab's mode decides, so it is asked at each key.
bool GridBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            grid_->setTabKeyNavigation(grid_->editTriggers() != QAbstractItemView::NoEditTriggers);
    }
    return QObject::eventFilter(watched, event);
}

bool GridBinding::followsRecord() const {
    return !options_.followsRecord || options_.followsRecord();
}

void GridBinding::rowChosen(const QModelIndex& current, const QModelIndex& previous) {
    if (following_ || !current.isValid() || current.row() == previous.row() || !followsRecord())
        return;
    // The new record's row stands for the record in edit: nothing to choose.
    const store::View& view = model_->view();
    if (!view.isOpen() || current.row() >= view.count())
        return;
    bool taken = true;
    {
        const QScopedValueRollback quiet(following_, true);
        auto choose = [&] { taken = options_.chooseRow(current.row()); };
        if (options_.guard)
            options_.guard(choose);
        else
            choose();
    }
    if (!taken)
        QMetaObject::invokeMethod(this, &GridBinding::showCurrentRow, Qt::QueuedConnection);
}

void GridBinding::showCurrentRow() {
    // An asleep grid shows the current record once it wakes.
    if (!followsRecord() || !model_->isAwake())
        return;
    const store::View& view = model_->view();
    if (!view.isOpen())
        return;
    int row = view.position();
    if (view.state() == store::ViewState::Insert)
        row = model_->rowCount() - 1;
    if (row < 0 || row >= model_->rowCount() || grid_->currentIndex().row() == row)
        return;
    const QScopedValueRollback quiet(following_, true);
    const QModelIndex index = model_->index(row, std::max(0, grid_->currentIndex().column()));
    if (options_.keepsMarks && options_.keepsMarks())
        grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        grid_->setCurrentIndex(index);
}

} // namespace app
