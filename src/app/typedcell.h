#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace app {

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

} // namespace app
