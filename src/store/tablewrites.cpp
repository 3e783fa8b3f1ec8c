#include "store/table.h"

#include "store/tablesql.h"
#include "store/view.h"

#include <algorithm>
#include <cmath>

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

// The writes of a table: rows inserted, updated and removed, columns
// written in one statement, the key index kept up, and transactions.
namespace store {

using namespace tablesql;

namespace {

// A held whole number: held rows keep them as int, read without conversion.
int heldInt(const QVariant& value) {
    return qvariant_cast<int>(value);
}

// Two held values the same, whole numbers and texts compared as such, not
// through the generic comparison: thousands of rows are compared on each
// insert (running numbers) or write-back (points).
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int)
        return heldInt(a) == heldInt(b);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.isNull() == b.isNull() && *static_cast<const QString*>(a.constData()) ==
                                               *static_cast<const QString*>(b.constData());
    return a.isNull() == b.isNull() && a == b;
}

// A stored value as JSON, to hand many values to SQLite in one text.
void appendJson(QByteArray& json, const QVariant& value) {
    if (value.isNull()) {
        json += "null";
    } else if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        json += std::isfinite(d) ? QByteArray::number(d, 'g', 17) : QByteArray("null");
    } else if (value.typeId() != QMetaType::QString) {
        json += QByteArray::number(value.toLongLong());
    } else {
        json += '"';
        for (const char c : value.toString().toUtf8()) {
            if (c == '"' || c == '\\')
                json += '\\';
            if (c >= 0 && c < 0x20)
                json += "\\u00" + QByteArray::number(c, 16).rightJustified(2, '0');
            else
                json += c;
        }
        json += '"';
    }
}

// A held value bound as the SQL driver binds it: null, whole number, real
// or text.
int bindHeld(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void Table::exec(const QString& sql, const QList<QVariant>& bindings) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(sql);
    for (const QVariant& value : bindings)
        q.addBindValue(value);
    if (!q.exec())
        throw StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht geschrieben werden: %2")
                             .arg(layout_.name(), q.lastError().text()));
}

namespace {
QVariant sqlValue(const FieldDef& field, const QVariant& value) {
    if (value.isNull())
        return QVariant(field.type == FieldType::Text    ? QMetaType(QMetaType::QString)
                        : field.type == FieldType::Float ? QMetaType(QMetaType::Double)
                                                         : QMetaType(QMetaType::Int));
    return value;
}
} // namespace

RowId Table::insertRow(const Row& values) {
    const Row row = normalized(values);
    const QString key = hasPrimaryKey() ? keyText(row) : QString();
    holdKeyCandidates(row);
    if (hasPrimaryKey() && keyIndex_.count(key))
        throw StoreError(
            QStringLiteral("Schlüsselverletzung in der Tabelle \"%1\".").arg(layout_.name()));
    if (!insertQuery_) {
        QStringList names, marks;
        for (int i = 0; i < layout_.fieldCount(); ++i) {
            names << quoted(layout_.field(i).name);
            marks << QStringLiteral("?");
        }
        insertQuery_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
        insertQuery_->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(layout_.name()), names.join(QLatin1Char(',')),
                                       marks.join(QLatin1Char(','))));
    }
    QSqlQuery& q = *insertQuery_;
    for (int i = 0; i < layout_.fieldCount(); ++i)
        q.bindValue(i, sqlValue(layout_.field(i), row[i]));
    if (!q.exec())
        throw StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht geschrieben werden: %2")
                             .arg(layout_.name(), q.lastError().text()));
    const RowId id = q.lastInsertId().toLongLong();
    const Row* stored = &rows_.emplace(id, row).first->second;
    if (hasPrimaryKey())
        keyIndex_.emplace(key, std::pair(id, stored));
    for (View* view : views_)
        view->tableRowInserted(id);
    Q_EMIT rowInserted(id);
    return id;
}

void Table::updateRow(RowId id, const Row& values) {
    auto it = heldRow(id);
    if (it == rows_.end())
        throw StoreError(QStringLiteral("Datensatz nicht gefunden."));
    // Callers change a few fields of a wide row: only the values that
    // differ from the stored ones are converted and written.
    const Row& stored = it->second;
    std::vector<std::pair<int, QVariant>> changes;
    const QVariant none;
    for (int i = 0; i < layout_.fieldCount(); ++i) {
        const QVariant& value = i < values.size() ? values[i] : none;
        if (!sameValue(value, stored[i]))
            changes.emplace_back(i, value);
    }
    writeChanges(it, std::move(changes));
}

