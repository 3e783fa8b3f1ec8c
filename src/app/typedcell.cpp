/*
 * Line-edit delegate that never writes the model itself: each committed edit goes to the typed
 * callback as row, column and text, and the grid changes only through whoever holds the callback.
 */
#include "app/typedcell.h"

#include <QLineEdit>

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
    // The display text is trimmed, so padding in the shown value never reaches the editor.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString().trimmed());
}

void TypedCell::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    typed_(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
}

} // namespace app
