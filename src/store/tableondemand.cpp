#include "store/table.h"

#include "store/tablesql.h"
#include "store/view.h"

#include <algorithm>

#include <sqlite3.h>

// Rows on demand: which rows a read needs, read in runs of row ids, and the
// key hashes that stand for the rows not held yet.
namespace store {

using namespace tablesql;

namespace {

// The key field as stored, hashed as its held value would be.
void hashColumn(KeyHash& hash, const FieldDef& field, sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL)
        return;
    if (field.type == FieldType::Text && type == SQLITE_TEXT) {
        const auto* bytes = sqlite3_column_text(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        bool ascii = field.computed || field.width <= 0 || size <= field.width;
        for (int i = 0; i < size && ascii; ++i)
            ascii = bytes[i] < 0x80;
        if (ascii) {
            hash.ascii(bytes, size);
            return;
        }
    } else if (field.type == FieldType::Int16 && type == SQLITE_INTEGER) {
        const qint64 v = sqlite3_column_int64(statement, column);
        if (v >= -32768 && v <= 32767) {
            hash.number(int(v));
            return;
        }
    }
    hashValue(hash, field, Table::normalizedValue(field, columnValue(statement, column)));
}

// Sorts (hash, row) pairs by hash, the rows in the order they came within a
// hash: a radix sort in six passes of 11 bits (an even number, so the last
// pass leaves them in place), for the 80,000 keys of a big group's results
// about half the time of comparing them.
void sortByHash(std::vector<std::pair<quint64, RowId>>& pairs) {
    constexpr int digit = 11;
    if (pairs.size() < (size_t(1) << digit) / 8) {
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return;
    }
    std::vector<std::pair<quint64, RowId>> sorted(pairs.size());
    std::vector<size_t> starts(size_t(1) << digit);
    for (int shift = 0; shift < 64; shift += digit) {
        const auto bucket = [shift](const auto& pair) {
            return (pair.first >> shift) & ((quint64(1) << digit) - 1);
        };
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto& pair : pairs)
            ++starts[bucket(pair)];
        size_t start = 0;
        for (size_t& count : starts)
            start += std::exchange(count, start);
        for (const auto& pair : pairs)
            sorted[starts[bucket(pair)]++] = pair;
        pairs.swap(sorted);
    }
}

} // namespace

// Rows on demand: every row's whole numbers checked and its key hashed,
// reading only those columns. Rows whose hashes meet are read and compared,
// so a key held twice is refused as by a read of all rows.
bool Table::readKeys(QString* error) {
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    std::vector<int> fields = keyFields_;
    const size_t keyCount = fields.size();
    for (int i = 0; i < layout_.fieldCount(); ++i)
        if (layout_.field(i).type == FieldType::Int16)
            fields.push_back(i);
    const Statement statement = prepare(db, selectFields(layout_, fields));
    if (!statement)
        return fail(db ? damaged + QString::fromUtf8(sqlite3_errmsg(db))
                       : QStringLiteral("Die Datei kann nicht gelesen werden."));
    auto state = std::make_unique<OnDemand>();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (size_t i = keyCount; i < fields.size(); ++i)
            if (!isInt16Column(statement.get(), int(i) + 1))
                return fail(rangeFault(layout_, layout_.field(fields[i]),
                                       columnValue(statement.get(), int(i) + 1)));
        const RowId id = sqlite3_column_int64(statement.get(), 0);
        KeyHash hash;
        for (size_t i = 0; i < keyCount; ++i) {
            const FieldDef& field = layout_.field(keyFields_[i]);
            if (field.type == FieldType::Int16 && !isInt16Column(statement.get(), int(i) + 1))
                return fail(rangeFault(layout_, field, columnValue(statement.get(), int(i) + 1)));
            hashColumn(hash, field, statement.get(), int(i) + 1);
            hash.end();
            if (i == 0)
                state->firsts.emplace_back(hash.value(), id);
        }
        state->keys.emplace_back(hash.value(), id);
    }
    if (step != SQLITE_DONE)
        return fail(damaged + QString::fromUtf8(sqlite3_errmsg(db)));
    sortByHash(state->keys);
    std::vector<RowId> candidates;
    for (size_t i = 0; i + 1 < state->keys.size(); ++i)
        if (state->keys[i].first == state->keys[i + 1].first)
            candidates.insert(candidates.end(), {state->keys[i].second, state->keys[i + 1].second});
    onDemand_ = std::move(state);
    try {
        hold(candidates);
    } catch (const StoreError& failure) {
        return fail(failure.text());
    }
    return true;
}