void Table::addField(const FieldDef& field) {
    if (layout_.fieldIndex(field.name) >= 0)
        return;
    const char* type = field.type == FieldType::Text    ? "TEXT"
                       : field.type == FieldType::Float ? "REAL"
                                                        : "INTEGER";
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
             .arg(quoted(layout_.name()), quoted(field.name), QLatin1String(type)));
    layout_ = layout_.withExtraFields({field});
    for (auto& [id, row] : rows_)
        row.append(QVariant());
    // The prepared insert names the fields of the old layout.
    insertQuery_.reset();
}

void Table::updateFields(RowId id, std::vector<std::pair<int, QVariant>> fields) {
    auto it = heldRow(id);
    if (it == rows_.end())
        throw StoreError(QStringLiteral("Datensatz nicht gefunden."));
    writeChanges(it, std::move(fields));
}

// Writes the changed fields of a row (values not yet normalized); the key is
// looked at only when one of its fields changed.
void Table::writeChanges(std::map<RowId, Row>::iterator it,
                         std::vector<std::pair<int, QVariant>> changes) {
    const RowId id = it->first;
    const Row& stored = it->second;
    Row row = stored;
    std::vector<int> fields;
    bool keyChanged = false;
    for (auto& [field, value] : changes) {
        QVariant normal = normalizedValue(layout_.field(field), value);
        if (sameValue(normal, stored[field]))
            continue;
        fields.push_back(field);
        keyChanged = keyChanged ||
                     std::find(keyFields_.begin(), keyFields_.end(), field) != keyFields_.end();
        row[field] = std::move(normal);
    }
    if (fields.empty())
        return;
    QString oldKey, newKey;
    if (keyChanged) {
        oldKey = keyText(stored);
        newKey = keyText(row);
        if (newKey != oldKey)
            holdKeyCandidates(row);
        if (newKey != oldKey && keyIndex_.count(newKey))
            throw StoreError(
                QStringLiteral("Schlüsselverletzung in der Tabelle \"%1\".").arg(layout_.name()));
    }
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    auto known = updateQueries_.find(fields);
    if (known == updateQueries_.end()) {
        QStringList sets;
        for (int field : fields)
            sets << quoted(layout_.field(field).name) + QStringLiteral("=?");
        Statement statement =
            prepare(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                            .arg(quoted(layout_.name()), sets.join(QLatin1Char(','))));
        if (!statement)
            throw unwritable(layout_.name(), db);
        known = updateQueries_.emplace(fields, std::move(statement)).first;
    }
    sqlite3_stmt* statement = known->second.get();
    sqlite3_reset(statement);
    for (size_t i = 0; i < fields.size(); ++i)
        bindHeld(statement, int(i) + 1, row[fields[i]]);
    sqlite3_bind_int64(statement, int(fields.size()) + 1, id);
    const int step = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (step != SQLITE_DONE)
        throw unwritable(layout_.name(), db);
    const Row before = it->second;
    it->second = row;
    if (newKey != oldKey) {
        keyIndex_.erase(oldKey);
        keyIndex_.emplace(newKey, std::pair(id, &it->second));
    }
    notifyChanged(id, before, row);
}

