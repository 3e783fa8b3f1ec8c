#pragma once

// Rows read with SQLite's own calls on the handle of Qt's driver: going
// through Qt's result cache copied every value once more.

#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace store {

// The connection's own SQLite handle, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// One column of the current row, as Qt's driver would give it.
QVariant columnValue(sqlite3_stmt* statement, int column);

} // namespace store
