#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QTableView;

namespace app {

class ViewModel;

// A typed cell goes to the presenter, which checks it and saves the row at
// once; what it refuses the grid shows as it was.
class TypedCell : public QStyledItemDelegate {
public:
    TypedCell(std::function<void(int row, int column, const QString& text)> typed, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override;

private:
    std::function<void(int, int, const QString&)> typed_;
};

// Makes every cell of `grid` typed into by any key, one cell selected at a
// time; a typed cell goes to `typed` with its column's field once the editor
// has closed, so a message box never meets the editor.
void typeCellsIntoFields(
    QTableView* grid, ViewModel* model, QObject* context,
    std::function<void(int row, const QString& field, const QString& text)> typed);

} // namespace app