quint64 Table::keyHash(const Row& values, quint64* first) const {
    KeyHash hash;
    for (size_t i = 0; i < keyFields_.size(); ++i) {
        hashValue(hash, layout_.field(keyFields_[i]), values.value(keyFields_[i]));
        hash.end();
        if (i == 0 && first)
            *first = hash.value();
    }
    return hash.value();
}

// Reads the rows of these ids that are not held yet. Throws StoreError when
// the file cannot be read or a key turns up twice.
void Table::hold(const std::vector<RowId>& ids) const {
    std::vector<RowId> wanted;
    for (RowId id : ids)
        if (!rows_.count(id))
            wanted.push_back(id);
    if (wanted.empty())
        return;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    const Statement statement =
        prepare(db, selectFields(layout_, allFields(layout_),
                                 QStringLiteral(" WHERE rowid BETWEEN ? AND ?")));
    if (!statement)
        throw unreadable(layout_.name(), db);
    // The rows asked for lie in runs (a class's entries, the results of a
    // race or of an entry): each run is read in one pass along the file
    // instead of looking every row up on its own.
    for (size_t first = 0; first < wanted.size();) {
        size_t last = first;
        while (last + 1 < wanted.size() && wanted[last + 1] == wanted[last] + 1)
            ++last;
        sqlite3_bind_int64(statement.get(), 1, wanted[first]);
        sqlite3_bind_int64(statement.get(), 2, wanted[last]);
        // No row of a run is held yet, so its rows follow one another in the
        // map; their keys mostly ascend too (an entry's results, a class's
        // entries by sail number), and each is tried right after the last.
        auto rowAfter = rows_.lower_bound(wanted[first]);
        auto keyAfter = keyIndex_.end();
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const RowId id = sqlite3_column_int64(statement.get(), 0);
            Row row = readRow(statement.get());
            const size_t keys = keyIndex_.size();
            const auto slot = keyIndex_.try_emplace(keyAfter, keyText(row),
                                                    std::pair<RowId, const Row*>(id, nullptr));
            if (keyIndex_.size() == keys)
                throw StoreError(duplicateKey.arg(layout_.name()));
            const auto held = rows_.emplace_hint(rowAfter, id, std::move(row));
            slot->second.second = &held->second;
            rowAfter = std::next(held);
            keyAfter = std::next(slot);
            ++onDemand_->held;
        }
        if (step != SQLITE_DONE)
            throw unreadable(layout_.name(), db);
        sqlite3_reset(statement.get());
        first = last + 1;
    }
}

// Once every row of the file has been read (a class that is most of its
// group), the table holds all rows as if read whole at the open.
void Table::settleWhenAllHeld() const {
    if (onDemand_ && onDemand_->held >= onDemand_->keys.size())
        onDemand_.reset();
}

void Table::holdAll() const {
    if (!onDemand_)
        return;
    std::vector<RowId> ids;
    ids.reserve(onDemand_->keys.size());
    for (const auto& [hash, id] : onDemand_->keys)
        ids.push_back(id);
    hold(ids);
    onDemand_.reset();
}

void Table::holdKeyCandidates(const Row& probe) const {
    if (!onDemand_)
        return;
    const quint64 hash = keyHash(probe);
    const auto& keys = onDemand_->keys;
    std::vector<RowId> ids;
    for (auto it = std::lower_bound(keys.begin(), keys.end(), std::pair(hash, RowId(-1)));
         it != keys.end() && it->first == hash; ++it)
        ids.push_back(it->second);
    hold(ids);
}

