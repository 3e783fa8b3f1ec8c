/*
 * A table model over a store::View that listens to the view and turns its notifications into Qt
 * model signals. Its columns map to field indexes that are checked when set. While the view
 * inserts, an extra last row shows the new record. The edited row (the current row in edit, the
 * extra row in insert) is read from the view's buffer instead of its stored rows. Writes from the
 * grid move to the row, post any open edit, start editing and set the value; guarded turns store
 * errors into messages. setAwake detaches the model, which shows no rows while asleep.
 */
#include "app/widgets/viewmodel.h"

#include "store/errorbox.h"
#include "store/numbers.h"
#include "store/ui.h"

namespace app {

using store::FieldType;
using store::ViewState;

ViewModel::ViewModel(store::View& view, store::Ui& ui, QObject* parent)
    : QAbstractTableModel(parent), view_(view), ui_(ui) {
    QList<Column> all;
    // By default there is one column per field of the layout, in layout order.
    for (const store::FieldDef& field : view_.layout().fields())
        all.append({field.name, {}, false});
    setColumns(all);
    // A header click orders the view by that field; sort() calls this.
    headerClicked_ = [this](const QString& field) {
        view_.setOrderFields({field}, false, store::View::TextOrder::Reader);
    };
    // This must be set before editedRow(), which reads it for the insert row.
    insertRowShown_ = view_.state() == ViewState::Insert;
    editedRow_ = editedRow();
    view_.addListener(this);
}

ViewModel::~ViewModel() {
    view_.removeListener(this);
}

void ViewModel::setColumns(const QList<Column>& columns) {
    beginResetModel();
    columns_ = columns;
    fieldIndexes_.clear();
    for (Column& column : columns_) {
        const int index = view_.layout().fieldIndex(column.field);
        // An unknown field throws store::StoreError naming the field and the view.
        if (index < 0)
            throw store::StoreError(QStringLiteral("Das Feld \"%1\" gibt es in \"%2\" nicht.")
                                        .arg(column.field, view_.name()));
        fieldIndexes_.push_back(index);
        if (column.caption.isEmpty()) {
            const store::FieldDef& field = view_.layout().field(index);
            // An empty caption falls back to the field's caption, then to its name.
            column.caption = field.caption.isEmpty() ? field.name : field.caption;
        }
    }
    endResetModel();
}

void ViewModel::setAwake(bool awake) {
    // Returns early when nothing changes, so the listener is never added or removed twice.
    if (awake == awake_)
        return;
    beginResetModel();
    awake_ = awake;
    if (awake)
        view_.addListener(this);
    else
        view_.removeListener(this);
    insertRowShown_ = awake && view_.state() == ViewState::Insert;
    editedRow_ = awake ? editedRow() : -1;
    endResetModel();
    // After waking, the current row is announced again; in insert state that is the extra row.
    if (awake && view_.isOpen())
        Q_EMIT currentRowChanged(view_.state() == ViewState::Insert ? editedRow_
                                                                    : view_.position());
}

int ViewModel::columnOf(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ViewModel::isCell(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int ViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !awake_)
        return 0;
    // With 10 rows in the view while inserting, there are 11 rows, and the new record is row 10.
    return view_.rowCount() + (insertRowShown_ ? 1 : 0);
}

int ViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

int ViewModel::editedRow() const {
    switch (view_.state()) {
    case ViewState::Edit:
        return view_.position();
    case ViewState::Insert:
        // The insert row sits just after the view's stored rows.
        return insertRowShown_ ? view_.rowCount() : -1;
    default:
        return -1;
    }
}

QVariant ViewModel::data(const QModelIndex& index, int role) const {
    if (!isCell(index))
        return {};
    const Column& column = columns_[index.column()];
    // A column aligned to the right stays in the middle of its row, as the
    // others do.
    if (role == Qt::TextAlignmentRole)
        return column.alignment ? QVariant(int(column.alignment | Qt::AlignVCenter)) : QVariant();
    const int field = fieldIndexes_[index.column()];
    const store::FieldDef& def = view_.layout().field(field);
    // The edited row shows the view's unsaved values rather than its stored ones.
    const QVariant value =
        index.row() == editedRow() ? view_.value(field) : view_.valueAt(index.row(), field);
    // A column's text function only shapes the display; editing still gets the raw value.
    if (column.text && role != Qt::EditRole)
        return role == Qt::DisplayRole ? QVariant(column.text(value)) : QVariant();
    if (def.type == FieldType::Bool) {
        // A Bool field shows a check box and no text.
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? value : QVariant();
    }
    if (role == Qt::EditRole)
        return value;
    if (role != Qt::DisplayRole || value.isNull())
        return {};
    if (def.type == FieldType::Float)
        return QString::number(value.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), store::decimalSeparator());
    return value;
}

QVariant ViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < columns_.size() ? QVariant(columns_[section].caption)
                                                     : QVariant();
}

