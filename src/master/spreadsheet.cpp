#include "master/spreadsheet.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace master {

namespace {

// Wide enough for the longest text of the column, within reason.
double columnWidth(const QStringList& captions, const QList<QVariantList>& rows, int column) {
    qsizetype widest = captions.value(column).size();
    for (const QVariantList& row : rows)
        widest = std::max(widest, row.value(column).toString().size());
    return double(std::clamp<qsizetype>(widest + 2, 6, 60));
}

} // namespace

QString writeSpreadsheet(const QString& fileName, const QString& sheetName,
                         const QStringList& captions, const QList<QVariantList>& rows) {
    const QByteArray path = fileName.toUtf8();
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        return QStringLiteral("Die Datei kann nicht angelegt werden.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (int c = 0; c < captions.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), captions[c].toUtf8().constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(captions, rows, c),
                             nullptr);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& value = row[c];
            const auto at = lxw_row_t(r + 1);
            if (value.isNull() || value.toString().isEmpty())
                continue;
            if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                value.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, at, lxw_col_t(c), value.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, at, lxw_col_t(c),
                                       value.toString().toUtf8().constData(), nullptr);
        }
    }
    const lxw_error error = workbook_close(workbook);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

} // namespace master