namespace {

using Changes = std::vector<std::pair<Row*, QVariant>>;

// Whole numbers from low to high, each moved by amount: in `rows` rows.
struct Shift {
    int amount = 0, low = 0, high = 0;
    size_t rows = 0;
    bool moves(const QVariant& stored, const QVariant& value) const {
        return !stored.isNull() && !value.isNull() && heldInt(value) - heldInt(stored) == amount;
    }
};

// The whole numbers that move by the amount the first one does, as running
// numbers do after an insert or a delete (the new entry's own number aside),
// when they are most of the changes and no other row holds a number in
// their range: then one statement on that range writes them. The rows are
// all rows of the table; when every one of them is among the changes, only
// the changed rows that do not move can be in the way.
std::optional<Shift> wholeNumberShift(const std::map<RowId, Row>& rows, int field,
                                      const Changes& changes, bool everyRowChanged) {
    std::optional<Shift> shift;
    std::vector<int> unmoved; // numbers of changed rows that do not move by the shift
    for (const auto& [row, value] : changes) {
        const QVariant& stored = (*row)[field];
        if (!shift && !stored.isNull() && !value.isNull())
            shift = Shift{heldInt(value) - heldInt(stored), heldInt(stored), heldInt(stored)};
        if (!shift || !shift->moves(stored, value)) {
            if (!stored.isNull())
                unmoved.push_back(heldInt(stored));
            continue;
        }
        shift->low = std::min(shift->low, heldInt(stored));
        shift->high = std::max(shift->high, heldInt(stored));
        ++shift->rows;
    }
    if (!shift || shift->rows * 2 < changes.size())
        return std::nullopt;
    const auto inRange = [&](int number) { return number >= shift->low && number <= shift->high; };
    if (everyRowChanged)
        return std::none_of(unmoved.begin(), unmoved.end(), inRange) ? shift : std::nullopt;
    size_t held = 0;
    for (const auto& [id, row] : rows)
        held += !row[field].isNull() && inRange(heldInt(row[field]));
    return held == shift->rows ? shift : std::nullopt;
}

// Ids in ascending order that name every one of the rows once.
bool everyRowOnce(const std::vector<RowId>& sortedIds, size_t rows) {
    return sortedIds.size() == rows &&
           std::adjacent_find(sortedIds.begin(), sortedIds.end()) == sortedIds.end();
}

// The shift as one statement on the range of numbers; true when it moved
// the rows it was meant for and no others (else the caller undoes it).
bool writeShift(sqlite3* db, const QString& table, const QString& field, const Shift& shift) {
    const QString column = QStringLiteral("CAST(%1 AS INTEGER)").arg(quoted(field));
    const Statement statement =
        prepare(db, QStringLiteral("UPDATE %1 SET %2 = %3 + ? WHERE %3 BETWEEN ? AND ?")
                        .arg(quoted(table), quoted(field), column));
    if (!statement)
        return false;
    sqlite3_bind_int(statement.get(), 1, shift.amount);
    sqlite3_bind_int(statement.get(), 2, shift.low);
    sqlite3_bind_int(statement.get(), 3, shift.high);
    return sqlite3_step(statement.get()) == SQLITE_DONE &&
           size_t(sqlite3_changes(db)) == shift.rows;
}

// The pairs go in as one JSON object: one statement for any number of
// rows, handed to SQLite as the text it reads.
int writePairs(sqlite3* db, const QString& table, const QString& field,
               const std::vector<RowId>& ids, const Changes& changes) {
    QByteArray pairs = "{"; // {"rowid":value,...}
    pairs.reserve(qsizetype(ids.size()) * 16);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            pairs += ',';
        pairs += '"' + QByteArray::number(ids[i]) + "\":";
        appendJson(pairs, changes[i].second);
    }
    pairs += '}';
    const Statement statement =
        prepare(db, QStringLiteral("UPDATE %1 SET %2 = v.value FROM json_each(?) AS v "
                                   "WHERE %1.rowid = CAST(v.key AS INTEGER)")
                        .arg(quoted(table), quoted(field)));
    if (!statement || sqlite3_bind_text(statement.get(), 1, pairs.constData(), int(pairs.size()),
                                        SQLITE_STATIC) != SQLITE_OK)
        return SQLITE_ERROR;
    return sqlite3_step(statement.get());
}

} // namespace

