/*
 * Builds the bands of a printed results list: the page header, the column header, and the detail
 * band with its crew child bands. Each build function places named text elements at fixed
 * positions. The beforePrint callbacks then find them by name and set their text, visibility and
 * band height for each page or boat record. These callbacks capture the ResultsList by reference,
 * so it must outlive the report's printing. The detail band and its children index list.boats with
 * context.record. Line heights come from LineHeight and LastLineHeight, so a boat's last line is
 * taller than the lines before it.
 */
#include "output/results/resultsbands.h"

#include "output/engine/reportfont.h"
#include "output/engine/reportgraphics.h"
#include "output/results/columnwidths.h"

#include <algorithm>

namespace output {

namespace {

// Both fonts are 8 point, one regular and one bold.
const FontSpec plain{8, false, false};
const FontSpec bold{8, true, false};
// The inset on each side of a cell: a 40-wide column leaves 36 for its text.
constexpr double CellPadding = 2;

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// The organizer block of the first page of a final result, in two columns.
QStringList organizerNames() {
    return {QStringLiteral("Organizer"),  QStringLiteral("Street"), QStringLiteral("Place"),
            QStringLiteral("Phone"),      QStringLiteral("Date"),   QStringLiteral("Area"),
            QStringLiteral("Officer"),    QStringLiteral("Jury"),   QStringLiteral("ScoringSystem"),
            QStringLiteral("ScoringKind")};
}

// Places the organizer lines in two columns. The left column starts at left and the right one at
// width/2 + 20, and each line is step lower than the one before it.
void addOrganizerBlock(Band& band, const ResultsList& list, double left, double width) {
    const bool single = list.listType == 131;
    // List type 131 puts the block higher and packs its lines closer together.
    const double top = single ? 46 : 52;
    const double step = single ? 12 : 15;
    using Line = std::pair<QString, QString>;
    // The organizer line joins the label, the abbreviation and at most the first 40 characters of
    // the organizer's name.
    const QString club = list.heading(Heading::OrganizerLabel) + QLatin1Char(' ') + list.organizerAbbreviation +
                         QStringLiteral("  ") + list.organizerName.left(40);
    const std::vector<Line> leftLines = {{QStringLiteral("Organizer"), club},
                                         {QStringLiteral("Street"), list.organizerStreet},
                                         {QStringLiteral("Place"), list.organizerPlace},
                                         {QStringLiteral("Phone"), list.organizerPhone}};
    for (size_t i = 0; i < leftLines.size(); ++i) {
        // Only the first left line, the organizer, is bold.
        band.addText(leftLines[i].first,
                     QRectF(left, top + double(i) * step, width / 2 - left, step),
                     leftLines[i].second, i == 0 ? bold : plain);
    }
    std::vector<Line> rightLines = {{QStringLiteral("Date"), list.heading(Heading::DateLabel) + list.regattaDate}};
    const Line officer{QStringLiteral("Officer"), list.heading(Heading::RaceOfficerLabel) + list.raceOfficer};
    // The right column always has five lines. With a jury, Officer and Jury follow the date;
    // without one, Area and Officer do. With step 15 and top 52, the fifth line starts at 112.
    if (list.juryInUse) {
        rightLines.push_back(officer);
        rightLines.push_back({QStringLiteral("Jury"), list.heading(Heading::JuryLabel) + list.juryChairman});
    } else {
        rightLines.push_back(
            {QStringLiteral("Area"), list.heading(Heading::RacingAreaLabel) + QLatin1Char(' ') + list.racingArea});
        rightLines.push_back(officer);
    }
    rightLines.push_back({QStringLiteral("ScoringSystem"), list.heading(Heading::ScoringSystemLabel) + list.scoringSystem});
    rightLines.push_back({QStringLiteral("ScoringKind"), list.scoringKindLabel + list.scoringKind});
    const double x = width / 2 + 20;
    for (size_t i = 0; i < rightLines.size(); ++i) {
        band.addText(rightLines[i].first, QRectF(x, top + double(i) * step, width - x, step),
                     rightLines[i].second);
    }
}

// From page 2 on, the compact line shows only the date and the organizer abbreviation. Page 1 adds
// the scoring kind and the race officer, each separated by a fixed run of blanks.
QString compactLine(const ResultsList& list, int page) {
    if (page > 1)
        return list.regattaDate + blanks(13) + list.organizerAbbreviation;
    return list.regattaDate + blanks(8) + list.scoringKind + blanks(9) + list.heading(Heading::RaceOfficerLabel) +
           QLatin1Char(' ') + list.raceOfficer + blanks(7) + list.organizerAbbreviation;
}

// A column at x=100 that is 40 wide gives a rect from 102, 36 wide.
QRectF cellRect(const Column& column, double height = LineHeight) {
    return QRectF(column.x + CellPadding, 0, column.width - 2 * CellPadding, height);
}

// Returns the first column with that cell, or nullptr when the list has none.
const Column* findColumn(const std::vector<Column>& columns, Cell cell) {
    for (const Column& column : columns) {
        if (column.cell == cell)
            return &column;
    }
    return nullptr;
}

// A crew line: name, birth year, club and DSV number under the helmsman's,
// and the line below for the rest of a name too long for its column.
void addCrewCells(Band& band, const std::vector<Column>& columns, const FontSpec& font) {
    // These element names must match the ones setCrewCells fills.
    const std::pair<Cell, QString> cells[] = {{Cell::Name, QStringLiteral("CrewName")},
                                              {Cell::BirthYear, QStringLiteral("CrewJG")},
                                              {Cell::Club, QStringLiteral("CrewClub")},
                                              {Cell::Dsv, QStringLiteral("CrewDSV")}};
    for (const auto& [cell, name] : cells) {
        if (const Column* column = findColumn(columns, cell))
            band.addText(name, cellRect(*column), {}, font, column->alignment | Qt::AlignVCenter);
    }
    // The rest line sits one line lower and stays hidden until setName has text for it.
    if (const Column* column = findColumn(columns, Cell::Name))
        band.addText(QStringLiteral("CrewNameRest"), cellRect(*column).translated(0, LineHeight),
                     {}, font, column->alignment | Qt::AlignVCenter)
            .visible = false;
}

// A name that does not fit its column even in the smallest type goes on in
// the line below, so no part of it is lost; returns the height that line
// adds.
double setName(Band& band, const QString& name, const QString& text) {
    // Without the element nothing is set and 0 is returned. Without a "Rest" element the whole
    // text goes in one line. Otherwise breakText splits the text at the element's width for its
    // font, and the rest line shows only when the split leaves something over.
    Element* element = band.find(name);
    Element* rest = band.find(name + QStringLiteral("Rest"));
    if (!element)
        return 0;
    if (!rest) {
        element->text = text;
        return 0;
    }
    const auto [first, second] = breakText(text, element->font, element->rect.width());
    element->text = first;
    rest->text = second;
    rest->visible = !second.isEmpty();
    return second.isEmpty() ? 0 : LineHeight;
}

// Fills birth year, club and DSV number where the band has them. The returned height is the extra
// line a long name needs.
double setCrewCells(Band& band, const ListPerson& person) {
    const std::pair<QString, QString> cells[] = {{QStringLiteral("CrewJG"), person.birthYear},
                                                 {QStringLiteral("CrewClub"), person.club},
                                                 {QStringLiteral("CrewDSV"), person.dsv}};
    for (const auto& [name, text] : cells) {
        if (Element* element = band.find(name))
            element->text = text;
    }
    return setName(band, QStringLiteral("CrewName"), person.name);
}

// The boat's last crew line gets LastLineHeight, so the taller spacing falls after the boat's
// final line.
double lineHeightAfter(const std::vector<int>& lines, int member) {
    return !lines.empty() && lines.back() == member ? LastLineHeight : LineHeight;
}

} // namespace

void buildPageHeader(Report& report, const ResultsList& list) {
    Band& band = report.pageHeader;
    const double width = report.bodyWidth();
    const bool logo = !list.logo.isNull();
    const QSizeF logoBox = logoSize(list.logoShape);
    if (logo)
        band.addImage(QStringLiteral("Logo"), QRectF(QPointF(0, 0), logoBox), list.logo);
    // With a logo, the title starts 10 further right.
    const double shift = logo ? 10 : 0;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // The page number and the stamp stand at the top right: the regatta's
    // name keeps clear of them on both sides, so it stays centred, and the
    // title has the line below them.
    constexpr double stampWidth = 160;
    // The regatta name leaves stampWidth free on each side, so it stays centred clear of the page
    // number and the stamp.
    band.addText(QStringLiteral("RegName"), QRectF(stampWidth, 0, width - 2 * stampWidth, 26),
                 list.regattaName, {13, true, false}, centre);
    band.addText(QStringLiteral("Title"), QRectF(shift, 28, width - shift, 18), list.title,
                 {12, true, false}, centre);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    band.addText(QStringLiteral("PageNo"), QRectF(width - stampWidth, 0, stampWidth, 14), {}, plain,
                 right);
    band.addText(QStringLiteral("Timestamp"), QRectF(width - stampWidth, 14, stampWidth, 14),
                 list.heading(Heading::ProducedLabel) + list.timestamp, plain, right);
    // The organizer block starts 10 right of the logo box, or at the left edge when there is no
    // logo.
    addOrganizerBlock(band, list, logo ? logoBox.width() + 10 : 0, width);
    band.addText(QStringLiteral("Compact"),
                 QRectF(logo ? logoBox.width() + 10 : shift, 50, width - shift, 20), {},
                 {logo ? 10.0 : 11.0, false, false});

    const bool verticalLogo = logo && list.logoShape == LogoShape::Vertical;
    // The callback captures the list by reference and reads it on every page.
    band.beforePrint = [&list, verticalLogo](Band& band, const PrintContext& context) {
        // The full organizer block shows only on page 1, and only when the status is 2 or the list
        // type is 131. Every other page shows the compact line.
        const bool full = context.page == 1 && (list.status == 2 || list.listType == 131);
        for (const QString& name : organizerNames()) {
            if (band.find(name))
                band.setVisible(name, full);
        }
        band.setVisible(QStringLiteral("Compact"), !full);
        band.setText(QStringLiteral("Compact"), compactLine(list, context.page));
        band.setText(QStringLiteral("PageNo"), list.heading(Heading::PageLabel) + QString::number(context.page));
        // The band height follows what is shown: 112 or 146 for the full block; 90 with a vertical
        // logo, else 77, for the compact line.
        if (full)
            band.height = list.listType == 131 ? 112 : 146;
        else
            band.height = verticalLogo ? 90 : 77;
        return true;
    };
}

// Lays out two heading rows at y 3 and 17 between rules at y 1 and 31, in a band 34 high.
void buildColumnHeader(Report& report, const ResultsList& list,
                       const std::vector<Column>& columns) {
    Band& band = report.columnHeader;
    const double width = report.bodyWidth();
    band.height = 34;
    band.addLine(QStringLiteral("RuleTop"), {0, 1}, {width, 1});
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const Qt::Alignment alignment = column.alignment | Qt::AlignVCenter;
        // A group heading is written only at the first column of a run of adjacent columns sharing
        // a group. It spans to the last column's right edge, and a thin rule under it is inset by
        // 3 on each side.
        if (!column.group.isEmpty() && (i == 0 || columns[i - 1].group != column.group)) {
            size_t last = i;
            while (last + 1 < columns.size() && columns[last + 1].group == column.group)
                ++last;
            const double right = columns[last].x + columns[last].width;
            band.addText(QStringLiteral("Group:") + column.name(),
                         QRectF(column.x, 3, right - column.x, 13), column.group, bold,
                         Qt::AlignHCenter | Qt::AlignVCenter);
            band.addLine(QStringLiteral("GroupRule:") + column.name(), {column.x + 3, 16.5},
                         {right - 3, 16.5}, 0.5);
        }
        if (!column.top.isEmpty())
            band.addText(QStringLiteral("Top:") + column.name(),
                         QRectF(column.x + CellPadding, 3, column.width - 2 * CellPadding, 13),
                         column.top, bold, alignment);
        band.addText(QStringLiteral("Head:") + column.name(),
                     QRectF(column.x + CellPadding, 17, column.width - 2 * CellPadding, 13),
                     column.bottom, bold, alignment);
    }
    band.addLine(QStringLiteral("RuleBottom"), {0, 31}, {width, 31});
}

