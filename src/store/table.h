#pragma once

#include "store/schema.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace store {

class View;

using RowId = qint64;
using Row = QList<QVariant>; // one value per field of the layout; null = empty

// One table file: its rows held in memory and written through to the
// SQLite file on every change. Views on the table share these rows.
class Table : public QObject {
    Q_OBJECT
public:
    ~Table() override;

    // How thoroughly a file is checked for damage when it is opened: its
    // length against its header and SQLite's quick check, or for work on a
    // group the full integrity check (indexes and constraints too).
    enum class Check { Quick, Full };
    // Which rows an open reads into memory. OnDemand (for a table with a
    // key) checks every row as an open of all does (whole numbers in range,
    // no key twice) but holds only the rows that views, key lookups and the
    // calls below ask for; what is held is the same as in the file, so the
    // rows asked for later are read from it as they are.
    enum class Rows { All, OnDemand };
    // Opens the table file at path. Returns nullptr and sets *error when the
    // file is missing, not a database, damaged, read-only, or lacks the
    // table or one of its columns; the file is never changed then.
    static std::unique_ptr<Table> open(const QString& path, TableId id, QString* error,
                                       Check check = Check::Quick, Rows rows = Rows::All);
    static std::unique_ptr<Table> open(const QString& path, const TableLayout& layout,
                                       QString* error, Check check = Check::Quick,
                                       Rows rows = Rows::All);
    // Checks a table file as open() does (length, quick check, columns)
    // without loading its rows, and hands read() a read-only connection to
    // it: for a look at a group that needs counts and a few fields. A key
    // held twice is found only by open(): looking for it would sort every
    // row. False with the reason when the file is damaged or read() fails;
    // a read-only file is fine.
    static bool inspect(const QString& path, const TableLayout& layout, QString* error,
                        const std::function<bool(QSqlDatabase&)>& read);
    // Creates an empty table file with the layout's columns. Replaces nothing:
    // fails when the file exists.
    static bool create(const QString& path, const TableLayout& layout, QString* error);

    const TableLayout& layout() const { return layout_; }
    const QString& path() const { return path_; }

    // The calls on all rows read every row first (rows on demand).
    int rowCount() const {
        holdAll();
        return int(rows_.size());
    }
    bool contains(RowId id) const;
    const Row& row(RowId id) const;
    // All rows in primary-key order (insertion order for a table without key).
    std::vector<RowId> rowIds() const;
    // Calls f(id, row) for every row in the order of rowIds().
    template <typename F> void forEachRow(F&& f) const {
        holdAll();
        forEachHeldRow(std::forward<F>(f));
    }
    // The rows whose first key field equals value (text without regard to
    // case), in key order: e.g. the results of one entry.
    std::vector<RowId> rowsWithFirstKey(const QVariant& value) const;
    // Reads at once the rows whose first key field is one of values, e.g.
    // the results of a class's entries before they are looked up one by
    // one. A table that holds every row has nothing to read.
    void readRowsWithFirstKey(const QList<QVariant>& values) const;
    // Calls f(id, row) for every row with only these fields filled, in the
    // order the rows were added: for counts over a table without holding
    // all of it.
    void scan(const std::vector<int>& fields,
              const std::function<void(RowId, const Row&)>& f) const;
    bool holdsAllRows() const { return !onDemand_; }

    // The values converted to the field types, text cut to the field width
    // (computed fields are kept whole).
    Row normalized(Row values) const;
    static QVariant normalizedValue(const FieldDef& field, const QVariant& value);

