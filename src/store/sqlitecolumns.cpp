/*
 * Reaches past Qt's SQL layer: it takes the raw sqlite3 connection from a QSqlDatabase's driver,
 * and turns one column of a stepped statement into a QVariant by the type SQLite stored.
 */
#include "store/sqlitecolumns.h"

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>

namespace store {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // A handle of any other type, or no driver, gives nullptr.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so its data is read as a sqlite3*.
    return *static_cast<sqlite3* const*>(handle.constData());
}

QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                              sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    // NULL lands here as an invalid QVariant, the empty value.
    default:
        return {};
    }
}

} // namespace store
