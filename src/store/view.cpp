/*
 * Presents a Table's rows through a filter and an order, as a list of row ids with one current
 * row, and lets callers edit that row through a buffer. The id list is rebuilt lazily: setters
 * mark it dirty, and readers call ensureRows first. Setters wrap their changes in
 * beginReset/endReset, so listeners hear of one reset. Moves go through moveTo. Edits pass through
 * the Browse, Edit and Insert states, with rule hooks before and after each step, and post writes
 * the buffer to the table. OwnView and ViewStateGuard build on these to copy or restore a view's
 * setup.
 */
#include "store/view.h"

#include "store/errorbox.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace store {

namespace {

// Only these stored types count as numbers. A Bool, a Float or a text holding digits does not, so
// sameValue compares it as text.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// Built once, on the first call, and shared by every view: German collation that ignores case,
// used for the Reader text order.
const QCollator& readerCollator() {
    static const QCollator collator = [] {
        QCollator german{QLocale(QLocale::German, QLocale::Germany)};
        german.setCaseSensitivity(Qt::CaseInsensitive);
        return german;
    }();
    return collator;
}

// Orders two field values: empty first, numbers by value, text exactly or
// as a reader expects.
int compareValues(const QVariant& a, const QVariant& b, FieldType type,
                  View::TextOrder text = View::TextOrder::Exact) {
    // An empty value sorts first: null against a value gives 0 - 1 = -1, and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (type == FieldType::Text)
        return text == View::TextOrder::Reader
                   ? readerCollator().compare(a.toString(), b.toString())
                   : a.toString().compare(b.toString(), Qt::CaseSensitive);
    // Every non-text field compares by its double value, and a text that reads as no number counts
    // as 0.
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Nulls equal only nulls. Two numbers compare by value, so Int 3 equals Double 3.0. Anything else
// compares as text, so Int 3 also equals the string "3".
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool holds(Filter::Op op, int c) {
    switch (op) {
    case Filter::Op::Equal:
        return c == 0;
    case Filter::Op::NotEqual:
        return c != 0;
    case Filter::Op::Less:
        return c < 0;
    case Filter::Op::LessOrEqual:
        return c <= 0;
    case Filter::Op::Greater:
        return c > 0;
    case Filter::Op::GreaterOrEqual:
        return c >= 0;
    }
    // Reached only for an op outside the listed values.
    return false;
}

} // namespace

// Starts unbound and closed; until bind, layout() comes from the table id alone.
View::View(QString name, TableId table, bool caseInsensitiveFilter)
    : name_(std::move(name)), tableId_(table), caseInsensitive_(caseInsensitiveFilter) {}

View::~View() {
    // Unbinding detaches the view from the table, so the table stops calling it, and closes it.
    bind(nullptr);
}

const TableLayout& View::layout() const {
    return table_ ? table_->layout() : tableLayout(tableId_);
}

void View::requireTable() const {
    // Reading and editing need both a bound table and an open view.
    if (!table_ || !open_)
        throw StoreError(QStringLiteral("Die Ansicht \"%1\" ist nicht geöffnet.").arg(name_));
}

void View::addListener(ViewListener* listener) {
    // A listener added twice is still told only once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void View::removeListener(ViewListener* listener) {
    std::erase(listeners_, listener);
}

// A reset may enclose others (a rebind closes the view); listeners hear of
// the outermost one only.
void View::beginReset() {
    // resetDepth_ counts the open resets. bind opens one, and the close inside it opens a second
    // and ends it back at one, so listeners hear nothing until bind's own endReset.
    if (resetDepth_++ == 0)
        tell([&](ViewListener& l) { l.aboutToReset(*this); });
}

void View::endReset() {
    if (--resetDepth_ > 0)
        return;
    // Rows are rebuilt before listeners are told, so they read a current list; with nobody
    // listening, the rebuild stays lazy.
    if (!listeners_.empty())
        ensureRows();
    tell([&](ViewListener& l) { l.reset(*this); });
}

void View::bind(Table* table) {
    if (table_ == table)
        return;
    beginReset();
    close();
    if (table_)
        table_->detach(this);
    table_ = table;
    if (table_)
        table_->attach(this);
    // These indexes name fields of the old layout. They are cleared so an unbound view keeps none,
    // and for a new table they are rebuilt below, by name, from the stored fields.
    orderIndexes_.clear();
    filterIndexes_.clear();
    if (table_) {
        setOrderFields(orderFields_, descending_, textOrder_);
        setFilter(filter_);
    }
    dirty_ = true;
    endReset();
}

void View::open() {
    if (!table_)
        throw StoreError(
            QStringLiteral("Die Ansicht \"%1\" ist an keine Datei gebunden.").arg(name_));
    beginReset();
    open_ = true;
    state_ = ViewState::Browse;
    dirty_ = true;
    endReset();
    // Positioning follows the reset, so listeners first see the new list and then the move.
    firstLater();
}

void View::close() {
    beginReset();
    open_ = false;
    state_ = ViewState::Browse;
    buffer_.clear();
    editing_ = -1;
    current_ = -1;
    firstPending_ = false;
    currentData_ = nullptr;
    rows_.clear();
    dirty_ = true;
    eof_ = bof_ = true;
    endReset();
}

int View::fieldIndexOrThrow(const QString& field) const {
    const int index = layout().fieldIndex(field);
    if (index < 0)
        throw StoreError(
            QStringLiteral("Das Feld \"%1\" gibt es in \"%2\" nicht.").arg(field, name_));
    return index;
}

void View::setOrder(const QString& orderName) {
    // An empty name drops any order, and rows then show in the order forEachHeldRow yields them.
    if (orderName.isEmpty()) {
        order_.clear();
        setOrderFields({});
        return;
    }
    const OrderDef* def = layout().order(orderName);
    if (!def)
        throw StoreError(
            QStringLiteral("Die Sortierung \"%1\" gibt es in \"%2\" nicht.").arg(orderName, name_));
    setOrderFields(def->fields);
    // Set after setOrderFields, because setOrderFields clears order_.
    order_ = def->name;
}

void View::setOrderFields(const QStringList& fields, bool descending, TextOrder text) {
    // Every field is resolved before beginReset, so an unknown name throws with the view
    // unchanged.
    std::vector<int> indexes;
    for (const QString& field : fields)
        indexes.push_back(fieldIndexOrThrow(field));
    beginReset();
    orderIndexes_ = std::move(indexes);
    // Descending without order fields would mean nothing, so it is dropped.
    descending_ = descending && !orderIndexes_.empty();
    textOrder_ = text;
    orderFields_ = fields;
    order_.clear();
    dirty_ = true;
    endReset();
}

void View::setFilter(const Filter& filter) {
    std::vector<int> indexes;
    for (const Filter::Condition& c : filter.conditions())
        indexes.push_back(fieldIndexOrThrow(c.field));
    beginReset();
    filterIndexes_ = std::move(indexes);
    filterNumbers_.clear();
    filterNumeric_.clear();
    filterTexts_.clear();
    // Each condition is worked out once: whether it compares numbers (a numeric value or a
    // non-text field), its value as text, and its value as a number, NaN when the value reads as
    // none. For example, " 12 " on an Int field becomes numeric 12, while "abc" on an Int field
    // becomes NaN and then matches no row.
    for (size_t i = 0; i < filterIndexes_.size(); ++i) {
        const Filter::Condition& c = filter.conditions()[int(i)];
        filterNumeric_.push_back(isNumber(c.value) ||
                                 layout().field(filterIndexes_[i]).type != FieldType::Text);
        filterTexts_.push_back(c.value.toString());
        bool ok = false;
        const double y = c.value.typeId() == QMetaType::QString
                             ? c.value.toString().trimmed().toDouble(&ok)
                             : c.value.toDouble(&ok);
        filterNumbers_.push_back(ok ? y : std::nan(""));
    }
    filter_ = filter;
    dirty_ = true;
    endReset();
    // While editing, the current row is left where the buffer belongs.
    if (open_ && !isEditing())
        firstLater();
}

namespace {

// The number a field holds, read without conversion for the stored types;
// false for an empty field or a text that is no number.
bool numberOf(const QVariant& v, double* out) {
    // For example, " 7 " gives 7, while "7a" and an empty field give false.
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Int:
        *out = *static_cast<const int*>(v.constData());
        return true;
    case QMetaType::Double:
        *out = *static_cast<const double*>(v.constData());
        return true;
    case QMetaType::QString:
        *out = static_cast<const QString*>(v.constData())->trimmed().toDouble(&ok);
        return ok;
    default:
        if (v.isNull())
            return false;
        *out = v.toDouble(&ok);
        return ok;
    }
}

} // namespace

