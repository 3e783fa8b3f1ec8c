#include "output/admin/checkinlistreport.h"

#include "output/admin/adminpageheader.h"
#include "output/admin/classnamelines.h"
#include "output/engine/listmargins.h"
#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/personname.h"
#include "output/printtimestamp.h"
#include "output/table/textfilelines.h"

#include "store/regattaviews.h"

#include <QHash>

namespace output {

namespace {

const FontSpec plain{10, false, false};
const FontSpec bold{10, true, false};

using Line = QHash<QString, QString>; // element name -> text

struct Column {
    QString name, heading;
    double width = 0;
    bool box = false;
    double x = 0;
};

std::vector<Column> columnsOf(const ColumnSwitches& s, bool boatNameFirst, double bodyWidth) {
    std::vector<Column> c{{QStringLiteral("Number"), QStringLiteral("Lfd  Nr"), 26}};
    if (s.country)
        c.push_back({QStringLiteral("Nat"), QStringLiteral("Nat"), 34});
    if (s.sailNumber)
        c.push_back({QStringLiteral("SNr"), QStringLiteral("Segel-Nr"), 62});
    const QString boatHeading =
        s.boatNameIsYacht ? QStringLiteral("YachtName") : QStringLiteral("Rumpf-Nr");
    if (boatNameFirst)
        c.push_back({QStringLiteral("BoatName"), boatHeading, 96});
    c.push_back({QStringLiteral("Name"), QStringLiteral("Steuermann / frau"), 0});
    const std::vector<Column> boxes{
        {QStringLiteral("Card"), QStringLiteral("Meldekarte vollständig ausgefüllt"), 70, true},
        {QStringLiteral("Fee"), QStringLiteral("Meldegeld entrichtet (Euro)"), 70, true},
        {QStringLiteral("Instructions"), QStringLiteral("Segel-Anweisung ausgegeben"), 62, true},
        {QStringLiteral("CheckIn"), QStringLiteral("Check-In erledigt"), 56, true},
        {QStringLiteral("Remark"), QStringLiteral("Bemerkung"), 90, true}};
    double boxesWidth = 0;
    for (const Column& box : boxes)
        boxesWidth += box.width;
    double x = 0;
    for (Column& column : c) {
        column.x = x;
        x += column.width + 4;
    }
    c.back().width = std::max(80.0, bodyWidth - boxesWidth - c.back().x);
    x = bodyWidth - boxesWidth;
    for (Column box : boxes) {
        box.x = x;
        x += box.width;
        c.push_back(box);
    }
    return c;
}

Line entryLine(const RegattaListOptions& r, const ColumnSwitches& s, const EntryData& data,
               int number) {
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
    Line line;
    line.insert(QStringLiteral("Number"), QString::number(number));
    line.insert(QStringLiteral("Nat"), field("Nat"));
    line.insert(QStringLiteral("SNr"), field("SNr"));
    const QString boatName = s.boatNameIsYacht ? field("YachtName") : field("Sonstiges");
    line.insert(QStringLiteral("BoatName"), boatName);
    line.insert(QStringLiteral("SecondBoatName"), boatName);
    line.insert(QStringLiteral("Name"),
                personName(field("StmName"), field("StmVName"), r.nameStructure));
    const QString yes = QStringLiteral("Ja");
    if (r.checkInMarks) {
        if (data.flag(QStringLiteral("CheckIn")))
            line.insert(QStringLiteral("CheckIn"), yes);
        if (r.entryCards && data.flag(QStringLiteral("MeldeKarte")))
            line.insert(QStringLiteral("Card"), yes);
        if (r.entryCards && r.instructions && data.flag(QStringLiteral("SegelAnw")))
            line.insert(QStringLiteral("Instructions"), yes);
    }
    const QString kind = field("ZArt");
    const double fee = data.number(QStringLiteral("StGeld"));
    if (kind == QLatin1String("F") || fee != 0)
        line.insert(QStringLiteral("Fee"), decimalText(fee, 2) + QStringLiteral("  ") + kind);
    return line;
}

void buildHeader(Report& report, const ListJob& job, const ListSettings& settings,
                 const RegattaListOptions& r, const std::vector<Column>& columns) {
    const double width = report.bodyWidth();
    QStringList names;
    for (int n : job.classes)
        names << job.classTable[n].name.trimmed();
    const QStringList lines = classNameLines(names);
    const bool twoLines = !lines[1].isEmpty();
    AdminPageHeader header;
    header.title = QStringLiteral("Check-Liste fürs Meldebüro");
    header.lines = {{QStringLiteral("Classes1"), lines[0]}};
    if (twoLines)
        header.lines << AdminHeaderLine{QStringLiteral("Classes2"), lines[1]};
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.dateRow = true;
    header.date = r.regDatum;
    header.organizer = settings.organizer.abkuerzung;
    const double bottom = buildAdminPageHeader(report, header);
    Band& h = report.pageHeader;
    h.height = twoLines ? 115 : 90;
    // The keeper signs the first page, between date and organizer.
    h.addText(QStringLiteral("Keeper"), QRectF(210, bottom - 16, width - 420, 16),
              QStringLiteral("Listenführer:  _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ "), plain);
    h.beforePrint = [pageNumber = h.beforePrint](Band& band, const PrintContext& context) {
        band.setVisible(QStringLiteral("Keeper"), context.page == 1);
        return pageNumber(band, context);
    };

    Band& ch = report.columnHeader;
    ch.height = 44;
    for (const Column& c : columns) {
        Element& e = ch.addText(QStringLiteral("Heading") + c.name, QRectF(c.x, 0, c.width, 40),
                                c.heading, FontSpec{8, true, false},
                                c.box ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignBottom);
        e.wordWrap = c.box || c.name == QLatin1String("Number");
    }
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 42), QPointF(width, 42));
}

} // namespace

