/*
 * A delegate that edits cells in a frameless line edit and hands the row, column and text to a
 * callback instead of writing to the model. typeCellsIntoFields installs it on a grid and turns
 * the column into its field name. It delays the callback with a zero-delay timer on context, so
 * the callback runs after the editor has closed. It also makes any key start editing and selects
 * one cell at a time.
 */
#include "app/widgets/typedcell.h"

#include "app/widgets/viewmodel.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace app {

TypedCell::TypedCell(std::function<void(int row, int column, const QString& text)> typed,
                     QObject* parent)
    : QStyledItemDelegate(parent), typed_(std::move(typed)) {}

QWidget* TypedCell::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                 const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

void TypedCell::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The editor starts with the displayed text trimmed of surrounding spaces.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString().trimmed());
}

void TypedCell::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // The model argument is not used; the grid changes only if the callback changes the view.
    typed_(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
}

void typeCellsIntoFields(
    QTableView* grid, ViewModel* model, QObject* context,
    std::function<void(int row, const QString& field, const QString& text)> typed) {
    grid->setItemDelegate(new TypedCell(
        [model, context, typed = std::move(typed)](int row, int column, const QString& text) {
            // value() yields an empty field for a column out of range.
            const QString field = model->columns().value(column).field;
            // row, field and text are copied because the call runs later; the call is dropped if
            // context has been destroyed by then.
            QTimer::singleShot(0, context, [typed, row, field, text] { typed(row, field, text); });
        },
        grid));
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace app