bool View::passes(const Row& row) const {
    if (filter_.isEmpty())
        return true;
    // With Any, the first matching condition accepts the row; with All, the first failing one
    // rejects it. Running out of conditions means no match for Any and all matched for All.
    const bool any = filter_.join() == Filter::Join::Any;
    const auto& conditions = filter_.conditions();
    const Qt::CaseSensitivity cs = caseInsensitive_ ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < conditions.size(); ++i) {
        const QVariant& v = row[filterIndexes_[i]];
        const Filter::Op op = conditions[i].op;
        bool match = false;
        if (filterNumeric_[i]) {
            double x = 0;
            const double y = filterNumbers_[i];
            // A NaN condition value, or a field holding no number, fails every operator, NotEqual
            // too, so rows with an empty field drop out of "not 5".
            if (!std::isnan(y) && numberOf(v, &x))
                match = holds(op, x < y ? -1 : (x > y ? 1 : 0));
        } else {
            // Text conditions compare by code points with the view's case setting, so Less on text
            // is lexical.
            match = holds(op, v.toString().compare(filterTexts_[i], cs));
        }
        if (any && match)
            return true;
        if (!any && !match)
            return false;
    }
    return !any;
}

void View::ensureRows() const {
    // Const readers resolve the pending rebuild and a deferred first() through mutable state.
    if (dirty_)
        rebuild();
    if (firstPending_) {
        // As first() would have left it; no listener or rule hears of it.
        firstPending_ = false;
        current_ = rows_.empty() ? -1 : rows_.front();
        pos_ = rows_.empty() ? -1 : 0;
        eof_ = bof_ = rows_.empty();
    }
}