// The rows a view's filter lets through: a filter held before is known;
// otherwise its fields are read from every row not held and the rows that
// pass are read whole.
void Table::holdFor(const View& view) const {
    if (!onDemand_)
        return;
    if (view.filter().isEmpty()) {
        holdAll();
        return;
    }
    const std::pair<Filter, bool> wanted(view.filter(), view.caseInsensitiveFilter());
    auto& filters = onDemand_->filters;
    if (std::find(filters.begin(), filters.end(), wanted) != filters.end())
        return;
    std::vector<int> fields = view.filterIndexes_;
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    std::vector<RowId> ids;
    scan(fields, [&](RowId id, const Row& probe) {
        if (view.passes(probe))
            ids.push_back(id);
    });
    hold(ids);
    onDemand_->filters.push_back(wanted);
    settleWhenAllHeld();
}

void Table::scan(const std::vector<int>& fields,
                 const std::function<void(RowId, const Row&)>& f) const {
    Row probe(layout_.fieldCount());
    if (!onDemand_) {
        for (const auto& [id, row] : rows_) {
            for (int field : fields)
                probe[field] = row[field];
            f(id, probe);
        }
        return;
    }
    // What is held is as in the file: the file answers for every row.
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    const Statement statement = prepare(db, selectFields(layout_, fields));
    if (!statement)
        throw unreadable(layout_.name(), db);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (size_t i = 0; i < fields.size(); ++i)
            probe[fields[i]] = heldColumn(layout_.field(fields[i]), statement.get(), int(i) + 1,
                                          sqlite3_column_type(statement.get(), int(i) + 1));
        f(sqlite3_column_int64(statement.get(), 0), probe);
    }
    if (step != SQLITE_DONE)
        throw unreadable(layout_.name(), db);
}

std::map<RowId, Row>::iterator Table::heldRow(RowId id) const {
    auto it = rows_.find(id);
    if (it == rows_.end() && onDemand_) {
        hold({id});
        it = rows_.find(id);
    }
    return it;
}

bool Table::contains(RowId id) const {
    return heldRow(id) != rows_.end();
}

std::vector<RowId> Table::rowsWithFirstKey(const QVariant& value) const {
    std::vector<RowId> ids;
    if (!hasPrimaryKey())
        return ids;
    const FieldDef& field = layout_.field(keyFields_[0]);
    const QVariant first = normalizedValue(field, value);
    readRowsWithFirstKey({first});
    // The key text of a row starts with that of its first field.
    QString prefix;
    appendKeyPart(prefix, field, first);
    for (auto it = keyIndex_.lower_bound(prefix);
         it != keyIndex_.end() && QStringView(it->first).left(prefix.size()) == prefix; ++it)
        ids.push_back(it->second.first);
    return ids;
}

void Table::readRowsWithFirstKey(const QList<QVariant>& values) const {
    if (!onDemand_ || !hasPrimaryKey())
        return;
    // A first key read before is not looked for again: the results of a
    // class are read at once and then asked for entry by entry.
    std::unordered_set<quint64> wanted;
    const FieldDef& field = layout_.field(keyFields_[0]);
    for (const QVariant& value : values) {
        // The first field's hash, as keyHash gives it.
        KeyHash hash;
        hashValue(hash, field, normalizedValue(field, value));
        hash.end();
        if (!onDemand_->firstsRead.count(hash.value()))
            wanted.insert(hash.value());
    }
    if (wanted.empty())
        return;
    auto& firsts = onDemand_->firsts;
    std::vector<RowId> ids;
    if (!onDemand_->firstsSorted && wanted.size() >= 16) {
        // Many at once: one pass over the hashes costs less than sorting them.
        for (const auto& [hash, id] : firsts)
            if (wanted.count(hash))
                ids.push_back(id);
    } else {
        if (!onDemand_->firstsSorted)
            sortByHash(firsts);
        onDemand_->firstsSorted = true;
        for (quint64 hash : wanted)
            for (auto it =
                     std::lower_bound(firsts.begin(), firsts.end(), std::pair(hash, RowId(-1)));
                 it != firsts.end() && it->first == hash; ++it)
                ids.push_back(it->second);
    }
    hold(ids);
    onDemand_->firstsRead.insert(wanted.begin(), wanted.end());
    settleWhenAllHeld();
}

} // namespace store
