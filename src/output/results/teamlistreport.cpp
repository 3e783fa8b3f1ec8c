/*
 * Builds the team list report from the shared results bands (page header, column header, detail,
 * notes, product line, page footer) and adds a summary table of team sums, means and ranks.
 * teamListReport computes the columns once and hands the same vector to every band builder. That
 * is how buildTeamTable can print each team's values under the TeamPoints column the detail band
 * uses for that team. The team table walks a fixed array of row kinds, each with an element name,
 * German and English captions, and a formatter for one TeamStanding. layoutTeamList simply lays
 * out a freshly built report.
 */
#include "output/results/teamlistreport.h"

#include "output/results/resultsbands.h"
#include "output/results/resultsreport.h"
#include "output/results/teamlist.h"

#include "scoring/numbertexts.h"

namespace output {

namespace {

const FontSpec plain{8, false, false};
const FontSpec bold{8, true, false};
constexpr double RowHeight = 14;

// One row of the team table; `text` turns a team's standing into its cell text, or into an empty
// string when the value is absent.
struct TeamRow {
    QString name;    // element name
    QString caption; // row heading
    QString english; // row heading of an English list
    QString (*text)(const scoring::TeamStanding&);
};

// A team without a sum prints an empty cell rather than a zero.
QString sumText(const scoring::TeamStanding& team) {
    return team.hasSum() ? scoring::pointsText(team.sum) : QString();
}
QString meanText(const scoring::TeamStanding& team) {
    return team.mean ? scoring::pointsText(*team.mean) : QString();
}
// A rank of 0 or below counts as unranked and prints blank.
QString rankText(const scoring::TeamStanding& team) {
    return team.rank > 0 ? QString::number(team.rank) : QString();
}

// Array order is the printed order from top to bottom, one RowHeight each. The "TeamRank" name
// also selects the bold cell font below.
const TeamRow teamRows[] = {
    {QStringLiteral("TeamSum"), QStringLiteral("Gesamtpunkte pro Team"),
     QStringLiteral("Total points per team"), sumText},
    {QStringLiteral("TeamMean"), QStringLiteral("Punktedurchschnitt pro Team"),
     QStringLiteral("Average points per team"), meanText},
    {QStringLiteral("TeamRank"), QStringLiteral("Rangfolge"), QStringLiteral("Team ranking"),
     rankText},
};

// The table of teams, its values under the team columns of the boats.
void buildTeamTable(Report& report, const ResultsList& list, const std::vector<Column>& columns) {
    Band& band = report.summary;
    const double width = report.bodyWidth();
    // These are pointers into `columns`, so they stay valid only for this call.
    std::vector<const Column*> teamColumns;
    for (const Column& column : columns) {
        if (column.cell == Cell::TeamPoints)
            teamColumns.push_back(&column);
    }
    // Captions are right-aligned left of the first team column, e.g. a first column at x=300 gives
    // the caption box 0 to 296. With no team columns they use the whole width.
    const double first = teamColumns.empty() ? width : teamColumns.front()->x;
    double y = 8;
    band.addLine(QStringLiteral("TeamRule"), {0, y - 2}, {width, y - 2}, 0.5);
    for (const TeamRow& row : teamRows) {
        band.addText(row.name, QRectF(0, y, first - 4, RowHeight),
                     list.english ? row.english : row.caption, bold,
                     Qt::AlignRight | Qt::AlignVCenter);
        for (const Column* column : teamColumns) {
            const scoring::TeamStanding& team = list.teams.team(column->team);
            // The team number keeps each cell's element name unique, e.g. "TeamSum3".
            band.addText(row.name + QString::number(column->team),
                         QRectF(column->x + 2, y, column->width - 4, RowHeight), row.text(team),
                         row.name == QLatin1String("TeamRank") ? bold : plain,
                         column->alignment | Qt::AlignVCenter);
        }
        y += RowHeight;
    }
    // The best-boats note wins when both apply, so team discards go unmentioned in a class that
    // counts its best boats.
    if (list.teamDiscards > 0 || list.teams.bestBoats > 0) {
        const QString note =
            list.teams.bestBoats > 0 ? teamBestNote(list.teams.bestBoats)
                                      : teamDiscardNote(list.english);
        band.addText(QStringLiteral("TeamDiscards"), QRectF(first, y + 2, width - first, RowHeight),
                     note, plain);
        y += RowHeight + 2;
    }
    // Three rows give 8+42+6 = 56 units, or 72 with the note.
    band.height = y + 6;
}

} // namespace

Report teamListReport(const ResultsList& list) {
    Report report;
    report.page = resultsPageSetup(list);
    report.title = list.title;
    const std::vector<Column> columns = resultsColumns(list, printedTable(), report.bodyWidth());
    buildPageHeader(report, list);
    buildColumnHeader(report, list, columns);
    buildDetail(report, list, columns);
    buildTeamTable(report, list, columns);
    // Notes and the product line go into the same summary band, after the team table has set its
    // height.
    addNotesBand(report.summary, list, report.bodyWidth());
    addProductBand(report.summary, report.bodyWidth());
    buildPageFooter(report, list);
    // One detail record per boat of the list.
    report.recordCount = int(list.boats.size());
    return report;
}

PageModel layoutTeamList(const ResultsList& list) {
    return teamListReport(list).layout();
}

} // namespace output
