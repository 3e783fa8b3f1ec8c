/*
 * Builds the entry-fee account. collectFeeAccount walks every entry once, sums counts and fees per
 * primary class into FeeLines in class-number order, and adds them up into a total.
 * feeAccountReport prints one detail row per class line and the total in the summary band. The
 * fixed table in columns() gives every row's element names and positions, cellsOf yields the texts
 * in the same order, and setCells pairs the two by index, so both lists must keep the same length
 * and order.
 */
#include "output/admin/feeaccountreport.h"

#include "output/admin/adminpageheader.h"
#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/table/listcolumns.h"
#include "output/table/textfilelines.h"

#include "store/regattaviews.h"

#include <map>

namespace output {

namespace {

const FontSpec plain{11, false, false};
const FontSpec bold{11, true, false};
const auto right = Qt::AlignRight | Qt::AlignVCenter;

struct Column {
    QString name;
    double x, width;
};

// Class number and name, the three counts, the three kinds and the sum.
const std::vector<Column>& columns() {
    // Each column starts 4 after the previous one ends: Boats at 184 and 50 wide puts NotPaid at
    // 238. Sum ends at 648, where the rules end.
    static const std::vector<Column> c{
        {QStringLiteral("KlNr"), 0, 24},     {QStringLiteral("KlName"), 30, 150},
        {QStringLiteral("Boats"), 184, 50},  {QStringLiteral("NotPaid"), 238, 50},
        {QStringLiteral("Exempt"), 292, 50}, {QStringLiteral("Cash"), 346, 70},
        {QStringLiteral("Cheque"), 420, 70}, {QStringLiteral("Transfer"), 494, 70},
        {QStringLiteral("Sum"), 568, 80}};
    return c;
}

QStringList cellsOf(const FeeLine& line) {
    // A class number of 0, as in the total line, prints empty. Amounts have two decimals, and the
    // sum leaves out the exempt and unpaid counts, which add no fee.
    return {line.classNumber ? QString::number(line.classNumber) : QString(),
            line.name,
            QString::number(line.boats),
            QString::number(line.notPaid),
            QString::number(line.exempt),
            decimalText(line.cash, 2),
            decimalText(line.cheque, 2),
            decimalText(line.transfer, 2),
            decimalText(line.sum(), 2)};
}

void addCells(Band& band, const FontSpec& font, double height) {
    for (const Column& c : columns())
        band.addText(c.name, QRectF(c.x, 0, c.width, height), {}, font,
                     c.name == QLatin1String("KlName") ? Qt::AlignLeft | Qt::AlignVCenter : right);
}

void setCells(Band& band, const FeeLine& line) {
    const QStringList cells = cellsOf(line);
    for (size_t i = 0; i < columns().size(); ++i)
        band.setText(columns()[i].name, cells[int(i)]);
}

void buildHeader(Report& report, const ListSettings& settings, store::RegattaViews& views) {
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    AdminPageHeader header;
    header.title = QStringLiteral("Meldegeld - Abrechnung");
    header.lines = {{QStringLiteral("RegName"), r.regName, FontSpec{13, true, false}}};
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.dateRow = true;
    header.date = QStringLiteral("Veranstaltungs-Datum: ") + r.regDatum;
    header.organizer = settings.organizer.abkuerzung;
    buildAdminPageHeader(report, header);
    report.pageHeader.height = 96;

    Band& ch = report.columnHeader;
    ch.height = 40;
    const FontSpec headFont{9, true, false};
    auto head = [&](const QString& name, double x, double w, const QString& text,
                    Qt::Alignment alignment = Qt::AlignCenter) {
        Element& e = ch.addText(name, QRectF(x, 0, w, 34), text, headFont, alignment);
        e.wordWrap = true;
    };
    head(QStringLiteral("HeadingClass"), 0, 180, QStringLiteral("Wertungs-Klasse\n Nr       Name"),
         Qt::AlignLeft | Qt::AlignVCenter);
    head(QStringLiteral("HeadingBoats"), 184, 50, QStringLiteral("Anzahl Boote"));
    head(QStringLiteral("HeadingNotPaid"), 238, 50, QStringLiteral("Nicht Bezahlt"));
    head(QStringLiteral("HeadingExempt"), 292, 50, QStringLiteral("M-geld frei"));
    // The kinds heading spans Cash, Cheque and Transfer: 70 + 4 + 70 + 4 + 70 = 218. The class
    // heading likewise spans KlNr and KlName from 0 to 180.
    head(QStringLiteral("HeadingKinds"), 346, 218,
         QStringLiteral("Zahlungs-Art\n    Bar      Scheck     Überw."));
    head(QStringLiteral("HeadingSum"), 568, 80, QStringLiteral("Summe"));
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 37), QPointF(648, 37));
}

} // namespace

