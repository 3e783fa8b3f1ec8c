#pragma once

#include "store/filter.h"
#include "store/table.h"
#include "store/viewlistener.h"

#include <QVariant>

#include <functional>
#include <vector>

namespace store {

class View;

enum class ViewState { Inactive, Browse, Edit, Insert };

// The rules that run around a view's record events. Before-steps return
// false to refuse; the view then stays as it was (an edit keeps its buffer).
class RecordRules {
public:
    virtual ~RecordRules() = default;
    virtual bool beforeEdit(View&) { return true; }
    virtual void afterEdit(View&) {}
    virtual bool beforeInsert(View&) { return true; }
    virtual void newRecord(View&) {}
    virtual void afterInsert(View&) {}
    virtual bool beforePost(View&) { return true; }
    virtual void afterPost(View&) {}
    virtual void beforeCancel(View&) {}
    virtual void afterCancel(View&) {}
    virtual bool beforeDelete(View&) { return true; }
    virtual void afterDelete(View&) {}
    virtual void afterScroll(View&) {}
};

// A cursor on a table: its own order, filter, current record, state and
// edit buffer. All views of a table share its rows, so what one posts the
// others see.
class View {
public:
    View(QString name, TableId table, bool caseInsensitiveFilter = false);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const QString& name() const { return name_; }
    TableId tableId() const { return tableId_; }
    const TableLayout& layout() const;
    Table* table() const { return table_; }

    // Binding to a table file; an unbound or closed view shows nothing.
    void bind(Table* table);
    void open();
    void close();
    bool isOpen() const { return open_; }
    ViewState state() const { return open_ ? state_ : ViewState::Inactive; }
    bool isEditing() const { return state() == ViewState::Edit || state() == ViewState::Insert; }

    void setRules(RecordRules* rules) { rules_ = rules; }
    RecordRules* rules() const { return rules_; }

    // Listeners are told of every change of the rows the view shows; any
    // number may listen. Remove a listener before it goes away.
    void addListener(ViewListener* listener);
    void removeListener(ViewListener* listener);

    // Order: a secondary order by name (without regard to case), or the
    // primary key for an empty name. Unknown names throw StoreError.
    void setOrder(const QString& orderName);
    const QString& order() const { return order_; }
    // How the texts of an order by fields compare: exactly (the program's
    // own orders, which its rules rely on), or as a German reader expects
    // them in a list of names (umlauts beside their base letter, case
    // ignored): the orders a user picks by a grid's column header.
    enum class TextOrder { Exact, Reader };
    // An order by any fields (numbers numerically), ascending or
    // descending; equal records keep the order of the key.
    void setOrderFields(const QStringList& fields, bool descending = false,
                        TextOrder text = TextOrder::Exact);
    const QStringList& orderFields() const { return orderFields_; }
    bool isOrderDescending() const { return descending_; }
    TextOrder textOrder() const { return textOrder_; }
    void setFilter(const Filter& filter);
    void clearFilter() { setFilter(Filter()); }
    const Filter& filter() const { return filter_; }
    bool caseInsensitiveFilter() const { return caseInsensitive_; }

    // Navigation over the records the filter lets through, in order.
    int count() const;
    bool isEmpty() const { return count() == 0; }
    int position() const; // 0-based; -1 when empty
    bool first();
    bool last();
    bool next(); // false (and at end) past the last record
    bool prior();
    bool moveTo(int position);
    bool moveToRow(RowId id);
    bool atEnd() const;
    bool atStart() const;
    RowId currentRowId() const;
    // Every row id in view order, e.g. to change many records in a loop.
    std::vector<RowId> rowIds() const;
    void refresh();

    // Reading by position, without moving the current record: for grids,
    // reports and scans. Positions outside the view give -1, nullptr or an
    // empty value.
    int rowCount() const { return count(); }
    RowId rowIdAt(int position) const;
    const Row* rowAt(int position) const;
    QVariant valueAt(int position, int field) const;
    QVariant valueAt(int position, const QString& field) const;
    // The position of a row, or -1 when the view does not show it.
    int positionOf(RowId id) const;
    // The position of the first record (in view order) whose fields equal
    // the values, or -1.
    int indexOf(const QStringList& fields, const QList<QVariant>& values,
                bool caseInsensitive) const;

    // Values of the current record, or of the edit buffer while editing.
    QVariant value(const QString& field) const;
    QVariant value(int field) const;
    QString text(const QString& field) const;
    int integer(const QString& field) const; // 0 for null or no number
    bool boolean(const QString& field) const;
    double number(const QString& field) const;
    bool isNull(const QString& field) const;
    Row currentRow() const;
    // Assigns a field of the edit buffer (edit or insert state only).
    void setValue(const QString& field, const QVariant& value);

