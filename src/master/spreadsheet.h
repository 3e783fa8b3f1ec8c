#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace master {

// A table written as an Excel workbook (.xlsx) of one sheet: a bold row of
// captions, then one row per record; numbers stay numbers. Returns an
// empty text when written, else what went wrong.
QString writeSpreadsheet(const QString& fileName, const QString& sheetName,
                         const QStringList& captions, const QList<QVariantList>& rows);

} // namespace master