void Table::updateColumn(int field, const std::vector<std::pair<RowId, QVariant>>& values) {
    if (std::find(keyFields_.begin(), keyFields_.end(), field) != keyFields_.end()) {
        // A key changes the index row by row, each checked on its own.
        Transaction transaction(*this);
        for (const auto& [id, value] : values)
            updateFields(id, {{field, value}});
        transaction.commit();
        return;
    }
    const FieldDef& def = layout_.field(field);
    // In order of row id, a row following the one before among the held
    // rows needs no lookup: a column of a whole table (the running numbers)
    // is met in one walk.
    std::vector<const std::pair<RowId, QVariant>*> byId;
    byId.reserve(values.size());
    for (const auto& pair : values)
        byId.push_back(&pair);
    std::stable_sort(byId.begin(), byId.end(),
                     [](auto* a, auto* b) { return a->first < b->first; });
    Changes changes;
    std::vector<RowId> ids;
    auto it = rows_.end();
    for (const auto* pair : byId) {
        const auto& [id, value] = *pair;
        if (it != rows_.end())
            ++it;
        if (it == rows_.end() || it->first != id)
            it = heldRow(id);
        if (it == rows_.end())
            throw StoreError(QStringLiteral("Datensatz nicht gefunden."));
        QVariant normal = normalizedValue(def, value);
        const QVariant& stored = it->second[field];
        if (sameValue(normal, stored))
            continue;
        ids.push_back(id);
        changes.emplace_back(&it->second, std::move(normal));
    }
    if (changes.empty())
        return;
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    const auto exec = [db](const char* sql) {
        return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // Both statements or none.
    if (!exec("SAVEPOINT column"))
        throw unwritable(layout_.name(), db);
    // Running numbers moved on by an insert or a delete are shifted in the
    // file by one statement on their range, without naming the rows: only
    // a table that holds every row can tell that no other row is in it.
    std::optional<Shift> shift =
        !onDemand_ && def.type == FieldType::Int16
            ? wholeNumberShift(rows_, field, changes, everyRowOnce(ids, rows_.size()))
            : std::nullopt;
    if (shift && !writeShift(db, layout_.name(), def.name, *shift)) {
        exec("ROLLBACK TO column");
        shift.reset();
    }
    std::vector<RowId> pairIds;
    Changes pairs;
    for (size_t i = 0; i < ids.size(); ++i)
        if (!shift || !shift->moves((*changes[i].first)[field], changes[i].second)) {
            pairIds.push_back(ids[i]);
            pairs.push_back(changes[i]);
        }
    if (!pairs.empty() && writePairs(db, layout_.name(), def.name, pairIds, pairs) != SQLITE_DONE) {
        const StoreError error = unwritable(layout_.name(), db);
        exec("ROLLBACK TO column");
        exec("RELEASE column");
        throw error;
    }
    if (!exec("RELEASE column"))
        throw unwritable(layout_.name(), db);
    for (auto& [row, value] : changes)
        (*row)[field] = std::move(value);
    for (View* view : views_)
        view->tableColumnChanged(field, ids);
    for (RowId id : ids)
        Q_EMIT rowChanged(id);
}

void Table::notifyChanged(RowId id, const Row& before, const Row& after) {
    for (View* view : views_)
        view->tableRowChanged(id, before, after);
    Q_EMIT rowChanged(id);
}

void Table::removeRow(RowId id) {
    auto it = heldRow(id);
    if (it == rows_.end())
        return;
    exec(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(layout_.name())), {id});
    for (View* view : views_)
        view->tableRowAboutToBeRemoved(id);
    if (hasPrimaryKey())
        keyIndex_.erase(keyText(it->second));
    rows_.erase(it);
    for (View* view : views_)
        view->tableRowRemoved(id);
    Q_EMIT rowRemoved(id);
}

void Table::ensureKeys() {
    if (hasPrimaryKey()) {
        QStringList columns;
        for (int field : keyFields_) {
            QString column = quoted(layout_.field(field).name);
            if (layout_.field(field).type == FieldType::Text)
                column += QStringLiteral(" COLLATE NOCASE");
            columns << column;
        }
        exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(quoted(layout_.name() + QStringLiteral("_key")), quoted(layout_.name()),
                      columns.join(QLatin1Char(','))));
    }
    for (const OrderDef& order : layout_.orders()) {
        QStringList columns;
        for (const QString& field : order.fields)
            columns << quoted(field);
        exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(quoted(layout_.name() + QLatin1Char('_') + order.name),
                      quoted(layout_.name()), columns.join(QLatin1Char(','))));
    }
}

void Table::dropKeys() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL AND tbl_name=?"));
    q.addBindValue(layout_.name());
    QStringList names;
    if (q.exec())
        while (q.next())
            names << q.value(0).toString();
    for (const QString& name : names)
        exec(QStringLiteral("DROP INDEX %1").arg(quoted(name)));
}

void Table::attach(View* view) {
    views_.push_back(view);
}

void Table::detach(View* view) {
    std::erase(views_, view);
}

Table::Transaction::Transaction(Table& table) : table_(table), layout_(table.layout_) {
    table_.exec(QStringLiteral("BEGIN"));
}

Table::Transaction::~Transaction() {
    if (!done_) {
        try {
            table_.exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
        }
        // The rows in memory took changes the file no longer has.
        for (View* view : table_.views_)
            view->tableAboutToReset();
        if (table_.layout_.fieldCount() != layout_.fieldCount()) {
            table_.layout_ = layout_;
            table_.insertQuery_.reset();
        }
        table_.readRows(nullptr);
        for (View* view : table_.views_)
            view->tableReset();
    }
}

void Table::Transaction::commit() {
    table_.exec(QStringLiteral("COMMIT"));
    done_ = true;
}

} // namespace store