    // Write-through changes. Throw StoreError when the key is violated or the
    // file cannot be written; the rows in memory stay as they were then.
    RowId insertRow(const Row& values);
    void updateRow(RowId id, const Row& values);
    // Sets some fields of a row (field index, value); the others stay.
    void updateFields(RowId id, std::vector<std::pair<int, QVariant>> fields);
    void removeRow(RowId id);
    // Adds a column of ours to the file and to every row (empty), unless the
    // file has it already. Throws StoreError when the file cannot be
    // written. No view may be editing a record of the table meanwhile.
    void addField(const FieldDef& field);
    // Sets one field of many rows (row, value) with one statement, e.g. the
    // running numbers of all entries; views are told once. Rows whose value
    // stays as it is are not written.
    void updateColumn(int field, const std::vector<std::pair<RowId, QVariant>>& values);

    // The row whose primary key equals keyValues (text without regard to
    // case), or -1.
    RowId findByKey(const Row& keyValues) const;
    bool hasPrimaryKey() const { return !keyFields_.empty(); }
    const std::vector<int>& keyFields() const { return keyFields_; }

    // Goes on with the same rows in another file that holds the same data,
    // e.g. the working copy under a new name after Save As. False (with the
    // reason) when that file cannot be opened; the table is unusable then.
    bool reconnect(const QString& path, QString* error);

    // Indexes of the working file: every primary key and secondary order.
    void ensureKeys();
    void dropKeys();

    // Groups many changes into one transaction; rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(Table& table);
        ~Transaction();
        void commit();

    private:
        Table& table_;
        TableLayout layout_; // a field added inside goes again on rollback
        bool done_ = false;
    };

Q_SIGNALS:
    void rowInserted(qint64 id);
    void rowChanged(qint64 id);
    void rowRemoved(qint64 id);

private:
    friend class View;
    struct OnDemand;
    Table(QString path, TableLayout layout, QString connection, Rows rows);
    bool load(QString* error, Check check);
    bool readRows(QString* error);
    bool readKeys(QString* error);
    template <typename F> void forEachHeldRow(F&& f) const {
        if (hasPrimaryKey()) {
            for (const auto& [key, entry] : keyIndex_)
                f(entry.first, *entry.second);
        } else {
            for (const auto& [id, row] : rows_)
                f(id, row);
        }
    }
    // Rows on demand: reading the rest, the rows a view shows, rows by id
    // and the rows whose key may be that of a probe.
    void holdAll() const;
    void holdFor(const View& view) const;
    void hold(const std::vector<RowId>& ids) const;
    void settleWhenAllHeld() const;
    void holdKeyCandidates(const Row& probe) const;
    std::map<RowId, Row>::iterator heldRow(RowId id) const;
    Row readRow(void* statement) const;
    quint64 keyHash(const Row& values, quint64* first = nullptr) const;
    QString keyText(const Row& values) const;
    void exec(const QString& sql, const QList<QVariant>& bindings = {});
    void attach(View* view);
    void detach(View* view);
    void writeChanges(std::map<RowId, Row>::iterator it,
                      std::vector<std::pair<int, QVariant>> changes);
    void notifyChanged(RowId id, const Row& before, const Row& after);
    // The order of rows that views sort on top of: the primary key, else
    // the order of insertion.
    bool baseOrderLess(const Row& a, RowId ia, const Row& b, RowId ib) const {
        return hasPrimaryKey() ? keyText(a) < keyText(b) : ia < ib;
    }

    QString path_;
    TableLayout layout_;
    QString connection_;
    Rows rowsMode_;
    // The rows held in memory: all of them, or with rows on demand those
    // asked for so far.
    mutable std::map<RowId, Row> rows_;
    std::vector<int> keyFields_;
    // key text -> row, in key order
    mutable std::map<QString, std::pair<RowId, const Row*>> keyIndex_;
    // What is known of the rows not held yet; null once every row is held.
    mutable std::unique_ptr<OnDemand> onDemand_;
    std::vector<View*> views_;
    std::unique_ptr<QSqlQuery> insertQuery_;
    // Updates prepared once per set of changed fields: a scoring write-back
    // changes the same few fields of thousands of records.
    std::map<std::vector<int>, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>>
        updateQueries_;
};

} // namespace store
