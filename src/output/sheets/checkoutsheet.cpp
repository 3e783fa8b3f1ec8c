/*
 * Builds the boat check-out and check-in sheet: a sheet header, a column header that splits the
 * signature box into leaving and return halves, and one 28-unit row per entry of the chosen
 * primary classes. Every column has a fixed width except the final signature box, which
 * placeColumns sizes. The box's position is read back after placement to place its headings and
 * the divider that halves each row. EntryData is moved onto each entry row before that row's
 * fields are read.
 */
#include "output/sheets/checkoutsheet.h"

#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/sheets/sheetcolumns.h"
#include "output/sheets/sheetheader.h"

#include "store/regattaviews.h"

namespace output {

Report checkOutSheet(const ListJob& job, store::RegattaViews& views) {
    // Headings come from the job's vocabulary, in the job's language.
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    Report report;
    report.page.marginsMm = QMarginsF(20, 8, 15, 8);
    SheetHeader header;
    header.title = entry(Heading::CheckOutInTitle);
    report.title = header.title;
    header.classNames = chosenClassNameLines(job.classTable, job.classes);
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.pageWord = entry(Heading::PageLabel);
    header.fields = {entry(Heading::DateLabel).trimmed(), entry(Heading::CourseLabel), entry(Heading::RaceLabel)};
    header.height = 85;
    header.heightTwoLines = 110;
    buildSheetHeader(report, header);

    // This sheet has its country column also without country codes.
    std::vector<SheetColumn> columns{{QStringLiteral("Nat"), entry(Heading::Country), 40},
                                     {QStringLiteral("SNr"), entry(Heading::SailNumber), 72}};
    // When both a yacht name and a hull number are enabled, the yacht name wins; otherwise the
    // column shows the "Sonstiges" field under the heading "Rumpf-Nr".
    const bool boatName = r.yachtName || r.hullNumber;
    if (boatName)
        columns.push_back({QStringLiteral("BoatName"),
                           r.yachtName ? QStringLiteral("YachtName") : QStringLiteral("Rumpf-Nr"),
                           130});
    columns.push_back({QStringLiteral("Name"), entry(Heading::Helmsperson), 160, false, FontSpec{8, false, false}});
    // The box column has width 0 and the box flag, and it must stay last because `columns.back()`
    // below is taken as the box.
    columns.push_back({QStringLiteral("Signature"), QString(), 0, true});
    placeColumns(columns, report.bodyWidth());

    // Over the signature box its heading, and "leaving" and "return" over
    // its two halves, above a thick rule.
    Band& ch = report.columnHeader;
    ch.height = 40;
    const FontSpec bold{9, true, false};
    // Read only after placeColumns, so x and width are final.
    const SheetColumn& box = columns.back();
    for (const SheetColumn& c : columns) {
        // The box gets no plain heading here; its three headings are placed separately below.
        if (!c.box)
            ch.addText(QStringLiteral("Heading") + c.name, QRectF(c.x + 2, 16, c.width - 4, 20),
                       c.heading, bold, Qt::AlignLeft | Qt::AlignBottom);
    }
    ch.addText(QStringLiteral("HeadingSignature"), QRectF(box.x, 0, box.width, 18), entry(Heading::HelmsmanSignature),
               bold, Qt::AlignCenter);
    ch.addText(QStringLiteral("HeadingOut"), QRectF(box.x, 18, box.width / 2, 18), entry(Heading::CheckOut), bold,
               Qt::AlignCenter);
    ch.addText(QStringLiteral("HeadingIn"), QRectF(box.x + box.width / 2, 18, box.width / 2, 18),
               entry(Heading::CheckIn), bold, Qt::AlignCenter);
    // A 2.5-unit rule at y=38, just inside the band's 40-unit height.
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 38), QPointF(report.bodyWidth(), 38), 2.5);

    auto rows = std::make_shared<std::vector<SheetRow>>();
    EntryData data(views);
    // The entries come from entriesOfPrimaryClasses with default list options, not with `r`.
    for (store::RowId row : entriesOfPrimaryClasses(views, RegattaListOptions(), job.classes)) {
        data.setRow(row);
        auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
        rows->push_back(
            {{QStringLiteral("Nat"), field("Nat")},
             {QStringLiteral("SNr"), field("SNr")},
             {QStringLiteral("BoatName"), r.yachtName ? field("YachtName") : field("Sonstiges")},
             {QStringLiteral("Name"),
              (field("StmName") + QLatin1Char(' ') + field("StmVName")).trimmed()}});
    }
    addSheetRows(report, columns, 28, rows);
    // The divider lies in the detail band, so it is drawn once per row and splits each row's box
    // at its middle.
    report.detail.addLine(QStringLiteral("SignatureDivider"), QPointF(box.x + box.width / 2, 0),
                          QPointF(box.x + box.width / 2, 28), 0.5);
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