void View::firstLater() {
    // With no listener and a table that does not hold every row, positioning waits until someone
    // reads, so no rows are fetched yet. Otherwise first() runs now, and listeners and rules hear
    // of it.
    if (listeners_.empty() && table_ && !table_->holdsAllRows()) {
        current_ = -1;
        firstPending_ = true;
        return;
    }
    first();
}

bool View::atEnd() const {
    ensureRows();
    return eof_;
}

bool View::atStart() const {
    ensureRows();
    return bof_;
}

void View::rebuild() const {
    rows_.clear();
    dirty_ = false;
    if (!table_ || !open_)
        return;
    table_->holdFor(*this);
    std::vector<std::pair<const Row*, RowId>> kept;
    kept.reserve(table_->rows_.size());
    table_->forEachHeldRow([&](RowId id, const Row& row) {
        if (passes(row))
            kept.emplace_back(&row, id);
    });
    if (!orderIndexes_.empty()) {
        const TableLayout& l = layout();
        // The sort is stable, so rows equal in every order field keep the order forEachHeldRow
        // gave them; comesBefore instead breaks such ties with baseOrderLess.
        std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
            for (int field : orderIndexes_) {
                const int c = compareValues((*a.first)[field], (*b.first)[field],
                                            l.field(field).type, textOrder_);
                if (c != 0)
                    return descending_ ? c > 0 : c < 0;
            }
            return false;
        });
    }
    rows_.reserve(kept.size());
    for (const auto& [row, id] : kept)
        rows_.push_back(id);
}

int View::count() const {
    ensureRows();
    return int(rows_.size());
}

int View::position() const {
    ensureRows();
    if (current_ < 0)
        return -1;
    // The cached pos_ is tried first. Only when the list changed under it is the list searched,
    // and a current row that is no longer shown gives -1.
    if (pos_ >= 0 && pos_ < int(rows_.size()) && rows_[pos_] == current_)
        return pos_;
    auto it = std::find(rows_.begin(), rows_.end(), current_);
    pos_ = it == rows_.end() ? -1 : int(it - rows_.begin());
    return pos_;
}

RowId View::currentRowId() const {
    ensureRows();
    // A current id whose row has left the table reads as no row.
    if (current_ >= 0 && !(table_ && table_->contains(current_)))
        return -1;
    return current_;
}

std::vector<RowId> View::rowIds() const {
    ensureRows();
    return rows_;
}

