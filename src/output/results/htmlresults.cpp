/*
 * Builds the HTML table of a results list as a list of text lines. Page takes the columns that
 * resultsColumns gives for the HTML table and works out the layout flags once; headerRows, boatRow
 * and legendRow read them to write the heading rows, one row per boat and a closing legend row.
 * htmlResultsTable puts the parts together in that order inside the TABLE element. It also hands
 * the column count back through its reference parameter. For prize lists it writes only the first
 * prizeBoats boats.
 */
#include "output/results/resultslist.h"
#include "output/table/htmlpage.h"
#include "output/table/htmltext.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"

#include <algorithm>

namespace output {

namespace {

// An empty cell gets a non-breaking space, so the browser still draws it as a cell.
QString cell(const QString& html) {
    return QStringLiteral("  <TD>") + (html.isEmpty() ? QStringLiteral("&nbsp;") : html) +
           QStringLiteral("</TD>");
}
// Empty content goes through cell instead, so it gets the non-breaking space but no centring
// attribute.
QString centered(const QString& html) {
    return html.isEmpty() ? cell(html)
                          : QStringLiteral("  <TD align=center>") + html + QStringLiteral("</TD>");
}

// How the web page lays out the columns of the list's table.
struct Page {
    // Held by reference, so the ResultsList must outlive the Page; htmlResultsTable keeps both on
    // its own stack.
    const ResultsList& list;
    std::vector<Column> columns;
    // When secondRow is set, every non-race heading spans two rows and the race sub-headings get a
    // row of their own.
    bool single = false, medalFinal = false, secondRow = false;

