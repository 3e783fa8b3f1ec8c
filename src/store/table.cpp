#include "store/table.h"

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

namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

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

// Cuts text to at most width characters, never splitting a surrogate pair.
QString cutToWidth(const QString& text, int width) {
    if (width <= 0 || text.size() <= width)
        return text;
    int chars = 0;
    qsizetype i = 0;
    while (i < text.size() && chars < width) {
        i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    return text.left(i);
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

const QString damaged = QStringLiteral("Die Datei ist beschädigt: ");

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

// Keys are compared case folded. ASCII, which nearly every key is, folds
// to lower case and nothing else, without Qt's table lookups.
bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

void appendFolded(QString& text, const QString& value) {
    if (!isAscii(value)) {
        text += value.toCaseFolded();
        return;
    }
    const qsizetype start = text.size();
    text.resize(start + value.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (QChar c : value)
        *out++ = foldAscii(c.unicode());
}

// What one key field adds to a key text: case folded text, or a whole
// number as five digits (held whole numbers lie in -32768..32767, offset so
// that the text sorts as the number does); then the separator.
void appendKeyPart(QString& text, const FieldDef& field, const QVariant& value) {
    if (field.type == FieldType::Text) {
        appendFolded(text, value.toString());
    } else if (!value.isNull()) {
        int number = value.toInt() + 32768;
        char16_t digits[5];
        for (int i = 4; i >= 0; --i, number /= 10)
            digits[i] = char16_t(u'0' + number % 10);
        text.append(QStringView(digits, 5));
    }
    text += QChar(1);
}

// A value of a whole-number field as stored: empty, or a whole number that
// fits the field. Anything else would be read as some other number.
bool isInt16Value(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return true;
    bool ok = true;
    double d = 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return true;
        d = text.toDouble(&ok);
    } else {
        d = value.toDouble(&ok);
    }
    return ok && d == std::trunc(d) && d >= -32768 && d <= 32767;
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

bool isWritableFile(const QFileInfo& info) {
    // Root may write anywhere; a file without write permission still counts
    // as read-only, as the user who set it meant.
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

// Rows on demand: what is known of the rows not held yet. Their keys are
// kept as hashes with their row ids, sorted; a hash that matches is only a
// candidate, read and compared as a held row. The rows not held never
// change: every write goes to a held row.
struct Table::OnDemand {
    std::vector<std::pair<quint64, RowId>> keys;   // hash of the whole key
    std::vector<std::pair<quint64, RowId>> firsts; // hash of the first key field
    bool firstsSorted = false; // sorted when first looked up one by one, not at every open
    std::unordered_set<quint64> firstsRead;       // first-key hashes whose rows are all held
    std::vector<std::pair<Filter, bool>> filters; // (and case) whose rows are held
    size_t held = 0;                              // rows of the file read since
};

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

const QString duplicateKey = QStringLiteral("Die Tabelle \"%1\" enthält einen Schlüssel doppelt.");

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

QString rangeFault(const TableLayout& layout, const FieldDef& field, const QVariant& value) {
    return QStringLiteral("Die Tabelle \"%1\" enthält im Feld \"%2\" den Wert \"%3\"; erwartet "
                          "wird eine ganze Zahl von -32768 bis 32767.")
        .arg(layout.name(), field.name, value.toString().left(40));
}

// isInt16Value on a column as stored, without making a value of the common
// kinds.
bool isInt16Column(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(statement, column);
        return v >= -32768 && v <= 32767;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(statement, column);
        return d == std::trunc(d) && d >= -32768 && d <= 32767;
    }
    default:
        return isInt16Value(columnValue(statement, column));
    }
}

// A hash of a key as keyText spells it (folded text, whole numbers), fed
// with the same sequence from a held row and from a column as stored.
class KeyHash {
public:
    void text(QStringView folded) {
        for (QChar c : folded)
            add(c.unicode());
    }
    // ASCII folds to lower case and nothing else.
    void ascii(const unsigned char* bytes, int size) {
        for (int i = 0; i < size; ++i)
            add(foldAscii(bytes[i]));
    }
    void number(int n) {
        add(0xFFFF);
        add(char16_t(n + 32768));
    }
    void end() { add(1); }
    quint64 value() const { return hash_; }

private:
    void add(char16_t c) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    quint64 hash_ = 14695981039346656037ull;
};

void hashValue(KeyHash& hash, const FieldDef& field, const QVariant& value) {
    if (field.type == FieldType::Text) {
        QString folded;
        appendFolded(folded, value.toString());
        hash.text(folded);
    } else if (!value.isNull())
        hash.number(value.toInt());
}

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

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) !=
                   SQLITE_OK)
        statement = nullptr;
    return Statement(statement, sqlite3_finalize);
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

QString selectFields(const TableLayout& layout, const std::vector<int>& fields,
                     const QString& where = QString()) {
    QStringList select;
    for (int field : fields)
        select << quoted(layout.field(field).name);
    return QStringLiteral("SELECT rowid%1%2 FROM %3%4")
        .arg(select.isEmpty() ? QString() : QStringLiteral(","), select.join(QLatin1Char(',')),
             quoted(layout.name()), where);
}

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

std::vector<int> allFields(const TableLayout& layout) {
    std::vector<int> fields(layout.fieldCount());
    for (int i = 0; i < layout.fieldCount(); ++i)
        fields[i] = i;
    return fields;
}

// A column as its held value: what normalizedValue makes of it, the common
// kinds taken straight from SQLite (reading thousands of rows of many
// columns is most of the work of scoring or listing a class).
QVariant heldColumn(const FieldDef& field, sqlite3_stmt* statement, int column,
                    int type /* SQLite's type of the column */) {
    if (type == SQLITE_NULL)
        return {};
    if (field.type == FieldType::Text && type == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (size == 0)
            return {};
        QString text = QString::fromUtf8(bytes, size);
        if (!field.computed && field.width > 0 && text.size() > field.width)
            text = cutToWidth(text, field.width);
        return QVariant(std::move(text));
    }
    if (field.type == FieldType::Int16 && type == SQLITE_INTEGER)
        return int(std::clamp<qint64>(sqlite3_column_int64(statement, column), -32768, 32767));
    return Table::normalizedValue(field, columnValue(statement, column));
}

// What SQLite says when a table's file cannot be read or written.
StoreError unreadable(const QString& table, sqlite3* db) {
    return StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht gelesen werden: %2")
                          .arg(table, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
}

StoreError unwritable(const QString& table, sqlite3* db) {
    return StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht geschrieben werden: %2")
                          .arg(table, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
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