RowId View::rowIdAt(int position) const {
    ensureRows();
    return position >= 0 && position < int(rows_.size()) ? rows_[position] : -1;
}

const Row* View::rowAt(int position) const {
    const RowId id = rowIdAt(position);
    return id < 0 ? nullptr : &table_->row(id);
}

QVariant View::valueAt(int position, int field) const {
    const Row* row = rowAt(position);
    return row ? row->value(field) : QVariant();
}

QVariant View::valueAt(int position, const QString& field) const {
    return valueAt(position, fieldIndexOrThrow(field));
}

int View::positionOf(RowId id) const {
    ensureRows();
    // A row the filter rejects has no position; otherwise shownPosition places it from the row
    // itself.
    if (id < 0 || !table_ || !table_->contains(id))
        return -1;
    const Row& row = table_->row(id);
    return passes(row) ? shownPosition(row, id) : -1;
}

int View::indexOf(const QStringList& fields, const QList<QVariant>& values,
                  bool caseInsensitive) const {
    std::vector<int> indexes;
    for (const QString& field : fields)
        indexes.push_back(fieldIndexOrThrow(field));
    QList<QVariant> wanted;
    // Wanted values are normalized the way setValue normalizes input. A missing value is null and
    // matches only empty fields.
    for (int i = 0; i < int(indexes.size()); ++i)
        wanted << Table::normalizedValue(layout().field(indexes[i]), values.value(i));
    ensureRows();
    // Scans the shown rows in order and returns the first full match, so the result is a position,
    // not a row id.
    for (size_t pos = 0; pos < rows_.size(); ++pos) {
        const Row& row = table_->row(rows_[pos]);
        bool all = true;
        for (size_t i = 0; i < indexes.size() && all; ++i)
            all = sameValue(row[indexes[i]], wanted[int(i)], caseInsensitive);
        if (all)
            return int(pos);
    }
    return -1;
}

void View::refresh() {
    beginReset();
    dirty_ = true;
    endReset();
    ensureRows();
    // The current row keeps its place unless it is no longer shown; then the view moves to the
    // first row.
    if (current_ >= 0 && std::find(rows_.begin(), rows_.end(), current_) == rows_.end())
        moveTo(0);
}

void View::currentMoved() {
    if (listeners_.empty())
        return;
    const int pos = position();
    tell([&](ViewListener& l) { l.currentMoved(*this, pos); });
}

void View::scrolled() {
    currentMoved();
    // Listeners hear of the move before the rules' afterScroll runs.
    if (rules_)
        rules_->afterScroll(*this);
}

bool View::moveTo(int position) {
    ensureRows();
    if (rows_.empty()) {
        // Listeners hear of an emptied view only when a row was current, and rules are not told.
        const bool moved = current_ >= 0;
        current_ = -1;
        eof_ = bof_ = true;
        if (moved)
            currentMoved();
        return false;
    }
    // Out-of-range positions clamp: moveTo(10) on three rows lands on position 2, and moveTo(-1)
    // lands on 0. scrolled fires even when the row did not change.
    position = std::clamp(position, 0, int(rows_.size()) - 1);
    current_ = rows_[position];
    pos_ = position;
    eof_ = bof_ = false;
    scrolled();
    return true;
}

bool View::moveToRow(RowId id) {
    ensureRows();
    auto it = std::find(rows_.begin(), rows_.end(), id);
    if (it == rows_.end())
        return false;
    return moveTo(int(it - rows_.begin()));
}

bool View::first() {
    return moveTo(0);
}

bool View::last() {
    // On an empty view this is moveTo(-1), which returns false.
    return moveTo(count() - 1);
}

bool View::next() {
    const int pos = position();
    // At the last row, or with no shown current row, eof_ is set and the view stays where it is.
    if (pos < 0 || pos + 1 >= count()) {
        eof_ = true;
        return false;
    }
    return moveTo(pos + 1);
}

bool View::prior() {
    const int pos = position();
    if (pos <= 0) {
        bof_ = true;
        return false;
    }
    return moveTo(pos - 1);
}

QVariant View::value(int field) const {
    // While editing, the buffer's unposted values are read.
    if (isEditing())
        return buffer_.value(field);
    const Row* row = currentRowData();
    return row ? row->value(field) : QVariant();
}

