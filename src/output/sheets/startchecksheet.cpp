/*
 * Builds the start check list and the course-mark check as a report of one to three columns.
 * layoutOf reads the regatta options and the job's classes into a StartCheckLayout. columnsOf
 * turns that layout into sheet columns sized to one report column, and rowOf turns each entry into
 * a row of texts. startCheckSheet joins these to the shared sheet header, headings and detail
 * band, then appends blank rows. The layout decides both how many report columns there are and
 * which sheet columns appear.
 */
#include "output/sheets/startchecksheet.h"

#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/sheets/sheetcolumns.h"
#include "output/sheets/sheetheader.h"

#include "store/regattaviews.h"

namespace output {

namespace {

constexpr double RowHeight = 28;
// Row height when the boat name is printed under country and sail number.
constexpr double TwoLineRowHeight = 50; // the yacht name under the sail number

// What the sheet shows beside country and sail number.
struct StartCheckLayout {
    RegattaListOptions regatta;
    bool startList = true; // 21; false: 23
    // Report columns side by side on a page; startCheckColumns only gives 1, 2 or 3.
    int columns = 1;
    bool boatName = false;      // yacht name or hull number in use
    bool boatNameAlone = false; // ... in place of country and sail number
    bool boatType = false;      // a chosen class is not scored by class
    bool twoLines = false;      // the boat name in a second line
};

StartCheckLayout layoutOf(const ListJob& job, store::RegattaViews& views) {
    StartCheckLayout l;
    l.regatta = readRegattaListOptions(views.regatta);
    l.startList = job.listType == StartCheckList;
    l.boatName = l.regatta.yachtName || l.regatta.hullNumber;
    l.boatNameAlone = l.boatName && l.regatta.boatNameAlone();
    // Only valid class numbers add their entries. Together with the blank lines, clamped to
    // 0..150, the entries decide the column count under Auto.
    int entries = 0;
    for (int n : job.classes) {
        if (!store::ClassTable::isClassNumber(n))
            continue;
        const store::ClassSlot& slot = job.classTable[n];
        entries += slot.entryCount;
        if (slot.scoringKind() != store::ScoringKind::Class)
            l.boatType = true;
    }
    l.columns =
        startCheckColumns(job.options.columns, entries + std::clamp(job.options.blankLines, 0, 150),
                          l.boatName || l.boatType);
    // The boat name moves to a second line only in a single column that also shows the boat type;
    // with boatNameAlone it replaces country and sail number instead.
    l.twoLines = l.columns == 1 && l.boatName && !l.boatNameAlone && l.boatType;
    return l;
}

std::vector<SheetColumn> columnsOf(const StartCheckLayout& l, double width) {
    std::vector<SheetColumn> c;
    // The heading follows the yacht-name option, otherwise it names the hull number.
    const QString boatHeading =
        l.regatta.yachtName ? QStringLiteral("YachtName") : QStringLiteral("Rumpf-Nr");
    if (l.boatNameAlone) {
        c.push_back({QStringLiteral("BoatName"), boatHeading, 130});
    } else {
        if (l.regatta.country)
            c.push_back({QStringLiteral("Nat"), QStringLiteral("Land"), 40});
        c.push_back({QStringLiteral("SNr"), QStringLiteral("Segel-Nr"), 72});
    }
    // Several report columns occur only without a boat name or boat type. They then hold country,
    // sail number and a remark box that takes the rest of the column; with three columns the
    // remark heading is shorter.
    if (l.columns > 1) {
        const QString remark = l.columns == 3 ? (l.startList ? QStringLiteral("Anmeldung")
                                                             : QStringLiteral("Bemerkung"))
                               : l.startList  ? QStringLiteral(" Anmeldung  / Bemerkung")
                                              : QStringLiteral(" Abhaken  / Bemerkung");
        c.push_back({QStringLiteral("Remark"), remark, 0, true});
        placeColumns(c, width);
        return c;
    }
    // The boat name gets its own column only without a boat-type column; with both, twoLines
    // prints it under the sail number.
    if (l.boatName && !l.boatNameAlone && !l.boatType)
        c.push_back({QStringLiteral("BoatName"), boatHeading, 110});
    if (l.boatType)
        c.push_back({QStringLiteral("Boot"), QStringLiteral("Bootstyp"), 100});
    c.push_back({QStringLiteral("Name"), QStringLiteral("Steuermann"), 150, false,
                 FontSpec{8, false, false}});
    // The course-mark check ends with a remark box taking the remaining width.
    if (!l.startList) {
        c.push_back({QStringLiteral("Remark"), QStringLiteral(" Abhaken  / Bemerkung"), 0, true});
        placeColumns(c, width);
        return c;
    }
    if (l.regatta.checkInMarks)
        c.push_back({QStringLiteral("CheckIn"), QStringLiteral("Check-In"), 50});
    c.push_back({QStringLiteral("Start"), QStringLiteral("am Start"), 56, true});
    c.push_back({QStringLiteral("Finish"), QStringLiteral("im Ziel"), 56, true});
    // The last box takes what remains, so placeColumns must run before its heading is chosen. Only
    // above 79 units is there room for "DNF, OCS...".
    c.push_back({QStringLiteral("Dnf"), QString(), 0, true});
    placeColumns(c, width);
    c.back().heading =
        c.back().width > 79 ? QStringLiteral("DNF, OCS...") : QStringLiteral("DNF...");
    return c;
}

SheetRow rowOf(const StartCheckLayout& l, const EntryData& data) {
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
    SheetRow row;
    row.insert(QStringLiteral("Nat"), field("Nat"));
    row.insert(QStringLiteral("SNr"), field("SNr"));
    // Without the yacht-name option the boat name comes from "Sonstiges", the field the heading
    // calls Rumpf-Nr.
    const QString boatName = l.regatta.yachtName ? field("YachtName") : field("Sonstiges");
    // Keys with no matching element are never printed, so the row can carry Nat, SNr and Boot
    // whatever columns exist; in the two-line layout the name goes to the extra element.
    row.insert(l.twoLines ? QStringLiteral("SecondBoatName") : QStringLiteral("BoatName"),
               boatName);
    row.insert(QStringLiteral("Boot"), field("Boot"));
    // Family name, then first name; the trim drops the blank when the first name is empty.
    row.insert(QStringLiteral("Name"),
               (field("StmName") + QLatin1Char(' ') + field("StmVName")).trimmed());
    if (l.regatta.checkInMarks && data.flag(QStringLiteral("CheckIn")))
        row.insert(QStringLiteral("CheckIn"), QStringLiteral("Ja"));
    return row;
}

} // namespace

// Checked in order: the forced single column, then an explicit choice of 1 to 3, then the row
// count. Under Auto, 40 rows give 2 and 120 give 3; zero rows or more than 999 fall back to 2.
int startCheckColumns(int chosenColumns, int rows, bool oneColumnOnly) {
    if (oneColumnOnly)
        return 1;
    if (chosenColumns >= 1 && chosenColumns <= 3)
        return chosenColumns;
    if (rows >= 1 && rows <= 33)
        return 1;
    if (rows >= 34 && rows <= 66)
        return 2;
    if (rows >= 67 && rows <= 999)
        return 3;
    return 2;
}

Report startCheckSheet(const ListJob& job, store::RegattaViews& views) {
    const StartCheckLayout l = layoutOf(job, views);
    Report report;
    report.columns = l.columns;
    // The gap between report columns is 5 mm in report units.
    report.columnGap = 5 * UnitsPerMm;
    // Fewer columns get wider left and right margins.
    report.page.marginsMm = l.columns == 1   ? QMarginsF(20, 8, 15, 8)
                            : l.columns == 2 ? QMarginsF(15, 8, 10, 8)
                                             : QMarginsF(10, 8, 10, 8);
    SheetHeader header;
    header.title = l.startList ? QStringLiteral("Check-Liste für den Start")
                               : QStringLiteral("Bahnmarken-Kontrolle");
    report.title = header.title;
    header.classNames = chosenClassNameLines(job.classTable, job.classes);
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.fields =
        l.startList
            ? QStringList{QStringLiteral("Datum:"), QStringLiteral("Bahn:"),
                          QStringLiteral("Wettfahrt-Nr:"), QStringLiteral("Listenführer:")}
            : QStringList{QStringLiteral("Datum:"), QStringLiteral("WF:"), QStringLiteral("Runde:"),
                          QStringLiteral("Bahnmarke:"), QStringLiteral("Listenführer:")};
    buildSheetHeader(report, header);

    // Widths are computed against one report column, so each sheet column set fits its share of
    // the page.
    const std::vector<SheetColumn> columns = columnsOf(l, report.columnWidth());
    addColumnHeadings(report, columns, 30);
    auto rows = std::make_shared<std::vector<SheetRow>>();
    EntryData data(views);
    // Rows follow the order entriesOfPrimaryClasses returns.
    for (store::RowId row : entriesOfPrimaryClasses(views, l.regatta, job.classes)) {
        data.setRow(row);
        rows->push_back(rowOf(l, data));
    }
    // Blank lines are empty rows appended at the end, at most 150; a negative count adds none.
    rows->resize(rows->size() + size_t(std::clamp(job.options.blankLines, 0, 150)));
    const double height = l.twoLines ? TwoLineRowHeight : RowHeight;
    addSheetRows(report, columns, height, rows);
    if (l.twoLines) {
        // Country, sail number and name in the upper half, the boat name
        // under country and sail number.
        for (Element& e : report.detail.elements) {
            // Only the text elements shrink to the normal row height so they sit in the upper
            // part; boxes and the row line keep the full height.
            if (e.kind == ItemKind::Text)
                e.rect.setHeight(RowHeight);
        }
        // The second boat name sits at y 24, 22 high, ending at 46 inside the 50-unit row.
        report.detail.addText(QStringLiteral("SecondBoatName"), QRectF(3, 24, 180, 22), {},
                              FontSpec{11, false, false});
    }
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