    explicit Page(const ResultsList& l) : list(l), columns(resultsColumns(l, htmlTable())) {
        const int t = l.listType;
        single = t == 131;
        medalFinal = l.medalFinal && !isPrizeList(t);
        // Any Elapsed column needs the second row for its sub-heading.
        const bool times = std::any_of(columns.begin(), columns.end(),
                                       [](const Column& c) { return c.cell == Cell::Elapsed; });
        secondRow = t == 131 || t == 233 || t == 235 || t == 238 || times || medalFinal;
    }
    QString entry(Heading n) const { return htmlText(list.heading(n)); }
    // medalFinal is already false for prize lists, so no prize list ever has a final race here.
    bool finalRace(int race) const { return medalFinal && race == list.finalRace; }
    bool longList() const { return list.listType == 245 || list.listType == 246; }
};

// The heading of a column that is not a race's: its attributes and text.
std::pair<QString, QString> columnHeading(const Page& p, const Column& c) {
    const ResultsList& list = p.list;
    switch (c.cell) {
    case Cell::Rank:
        return {QStringLiteral(" width=30 align=center"), p.entry(Heading::Rank)};
    case Cell::Country:
        return {QStringLiteral(" width=27"), p.entry(Heading::Country)};
    case Cell::SailNumber:
        return {QStringLiteral(" width=80"), p.entry(Heading::SailNumberFile)};
    case Cell::BoatName:
        // The boat-name heading is used only when the list's heading is the standard one;
        // otherwise the column is narrower and headed "Rumpf-Nr".
        if (list.boatNameHeading == list.heading(Heading::BoatName))
            return {QStringLiteral(" width=110"), p.entry(Heading::BoatName)};
        return {QStringLiteral(" width=70"), QStringLiteral("Rumpf-Nr")};
    case Cell::Name:
        // The heading follows the crew size: 1 gives Sailor, 2 the short helmsman/crew heading,
        // and anything larger the long one.
        return {QStringLiteral(" width=160"), p.entry(list.crewSize == 1   ? Heading::Sailor
                                                      : list.crewSize == 2 ? Heading::HelmsmanCrewShort
                                                                           : Heading::HelmsmanCrew)};
    case Cell::BirthYear:
        return {QStringLiteral(" width=25"), p.entry(Heading::YearOfBirth)};
    case Cell::HomeTown:
        return {QStringLiteral(" width=110"), QStringLiteral("Heimatort")};
    case Cell::Club:
        return {QStringLiteral(" width=60"), QStringLiteral("Club")};
    case Cell::Dsv:
        return {QStringLiteral(" width=50"), QStringLiteral("DSVNr")};
    case Cell::BoatType:
        return {QStringLiteral(" width=110"), p.entry(Heading::BoatType)};
    case Cell::Handicap: {
        const QString handicap = handicapHeading(list.scoredAs, list.kangaroo);
        // The "Yst" heading gets a 30-wide column; every other handicap heading gets 50.
        if (handicap == QLatin1String("Yst"))
            return {QStringLiteral(" width=30 align=center"), handicap};
        return {QStringLiteral(" width=50 align=center"), handicap};
    }
    case Cell::Plt:
        return {QStringLiteral(" width=50 align=center"), QStringLiteral("PLT")};
    case Cell::Pld:
        return {QStringLiteral(" width=50 align=center"), QStringLiteral("PLD")};
    case Cell::Total:
        return {QStringLiteral(" width=45 align=center"), p.entry(Heading::TotalPoints)};
    case Cell::RankingList:
        return {QStringLiteral(" width=50 align=center"), p.entry(Heading::RankingPoints)};
    // Other cells get empty attributes and text, so headerRows writes an empty TH.
    default:
        return {};
    }
}

// The second-row heading of a race's column, empty when it has none.
QString raceSubHeading(const Page& p, const Column& c) {
    switch (c.cell) {
    case Cell::RaceRank:
        return QStringLiteral("  <TH width=37 align=center>Pl</TH>");
    case Cell::Elapsed:
        return QStringLiteral("  <TH width=50 align=center>") + p.entry(Heading::ElapsedShort) +
               QStringLiteral("</TH>");
    case Cell::Corrected:
        return QStringLiteral("  <TH width=50 align=center>") + p.entry(Heading::CorrectedShort) +
               QStringLiteral("</TH>");
    case Cell::RacePoints:
        // In lists 245 and 246 only the final race keeps its Points sub-heading. The other races
        // get "Pl" when there is a second row, and otherwise nothing, so they add no column to the
        // race's count.
        if (!p.longList() || p.finalRace(c.race))
            return QStringLiteral("  <TH width=37 align=center>") + p.entry(Heading::Points) +
                   QStringLiteral("</TH>");
        return p.secondRow ? QStringLiteral("  <TH width=37 align=center>Pl</TH>") : QString();
    default:
        return {};
    }
}

// The first-row heading above the columns of one race.
QString raceHeading(const Page& p, int race, int columns) {
    const QString n = QString::number(race);
    // Race 3 is named "Race 3" in English and "3.Wettf" otherwise.
    const QString name = p.list.english ? QStringLiteral("Race ") + n : n + ".Wettf";
    // The final race's heading spans all its sub-heading columns, whatever their number.
    if (p.finalRace(race))
        return QStringLiteral("  <TH align=center colspan=%1>").arg(columns) + p.entry(Heading::Final) +
               QStringLiteral("</TH>");
    // The count comes from the race's non-empty sub-headings: a rank and a points sub-heading give
    // colspan=2.
    if (columns > 1)
        return QStringLiteral("  <TH align=center colspan=%1>").arg(columns) + name +
               QStringLiteral("</TH>");
    if (p.single)
        return QStringLiteral("  <TH align=center>") + name + QStringLiteral("</TH>");
    // A race with a single column gets a short label: "R 3" in English, "W 3" in a medal final,
    // "3.W" otherwise.
    return QStringLiteral("  <TH width=37 align=center>") +
           (p.list.english ? QStringLiteral("R ") + n
            : p.medalFinal ? QStringLiteral("W ") + n
                           : n + QStringLiteral(".W")) +
           QStringLiteral("</TH>");
}

QStringList headerRows(const Page& p) {
    // The row span is added only to non-race headings, so the second row holds nothing but race
    // sub-headings.
    const QString rs = p.secondRow ? QStringLiteral(" RowSpan=2") : QString();
    QStringList first{QStringLiteral("<TR valign=Bottom align=left>")};
    QStringList second;
    const std::vector<Column>& columns = p.columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (c.cell == Cell::FullClub) {
            first << QStringLiteral("  <TH width=350>") + p.entry(Heading::SailingClub) + QStringLiteral("</TH>");
            continue;
        }
        if (!c.isRace()) {
            const auto [attributes, text] = columnHeading(p, c);
            first << QStringLiteral("  <TH") + attributes + rs + QLatin1Char('>') + text +
                         QStringLiteral("</TH>");
            continue;
        }
        // The columns of one race must be adjacent. This finds the run with the same race number:
        // with race 1 rank, race 1 points and race 2 points, i=0 gives last=1.
        size_t last = i;
        while (last + 1 < columns.size() && columns[last + 1].race == c.race)
            ++last;
        QStringList sub;
        for (size_t j = i; j <= last; ++j) {
            const QString heading = raceSubHeading(p, columns[j]);
            if (!heading.isEmpty())
                sub << heading;
        }
        // The first-row heading's colspan is the number of sub-headings collected for the run.
        first << raceHeading(p, c.race, int(sub.size()));
        if (p.secondRow)
            second += sub;
        // Jumping to the run's end lets the loop's ++i land on the next race or column.
        i = last;
    }
    first << QStringLiteral("</TR>");
    if (p.secondRow)
        first << QStringLiteral("<TR valign=Bottom>") << second << QStringLiteral("</TR>");
    return first;
}

QStringList boatRow(const Page& p, const ListBoat& boat) {
    // The helmsman always comes first. Crew members 2 up to min(crewSize, 6) follow, and
    // crew[member-2] holds member 2 onward. Members whose names are blank are left out, so the
    // stacked cells get no empty line.
    QList<const ListPerson*> persons{&boat.helmsman};
    for (int member = 2; member <= std::min(p.list.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            persons << &boat.crew[size_t(member - 2)];
    QStringList row{QStringLiteral("<TR valign=Top>")};
    for (const Column& c : p.columns) {
        switch (c.cell) {
        case Cell::Country:
        case Cell::SailNumber:
        case Cell::BoatName:
        case Cell::HomeTown:
        case Cell::FullClub:
        case Cell::BoatType:
            row << cell(htmlText(cellText(p.list, boat, c)));
            break;
        // Person cells stack each listed person's value, joined by <BR>, so the values line up
        // with the name stack.
        case Cell::Name:
        case Cell::BirthYear:
        case Cell::Club:
        case Cell::Dsv: {
            QStringList values;
            for (const ListPerson* person : persons)
                values << htmlText(personText(*person, c.cell).trimmed());
            row << cell(values.join(QStringLiteral("<BR>")));
            break;
        }
        // Every other cell, such as ranks, points and totals, is centred.
        default:
            row << centered(htmlText(cellText(p.list, boat, c)));
        }
    }
    row << QStringLiteral("</TR>");
    return row;
}

// The legend of the list, one line each.
QStringList legendRow(const Page& p) {
    if (p.list.legend.isEmpty())
        return {};
    QStringList legend;
    // Legend lines are separated by carriage returns; each becomes one <BR>-separated line.
    for (const QString& line : p.list.legend.split(QLatin1Char('\r')))
        legend << htmlText(line);
    // The legend cell spans all columns of the table.
    return {QStringLiteral("<TR>"),
            QStringLiteral("  <TD align=left colspan=%1>").arg(p.columns.size()) +
                legend.join(QStringLiteral("<BR>")) + QStringLiteral("</TD></TR>")};
}

} // namespace

QStringList htmlResultsTable(const ResultsList& list, int& columns) {
    const Page page(list);
    // The caller receives the column count through this reference.
    columns = int(page.columns.size());
    QStringList lines{
        QStringLiteral("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>")};
    lines += headerRows(page);
    // A prize list shows at most prizeBoats boats, with a negative value treated as 0: 20 boats
    // and prizeBoats 3 give 3 rows. Other lists show every boat.
    const size_t boats = isPrizeList(list.listType)
                             ? std::min(list.boats.size(), size_t(std::max(list.prizeBoats, 0)))
                             : list.boats.size();
    for (size_t b = 0; b < boats; ++b)
        lines += boatRow(page, list.boats[b]);
    lines += legendRow(page);
    lines << QStringLiteral("</Table>");
    return lines;
}

} // namespace output