const Row* View::currentRowData() const {
    ensureRows();
    if (!open_ || current_ < 0)
        return nullptr;
    // The row pointer is cached per id and looked up again only when current_ changes.
    if (!currentData_ || currentDataId_ != current_) {
        if (!table_->contains(current_))
            return nullptr;
        currentData_ = &table_->row(current_);
        currentDataId_ = current_;
    }
    return currentData_;
}

QVariant View::value(const QString& field) const {
    return value(fieldIndexOrThrow(field));
}

QString View::text(const QString& field) const {
    return value(field).toString();
}

int View::integer(const QString& field) const {
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toInt();
    return v.toInt();
}

bool View::boolean(const QString& field) const {
    return value(field).toBool();
}

double View::number(const QString& field) const {
    return value(field).toDouble();
}

bool View::isNull(const QString& field) const {
    return value(field).isNull();
}

Row View::currentRow() const {
    if (isEditing())
        return buffer_;
    const RowId id = currentRowId();
    // With no current row, this returns a row of empty values, one per field.
    return id < 0 ? Row(layout().fieldCount()) : table_->row(id);
}

void View::setValue(const QString& field, const QVariant& value) {
    if (!isEditing())
        throw StoreError(
            QStringLiteral("Die Ansicht \"%1\" ist nicht im Bearbeitungsmodus.").arg(name_));
    const int index = fieldIndexOrThrow(field);
    // A column added to the table while the record is edited.
    if (buffer_.size() < layout().fieldCount())
        buffer_.resize(layout().fieldCount());
    // The value is stored the way the table would store it, so value() reads back the normalized
    // form.
    buffer_[index] = Table::normalizedValue(layout().field(index), value);
    tell([&](ViewListener& l) { l.bufferChanged(*this); });
}

bool View::edit() {
    requireTable();
    if (isEditing())
        return true;
    const RowId id = currentRowId();
    // With no current row, editing starts an insert instead.
    if (id < 0)
        return insert();
    if (rules_ && !rules_->beforeEdit(*this))
        return false;
    // The buffer is a copy; the table row stays untouched until post.
    buffer_ = table_->row(id);
    editing_ = id;
    state_ = ViewState::Edit;
    tell([&](ViewListener& l) { l.stateChanged(*this); });
    if (rules_)
        rules_->afterEdit(*this);
    return true;
}

bool View::insert() {
    requireTable();
    // A pending edit is posted first; if the rules refuse it, no insert starts.
    if (isEditing() && !post())
        return false;
    if (rules_ && !rules_->beforeInsert(*this))
        return false;
    buffer_ = Row(layout().fieldCount());
    editing_ = -1;
    state_ = ViewState::Insert;
    tell([&](ViewListener& l) { l.stateChanged(*this); });
    if (rules_) {
        // newRecord runs before afterInsert, and both run after listeners have heard of the Insert
        // state.
        rules_->newRecord(*this);
        rules_->afterInsert(*this);
    }
    return true;
}

bool View::post() {
    if (!isEditing())
        return true;
    if (rules_ && !rules_->beforePost(*this))
        return false;
    // Cleared so a deferred first() cannot replace the row just written as the current row.
    firstPending_ = false;
    if (state_ == ViewState::Insert) {
        // insertRow and updateRow throw StoreError before the state is touched, which leaves the
        // view editing with its buffer intact.
        current_ = table_->insertRow(buffer_);
    } else {
        table_->updateRow(editing_, buffer_);
        current_ = editing_;
    }
    state_ = ViewState::Browse;
    buffer_.clear();
    editing_ = -1;
    eof_ = bof_ = false;
    tell([&](ViewListener& l) { l.stateChanged(*this); });
    if (rules_)
        rules_->afterPost(*this);
    return true;
}

void View::cancel() {
    if (!isEditing())
        return;
    if (rules_)
        rules_->beforeCancel(*this);
    state_ = ViewState::Browse;
    buffer_.clear();
    editing_ = -1;
    tell([&](ViewListener& l) { l.stateChanged(*this); });
    if (rules_)
        rules_->afterCancel(*this);
}

bool View::remove() {
    requireTable();
    // An unposted insert has no row to delete, so it is only discarded.
    if (state_ == ViewState::Insert) {
        cancel();
        return true;
    }
    if (state_ == ViewState::Edit)
        cancel();
    const RowId id = currentRowId();
    if (id < 0)
        return false;
    if (rules_ && !rules_->beforeDelete(*this))
        return false;
    // moveTo clamps the saved position, so when it lies past the end, the last row becomes
    // current.
    const int pos = position();
    table_->removeRow(id);
    moveTo(pos);
    if (rules_)
        rules_->afterDelete(*this);
    return true;
}

