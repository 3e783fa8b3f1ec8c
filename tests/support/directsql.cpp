#include "directsql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

QList<QList<QVariant>> runSql(const QString& file, const QString& sql, bool* ok) {
    const QString connection = QStringLiteral("direct-sql");
    QList<QList<QVariant>> rows;
    bool ran = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ran = q.exec(sql);
            if (!ran)
                qWarning() << sql << q.lastError().text();
            while (q.next()) {
                QList<QVariant> row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                rows << row;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (ok)
        *ok = ran;
    return rows;
}

QStringList queryTexts(const QString& file, const QString& sql) {
    QStringList texts;
    for (const QList<QVariant>& row : runSql(file, sql)) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString();
        texts << values.join(QLatin1Char('|'));
    }
    return texts;
}