void buildDetail(Report& report, const ResultsList& list, const std::vector<Column>& columns) {
    // Prize lists print their rows in 9 point, other lists in 8.
    const double pointSize = isPrizeList(list.listType) ? 9 : 8;
    const FontSpec font{pointSize, false, false};
    Band& detail = report.detail;
    for (const Column& column : columns) {
        // Every column gets an element named by column.name(); the detail callback later looks
        // each one up by that name.
        Element& cell = detail.addText(column.name(), cellRect(column), {}, font,
                                       column.alignment | Qt::AlignVCenter);
        if (column.cell == Cell::Total)
            cell.font.bold = true;
        // The one-line list has no line below for the rest of a long name.
        if (column.cell == Cell::Name && column.person == 0 && !oneLinePerBoat(list.listType))
            detail
                .addText(QStringLiteral("NameRest"), cellRect(column).translated(0, LineHeight), {},
                         font, column.alignment | Qt::AlignVCenter)
                .visible = false;
    }
    // The columns are captured by copy, the list by reference.
    detail.beforePrint = [&list, columns](Band& band, const PrintContext& context) {
        const ListBoat& boat = list.boats[size_t(context.record)];
        double rest = 0;
        for (const Column& column : columns) {
            QString text = cellText(list, boat, column);
            // Points without parentheses keep a blank where the ")" stands,
            // so the decimals stay in line.
            if (column.cell == Cell::RacePoints && !text.endsWith(QLatin1Char(')')))
                text += QLatin1Char(' ');
            // In a one-line list, a name wider than its column even at the smallest point size is
            // replaced by initialledName's shorter form.
            if (column.cell == Cell::Name && oneLinePerBoat(list.listType) &&
                textWidth(text, {SmallestPointSize, false, false}) >
                    column.width - 2 * CellPadding)
                text = initialledName(text);
            // The helmsman's name may break onto the rest line; setName returns the height that
            // line adds.
            if (column.cell == Cell::Name && column.person == 0)
                rest = setName(band, column.name(), text);
            else
                band.find(column.name())->text = text;
        }
        // A boat with no crew lines ends on this line, so it gets LastLineHeight.
        const bool last = crewLines(list, boat, printedTable()).empty();
        band.height = rest + (last ? LastLineHeight : LineHeight);
        return true;
    };

    // Crew2 prints the line for crew member index 0, the first crew member after the helmsman.
    Band crew2(QStringLiteral("Crew2"), LineHeight);
    addCrewCells(crew2, columns, font);
    const Column* country = findColumn(columns, Cell::Country);
    const Column* sail = findColumn(columns, Cell::SailNumber);
    if (sail) {
        // CrewYacht spans from the country column, or from the sail column when there is no
        // country column, to the right edge of the sail column.
        const double left = country ? country->x : sail->x;
        crew2.addText(QStringLiteral("CrewYacht"),
                      QRectF(left + CellPadding, 0, sail->x + sail->width - left, LineHeight), {},
                      font);
    }
    crew2.beforePrint = [&list](Band& band, const PrintContext& context) {
        const ListBoat& boat = list.boats[size_t(context.record)];
        const std::vector<int> lines = crewLines(list, boat, printedTable());
        // Returns false unless the boat's crew lines begin with member 0.
        if (lines.empty() || lines.front() != 0)
            return false;
        const bool named = list.crewSize >= 2;
        // With crewSize below 2, an empty ListPerson is used, so the crew cells print blank.
        const double rest = setCrewCells(band, named ? boat.crew[0] : ListPerson{});
        if (Element* yacht = band.find(QStringLiteral("CrewYacht"))) {
            // The boat name goes in this line only when boatNamePlace is CrewLine.
            yacht->text = list.boatNamePlace == BoatNamePlace::CrewLine ? boat.boatName : QString();
        }
        band.height = rest + lineHeightAfter(lines, 0);
        return true;
    };

    Band loop(QStringLiteral("CrewLoop"), LineHeight);
    addCrewCells(loop, columns, font);
    // Runs once for each crew member after the first: a crewSize of 4 gives 2 passes, and 2 or
    // less gives none.
    loop.repeat = std::max(0, list.crewSize - 2);
    loop.enabled = loop.repeat > 0 && !oneLinePerBoat(list.listType);
    loop.beforePrint = [&list](Band& band, const PrintContext& context) {
        const ListBoat& boat = list.boats[size_t(context.record)];
        const std::vector<int> lines = crewLines(list, boat, printedTable());
        const int member = context.pass; // pass 1 prints crew 3
        // A pass prints only when crewLines lists that member for this boat.
        if (std::find(lines.begin(), lines.end(), member) == lines.end())
            return false;
        const double rest = setCrewCells(band, boat.crew[size_t(member)]);
        band.height = rest + lineHeightAfter(lines, member);
        return true;
    };
    // One-line lists never get the crew bands, so crew2 and loop are dropped.
    if (!oneLinePerBoat(list.listType)) {
        detail.children.push_back(std::move(crew2));
        detail.children.push_back(std::move(loop));
    }
}

} // namespace output
