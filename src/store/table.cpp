#include "store/table.h"

#include "store/tablesql.h"

#include "store/errorbox.h"
#include "store/groupfiles.h"
#include "store/sqlitecolumns.h"
#include "store/view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include <sqlite3.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace store {

using namespace tablesql;

namespace {

QString sqlType(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("TEXT");
    case FieldType::Int16:
    case FieldType::Bool:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("REAL");
    }
    return QStringLiteral("TEXT");
}

FieldType typeFromSql(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldType::Int16;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    return FieldType::Text;
}


QString newConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("vindrella-table-%1").arg(counter.fetchAndAddRelaxed(1));
}

quint32 bigEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// A file that lost its last bytes (a copy cut off, a full disk) still reads,
// with whatever the missing bytes held read as zeros. Its header tells how
// long it should be: the page size, and the page count wherever the header
// vouches for it (the count was written by the same change as the header).
QString lengthFault(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return QStringLiteral("Die Datei ist kürzer als ihr Kopf.");
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("Der Kopf der Datei ist unlesbar.");
    const qint64 size = file.size();
    const quint32 changes = bigEndian(header, 24, 4);
    const quint32 pages = bigEndian(header, 28, 4);
    const qint64 expected = qint64(pages) * pageSize;
    if (pages > 0 && bigEndian(header, 92, 4) == changes && size < expected)
        return QStringLiteral("Es fehlen die letzten %1 Bytes (%2 statt %3 Bytes).")
            .arg(expected - size)
            .arg(size)
            .arg(expected);
    if (size % pageSize != 0)
        return QStringLiteral("Die Länge der Datei (%1 Bytes) ist kein Vielfaches ihrer "
                              "Seitengröße (%2 Bytes).")
            .arg(size)
            .arg(pageSize);
    return {};
}


// Sorts a range that comes in ascending runs by merging the runs pairwise.
// Rows are read in the order they were added, and records are added in
// runs of ascending keys (a race's results, a class's entries), so this
// takes a fraction of the comparisons of a sort of the whole.
template <typename It, typename Less> void sortRuns(It first, It last, Less less) {
    std::vector<It> bounds{first};
    for (It it = first; it != last && std::next(it) != last; ++it)
        if (less(*std::next(it), *it))
            bounds.push_back(std::next(it));
    bounds.push_back(last);
    while (bounds.size() > 2) {
        std::vector<It> merged{first};
        for (size_t i = 0; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less);
            merged.push_back(bounds[i + 2]);
        }
        if (bounds.size() % 2 == 0) // an odd number of runs: the last waits
            merged.push_back(last);
        bounds = std::move(merged);
    }
}

bool isWritableFile(const QFileInfo& info) {
    // Root may write anywhere; a file without write permission still counts
    // as read-only, as the user who set it meant.
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

Table::Table(QString path, TableLayout layout, QString connection, Rows rows)
    : path_(std::move(path)), layout_(std::move(layout)), connection_(std::move(connection)),
      rowsMode_(rows) {
    for (const QString& name : layout_.primaryKey())
        keyFields_.push_back(layout_.fieldIndex(name));
    if (keyFields_.empty())
        rowsMode_ = Rows::All;
}

Table::~Table() {
    for (View* view : std::vector<View*>(views_))
        view->bind(nullptr);
    insertQuery_.reset();
    updateQueries_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

std::unique_ptr<Table> Table::open(const QString& path, TableId id, QString* error, Check check,
                                   Rows rows) {
    return open(path, tableLayout(id), error, check, rows);
}

namespace {

// What can be told of a table file before SQLite opens it.
QString fileFault(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    if (!info.isFile() || info.size() == 0 || !hasSqliteHeader(path))
        return QStringLiteral("Die Datei ist keine Vindrella-Tabelle.");
    if (const QString fault = lengthFault(path); !fault.isEmpty())
        return damaged + fault;
    return {};
}

// SQLite's own check, then the columns of the file, matched to the layout by
// name without regard to case. Empty when the file is sound; *extra gets
// the columns the file holds beyond the layout.
QString contentFault(QSqlDatabase& db, const TableLayout& layout, Table::Check check,
                     QList<FieldDef>* extra) {
    QSqlQuery q(db);
    if (!q.exec(check == Table::Check::Full ? QStringLiteral("PRAGMA integrity_check(1)")
                                            : QStringLiteral("PRAGMA quick_check(1)")))
        return damaged + q.lastError().text();
    if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
        return damaged + q.value(0).toString();
    // A view of that name reads like the table but cannot be written.
    q.prepare(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    q.addBindValue(layout.name());
    if (q.exec() && q.next() && q.value(0).toString() != QLatin1String("table"))
        return QStringLiteral("Die Datei enthält keine verwendbare Tabelle \"%1\" (nur eine "
                              "Sicht darauf).")
            .arg(layout.name());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(layout.name()))))
        return QStringLiteral("Die Datei ist beschädigt.");
    QStringList columns;
    while (q.next()) {
        const QString column = q.value(1).toString();
        columns << column;
        if (layout.fieldIndex(column) < 0 && extra)
            extra->append({column, typeFromSql(q.value(2).toString()), 0, {}});
    }
    if (columns.isEmpty())
        return QStringLiteral("Die Datei enthält keine Tabelle \"%1\".").arg(layout.name());
    for (const FieldDef& field : layout.fields()) {
        if (!columns.contains(field.name, Qt::CaseInsensitive))
            return QStringLiteral("In der Tabelle \"%1\" fehlt das Feld \"%2\".")
                .arg(layout.name(), field.name);
    }
    return {};
}


} // namespace

