#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// Runs one SQL statement on a table file directly, as another program or
// the sqlite3 tool would. Returns the rows a query yields; *ok says whether
// the statement ran.
QList<QList<QVariant>> runSql(const QString& file, const QString& sql, bool* ok = nullptr);

// The rows of a query as texts, the fields of a row joined with "|".
QStringList queryTexts(const QString& file, const QString& sql);
