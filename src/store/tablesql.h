#pragma once

// What the table's own sources share: statements on its SQLite file, held
// values read from its columns, key texts and key hashes, and what is known
// of the rows not held yet. Nothing outside the table uses it.

#include "store/errorbox.h"
#include "store/filter.h"
#include "store/sqlitecolumns.h"
#include "store/table.h"

#include <sqlite3.h>

#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <unordered_set>
#include <vector>

namespace store {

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

namespace tablesql {

inline const QString damaged = QStringLiteral("Die Datei ist beschädigt: ");
inline const QString duplicateKey =
    QStringLiteral("Die Tabelle \"%1\" enthält einen Schlüssel doppelt.");

QString quoted(const QString& name);
// Text cut to at most width characters, never splitting a surrogate pair.
QString cutToWidth(const QString& text, int width);
// Keys are compared case folded.
bool isAscii(QStringView text);
char16_t foldAscii(char16_t c);
void appendFolded(QString& text, const QString& value);
// What one key field adds to a key text.
void appendKeyPart(QString& text, const FieldDef& field, const QVariant& value);
// A value of a whole-number field as stored: empty, or a whole number that
// fits the field.
bool isInt16Value(const QVariant& value);
QString rangeFault(const TableLayout& layout, const FieldDef& field, const QVariant& value);
// isInt16Value on a column as stored.
bool isInt16Column(sqlite3_stmt* statement, int column);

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

void hashValue(KeyHash& hash, const FieldDef& field, const QVariant& value);

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
Statement prepare(sqlite3* db, const QString& sql);
QString selectFields(const TableLayout& layout, const std::vector<int>& fields,
                     const QString& where = QString());
std::vector<int> allFields(const TableLayout& layout);
// A column as its held value.
QVariant heldColumn(const FieldDef& field, sqlite3_stmt* statement, int column,
                    int type /* SQLite's type of the column */);
// What SQLite says when a table's file cannot be read or written.
StoreError unreadable(const QString& table, sqlite3* db);
StoreError unwritable(const QString& table, sqlite3* db);

} // namespace tablesql

} // namespace store