std::unique_ptr<Table> Table::open(const QString& path, const TableLayout& layout, QString* error,
                                   Check check, Rows rows) {
    QString problem = fileFault(path);
    if (problem.isEmpty() && !isWritableFile(QFileInfo(path)))
        problem = QStringLiteral("Die Datei ist schreibgeschützt.");
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    std::unique_ptr<Table> table(new Table(path, layout, newConnectionName(), rows));
    if (!table->load(error, check))
        return nullptr;
    return table;
}

namespace {
QString wholeNumberFault(QSqlDatabase& connection, const TableLayout& layout);
} // namespace

bool Table::inspect(const QString& path, const TableLayout& layout, QString* error,
                    const std::function<bool(QSqlDatabase&)>& read) {
    QString problem = fileFault(path);
    const QString connection = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (problem.isEmpty() && !db.open())
            problem =
                QStringLiteral("Die Datei kann nicht geöffnet werden: ") + db.lastError().text();
        if (problem.isEmpty())
            problem = contentFault(db, layout, Check::Quick, nullptr);
        if (problem.isEmpty())
            problem = wholeNumberFault(db, layout);
        if (problem.isEmpty() && !read(db))
            problem = damaged + db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (error)
        *error = problem;
    return problem.isEmpty();
}

namespace {

// A master file is edited in place, with no working copy behind it: every
// change is synced, so that a power cut cannot tear it. The working copies
// of a group are not; the saved files are written by the save.
QString synchronousPragma(const TableLayout& layout) {
    const bool inPlace = layout.name().compare(QLatin1String("Clubs"), Qt::CaseInsensitive) == 0 ||
                         layout.name().compare(QLatin1String("Boote"), Qt::CaseInsensitive) == 0 ||
                         layout.name().compare(QLatin1String("Stamm"), Qt::CaseInsensitive) == 0;
    return inPlace ? QStringLiteral("PRAGMA synchronous=FULL")
                   : QStringLiteral("PRAGMA synchronous=OFF");
}

} // namespace

bool Table::load(QString* error, Check check) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!db.open())
        return fail(QStringLiteral("Die Datei kann nicht geöffnet werden: ") +
                    db.lastError().text());
    QSqlQuery(db).exec(synchronousPragma(layout_));
    QList<FieldDef> extra;
    if (const QString fault = contentFault(db, layout_, check, &extra); !fault.isEmpty())
        return fail(fault);
    layout_ = layout_.withExtraFields(extra);
    return readRows(error);
}

namespace {

// Every whole number of every row in range, as an open of the file checks
// them; empty, or the fault.
QString wholeNumberFault(QSqlDatabase& connection, const TableLayout& layout) {
    std::vector<int> fields;
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (layout.field(i).type == FieldType::Int16)
            fields.push_back(i);
    sqlite3* db = sqliteHandle(connection);
    if (fields.empty() || !db)
        return {};
    const Statement statement = prepare(db, selectFields(layout, fields));
    if (!statement)
        return damaged + QString::fromUtf8(sqlite3_errmsg(db));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        for (size_t i = 0; i < fields.size(); ++i)
            if (!isInt16Column(statement.get(), int(i) + 1))
                return rangeFault(layout, layout.field(fields[i]),
                                  columnValue(statement.get(), int(i) + 1));
    return step == SQLITE_DONE ? QString() : damaged + QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

// The fields of the layout from column 1 on, normalized.
Row Table::readRow(void* handle) const {
    auto* statement = static_cast<sqlite3_stmt*>(handle);
    const int n = layout_.fieldCount();
    // Most fields of most rows are empty: they stay as made.
    Row row(n);
    QVariant* values = row.data();
    for (int i = 0; i < n; ++i)
        if (const int type = sqlite3_column_type(statement, i + 1); type != SQLITE_NULL)
            values[i] = heldColumn(layout_.field(i), statement, i + 1, type);
    return row;
}

bool Table::readRows(QString* error) {
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    rows_.clear();
    keyIndex_.clear();
    onDemand_.reset();
    if (rowsMode_ == Rows::OnDemand)
        return readKeys(error);
    sqlite3* db = sqliteHandle(QSqlDatabase::database(connection_, false));
    if (!db)
        return fail(QStringLiteral("Die Datei kann nicht gelesen werden."));
    const Statement statement = prepare(db, selectFields(layout_, allFields(layout_)));
    if (!statement)
        return fail(damaged + QString::fromUtf8(sqlite3_errmsg(db)));
    const int n = layout_.fieldCount();
    std::vector<std::pair<QString, std::pair<RowId, const Row*>>> keys;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            const FieldDef& field = layout_.field(i);
            if (field.type == FieldType::Int16 && !isInt16Column(statement.get(), i + 1))
                return fail(rangeFault(layout_, field, columnValue(statement.get(), i + 1)));
        }
        const RowId id = sqlite3_column_int64(statement.get(), 0);
        // The rows come in rowid order: each one goes to the end of the map.
        const Row* stored = &rows_.emplace_hint(rows_.end(), id, readRow(statement.get()))->second;
        if (hasPrimaryKey())
            keys.emplace_back(keyText(*stored), std::pair(id, stored));
    }
    if (step != SQLITE_DONE)
        return fail(damaged + QString::fromUtf8(sqlite3_errmsg(db)));
    // Sorted once and laid into the map in order: far cheaper than finding
    // the place of every key in the tree.
    sortRuns(keys.begin(), keys.end(),
             [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, entry] : keys) {
        if (!keyIndex_.empty() && keyIndex_.rbegin()->first == key)
            return fail(duplicateKey.arg(layout_.name()));
        keyIndex_.emplace_hint(keyIndex_.end(), std::move(key), entry);
    }
    return true;
}

