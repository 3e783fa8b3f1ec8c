/*
 * Exports sailor grid rows as tab-separated text, an HTML table or an xlsx workbook, chosen by the
 * target's suffix. exportSailors posts pending edits and asks for the target, overwrite and
 * all-or-marked rows. exportRows then reads the values in column order, and writeSailorExport
 * encodes and writes them. Text and HTML are encoded as Windows-1252 and written through a
 * SafeWriter; the workbook goes to the writer's temporary path and is committed the same way.
 * Every writer returns a message text, with empty meaning success.
 */
#include "master/sailorexport.h"

#include "master/masterfile.h"
#include "master/spreadsheet.h"
#include "store/cp1252.h"
#include "store/errorbox.h"
#include "store/filecopy.h"
#include "store/groupfiles.h"
#include "store/htmlescape.h"
#include "store/safewriter.h"
#include "store/stepnumbers.h"
#include "store/ui.h"
#include "store/view.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace master {

using store::Answer;
using store::Buttons;
using store::Icon;

namespace {

// Null becomes an empty cell. A double is written with up to 10 significant digits and a decimal
// comma, e.g. 1.5 gives "1,5".
QString cellText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 10)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    // A line break or tab in a note would split the row.
    QString text = value.toString();
    // Any value shown as text has its tabs and line breaks replaced by spaces, so each record
    // stays on one line with its cells in place.
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// Writes a header line of captions, then one line per row, all separated by tabs. Every line, the
// last included, ends with CRLF. Cells line up with captions by position, since exportRows gives
// one value per column.
QString textFile(const QList<GridColumn>& columns, const QList<QVariantList>& rows) {
    QStringList lines;
    QStringList header;
    for (const GridColumn& column : columns)
        header << column.caption;
    lines << header.join(QLatin1Char('\t'));
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << cellText(value);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Every text escaped; characters the code page lacks become references.
QString html(const QString& text) {
    return store::htmlEscaped(text, store::HtmlEscape::Cp1252);
}

// The page declares windows-1252, which matches the encoding writeSailorExport applies. Cells pass
// through cellText first, so numbers get the decimal comma and line breaks become spaces here too.
QString htmlFile(const QList<GridColumn>& columns, const QList<QVariantList>& rows) {
    QString page = QStringLiteral(
        "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
        "<title>Segler-Stammdaten</title>\r\n</head>\r\n<body>\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n<tr>");
    for (const GridColumn& column : columns)
        page += QStringLiteral("<th>") + html(column.caption) + QStringLiteral("</th>");
    page += QStringLiteral("</tr>\r\n");
    for (const QVariantList& row : rows) {
        page += QStringLiteral("<tr>");
        for (const QVariant& value : row)
            page += QStringLiteral("<td>") + html(cellText(value)) + QStringLiteral("</td>");
        page += QStringLiteral("</tr>\r\n");
    }
    return page + QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
}

// Succeeds only when begin, a write of the full byte count and commit all succeed. A short write
// returns the writer's reason.
QString writeBytes(const QString& fileName, const QByteArray& bytes) {
    store::SafeWriter out(fileName);
    if (out.begin() && out.write(bytes) == bytes.size() && out.commit())
        return {};
    return out.reason();
}

// The workbook is written beside the target under a temporary name, which
// then replaces the target.
QString writeWorkbook(const QString& fileName, const QList<GridColumn>& columns,
                      const QList<QVariantList>& rows) {
    store::SafeWriter out(fileName);
    if (!out.begin())
        return out.reason();
    QStringList captions;
    for (const GridColumn& column : columns)
        captions << column.caption;
    // writeSpreadsheet fills the temporary file itself. Its failure text is handed to the writer
    // with fail before commit.
    const QString failure =
        writeSpreadsheet(out.temporaryPath(), QStringLiteral("Segler"), captions, rows);
    if (!failure.isEmpty())
        out.fail(failure);
    return out.commit() ? QString() : out.reason();
}

} // namespace

// Only the first letter of the lowercased last suffix decides: "txt" gives Text, "xls"/"xlsx" give
// Spreadsheet, "htm"/"html" give Html, and "csv" or no suffix gives None.
ExportFormat exportFormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.startsWith(QLatin1Char('t')))
        return ExportFormat::Text;
    if (suffix.startsWith(QLatin1Char('x')))
        return ExportFormat::Spreadsheet;
    if (suffix.startsWith(QLatin1Char('h')))
        return ExportFormat::Html;
    return ExportFormat::None;
}

