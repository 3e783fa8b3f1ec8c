/*
 * Shows a ScoringView as a read-only table, with a second table view laid over the left part so
 * that the fixed columns stay in place. ScoringViewModel maps grid rows to the view's text rows
 * below its header lines. ScoringGrid and the overlay share that model and its selection model and
 * scroll up and down together. placeFocus's counterpart here, placeFrozen, repositions the overlay
 * after every resize, width fit or change of view. setView resets the model first, then hides the
 * overlay's scrolling columns and then fits the widths, because both later steps read the new
 * columns. Copying runs through two context-menu actions and through Ctrl+C, which the grid takes
 * before any window shortcut can.
 */
#include "app/pages/scoring/scoringgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace app {

// --- model ---------------------------------------------------------------------

void ScoringViewModel::setView(const scoring::ScoringView& view) {
    // The reset tells both views, which share this model, to drop their old rows and columns
    // before the new view is read.
    beginResetModel();
    view_ = view;
    endResetModel();
}

int ScoringViewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : int(view_.entries.size());
}

int ScoringViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : view_.columnCount();
}

QVariant ScoringViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return view_.text(index.row() + scoring::ScoringView::HeaderRows, index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ScoringViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and columns out of range fall back to the base class's defaults.
    if (orientation != Qt::Horizontal || section < 0 || section >= view_.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return view_.text(0, section) + QLatin1Char('\n') + view_.text(1, section);
    if (role == Qt::AccessibleTextRole) {
        const scoring::ScoringViewColumn& column = view_.columns[size_t(section)];
        // Screen readers hear the column's spoken text, or its trimmed caption when there is none.
        return column.spoken.isEmpty() ? column.caption.trimmed() : column.spoken;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// --- grid ----------------------------------------------------------------------

namespace {

void prepareView(QTableView* view) {
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->horizontalHeader()->setFont(view->font());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views get the same fixed row height, which keeps the overlay's rows level with the
    // grid's.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

ScoringGrid::ScoringGrid(QWidget* parent)
    : QTableView(parent), model_(new ScoringViewModel(this)), frozen_(new QTableView(this)) {
    prepareView(this);
    setModel(model_);

    // The fixed columns: a second view of the same model and selection over
    // the left part of this one, scrolled only up and down.
    prepareView(frozen_);
    frozen_->setObjectName(QStringLiteral("StrGridEFixed"));
    frozen_->setModel(model_);
    // Sharing the selection model makes a selection made in either view show in both.
    frozen_->setSelectionModel(selectionModel());
    // The overlay never takes the focus, so keys always reach this grid's keyPressEvent and
    // moveCursor.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    // The main viewport is put under the overlay so that the overlay is painted over the fixed
    // columns.
    viewport()->stackUnder(frozen_);
    // The scroll bars are linked both ways. QAbstractSlider emits valueChanged only when the value
    // really changes, so the pair does not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A width change in the grid is copied to the overlay, and the overlay is resized to the new
    // total width of the fixed columns.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                frozen_->setColumnWidth(column, size);
                placeFrozen();
            });

    // Ctrl+C itself is handled as a key of the grid (keyPressEvent), so no
    // shortcut of the window can take it away.
    auto* copy = new QAction(QStringLiteral("&Kopieren\tStrg+C"), this);
    connect(copy, &QAction::triggered, this, &ScoringGrid::copySelection);
    auto* copyEverything = new QAction(QStringLiteral("&Alles kopieren"), this);
    connect(copyEverything, &QAction::triggered, this, &ScoringGrid::copyAll);
    addAction(copy);
    addAction(copyEverything);
    // The right-click menu lists the two actions added above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // With the empty initial view this hides the overlay columns beyond the fixed ones.
    updateFrozenColumns();
}

void ScoringGrid::setView(const scoring::ScoringView& view) {
    model_->setView(view);
    updateFrozenColumns();
    fitColumns();
}

// Wide enough for every text, and at least as wide as the layout asks.
void ScoringGrid::fitColumns() {
    resizeColumnsToContents();
    // Example: with an average character width of 7 the scale is 1.4, so a column asking for 50
    // gets 70.
    const double scale =
        fontMetrics().averageCharWidth() / 5.0; // the widths are for 5-pixel characters
    const scoring::ScoringView& view = model_->view();
    for (int c = 0; c < view.columnCount(); ++c) {
        const int header = horizontalHeader()->sectionSizeHint(c);
        // The width is the largest of the content width, the header's size hint and the scaled
        // width. Content 60, header 40 and scaled 70 give 70, and 76 once the 6 pixels of padding
        // are added.
        const int width = std::max({columnWidth(c), header, int(view.columns[c].width * scale)});
        setColumnWidth(c, width + 6);
    }
    placeFrozen();
}

void ScoringGrid::updateFrozenColumns() {
    const int fixed = model_->view().fixedColumns;
    // The overlay keeps only the fixed columns visible; the grid itself shows all of them beneath
    // it.
    for (int c = 0; c < model_->columnCount(); ++c)
        frozen_->setColumnHidden(c, c >= fixed);
    placeFrozen();
}

int ScoringGrid::frozenWidth() const {
    int width = 0;
    // The check against columnCount keeps the sum within the real columns when fixedColumns is
    // larger than the column count.
    for (int c = 0; c < model_->view().fixedColumns && c < model_->columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

void ScoringGrid::placeFrozen() {
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // The overlay starts just inside the frame and is tall enough to cover both the header and the
    // viewport.
    frozen_->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void ScoringGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

// Moving left into the fixed columns scrolls the others back into view.
QModelIndex ScoringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Example: with fixed columns 200 pixels wide, a cell whose left edge lies at 150 is partly
    // hidden, so the offset of -50 scrolls the grid 50 pixels back to the left.
    if (action == MoveLeft && current.column() >= model_->view().fixedColumns &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        const int offset = visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + offset);
    }
    return current;
}

// Cells in the fixed columns cause no scrolling at all, not even up or down; only cells in the
// other columns are scrolled into view.
void ScoringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() >= model_->view().fixedColumns)
        QTableView::scrollTo(index, hint);
}

QString ScoringGrid::copyText() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const int cells = model_->rowCount() * model_->columnCount();
    // An empty selection, or one that covers every cell, copies the whole view with its header
    // lines.
    if (selected.isEmpty() || selected.size() >= cells)
        return model_->view().tabSeparated();
    QList<QPair<int, int>> wanted;
    wanted.reserve(selected.size());
    for (const QModelIndex& index : selected)
        wanted.append({index.row() + scoring::ScoringView::HeaderRows, index.column()});
    return model_->view().tabSeparated(wanted);
}

void ScoringGrid::copyAll() const {
    QApplication::clipboard()->setText(model_->view().tabSeparated());
}

void ScoringGrid::copySelection() const {
    QApplication::clipboard()->setText(copyText());
}

// Accepting the ShortcutOverride turns Ctrl+C back into an ordinary key press, which keyPressEvent
// then handles instead of any window shortcut.
bool ScoringGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ScoringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace app