Qt::ItemFlags ViewModel::flags(const QModelIndex& index) const {
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columns_[index.column()].editable) {
        const bool isBool =
            view_.layout().field(fieldIndexes_[index.column()]).type == FieldType::Bool;
        // Editable Bool columns are checked rather than typed into.
        flags |= isBool ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

// No failure of a table operation may cross into the event loop: it ends
// the step with its message.
bool ViewModel::guarded(const std::function<bool()>& step) {
    try {
        return step();
    } catch (const store::StoreError& error) {
        // An error inside a running step is reported through showGeneralError for that step;
        // outside a step, the error's own text is shown.
        if (store::Step::current() > 0)
            store::showGeneralError(ui_, store::Step::current());
        else
            ui_.message(store::Icon::Error, error.text(), store::Buttons::Ok);
        return false;
    }
}

bool ViewModel::setCurrentRow(int row) {
    return guarded([&] {
        // Staying on the edited row keeps its pending changes unposted.
        if (row == editedRow())
            return true;
        if (view_.isEditing() && !view_.post())
            return false;
        // The insert row needs no move; any other row does.
        return row >= view_.rowCount() || view_.moveTo(row);
    });
}

bool ViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!isCell(index) || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const bool isCheck = role == Qt::CheckStateRole;
    if (role != Qt::EditRole && !isCheck)
        return false;
    return guarded([&] {
        if (!setCurrentRow(index.row()))
            return false;
        // Editing starts only if it is not already in progress.
        if (!view_.isEditing() && !view_.edit())
            return false;
        // A check state is stored as a bool.
        const QVariant stored = isCheck ? QVariant(value.toInt() == Qt::Checked) : value;
        view_.setValue(columns_[index.column()].field, stored);
        return true;
    });
}

void ViewModel::sort(int column, Qt::SortOrder) {
    if (column < 0 || column >= columns_.size() || !headerClicked_)
        return;
    guarded([&] {
        headerClicked_(columns_[column].field);
        return true;
    });
}

// --- what the view tells ------------------------------------------------------

void ViewModel::rowsAboutToBeInserted(const store::View&, int first, int last) {
    beginInsertRows({}, first, last);
}

void ViewModel::rowsInserted(const store::View&, int, int) {
    // editedRow_ is updated before endInsertRows so that views refreshed by the signal see the new
    // row numbering.
    editedRow_ = editedRow();
    endInsertRows();
}

void ViewModel::rowsAboutToBeRemoved(const store::View&, int first, int last) {
    beginRemoveRows({}, first, last);
}

void ViewModel::rowsRemoved(const store::View&, int, int) {
    editedRow_ = editedRow();
    endRemoveRows();
}

void ViewModel::rowChanged(const store::View&, int position) {
    rowDataChanged(position);
}

void ViewModel::aboutToReset(const store::View&) {
    beginResetModel();
}

void ViewModel::reset(const store::View&) {
    insertRowShown_ = view_.state() == ViewState::Insert;
    editedRow_ = editedRow();
    endResetModel();
}

void ViewModel::currentMoved(const store::View&, int position) {
    Q_EMIT currentRowChanged(position);
}

void ViewModel::stateChanged(const store::View&) {
    // Both the old and the new edited row are repainted, because either may now read from another
    // source.
    const int before = editedRow_;
    const bool wasInserting = insertRowShown_;
    showInsertRow(view_.state() == ViewState::Insert);
    editedRow_ = editedRow();
    if (before >= 0 && before < rowCount())
        rowDataChanged(before);
    if (editedRow_ >= 0 && editedRow_ != before)
        rowDataChanged(editedRow_);
    // A new record stands at the end while it is typed; posted, it takes
    // its place among the others, dropped, the record before it is current
    // again: either way the current row moves.
    if (view_.state() == ViewState::Insert)
        Q_EMIT currentRowChanged(editedRow_);
    else if (wasInserting)
        Q_EMIT currentRowChanged(view_.position());
}

void ViewModel::bufferChanged(const store::View&) {
    // Only the edited row shows the buffer, so only that row is repainted.
    if (editedRow_ >= 0)
        rowDataChanged(editedRow_);
}

void ViewModel::showInsertRow(bool shown) {
    if (shown == insertRowShown_)
        return;
    // The extra row always has the index equal to the view's row count.
    const int row = view_.rowCount();
    if (shown)
        beginInsertRows({}, row, row);
    else
        beginRemoveRows({}, row, row);
    insertRowShown_ = shown;
    // The caller computes editedRow_ again after the row appears or goes.
    editedRow_ = -1;
    if (shown)
        endInsertRows();
    else
        endRemoveRows();
}

void ViewModel::rowDataChanged(int row) {
    // Out-of-range rows and a model with no columns emit nothing.
    if (row < 0 || row >= rowCount() || columns_.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

} // namespace app