// An empty `only` selects every row. Field indices are looked up once per column. Rows come out in
// view order, not in the order of `only`, and duplicates in `only` collapse.
QList<QVariantList> exportRows(const store::View& view, const QList<GridColumn>& columns,
                               const std::vector<store::RowId>& only) {
    const std::unordered_set<store::RowId> chosen(only.begin(), only.end());
    std::vector<int> fields;
    for (const GridColumn& column : columns)
        fields.push_back(view.layout().fieldIndex(column.field));
    QList<QVariantList> rows;
    for (int position = 0; position < view.count(); ++position) {
        if (!chosen.empty() && !chosen.contains(view.rowIdAt(position)))
            continue;
        QVariantList values;
        for (int field : fields)
            values << view.valueAt(position, field);
        rows << values;
    }
    return rows;
}

// Only the text format reports unmappable characters. HTML drops that list because its escaping
// already writes missing characters as references, and a suffix without a format returns the
// message below.
QString writeSailorExport(const QString& fileName, const QList<GridColumn>& columns,
                          const QList<QVariantList>& rows, QString* unmappable) {
    switch (exportFormatOf(fileName)) {
    case ExportFormat::Text: {
        const store::cp1252::Encoded encoded = store::cp1252::encode(textFile(columns, rows));
        if (unmappable)
            *unmappable = encoded.unmappable;
        return writeBytes(fileName, encoded.bytes);
    }
    case ExportFormat::Html:
        return writeBytes(fileName, store::cp1252::encode(htmlFile(columns, rows)).bytes);
    case ExportFormat::Spreadsheet:
        return writeWorkbook(fileName, columns, rows);
    case ExportFormat::None:
        break;
    }
    return QStringLiteral("Die Endung der Datei sagt nicht, ob Text (.txt), Excel (.xlsx) oder "
                          "HTML (.htm) geschrieben werden soll.");
}

// Returns false when the file is closed, a post is refused, or the user cancels or refuses at any
// question.
bool exportSailors(MasterFile& file, const QList<GridColumn>& columns,
                   const std::vector<store::RowId>& marked, QString& folder) {
    store::Ui& ui = file.ui();
    if (!file.isOpen() || !file.postPendingEdits())
        return false;
    store::FileDialog dialog;
    dialog.title =
        QStringLiteral("Segler-Stammdaten exportieren als Text-, Excel- oder HTML-Datei ... ");
    dialog.filter = QStringLiteral("Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xlsx)|*.xlsx|"
                                   "HTML-Dateien (*.htm)|*.htm");
    dialog.defaultExtension = QStringLiteral("txt");
    dialog.initialFolder = folder;
    const QString target = ui.saveFileName(dialog);
    if (target.isEmpty())
        return false;
    // The folder follows the chosen target at once, even if the export is refused or fails later.
    folder = QFileInfo(target).absolutePath();
    if (const QString refused = store::refusedOutputTarget(target); !refused.isEmpty()) {
        ui.message(Icon::Error, refused, Buttons::Ok);
        return false;
    }
    if (QFileInfo::exists(target) &&
        ui.message(Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   Buttons::YesNo) != Answer::Yes)
        return false;
    const Answer which = ui.message(
        Icon::Confirmation,
        QStringLiteral("Sie können wählen:\rNur die  m a r k i e r t e n  oder  a l l e  Zeilen "
                       "des Datengitters speichern!\r\rMöchten Sie  a l l e  Zeilen speichern?"),
        Buttons::YesNoCancel);
    if (which == Answer::Cancel)
        return false;
    // "No" with nothing marked ends without writing and without a message.
    if (which == Answer::No && marked.empty())
        return false;
    QString unmappable;
    QString failure;
    {
        // The wait cursor covers only reading and writing, so it is gone before any message box
        // appears.
        store::WaitCursor wait(ui);
        const QList<QVariantList> rows = exportRows(
            file.view(), columns, which == Answer::Yes ? std::vector<store::RowId>{} : marked);
        failure = writeSailorExport(target, columns, rows, &unmappable);
    }
    if (!failure.isEmpty()) {
        store::showGeneralError(ui, store::StepSailorExport);
        ui.message(Icon::Error,
                   QStringLiteral("Die Datei\r\"") + QDir::toNativeSeparators(target) +
                       QStringLiteral("\"\rwurde  n i c h t  geschrieben.\r") + failure,
                   Buttons::Ok);
        return false;
    }
    // The file is already written at this point; the warning only lists the characters saved as
    // "?".
    if (!unmappable.isEmpty())
        ui.message(Icon::Warning,
                   QStringLiteral("Diese Zeichen kann die Text-Datei (Windows-1252) nicht "
                                  "aufnehmen; sie wurden als \"?\" geschrieben: ") +
                       unmappable,
                   Buttons::Ok);
    return true;
}

} // namespace master