    // Record events. edit/insert/remove return false when a rule refused;
    // post returns false when a rule refused and stays in its state. Table
    // failures throw StoreError with the view unchanged.
    bool edit();
    bool insert();
    bool post();
    void cancel();
    bool remove();

    // Finds the record whose order fields equal values (the primary key when
    // no order is set); text compared without regard to case.
    bool findKey(const QList<QVariant>& values);
    // Moves to the first record (in view order) whose fields equal the values.
    bool locate(const QStringList& fields, const QList<QVariant>& values, bool caseInsensitive);

private:
    friend class Table;
    friend class ViewStateGuard;
    void tableRowInserted(RowId id);
    void tableRowChanged(RowId id, const Row& before, const Row& after);
    void tableColumnChanged(int field, const std::vector<RowId>& sortedIds);
    void tableRowAboutToBeRemoved(RowId id);
    void tableRowRemoved(RowId id);
    void tableAboutToReset();
    void tableReset();

    // Listeners keep the rows built, so that every change can be told with
    // its positions; views nobody watches rebuild lazily.
    bool watched() const { return open_ && !listeners_.empty() && !dirty_; }
    template <typename F> void tell(F&& f) const {
        for (ViewListener* listener : std::vector<ViewListener*>(listeners_))
            f(*listener);
    }
    void beginReset();
    void endReset();
    void insertShown(RowId id, const Row& row);
    void rowMoved(RowId id, const Row& before, const Row& after);
    bool comesBefore(const Row& a, RowId ia, const Row& b, RowId ib) const;
    int searchPosition(const Row& row, RowId id) const;
    int shownPosition(const Row& row, RowId id) const;
    void currentMoved();

    void ensureRows() const;
    void rebuild() const;
    // first(), or for a view nobody watches on a table that reads its rows
    // on demand, when the view is next read: a view that is narrowed and
    // never read reads nothing.
    void firstLater();
    bool passes(const Row& row) const;
    bool dependsOnChange(const Row& before, const Row& after) const;
    int fieldIndexOrThrow(const QString& field) const;
    void scrolled();
    void requireTable() const;
    const Row* currentRowData() const;

    QString name_;
    TableId tableId_;
    bool caseInsensitive_;
    Table* table_ = nullptr;
    bool open_ = false;
    ViewState state_ = ViewState::Browse;
    RecordRules* rules_ = nullptr;
    std::vector<ViewListener*> listeners_;
    int removing_ = -1; // position of a row being removed from the table
    int resetDepth_ = 0;

    QString order_;
    QStringList orderFields_;
    std::vector<int> orderIndexes_;
    bool descending_ = false;
    TextOrder textOrder_ = TextOrder::Exact;
    Filter filter_;
    std::vector<int> filterIndexes_;
    std::vector<double> filterNumbers_; // NaN where the value is no number
    std::vector<bool> filterNumeric_;   // compared as numbers
    QStringList filterTexts_;

    mutable std::vector<RowId> rows_;
    mutable bool dirty_ = true;
    mutable RowId current_ = -1;
    mutable int pos_ = -1;
    mutable const Row* currentData_ = nullptr; // row of current_, while it exists
    mutable RowId currentDataId_ = -1;
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    mutable bool firstPending_ = false;
    Row buffer_;
    RowId editing_ = -1;
};

// A view of its own on the table of a view the user sees, with that view's
// rules: a loop reads, deletes or changes records through it and leaves the
// shown view where it was (whose listeners still hear of every change).
// Opened when the shown view is open.
class OwnView : public View {
public:
    explicit OwnView(const View& shown, const Filter& filter = Filter());
    // Text in the filter compared with or without regard to case.
    OwnView(const View& shown, const Filter& filter, bool caseInsensitive);
};

// Deletes every record the view shows. False when a rule refused a delete;
// the loop stops there.
bool removeAll(View& view);

// Saves a view's order, filter and current record and restores them when
// it goes out of scope, e.g. around a scan of all records.
class ViewStateGuard {
public:
    explicit ViewStateGuard(View& view);
    ~ViewStateGuard();
    ViewStateGuard(const ViewStateGuard&) = delete;
    ViewStateGuard& operator=(const ViewStateGuard&) = delete;

private:
    View& view_;
    QString order_;
    QStringList orderFields_;
    bool descending_;
    View::TextOrder textOrder_;
    Filter filter_;
    RowId current_;
    bool firstPending_;
};

} // namespace store