// Adds counts and amounts only. classNumber and name stay as they are, so the total keeps its name
// and a class number of 0.
void FeeLine::add(const FeeLine& other) {
    boats += other.boats;
    notPaid += other.notPaid;
    exempt += other.exempt;
    cash += other.cash;
    cheque += other.cheque;
    transfer += other.transfer;
}

FeeTotals collectFeeAccount(const store::ClassTable& classes, store::RegattaViews& views) {
    std::map<int, FeeLine> byClass;
    EntryData data(views);
    for (store::RowId row : orderedEntries(views, RegattaListOptions(), 0)) {
        data.setRow(row);
        // The primary class is read as an integer. Empty or non-numeric text gives 0, and such
        // entries are left out, as are negative ones.
        const int classNumber = data.text(QStringLiteral("PKl")).trimmed().toInt();
        if (classNumber <= 0)
            continue;
        // std::map keeps the lines sorted by class number and creates a zeroed line on first use.
        FeeLine& line = byClass[classNumber];
        line.classNumber = classNumber;
        ++line.boats;
        const QString kind = data.text(QStringLiteral("ZArt")).trimmed().toUpper();
        const double fee = data.number(QStringLiteral("StGeld"));
        // B, S and U add the fee to cash, cheque or transfer. F counts as exempt and an empty kind
        // as not paid, neither adding the fee. Any other letter counts only the boat.
        if (kind == QLatin1String("B"))
            line.cash += fee;
        else if (kind == QLatin1String("S"))
            line.cheque += fee;
        else if (kind == QLatin1String("U"))
            line.transfer += fee;
        else if (kind == QLatin1String("F"))
            ++line.exempt;
        else if (kind.isEmpty())
            ++line.notPaid;
    }
    FeeTotals account;
    account.total.name = QStringLiteral("Gesamtsumme");
    for (auto& [classNumber, line] : byClass) {
        // The name comes from the class table only for a valid class number; otherwise it stays
        // empty.
        if (store::ClassTable::isClassNumber(classNumber))
            line.name = classes[classNumber].name.trimmed();
        account.total.add(line);
        account.lines.push_back(line);
    }
    return account;
}

Report feeAccountReport(const ListJob& job, const ListSettings& settings,
                        store::RegattaViews& views) {
    Report report;
    report.page.marginsMm = QMarginsF(17, 20, 8, 10);
    report.title = QStringLiteral("Meldegeld - Abrechnung");
    buildHeader(report, settings, views);
    // The shared pointer is copied into both beforePrint callbacks, which run after this function
    // returns.
    auto account = std::make_shared<FeeTotals>(collectFeeAccount(job.classTable, views));
    report.recordCount = int(account->lines.size());
    report.detail.height = 20;
    addCells(report.detail, plain, 20);
    report.detail.beforePrint = [account](Band& band, const PrintContext& context) {
        setCells(band, account->lines[size_t(context.record)]);
        return true;
    };
    Band& summary = report.summary;
    summary.height = 30;
    summary.addLine(QStringLiteral("SummaryRule"), QPointF(0, 4), QPointF(648, 4), 1.5);
    addCells(summary, bold, 20);
    // The summary texts move down to 8, below the 1.5-wide rule at 4; 8 + 20 fits within the
    // band's 30.
    for (Element& e : summary.elements) {
        if (e.kind == ItemKind::Text)
            e.rect.moveTop(8);
    }
    summary.beforePrint = [account](Band& band, const PrintContext&) {
        setCells(band, account->total);
        return true;
    };
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
