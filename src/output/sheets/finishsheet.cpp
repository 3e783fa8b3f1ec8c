/*
 * Builds the finish sheet and the course-mark check. Both are made of a sheet header and a given
 * number of numbered empty rows laid out in one to three page columns. finishSheetColumns picks
 * the column count from the user's choice or from the row count, and remarkHeading shortens the
 * remark heading to fit that count. On the finish sheet, a nine-line form block is added to the
 * page header. Its elements are then collected by their "Form" name prefix, and the header's
 * existing beforePrint hook is wrapped so the block shows only on page 1.
 */
#include "output/sheets/finishsheet.h"

#include "output/printtimestamp.h"
#include "output/sheets/sheetcolumns.h"
#include "output/sheets/sheetheader.h"
#include "output/table/listcolumns.h"

#include "store/regattaviews.h"

namespace output {

namespace {

constexpr double RowHeight = 28;
// Each form field is drawn 2 units shorter than its line, leaving a gap between lines.
constexpr double FormLineHeight = 25;

// The fields of the form block of the finish sheet, line by line.
const QList<QStringList>& formLines() {
    // Built on the first call and reused. Each inner list is one printed line whose fields share
    // the line's width evenly.
    static const QList<QStringList> lines{
        {QStringLiteral("Kurs zur 1:"), QStringLiteral("Bahnlänge:"),
         QStringLiteral("Bahnschema:")},
        {QStringLiteral("Bahnabkürzung, Bahnänderung:")},
        {QStringLiteral("Windrichtung:"), QStringLiteral("Windstärke:")},
        {QStringLiteral("Nicht erschienen (DNC):")},
        {QStringLiteral("Nicht gestartet (DNS):")},
        {QStringLiteral("Frühstarter (OCS):")},
        {QStringLiteral("Z-Flagge (ZFP):")},
        {QStringLiteral("Nicht durchs Ziel gegangen (DNF):")},
        {QStringLiteral("Start der Wettfahrt:                 Uhr"),
         QStringLiteral("Zieleinlauf 1. Boot:                  Uhr"),
         QStringLiteral("Ende der Wettfahrt:                Uhr")}};
    return lines;
}

// The heading of the remark box by columns, list type and result kind.
QString remarkHeading(int listType, int columns, bool byRank, bool country) {
    // Narrower columns get shorter headings. With three columns the finish sheet shows "Uhrzeit"
    // alone for classes not scored by places; the course-mark check always shows only "Uhrzeit".
    if (columns == 1)
        return listType == FinishSheet && byRank ? QStringLiteral("       Bemerkung")
                                                 : QStringLiteral("  Uhrzeit    /    Bemerkung");
    if (columns == 2)
        return listType == FinishSheet && byRank ? QStringLiteral("     Bemerkung")
                                                 : QStringLiteral("   Uhrzeit   /   Bemerkung");
    if (listType == FinishSheet)
        return !byRank   ? QStringLiteral(" Uhrzeit")
               : country ? QStringLiteral(" Bemerk.")
                         : QStringLiteral(" Bemerkung");
    return byRank ? QStringLiteral(" Uhrzeit  ") : QStringLiteral("  Uhrzeit");
}

void addFormBlock(Band& band, double top, double width) {
    const FontSpec font{10, false, false};
    int line = 0;
    for (const QStringList& fields : formLines()) {
        // e.g. three fields over a width of 510 get 170 units each.
        const double slot = width / fields.size();
        for (int i = 0; i < fields.size(); ++i)
            addHandField(band, QStringLiteral("Form%1_%2").arg(line + 1).arg(i + 1),
                         QRectF(i * slot, top + line * FormLineHeight, slot, FormLineHeight - 2),
                         fields[i], font);
        ++line;
    }
}

// The result kind that heads the remark box: the current class's, else
// that of the first chosen class.
bool classByRank(const ListJob& job) {
    QString kind = job.classSlot.ergArt;
    // Without a current class, the first chosen class's result kind is used, provided that class
    // is a valid class number.
    if (!job.classSlot.exists && !job.classes.isEmpty() &&
        store::ClassTable::isClassNumber(job.classes.first()))
        kind = job.classTable[job.classes.first()].ergArt;
    return store::resultKindOf(kind) == store::ResultKind::Places;
}

} // namespace

int finishSheetColumns(int listType, int chosenColumns, int rows, bool twoClassLines,
                       bool boatName) {
    // A yacht name or hull number column forces a single column, whatever was chosen.
    if (boatName)
        return 1;
    // A choice of 1 to 3 is used as given; 0 ("Auto") and other values fall through to sizing by
    // row count.
    if (chosenColumns >= 1 && chosenColumns <= 3)
        return chosenColumns;
    // The finish sheet fits 25 rows per column and the mark check 33, each one less when the class
    // names take two lines. For example, 40 rows on a finish sheet with one class line exceed 25
    // but not 50, so two columns.
    const int perColumn =
        listType == FinishSheet ? (twoClassLines ? 24 : 25) : (twoClassLines ? 32 : 33);
    if (rows >= 1 && rows <= perColumn)
        return 1;
    if (rows > perColumn && rows <= 2 * perColumn)
        return 2;
    if (rows > 2 * perColumn && rows <= 999)
        return 3;
    // Reached when there are no rows, or more than 999, and then gives two columns.
    return 2;
}

Report finishSheet(const ListJob& job, store::RegattaViews& views) {
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    const bool finish = job.listType == FinishSheet;
    const bool boatName = r.yachtName || r.hullNumber;
    // Limits the count to 0 to 999; 0 prints no rows.
    const int boats = std::clamp(job.options.boatCount, 0, 999);
    SheetHeader header;
    header.title =
        finish ? QStringLiteral("Liste für Zieleinlauf") : QStringLiteral("Bahnmarken-Kontrolle");
    header.classNames = chosenClassNameLines(job.classTable, job.classes);
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.fields = finish ? QStringList{QStringLiteral("Datum:"), QStringLiteral("Wettfahrt-Nr:"),
                                         QStringLiteral("Listenführer:")}
                           : QStringList{QStringLiteral("Datum:"), QStringLiteral("WF:"),
                                         QStringLiteral("Runde:"), QStringLiteral("Bahnmarke:"),
                                         QStringLiteral("Listenführer:")};
    // A non-empty second class name line means the header is taller, so each column fits one row
    // less.
    const bool twoLines = !header.classNames.value(1).isEmpty();

    Report report;
    report.title = header.title;
    report.columns =
        finishSheetColumns(job.listType, job.options.columns, boats, twoLines, boatName);
    report.columnGap = 5 * UnitsPerMm;
    report.page.marginsMm = QMarginsF(15, 8, 8, 8);
    // The header's returned height is where the form block starts and where later pages end the
    // header.
    const double headerHeight = buildSheetHeader(report, header);
    if (finish) {
        Band& h = report.pageHeader;
        addFormBlock(h, headerHeight, report.bodyWidth());
        QStringList form;
        for (const Element& e : h.elements) {
            if (e.name.startsWith(QLatin1String("Form")))
                form << e.name;
        }
        // The hook already on the band is kept and called last, so its result is still what the
        // band returns.
        auto pageNumber = h.beforePrint;
        h.beforePrint = [form, pageNumber, headerHeight](Band& band, const PrintContext& context) {
            const bool first = context.page == 1;
            for (const QString& name : form)
                band.setVisible(name, first);
            // Page 1 grows by 225 units, which is the nine form lines at 25 each; later pages hide
            // the form and shrink back to the header alone.
            band.height = first ? headerHeight + 225 : headerHeight;
            return pageNumber(band, context);
        };
    }

    std::vector<SheetColumn> columns{{QStringLiteral("Place"), QStringLiteral("Pl."), 30}};
    const bool alone = boatName && r.boatNameAlone();
    if (r.country && !alone)
        columns.push_back({QStringLiteral("Nat"), QStringLiteral("Land"), 40});
    if (!alone)
        columns.push_back({QStringLiteral("SNr"), QStringLiteral("Segel-Nr"), 72});
    if (boatName)
        columns.push_back({QStringLiteral("BoatName"),
                           r.yachtName ? QStringLiteral("YachtName") : QStringLiteral("Rumpf-Nr"),
                           120});
    columns.push_back({QStringLiteral("Remark"),
                       remarkHeading(job.listType, report.columns, classByRank(job), r.country),
                       0});
    // The columns are placed within one page column's width, because the rows print in
    // report.columns columns.
    placeColumns(columns, report.columnWidth());
    addColumnHeadings(report, columns, 24);
    auto rows = std::make_shared<std::vector<SheetRow>>();
    // Only the place number is filled; the other cells are left blank for writing by hand.
    for (int place = 1; place <= boats; ++place)
        rows->push_back({{QStringLiteral("Place"), QString::number(place)}});
    addSheetRows(report, columns, RowHeight, rows);
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