bool View::findKey(const QList<QVariant>& values) {
    requireTable();
    // Without an order set, the primary key is the search key, and with a full key the table's key
    // index finds the row.
    const bool primary = orderIndexes_.empty();
    if (primary && table_->hasPrimaryKey() &&
        values.size() == qsizetype(table_->keyFields().size())) {
        const RowId id = table_->findByKey(values);
        return id >= 0 && moveToRow(id);
    }
    QStringList fields;
    // Otherwise, as many leading key or order fields as there are values are matched by a
    // case-insensitive scan: order (Name, Club) with values {"x"} compares Name only.
    const std::vector<int>& indexes = primary ? table_->keyFields() : orderIndexes_;
    for (size_t i = 0; i < indexes.size() && qsizetype(i) < values.size(); ++i)
        fields << layout().field(indexes[i]).name;
    return locate(fields, values.mid(0, fields.size()), true);
}

bool View::locate(const QStringList& fields, const QList<QVariant>& values, bool caseInsensitive) {
    requireTable();
    const int pos = indexOf(fields, values, caseInsensitive);
    return pos >= 0 && moveTo(pos);
}

bool View::dependsOnChange(const Row& before, const Row& after) const {
    // A change in any filter, order or key field may move the row, or move it in or out of the
    // view.
    auto changed = [&](int field) { return !(before[field] == after[field]); };
    for (int field : filterIndexes_)
        if (changed(field))
            return true;
    for (int field : orderIndexes_)
        if (changed(field))
            return true;
    // The key breaks ties of every order.
    for (int field : table_->keyFields())
        if (changed(field))
            return true;
    return false;
}

bool View::comesBefore(const Row& a, RowId ia, const Row& b, RowId ib) const {
    const TableLayout& l = layout();
    for (int field : orderIndexes_) {
        const int c = compareValues(a[field], b[field], l.field(field).type, textOrder_);
        if (c != 0)
            return descending_ ? c > 0 : c < 0;
    }
    // Ties in every order field are settled by the table's base order on row and id.
    return table_->baseOrderLess(a, ia, b, ib);
}


OwnView::OwnView(const View& shown, const Filter& filter)
    : OwnView(shown, filter, shown.caseInsensitiveFilter()) {}

// Takes the shown view's table, open state and rules, but not its order, and the given filter
// replaces its own.
OwnView::OwnView(const View& shown, const Filter& filter, bool caseInsensitive)
    : View(shown.name(), shown.tableId(), caseInsensitive) {
    bind(shown.table());
    setFilter(filter);
    if (shown.isOpen())
        open();
    // Rules are set after open, so the initial positioning calls no afterScroll.
    setRules(shown.rules());
}

bool removeAll(View& view) {
    // Each pass removes the current first row. A refused remove stops with false, and an empty
    // view ends with true.
    while (view.first())
        if (!view.remove())
            return false;
    return true;
}

// A pending first is recorded as such, because currentRowId would resolve it and rebuild the rows.
ViewStateGuard::ViewStateGuard(View& view)
    : view_(view), order_(view.order()), orderFields_(view.orderFields()),
      descending_(view.isOrderDescending()), textOrder_(view.textOrder()), filter_(view.filter()),
      current_(view.firstPending_ ? -1 : view.currentRowId()), firstPending_(view.firstPending_) {}

ViewStateGuard::~ViewStateGuard() {
    try {
        // A named order is restored by name, otherwise by its fields, then the filter, then the
        // position. The position is a deferred first again, or the saved row, or the first row
        // when the saved row is gone or hidden.
        if (!order_.isEmpty())
            view_.setOrder(order_);
        else
            view_.setOrderFields(orderFields_, descending_, textOrder_);
        view_.setFilter(filter_);
        if (firstPending_ && view_.isOpen())
            view_.firstLater();
        else if (view_.isOpen() && !view_.moveToRow(current_))
            view_.first();
    } catch (const StoreError&) {
        // The view's table went away meanwhile; nothing left to restore.
    }
}

} // namespace store
