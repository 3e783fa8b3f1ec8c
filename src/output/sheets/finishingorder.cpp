/*
 * Builds the finishing order of one race. finishingOrder scans the results table, keeps the rows
 * of the requested race and class, and turns each row into a FinishLine carrying a sort text, a
 * shown value and the entry key. It then sorts the lines by one composed text. finishingOrderSheet
 * prints one row per line, looking each key up in EntryData. When nothing matches, it prints a
 * single message row instead of an empty sheet.
 */
#include "output/sheets/finishingorder.h"

#include "output/admin/adminpageheader.h"
#include "output/entrydata.h"
#include "output/personname.h"
#include "output/printtimestamp.h"
#include "output/sheets/sheetcolumns.h"
#include "output/table/listcolumns.h"

#include "store/regattaviews.h"

#include <algorithm>

namespace output {

namespace {

// Classes scored by places sort and show ranks; every other result kind shows the elapsed time.
bool byRank(const store::ClassSlot& slot) {
    return slot.resultKind() == store::ResultKind::Places;
}

void buildHeader(Report& report, const ListJob& job) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    AdminPageHeader header;
    header.title = report.title;
    header.lines = {
        {QStringLiteral("KlName"), job.classSlot.name.trimmed(), FontSpec{14, true, false}},
        {QStringLiteral("Race"), entry(Heading::Race) + QStringLiteral(":  ") + QString::number(job.race)}};
    header.timestamp = printTimestamp();
    header.pageWord = entry(Heading::PageLabel);
    buildAdminPageHeader(report, header);
    // This overrides the height set by buildAdminPageHeader, so it must come after that call.
    report.pageHeader.height = 96;
}

} // namespace

std::vector<FinishLine> finishingOrder(store::RegattaViews& views, int classNumber,
                                       const store::ClassSlot& slot, int race) {
    std::vector<FinishLine> lines;
    const store::Table* ergeb = views.ergDr.table();
    // Without a results table the order is empty, and the sheet then prints its "no results" row.
    if (!ergeb)
        return lines;
    const store::TableLayout& layout = ergeb->layout();
    auto index = [&](const char* field) { return layout.fieldIndex(QLatin1String(field)); };
    // Field indexes are looked up once, outside the row loop.
    const int wf = index("Wf"), key = index("SSNr"), rank = index("GesegRang"),
              time = index("GesegZeit"), code = index("DNF"), group = index("PKlGr");
    const bool ranks = byRank(slot);
    for (store::RowId id : ergeb->rowIds()) {
        const store::Row& row = ergeb->row(id);
        if (row.value(wf).toInt() != race)
            continue;
        const QString ssnr = row.value(key).toString();
        // Without group scoring, the class is the two characters before the last two of SSNr, e.g.
        // "123405" gives "34", which is class 34. A non-numeric group or key part yields 0.
        const int rowClass = slot.groupScored ? row.value(group).toString().trimmed().toInt()
                                              : ssnr.mid(ssnr.size() - 4, 2).toInt();
        if (rowClass != classNumber)
            continue;
        FinishLine line;
        line.key = ssnr;
        const QString resultCode = row.value(code).toString().trimmed();
        // A result code takes precedence over both time and rank.
        if (!resultCode.isEmpty()) {
            line.sortText = line.shown = resultCode;
        } else if (!ranks) {
            line.sortText = line.shown = row.value(time).toString().trimmed();
        } else {
            line.shown = row.value(rank).toString().trimmed();
            // Ranks are right-justified to width 3 so the text sort follows the numbers: 2 and 10
            // become "  2" and " 10", and "  2" sorts first. Codes start with a letter, which
            // compares above a space, so they follow all ranks. A blank rank's single space is
            // followed by a tab, which compares below a space, so blank ranks come first.
            line.sortText = line.shown.isEmpty() ? QStringLiteral(" ")
                                                 : line.shown.rightJustified(3, QLatin1Char(' '));
        }
        lines.push_back(line);
    }
    // As one text each: sort text, shown value and key, separated by tabs.
    auto text = [](const FinishLine& l) {
        return l.sortText + QLatin1Char('\t') + l.shown + QLatin1Char('\t') + l.key;
    };
    // The sort is stable, so lines whose whole text is equal keep their table order.
    std::stable_sort(lines.begin(), lines.end(), [&](const FinishLine& a, const FinishLine& b) {
        return QString::compare(text(a), text(b), Qt::CaseInsensitive) < 0;
    });
    return lines;
}

Report finishingOrderSheet(const ListJob& job, store::RegattaViews& views) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    Report report;
    report.page.marginsMm = QMarginsF(20, 8, 20, 8);
    report.title = job.language == ListLanguage::English ? QStringLiteral("Finishing Position")
                                                         : QStringLiteral("Zieleinlauf");
    buildHeader(report, job);

    const bool boatName = r.yachtName || r.hullNumber;
    // When the boat name stands alone, the country and sail number columns are dropped.
    const bool alone = boatName && r.boatNameAlone();
    const FontSpec font{10, false, false};
    std::vector<SheetColumn> columns;
    if (r.country && !alone)
        columns.push_back({QStringLiteral("Nat"), entry(Heading::Country), 40, false, font});
    if (!alone)
        columns.push_back({QStringLiteral("SNr"), entry(Heading::SailNumber), 80, false, font});
    if (boatName)
        columns.push_back({QStringLiteral("BoatName"),
                           r.yachtName ? QStringLiteral("YachtName") : QStringLiteral("Rumpf-Nr"),
                           130, false, font});
    // Width 0 here; placeColumns decides the Name column's width.
    columns.push_back({QStringLiteral("Name"), entry(Heading::Helmsperson), 0, false, font});
    columns.push_back(
        {QStringLiteral("Result"), byRank(job.classSlot) ? entry(Heading::Rank) : entry(Heading::Elapsed), 80, false, font});
    placeColumns(columns, report.bodyWidth());
    addColumnHeadings(report, columns, 24);

    auto rows = std::make_shared<std::vector<SheetRow>>();
    EntryData data(views);
    for (const FinishLine& line : finishingOrder(views, job.classNumber, job.classSlot, job.race)) {
        SheetRow row; // an entry key without its entry prints an empty row
        // data.find places EntryData on the entry with this key; the fields below are read only
        // when that succeeds.
        if (data.find(line.key)) {
            auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
            row.insert(QStringLiteral("Nat"), field("Nat"));
            row.insert(QStringLiteral("SNr"), field("SNr"));
            row.insert(QStringLiteral("BoatName"),
                       r.yachtName ? field("YachtName") : field("Sonstiges"));
            row.insert(QStringLiteral("Name"),
                       personName(field("StmName"), field("StmVName"), r.nameStructure));
            row.insert(QStringLiteral("Result"), line.shown);
        }
        rows->push_back(row);
    }
    // The message goes into the Name column, so the sheet still prints a row.
    if (rows->empty())
        rows->push_back({{QStringLiteral("Name"),
                          QStringLiteral("Für die Wettfahrt ") + QString::number(job.race) +
                              QStringLiteral(" keine Ergebnisse gefunden!")}});
    addSheetRows(report, columns, 20, rows);
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