Report checkInListReport(const ListJob& job, const ListSettings& settings,
                         store::RegattaViews& views) {
    Report report;
    report.page.marginsMm = listMargins(views.regatta, 10, 8, 6);
    report.title = QStringLiteral("Check-Liste fürs Meldebüro");
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    ColumnSwitches s = columnSwitches(r, job.classSlot);
    const bool boatNameFirst = s.boatName && r.boatNameAlone();
    const bool boatNameSecond = s.boatName && !r.boatNameAlone();
    const std::vector<Column> columns = columnsOf(s, boatNameFirst, report.bodyWidth());
    buildHeader(report, job, settings, r, columns);

    auto lines = std::make_shared<std::vector<Line>>();
    EntryData data(views);
    for (store::RowId row : orderedEntries(views, r, 0)) {
        data.setRow(row);
        const int primary = data.text(QStringLiteral("PKl")).trimmed().toInt();
        if (job.classes.contains(primary) && passesSailorFilter(job.options, r, data))
            lines->push_back(entryLine(r, s, data, int(lines->size()) + 1));
    }
    for (int blank = 0; blank < std::clamp(job.options.blankLines, 0, 150); ++blank)
        lines->push_back({{QStringLiteral("Number"), QString::number(lines->size() + 1)}});
    report.recordCount = int(lines->size());

    const double height = boatNameSecond ? 35 : 28;
    Band& d = report.detail;
    d.height = height;
    for (const Column& c : columns) {
        if (c.box)
            d.addBox(c.name + QStringLiteral("Box"), QRectF(c.x, 0, c.width, height));
        d.addText(c.name, QRectF(c.x + 2, 0, c.width - 4, boatNameSecond ? 18 : height), {}, plain,
                  c.box ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (boatNameSecond)
        d.addText(QStringLiteral("SecondBoatName"), QRectF(columns[1].x, 17, 130, 16), {},
                  FontSpec{9, false, false});
    d.beforePrint = [lines](Band& band, const PrintContext& context) {
        const Line& line = (*lines)[size_t(context.record)];
        for (Element& element : band.elements) {
            if (element.kind == ItemKind::Text)
                element.text = line.value(element.name);
        }
        return true;
    };
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
