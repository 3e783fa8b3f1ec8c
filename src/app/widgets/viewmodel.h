#pragma once

#include "store/view.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace store {
class Ui;
}

namespace app {

// A grid's model over one store view: the view's rows in the view's order,
// a column per field. The view's order and filter are the grid's; a record
// in edit shows its edit buffer, and while the view inserts, the new record
// is an extra last row. Editing a cell edits the view's record at that row
// (the post is left to the tab's navigator or the move to another row). The
// model must not outlive its view.
class ViewModel : public QAbstractTableModel, private store::ViewListener {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption; // empty: the field's caption, else its name
        bool editable = false;
        // The text a cell shows where the field's own would not do (a
        // factor with two decimals, a mark for a flag); no check box then.
        std::function<QString(const QVariant&)> text = {};
        Qt::Alignment alignment = {};
    };

    ViewModel(store::View& view, store::Ui& ui, QObject* parent = nullptr);
    ~ViewModel() override;

    store::View& view() const { return view_; }
    // The columns shown; by default every field of the table, read-only.
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return columns_; }
    int columnOf(const QString& field) const;

    // What a click on a column header does; by default the view is ordered
    // by that column's field.
    void setHeaderClickHandler(std::function<void(const QString& field)> handler) {
        headerClicked_ = std::move(handler);
    }

    // A grid out of sight need not follow its view: asleep, the model shows
    // no rows and hears nothing, so a view no one looks at reads no rows
    // (rows on demand). Awake again it shows the view as it stands, its
    // current record included. A model starts awake.
    void setAwake(bool awake);
    bool isAwake() const { return awake_; }

    // Makes a row the view's current record, posting a pending edit of
    // another row first; false when the post was refused.
    bool setCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A header click (QHeaderView with sorting enabled calls it).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // The view's current record moved to this row (-1: none).
    void currentRowChanged(int row);

private:
    void rowsAboutToBeInserted(const store::View&, int first, int last) override;
    void rowsInserted(const store::View&, int first, int last) override;
    void rowsAboutToBeRemoved(const store::View&, int first, int last) override;
    void rowsRemoved(const store::View&, int first, int last) override;
    void rowChanged(const store::View&, int position) override;
    void aboutToReset(const store::View&) override;
    void reset(const store::View&) override;
    void currentMoved(const store::View&, int position) override;
    void stateChanged(const store::View&) override;
    void bufferChanged(const store::View&) override;

    bool isCell(const QModelIndex& index) const;
    // The row whose values come from the edit buffer, or -1.
    int editedRow() const;
    void rowDataChanged(int row);
    void showInsertRow(bool shown);
    bool guarded(const std::function<bool()>& step);

    store::View& view_;
    store::Ui& ui_;
    QList<Column> columns_;
    std::vector<int> fieldIndexes_;
    std::function<void(const QString&)> headerClicked_;
    bool insertRowShown_ = false;
    int editedRow_ = -1;
    bool awake_ = true;
};

} // namespace app
