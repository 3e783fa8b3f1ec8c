/*
 * Prints the kangaroo start list from a prepared KangarooPrint. The admin page header carries
 * class, race, the zero boat's yardstick and the planned duration. Below it come a column header
 * and one detail record per start line. Columns are laid out left to right with fixed widths and a
 * 6-unit gap, and the helmsman column takes the rest of the body width. The detail band holds
 * empty text elements that a beforePrint hook fills for each record from a shared copy of the
 * lines. The first line of each start group is printed in bold.
 */
#include "output/sheets/kangaroolist.h"

#include "output/admin/adminpageheader.h"
#include "output/engine/listmargins.h"
#include "output/printtimestamp.h"
#include "store/view.h"

#include <memory>

namespace output {

namespace {

const FontSpec plain{10, false, false};
const FontSpec bold{10, true, false};

struct Column {
    QString name, heading;
    double width = 0;
    double x = 0;
};

std::vector<Column> columnsOf(bool withYachtName, double bodyWidth) {
    std::vector<Column> c{{QStringLiteral("Yardstick"), QStringLiteral("Ystick"), 50},
                          {QStringLiteral("Delay"), QStringLiteral("Startzeit"), 70},
                          {QStringLiteral("SailNumber"), QStringLiteral("Segel-Nr"), 80}};
    if (withYachtName)
        c.push_back({QStringLiteral("YachtName"), QStringLiteral("Yachtname"), 120});
    c.push_back({QStringLiteral("BoatType"), QStringLiteral("Bootstyp"), 160});
    c.push_back({QStringLiteral("Helmsman"), QStringLiteral("Steuermann/frau"), 0});
    // Without a yacht name the columns start at 0, 56, 132, 218 and 384, e.g. 0+50+6 = 56 and
    // 56+70+6 = 132.
    double x = 0;
    for (Column& column : c) {
        column.x = x;
        x += column.width + 6;
    }
    // The helmsman column is at least 120 wide, even if that runs past the body width.
    c.back().width = std::max(120.0, bodyWidth - c.back().x);
    return c;
}

QString regattaDate(store::View& regatta) {
    // A closed or empty view gives an empty date.
    if (!regatta.isOpen() || regatta.isEmpty())
        return {};
    // Moves the caller's view to its first row as a side effect.
    regatta.first();
    return regatta.text(QStringLiteral("RegDatum")).trimmed();
}

void buildHeader(Report& report, const KangarooPrint& print, const ListSettings& settings,
                 store::View& regatta) {
    const double width = report.bodyWidth();
    AdminPageHeader header;
    header.title = QStringLiteral("Känguruh-Startliste");
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.dateRow = true;
    header.date = regattaDate(regatta);
    header.organizer = settings.organizer.abkuerzung.trimmed();
    buildAdminPageHeader(report, header);
    Band& h = report.pageHeader;
    // The four rows start at y=70, 19 apart, so the last one ends at 70+57+18 = 145, inside the
    // 150-unit band.
    h.height = 150;
    const double labelWidth = 230;
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Wertungsklasse:  "),
         QString::number(print.classNumber) + QStringLiteral(" - ") + print.className.trimmed()},
        {QStringLiteral("Wettfahrt:"), QString::number(print.race)},
        {QStringLiteral("Yardstick des Nullbootes:"), QString::number(print.list.maxYardstick)},
        {QStringLiteral("Geplante Wettfahrtlänge (hh:mm):"), print.duration}};
    const QStringList names = {QStringLiteral("Class"), QStringLiteral("Race"),
                               QStringLiteral("ZeroBoat"), QStringLiteral("Duration")};
    double y = 70;
    for (int i = 0; i < rows.size(); ++i) {
        h.addText(names[i] + QStringLiteral("Label"), QRectF(0, y, labelWidth, 18), rows[i].first,
                  bold);
        h.addText(names[i], QRectF(labelWidth, y, width - labelWidth, 18), rows[i].second, bold);
        y += 19;
    }
}

} // namespace

Report kangarooListReport(const KangarooPrint& print, const ListSettings& settings,
                          store::View& regatta) {
    Report report;
    report.page.marginsMm = listMargins(regatta, 15, 10, 10);
    report.title = QStringLiteral("Känguruh-Startliste");
    const std::vector<Column> columns = columnsOf(print.withYachtName, report.bodyWidth());
    buildHeader(report, print, settings, regatta);

    Band& ch = report.columnHeader;
    ch.height = 24;
    for (const Column& c : columns)
        ch.addText(QStringLiteral("Heading") + c.name, QRectF(c.x, 0, c.width, 20), c.heading, bold,
                   Qt::AlignLeft | Qt::AlignBottom);
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 22), QPointF(report.bodyWidth(), 22));

    // The hook shares its own copy of the lines, so it does not depend on `print` staying alive
    // while the report prints.
    auto lines = std::make_shared<std::vector<scoring::KangarooLine>>(print.list.lines);
    report.recordCount = int(lines->size());
    Band& d = report.detail;
    d.height = 20;
    for (const Column& c : columns)
        d.addText(c.name, QRectF(c.x, 0, c.width, 20), {}, plain);
    // context.record indexes the lines, and recordCount above bounds it.
    d.beforePrint = [lines](Band& band, const PrintContext& context) {
        const scoring::KangarooLine& line = (*lines)[size_t(context.record)];
        band.setText(QStringLiteral("Yardstick"),
                     QStringLiteral("%1").arg(line.yardstick, 3, 10, QChar(u'0')));
        band.setText(QStringLiteral("Delay"), line.delay);
        band.setText(QStringLiteral("SailNumber"), line.sailNumber);
        // The YachtName element exists only when columnsOf added that column, hence the check.
        if (Element* yachtName = band.find(QStringLiteral("YachtName")))
            yachtName->text = line.yachtName;
        // The boat type is cut to its first 21 characters.
        band.setText(QStringLiteral("BoatType"), line.boatType.left(21));
        band.setText(QStringLiteral("Helmsman"), line.helmsman);
        // A new start group stands out.
        for (const char* name : {"Yardstick", "Delay"})
            band.find(QLatin1String(name))->font = line.newGroup ? bold : plain;
        return true;
    };
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

PageModel kangarooListPages(const KangarooPrint& print, const ListSettings& settings,
                            store::View& regatta) {
    return kangarooListReport(print, settings, regatta).layout();
}

} // namespace output
