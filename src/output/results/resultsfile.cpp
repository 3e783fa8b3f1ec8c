/*
 * Writes a results list as tab-separated text lines. It collects the list from the job's results
 * and the regatta views and lays out the columns with the text-table options. It then writes, in
 * order, the heading block, a heading line naming each column, the lines of each entered boat, the
 * legend and a product line. Each field goes through the shared PlainTextFields before it is
 * written.
 */
#include "output/listsettings.h"
#include "output/listtype.h"
#include "output/listwriter.h"
#include "output/printedlist.h"
#include "output/results/resultslistsource.h"
#include "output/table/plaintext.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"
#include "store/version.h"

#include <algorithm>

namespace output {

namespace {

// A single-race result uses the race-results title followed by the race number. Other lists use
// resultStatus: English has two banners, with 2 as final and anything else preliminary; German has
// three, for 2, 1 and the rest.
QString banner(const ListJob& job) {
    if (job.listType == SingleRaceResult)
        return job.vocabulary.text(job.language, Heading::RaceResultsTitle) + QString::number(job.race);
    const int status = job.classSettings.resultStatus;
    if (job.language == ListLanguage::English)
        return status == 2 ? QStringLiteral("R E S U L T S")
                           : QStringLiteral("P R E L I M I N A R Y   R E S U L T S");
    if (status == 2)
        return QStringLiteral("E N D G Ü L T I G E S   E R G E B N I S");
    if (status == 1)
        return QStringLiteral("Z W I S C H E N - E R G E B N I S");
    return QStringLiteral("V O R L Ä U F I G E S   Z W I S C H E N - E R G E B N I S");
}

// List type 131 never treats a race as the final one.
bool isFinalRace(const ResultsList& list, int race) {
    return list.medalFinal && race == list.finalRace && list.listType != 131;
}

// The text file's heading of a column.
QString columnHeading(const ResultsList& list, const Column& c) {
    const QString number = QString::number(c.race);
    switch (c.cell) {
    case Cell::Rank:
        return list.heading(Heading::Rank);
    case Cell::Country:
        return list.heading(Heading::Country);
    case Cell::SailNumber:
        return list.heading(Heading::SailNumberFile);
    case Cell::BoatName:
        return list.boatNameHeading;
    case Cell::Name:
        // Side by side and in the one-line list each person has its own
        // heading; one below the other the helmsman's column heads them all.
        if (c.person > 0 || list.crewSideBySide)
            return list.heading(c.person == 0 ? 6 : c.person == 1 ? 8 : 101);
        return list.heading(list.crewSize == 1 ? 78 : 56);
    case Cell::BirthYear:
        return list.heading(Heading::YearOfBirth);
    case Cell::Club:
        return QStringLiteral("Club");
    case Cell::Dsv:
        return QStringLiteral("DSV-Nr");
    case Cell::BoatType:
        return list.heading(Heading::BoatType);
    case Cell::Handicap:
        return handicapHeading(list.scoredAs, list.kangaroo);
    case Cell::Plt:
        return QStringLiteral("PLT");
    case Cell::Pld:
        return QStringLiteral("PLD");
    case Cell::RaceRank:
        // Race 3 gives the race prefix followed by "3 Pl"; the final race gives "Fin.Pl".
        return isFinalRace(list, c.race) ? QStringLiteral("Fin.Pl")
                                         : list.heading(Heading::RacePrefix) + number + QStringLiteral(" Pl");
    case Cell::Elapsed:
        return list.heading(Heading::Elapsed);
    case Cell::Corrected:
        return list.heading(Heading::Corrected);
    case Cell::RacePoints:
        return isFinalRace(list, c.race)
                   ? QStringLiteral("Fin.") + list.heading(Heading::Points)
                   : list.heading(Heading::RacePrefix) + number + QLatin1Char(' ') + list.heading(Heading::Points);
    case Cell::Total:
        return list.heading(Heading::TotalPointsShort);
    case Cell::RankingList:
        return list.heading(Heading::RankingPoints);
    default:
        return {};
    }
}

// The legend in the list's language, each line after a tab.
QStringList legendLines(const ResultsList& list) {
    if (list.legend.isEmpty())
        return {};
    // The legend block begins and ends with an empty line.
    QStringList lines{QString()};
    for (const QString& line : list.legend.split(QLatin1Char('\r')))
        lines << QLatin1Char('\t') + line;
    lines << QString();
    return lines;
}

// The boat's line, and one below the other the rest of its crew in lines
// of their own: empty fields up to the names, then the person's columns.
QStringList boatLines(const ResultsList& list, const ListBoat& boat,
                      const std::vector<Column>& columns, const TableOptions& options,
                      PlainTextFields& plain) {
    QStringList fields;
    for (const Column& c : columns)
        fields << plain(cellText(list, boat, c).trimmed());
    // The first line holds every column of the boat.
    QStringList lines{tabbed(fields)};
    // When no Name column exists, name equals end. leading is then the column count, and crew
    // lines hold only empty fields.
    const auto name = std::find_if(columns.begin(), columns.end(),
                                   [](const Column& c) { return c.cell == Cell::Name; });
    const int leading = int(name - columns.begin());
    // With the columns Rank, Country, Sail number, Name and Birth year, each crew line has 3 empty
    // fields. It then carries the crew member's name and birth year, taken from the adjacent
    // person-0 columns that start at Name.
    for (int member : crewLines(list, boat, options)) {
        QStringList crew(leading, QString());
        for (auto c = name; c != columns.end() && c->isPerson() && c->person == 0; ++c)
            crew << plain(personText(boat.crew[size_t(member)], c->cell).trimmed());
        lines << tabbed(crew);
    }
    return lines;
}

} // namespace

QStringList resultsFileLines(const ListJob& job, store::RegattaViews& views,
                             PlainTextFields& plain) {
    // The request is built from default ListSettings.
    const ResultsListRequest request = resultsListRequest(job, ListSettings());
    const ResultsList list = collectResultsList(request, *job.results, views);
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    // Only a single-race result for race 1 or later shows a course length; every other list passes
    // an empty string.
    const QString courseLength = job.listType == SingleRaceResult && job.race >= 1
                                     ? job.results->course(job.race).courseLength
                                     : QString();

    QStringList lines = textHeadingBlock(job, regatta, banner(job), courseLength, plain);
    const TableOptions options = textTable(list.crewSideBySide);
    const std::vector<Column> columns = resultsColumns(list, options);
    QStringList heading;
    for (const Column& c : columns)
        heading << columnHeading(list, c);
    // An empty line separates the heading line from the boats.
    lines << tabbed(heading) << QString();
    for (const ListBoat& boat : list.boats) {
        if (boat.entered) // a boat missing from the entries is not written
            lines += boatLines(list, boat, columns, options, plain);
    }
    lines += legendLines(list);
    // The file ends with the product line, which carries a trailing tab.
    lines << QStringLiteral("\" Vindrella Plus \"  Version ") + store::productVersion() +
                 QLatin1Char('\t');
    return lines;
}

} // namespace output
