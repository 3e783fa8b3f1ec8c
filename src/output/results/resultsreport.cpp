/*
 * Turns a ResultsList into a Report and lays it out into pages, and builds the titles of
 * prize-giving and press lists. resultsReport sets the page first, then computes the columns once
 * against the body width. It fits them to the texts and hands the same columns to the column
 * header and detail bands. Prize lists get no summary band and print at most prizeBoats records.
 */
#include "output/results/resultsreport.h"

#include "output/results/columnwidths.h"
#include "output/results/resultsbands.h"

#include <cmath>

namespace output {

// Every list starts at 10 mm left and right; four list types change the side margins, and two of
// them also switch to landscape. Top and bottom are 8 and 6 mm plus the regatta's extra margins.
// Example: an extra top of 12 gives a top margin of 20 mm.
PageSetup resultsPageSetup(const ResultsList& list) {
    PageSetup setup;
    double left = 10, right = 10;
    switch (list.listType) {
    case 131:
        right = 8;
        break;
    case 233:
        left = 6;
        right = 8;
        break;
    case 238:
        right = 13;
        setup.orientation = QPageLayout::Landscape;
        break;
    case 246:
        left = 13;
        right = 12;
        setup.orientation = QPageLayout::Landscape;
        break;
    default:
        break;
    }
    setup.marginsMm =
        QMarginsF(left, 8 + list.extraMarginsMm.top(), right, 6 + list.extraMarginsMm.bottom());
    return setup;
}

Report resultsReport(const ResultsList& list) {
    Report report;
    report.page = resultsPageSetup(list);
    report.title = list.title;
    // The column header and the detail get the same fitted columns, so their cells line up.
    std::vector<Column> columns = resultsColumns(list, printedTable(), report.bodyWidth());
    fitColumnsToTexts(columns, list, report.bodyWidth());
    buildPageHeader(report, list);
    buildColumnHeader(report, list, columns);
    buildDetail(report, list, columns);
    if (!isPrizeList(list.listType))
        buildSummary(report, list);
    else
        report.summary.enabled = false;
    buildPageFooter(report, list);
    report.recordCount = int(list.boats.size());
    // A negative prizeBoats counts as 0. Example: 20 boats and prizeBoats 8 give 8 records;
    // prizeBoats 30 still gives 20.
    if (isPrizeList(list.listType))
        report.recordCount = std::min(report.recordCount, std::max(0, list.prizeBoats));
    return report;
}

PageModel layoutResultsList(const ResultsList& list) {
    return resultsReport(list).layout();
}

// Any list type other than 249 gets the press title. count and boats appear only in the FirstBoats
// phrase. Example: 249, German, class "Opti", FirstBoats with 10 of 42 gives "Ergebnisliste für
// Siegerehrung:  Opti,  die ersten 10 von 42 Booten".
QString prizeListTitle(int listType, bool english, const QString& className, PrizeScope scope,
                       int count, int boats) {
    QString title;
    if (listType == 249)
        title = english ? QStringLiteral("Results for Prize Giving")
                        : QStringLiteral("Ergebnisliste für Siegerehrung");
    else
        title = english ? QStringLiteral("Results for the Press")
                        : QStringLiteral("Ergebnisliste für die Presse");
    QString phrase;
    switch (scope) {
    case PrizeScope::AllBoats:
        phrase = english ? QStringLiteral("all boats") : QStringLiteral("alle Boote");
        break;
    case PrizeScope::FirstThird:
        phrase = english ? QStringLiteral("one third of the boats")
                         : QStringLiteral("das erste Drittel der Boote");
        break;
    case PrizeScope::FirstBoats:
        phrase = english ? QStringLiteral("the first %1 of %2 boats").arg(count).arg(boats)
                         : QStringLiteral("die ersten %1 von %2 Booten").arg(count).arg(boats);
        break;
    }
    return QStringLiteral("%1:  %2,  %3").arg(title, className, phrase);
}

} // namespace output