bool Table::reconnect(const QString& path, QString* error) {
    insertQuery_.reset();
    updateQueries_.clear();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
    db.setDatabaseName(path);
    path_ = path;
    if (!db.open()) {
        if (error)
            *error =
                QStringLiteral("Die Datei kann nicht geöffnet werden: ") + db.lastError().text();
        return false;
    }
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    return true;
}

bool Table::create(const QString& path, const TableLayout& layout, QString* error) {
    // An empty file (a safe writer's temporary) becomes the table.
    if (QFileInfo::exists(path) && QFileInfo(path).size() > 0) {
        if (error)
            *error = QStringLiteral("Die Datei ist bereits vorhanden.");
        return false;
    }
    QStringList columns;
    for (const FieldDef& field : layout.fields())
        columns << quoted(field.name) + QLatin1Char(' ') + sqlType(field.type);
    const QString connection = newConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(quoted(layout.name()), columns.join(QStringLiteral(", "))));
            if (!ok && error)
                *error = q.lastError().text();
        } else if (error) {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        QFile::remove(path);
    return ok;
}

const Row& Table::row(RowId id) const {
    auto it = heldRow(id);
    if (it == rows_.end())
        throw StoreError(QStringLiteral("Datensatz nicht gefunden."));
    return it->second;
}

std::vector<RowId> Table::rowIds() const {
    holdAll();
    std::vector<RowId> ids;
    ids.reserve(rows_.size());
    if (hasPrimaryKey()) {
        for (const auto& [key, entry] : keyIndex_)
            ids.push_back(entry.first);
    } else {
        for (const auto& [id, row] : rows_)
            ids.push_back(id);
    }
    return ids;
}

QVariant Table::normalizedValue(const FieldDef& field, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case FieldType::Text: {
        const QString text = value.toString();
        if (text.isEmpty())
            return {};
        return field.computed ? text : cutToWidth(text, field.width);
    }
    case FieldType::Int16: {
        if (value.typeId() == QMetaType::Int) // as held: no detour through text or double
            return qBound(-32768, qvariant_cast<int>(value), 32767);
        bool ok = false;
        const double d = value.typeId() == QMetaType::QString
                             ? value.toString().trimmed().toDouble(&ok)
                             : value.toDouble(&ok);
        if (!ok)
            return {};
        return int(qBound(-32768.0, std::trunc(d), 32767.0));
    }
    case FieldType::Bool:
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        return value.toBool() ? 1 : 0;
    case FieldType::Float: {
        // A typed number text may carry a comma, as every number text may.
        bool ok = false;
        const double d = value.typeId() == QMetaType::QString
                             ? QString(value.toString().trimmed()).replace(u',', u'.').toDouble(&ok)
                             : value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    }
    return {};
}

Row Table::normalized(Row values) const {
    values.resize(layout_.fieldCount());
    for (int i = 0; i < values.size(); ++i)
        values[i] = normalizedValue(layout_.field(i), values[i]);
    return values;
}

QString Table::keyText(const Row& values) const {
    QString text;
    text.reserve(32);
    for (int field : keyFields_)
        appendKeyPart(text, layout_.field(field), values.value(field));
    return text;
}

RowId Table::findByKey(const Row& keyValues) const {
    Row probe(layout_.fieldCount());
    for (size_t i = 0; i < keyFields_.size() && qsizetype(i) < keyValues.size(); ++i)
        probe[keyFields_[i]] = normalizedValue(layout_.field(keyFields_[i]), keyValues[i]);
    const QString key = keyText(probe);
    auto it = keyIndex_.find(key);
    if (it == keyIndex_.end() && onDemand_) {
        holdKeyCandidates(probe);
        it = keyIndex_.find(key);
    }
    return it == keyIndex_.end() ? -1 : it->second.first;
}

} // namespace store
