#include "master/masterexport.h"

#include "master/masterfile.h"
#include "master/mastertab.h"
#include "master/spreadsheet.h"

#include <QDir>
#include <QFileInfo>

namespace master {

using store::Answer;
using store::Buttons;
using store::Icon;

QString exportFileName(const QString& masterFileName) {
    const QFileInfo info(masterFileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".xlsx"));
}

bool exportSpreadsheet(MasterFile& file) {
    if (!file.isOpen() || !file.postPendingEdits())
        return false;
    store::Ui& ui = file.ui();
    const QString target = exportFileName(file.fileName());
    if (QFileInfo::exists(target) &&
        ui.message(Icon::Warning,
                   QStringLiteral("Eine Datei mit dem Namen \r\"") + target +
                       QStringLiteral("\" existiert bereits!\rÜberschreiben?"),
                   Buttons::YesNo) != Answer::Yes)
        return false;

    const QList<GridColumn> columns = gridColumns(file.kind());
    QStringList captions;
    for (const GridColumn& column : columns)
        captions << column.caption;
    QList<QVariantList> rows;
    store::View& view = file.view();
    const store::TableLayout& layout = view.layout();
    for (int row = 0; row < view.count(); ++row) {
        QVariantList values;
        for (const GridColumn& column : columns)
            values << view.valueAt(row, layout.fieldIndex(column.field));
        rows << values;
    }
    const bool clubs = file.kind() == MasterKind::Clubs;
    const QString failure = writeSpreadsheet(target, file.texts().recordsWord, captions, rows);
    if (!failure.isEmpty()) {
        ui.message(Icon::Error,
                   QStringLiteral("Die Excel-Tabelle\r\"") + target +
                       QStringLiteral("\"\rkonnte nicht geschrieben werden!\r") + failure,
                   Buttons::Ok);
        return false;
    }
    ui.message(Icon::Information,
               (clubs ? QStringLiteral("Die Clubdaten") : QStringLiteral("Die Bootedaten")) +
                   QStringLiteral(" wurden erfolgreich als Excel-Tabelle unter \r\"") + target +
                   QStringLiteral("\" gespeichert."),
               Buttons::Ok);
    return true;
}

} // namespace master
