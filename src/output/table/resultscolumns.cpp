/*
 * Lays out the table of a results list and fills its cells. resultsColumns builds the columns in a
 * fixed order: boat, persons, handicap, then one block chosen by list type (single race, teams,
 * prize list or races with total). It then spreads the given width over them with place. The
 * TableOptions presets (printed, HTML, text) choose among the variants. For each boat, cellText
 * gives a column's text, and crewLines tells which crew members need lines of their own under the
 * boat.
 */
#include "output/table/resultscolumns.h"

#include "scoring/numbertexts.h"
#include "scoring/resultcode.h"
#include "scoring/timetext.h"

#include <cmath>

namespace output {

namespace {

// A code whose classification keeps the finishing place counts as a penalty: such a boat shows its
// rank or points, not the code.
bool isPenaltyCode(const QString& code) {
    return scoring::keepsFinishingPlace(scoring::classifyCode(code));
}

// Builds a column with a natural width that place may later stretch or scale. The top heading line
// is optional, and race, person and team stay at their defaults.
Column column(Cell cell, double width, const QString& bottom, const QString& top = {},
              Qt::Alignment alignment = Qt::AlignLeft) {
    Column c;
    c.cell = cell;
    c.width = width;
    c.bottom = bottom;
    c.top = top;
    c.alignment = alignment;
    return c;
}

// A column of one race, tied to that race's result through `race` and grouped under `group`;
// aligned right unless told otherwise.
Column raceColumn(Cell cell, int race, double width, const QString& bottom, const QString& group,
                  Qt::Alignment alignment = Qt::AlignRight) {
    Column c = column(cell, width, bottom, {}, alignment);
    c.race = race;
    c.group = group;
    return c;
}

// The handicap column's two heading lines. The ORC kinds use only the bottom line; yardstick
// splits its word over both.
QString handicapHeading(const ResultsList& list, bool top) {
    if (list.scoredAs == store::ScoringKind::OrcTimeOnTime)
        return top ? QString() : QStringLiteral("T M F");
    if (list.scoredAs == store::ScoringKind::OrcTimeOnDistance)
        return top ? QString() : QStringLiteral("G P H");
    return top ? QStringLiteral("Yard-") : QStringLiteral("stick");
}

bool narrowOneLine(const ResultsList& list, const TableOptions& options) {
    return options.narrowOneLineList && oneLinePerBoat(list.listType);
}

// Rank, country, sail number and the boat's name.
void addBoatColumns(const ResultsList& list, const TableOptions& options,
                    std::vector<Column>& columns) {
    // The rank column always comes first, at width 25.
    columns.push_back(column(Cell::Rank, 25, list.heading(Heading::Pos), {}, Qt::AlignRight));
    const bool narrow = narrowOneLine(list, options);
    // A narrow one-line list drops every boat name, so there the sail number stands alone.
    const bool named = list.boatNamePlace != BoatNamePlace::None && !narrow;
    const bool alone = list.boatNamePlace == BoatNamePlace::Alone && !narrow;
    // When only boat names stand for the boats, neither country nor sail number appears.
    if (list.countryInUse && !alone)
        columns.push_back(column(Cell::Country, 30, list.heading(Heading::Country)));
    if (!alone) {
        Column sail = column(Cell::SailNumber, 58, list.heading(Heading::SailNumber));
        // Names without a column of their own: the sail number column carries both headings, sail
        // number above and boat name below.
        if (named && !options.boatNameColumn) {
            sail.top = list.heading(Heading::SailNumber);
            sail.bottom = list.boatNameHeading;
        }
        columns.push_back(sail);
    }
    // The boat name gets its own column when it replaces the sail number or when the options ask
    // for a separate column.
    if (alone || (named && options.boatNameColumn))
        columns.push_back(column(Cell::BoatName, 90, list.boatNameHeading));
}

// The columns of one person: name, birth year, club and DSV number. The
// helmsman's club columns give way to the home town (250) or go (249
// without clubs).
void addPersonColumns(const ResultsList& list, const TableOptions& options, int person, Column name,
                      std::vector<Column>& columns) {
    const int type = list.listType;
    const bool narrow = narrowOneLine(list, options);
    // The name column is the only one that stretches; place gives it the width the others leave.
    name.cell = Cell::Name;
    name.person = person;
    name.stretch = true;
    columns.push_back(name);
    auto add = [&](Column c) {
        c.person = person;
        columns.push_back(c);
    };
    if (list.birthYears && !narrow)
        add(column(Cell::BirthYear, 44, list.heading(Heading::YearOfBirth), list.heading(Heading::BirthTop), Qt::AlignHCenter));
    // A crew member gets only club and, unless suppressed or narrow, DSV; the helmsman's branch
    // below does not drop DSV on narrow lists.
    if (person > 0) {
        add(column(Cell::Club, 50, QStringLiteral("Club")));
        if (!list.dsvSuppressed && !narrow)
            add(column(Cell::Dsv, 42, QStringLiteral("DSV-Nr.")));
        return;
    }
    // On list type 250 the home town replaces club and DSV. On 249 without clubs the helmsman gets
    // neither.
    const bool homeTown = type == 250 && list.homeTown;
    if (homeTown)
        add(column(Cell::HomeTown, 110, list.heading(Heading::HomeTown)));
    if (homeTown || (type == 249 && list.withoutClub))
        return;
    // List types 233 and 238 head the helmsman's club differently; every other type uses the plain
    // "Club".
    if (type == 233)
        add(column(Cell::Club, 50, QStringLiteral("Club"), list.heading(Heading::HelmsmanTop)));
    else if (type == 238)
        add(column(Cell::Club, 50, list.heading(Heading::HelmsmanClub)));
    else
        add(column(Cell::Club, 50, QStringLiteral("Club")));
    if (!list.dsvSuppressed)
        add(column(Cell::Dsv, 42, QStringLiteral("DSV-Nr.")));
}

void addPersons(const ResultsList& list, const TableOptions& options,
                std::vector<Column>& columns) {
    // Width 0 is a placeholder: the name stretches, so place sets its real width.
    Column helmsman = column(Cell::Name, 0, list.heading(Heading::Sailor));
    if (options.persons == Persons::SideBySide) {
        // Side by side shows at most three persons, each with its own heading entry; a crew size
        // of 2 gives helmsman and one crew member.
        const int headings[] = {6, 8, 101};
        for (int person = 0; person < std::min(list.crewSize, 3); ++person)
            addPersonColumns(list, options, person,
                             column(Cell::Name, 0, list.heading(headings[person])), columns);
        return;
    }
    // The name heading depends on the crew: a one-line list heads only the helmsperson, two
    // sailors head helmsperson over crew, and more head helmsperson over "Crew". One sailor keeps
    // the sailor heading.
    if (oneLinePerBoat(list.listType)) {
        helmsman.bottom = list.heading(Heading::Helmsperson);
    } else if (list.crewSize == 2) {
        helmsman.top = list.heading(Heading::Helmsperson);
        helmsman.bottom = list.heading(Heading::Crew);
    } else if (list.crewSize > 2) {
        helmsman.top = list.heading(Heading::Helmsperson);
        helmsman.bottom = QStringLiteral("Crew");
    }
    addPersonColumns(list, options, 0, helmsman, columns);
    // With crew lines on a one-line list, the first crew member gets a full person block of its
    // own beside the helmsman.
    if (options.persons == Persons::CrewLines && oneLinePerBoat(list.listType) &&
        list.crewSize >= 2)
        addPersonColumns(list, options, 1, column(Cell::Name, 0, list.heading(Heading::Crew)), columns);
}

// Boat type and handicap, and for the result of one race of a class scored
// by time on distance the factors PLT and PLD.
void addHandicapColumns(const ResultsList& list, const TableOptions& options,
                        std::vector<Column>& columns) {
    const int type = list.listType;
    // Only list types 131 and 238 have room for boat type and handicap, unless the options give
    // them to every list.
    const bool room = options.boatColumnsOnEveryList || type == 131 || type == 238;
    if (list.scoredByClass() || isPrizeList(type) || type == 240 || !room)
        return;
    // The landscape list has room for "Flying Dutchman".
    const double boatType = type == 238 ? 80 : 62;
    columns.push_back(column(Cell::BoatType, boatType, list.heading(Heading::BoatType)));
    columns.push_back(column(Cell::Handicap, 36, handicapHeading(list, false),
                             handicapHeading(list, true), Qt::AlignRight));
    // PLT and PLD appear only on the single-race list (131) of a class scored by time on distance.
    if (type == 131 && list.scoredAs == store::ScoringKind::OrcTimeOnDistance) {
        columns.push_back(column(Cell::Plt, 36, QStringLiteral("P L T"), {}, Qt::AlignRight));
        columns.push_back(column(Cell::Pld, 36, QStringLiteral("P L D"), {}, Qt::AlignRight));
    }
}

// The points of a race, followed by the marker in a column of its own or
// directly.
void addPoints(const TableOptions& options, Column points, std::vector<Column>& columns,
               double markerWidth) {
    // The marker either follows the points text in the same cell or gets a narrow column of its
    // own with the same race and group, so both stay under one heading.
    points.withMarker = !options.markerColumn;
    columns.push_back(points);
    if (options.markerColumn)
        columns.push_back(raceColumn(Cell::RaceMarker, points.race, markerWidth, {}, points.group,
                                     Qt::AlignLeft));
}

void addSingleRaceColumns(const ResultsList& list, const TableOptions& options,
                          std::vector<Column>& columns) {
    const int race = list.singleRace;
    if (!list.scoredByClass()) {
        // Elapsed and corrected time share the format line as bottom heading, with heading entries
        // 98 and 99 above them.
        const QString hms = QStringLiteral("hh:mm:ss");
        for (auto [cell, entry] : {std::pair{Cell::Elapsed, 98}, std::pair{Cell::Corrected, 99}}) {
            Column time = raceColumn(cell, race, 48, hms, {}, Qt::AlignRight);
            time.top = list.heading(entry);
            columns.push_back(time);
        }
        // Penalty and computed rank only appear when the options ask for details.
        if (options.singleRaceDetails) {
            columns.push_back(raceColumn(Cell::Penalty, race, 62, list.heading(Heading::RedressPenalty), {}));
            columns.push_back(raceColumn(Cell::ComputedRank, race, 52, list.heading(Heading::CorrectedRank), {}));
        }
    }
    // The marker column of a single race is 8 wide.
    addPoints(options, raceColumn(Cell::RacePoints, race, 40, list.heading(Heading::PointsLong), {}), columns, 8);
    // The total ends the single-race block only when the options ask for it.
    if (options.singleRaceTotal)
        columns.push_back(column(Cell::Total, 42, list.heading(Heading::TotalPoints), {}, Qt::AlignRight));
}

QString pointsPerRaceHeading(const ResultsList& list, int race) {
    // The medal final is always headed as the final, whatever its number.
    if (race == list.finalRace && list.medalFinal)
        return list.heading(Heading::Final);
    // Races 1 to 12 take heading entries 63 to 74 (race 3 takes 65). Later races are numbered:
    // race 13 gives "R 13" in English and "W 13" otherwise.
    if (race <= 12)
        return list.heading(62 + race);
    return (list.english ? QStringLiteral("R %1") : QStringLiteral("W %1")).arg(race);
}

bool isFinalRace(const ResultsList& list, int race) {
    return list.medalFinal && race == list.finalRace;
}

void addRaceColumns(const ResultsList& list, const TableOptions& options,
                    std::vector<Column>& columns) {
    const int type = list.listType;
    // The races come in list order. `position` counts these columns and need not equal the race
    // number, so a list of races 3 and 5 gives positions 1 and 2.
    for (size_t i = 0; i < list.races.size(); ++i) {
        const int race = list.races[i];
        // List types 245 and 246 show points per race under one common group heading. Only the
        // medal final may add a rank column, and only when the options ask.
        if (type == 245 || type == 246) {
            const QString group = list.heading(Heading::PointsPerRace);
            if (isFinalRace(list, race) && options.finalRaceRank)
                columns.push_back(raceColumn(Cell::RaceRank, race, 24, list.heading(Heading::Pos), group));
            addPoints(options,
                      raceColumn(Cell::RacePoints, race, type == 246 ? 36 : 38,
                                 pointsPerRaceHeading(list, race), group),
                      columns, 7);
            continue;
        }
        // The printed lists head at most four races ("1. Wettf."); the files
        // head their races themselves.
        const int position = int(i) + 1;
        // Example: position 2 takes heading entry 81 on type 238 and 14 otherwise; position 5 and
        // later get no group heading.
        const QString group = position > 4  ? QString()
                              : type == 238 ? list.heading(79 + position)
                                            : list.heading(12 + position);
        // Times appear per race only on type 238, and only when the class is not scored by class.
        const bool times = type == 238 && !list.scoredByClass();
        columns.push_back(
            raceColumn(Cell::RaceRank, race, type == 238 ? 24 : 26, list.heading(Heading::Pos), group));
        const auto addTimes = [&] {
            columns.push_back(raceColumn(Cell::Elapsed, race, 47, list.heading(Heading::ElapsedAbbrev), group));
            columns.push_back(raceColumn(Cell::Corrected, race, 47, list.heading(Heading::CorrectedAbbrev), group));
        };
        // The options set whether the two time columns come before or after the points; the marker
        // stays with the points either way.
        if (times && !options.timesAfterPoints)
            addTimes();
        addPoints(options, raceColumn(Cell::RacePoints, race, 38, list.heading(Heading::Points), group), columns,
                  type == 238 ? 7 : 8);
        // A class scored by class has no times: their width goes to the names.
        if (times && options.timesAfterPoints)
            addTimes();
    }
}

// One column per team, "T 1" to "T 8", under entry 117.
void addTeamColumns(const ResultsList& list, std::vector<Column>& columns) {
    // The columns are made for every team number up to MaxTeams, whether or not a team has boats.
    for (int team = 1; team <= scoring::MaxTeams; ++team) {
        Column c =
            column(Cell::TeamPoints, 36, QStringLiteral("T %1").arg(team), {}, Qt::AlignRight);
        c.team = team;
        c.group = list.heading(Heading::TeamPointsTitle);
        columns.push_back(c);
    }
}

Column rankingPoints(const ResultsList& list) {
    return column(Cell::RankingList, 40, list.heading(Heading::RankingPoints), {}, Qt::AlignRight);
}

void addPrizeColumns(const ResultsList& list, const TableOptions& options,
                     std::vector<Column>& columns) {
    // The prize lists replace the race columns with the total and the full club name; the options
    // decide which of the two comes first.
    const Column total = column(Cell::Total, 46, list.heading(Heading::PointsLong), {}, Qt::AlignRight);
    const Column club = column(Cell::FullClub, 180, list.heading(Heading::SailingClub));
    if (options.fullClubBeforeTotal)
        columns.insert(columns.end(), {club, total});
    else
        columns.insert(columns.end(), {total, club});
    // Ranking-list points on a prize list need a ranking list with status 2 and the option set.
    if (options.prizeRankingPoints && list.rankingList && list.status == 2)
        columns.push_back(rankingPoints(list));
}

// The names take the width the other columns leave, at least
// `MinimumNameWidth` each. When that is more than the page has, every
// column gives up the same share of its width, so the list keeps within
// the margins; its texts are then set smaller or cut to fit.
constexpr double MinimumNameWidth = 60;

// Example: width 500, fixed columns 300 and two names give each name (500 - 300) / 2 = 100; the
// total is 500, so the scale stays 1. With fixed 450 the share would be 25, so it is raised to 60.
// The total is then 570, and every column shrinks by 500 / 570. Without stretching columns the
// share is 0 and only the fixed widths count.
void place(std::vector<Column>& columns, double width) {
    double fixed = 0;
    int stretching = 0;
    for (const Column& c : columns) {
        fixed += c.width;
        stretching += c.stretch ? 1 : 0;
    }
    const double share = stretching ? std::max(MinimumNameWidth, (width - fixed) / stretching) : 0;
    const double total = fixed + share * stretching;
    const double scale = total > width && total > 0 ? width / total : 1.0;
    // The left edges are set in the same pass, so each x is the sum of the scaled widths before
    // it.
    double x = 0;
    for (Column& c : columns) {
        if (c.stretch)
            c.width = share;
        c.width *= scale;
        c.x = x;
        x += c.width;
    }
}

// A boat's total in its team's column, in parentheses for a team discard.
QString teamPointsText(const ListBoat& boat, int team) {
    // Only the column of the boat's own team shows anything, and only when the boat has a total.
    if (boat.team.team != team || !boat.team.hasTotal)
        return {};
    const QString points = scoring::pointsText(boat.total);
    return boat.team.discarded ? QStringLiteral("(%1)").arg(points) : points;
}

const ListPerson& personOf(const ListBoat& boat, int person) {
    // Person 0 is the helmsman and person n is crew[n - 1], so a column's person must be within
    // the boat's crew array.
    return person == 0 ? boat.helmsman : boat.crew[size_t(person - 1)];
}

} // namespace

// The printed lists set these switches and leave every other one at its default.
TableOptions printedTable() {
    TableOptions o;
    o.markerColumn = true;
    o.boatNameColumn = false;
    o.boatColumnsOnEveryList = false;
    o.narrowOneLineList = true;
    o.finalRaceRank = false;
    o.singleRaceDetails = true;
    o.timesAfterPoints = true;
    return o;
}

// The web page stacks the persons under each other and adds the single-race total, the club before
// the total on prize lists, and their ranking points.
TableOptions htmlTable() {
    TableOptions o;
    o.persons = Persons::Stacked;
    o.singleRaceTotal = true;
    o.fullClubBeforeTotal = true;
    o.prizeRankingPoints = true;
    return o;
}

// Text files choose persons side by side or crew lines, and show ranking points whatever the
// list's status.
TableOptions textTable(bool sideBySide) {
    TableOptions o;
    o.persons = sideBySide ? Persons::SideBySide : Persons::CrewLines;
    o.rankingPointsAnyStatus = true;
    return o;
}

QString Column::name() const {
    // Indexed by the Cell value, so the order here must stay that of the Cell enum.
    static const char* const names[] = {
        "GesamtRg", "Nat",      "SNr",    "YachtName", "Name",      "JG",
        "Club",     "DSV",      "Boot",   "Handicap",  "PLT",       "PLD",
        "Rank",     "Points",   "Marker", "Elapsed",   "Corrected", "Penalty",
        "CompRank", "GesamtPk", "RLPk",   "ClubName",  "Heimatort", "Team"};
    const QString base = QString::fromLatin1(names[int(cell)]);
    // Example: crew person 1's name column becomes "Crew2Name", team 2's becomes "Team2", and race
    // 3's points become "Points3"; the person prefix is checked first.
    if (person > 0)
        return QStringLiteral("Crew%1").arg(person + 1) + base;
    if (team > 0)
        return base + QString::number(team);
    return race > 0 ? base + QString::number(race) : base;
}

bool Column::isPerson() const {
    // These are the four cells read through personOf, so a column of any of them needs a valid
    // `person`.
    return cell == Cell::Name || cell == Cell::BirthYear || cell == Cell::Club || cell == Cell::Dsv;
}

bool oneLinePerBoat(int listType) {
    return listType == 233;
}
bool isPrizeList(int listType) {
    return listType == 249 || listType == 250;
}

std::vector<Column> resultsColumns(const ResultsList& list, const TableOptions& options,
                                   double width) {
    std::vector<Column> columns;
    addBoatColumns(list, options, columns);
    addPersons(list, options, columns);
    addHandicapColumns(list, options, columns);
    const int type = list.listType;
    // The block after the handicap columns depends on the list type: 131 gets one race, 240 the
    // teams, 249 and 250 the prize columns, and any other type its races with a total.
    if (type == 131) {
        addSingleRaceColumns(list, options, columns);
    } else if (type == 240) {
        addTeamColumns(list, columns);
    } else if (isPrizeList(type)) {
        addPrizeColumns(list, options, columns);
    } else {
        addRaceColumns(list, options, columns);
        columns.push_back(column(Cell::Total, 42, list.heading(Heading::TotalPoints), {}, Qt::AlignRight));
        // On these lists ranking points need status 2 unless the options, as for text files, show
        // them for any status.
        if (list.rankingList && (list.status == 2 || options.rankingPointsAnyStatus))
            columns.push_back(rankingPoints(list));
    }
    if (width > 0)
        place(columns, width);
    return columns;
}

QString raceRankText(const ListRaceResult& result) {
    // A code always wins over the rank; a rank of 0 or less gives an empty cell.
    if (!result.code.isEmpty())
        return result.code;
    return result.rank > 0 ? QString::number(result.rank) : QString();
}

QString singleRaceRankText(const ListRaceResult& result) {
    // On the single-race list a penalty code leaves the finishing rank shown, while any other code
    // replaces it.
    if (result.code.isEmpty() || isPenaltyCode(result.code))
        return result.rank > 0 ? QString::number(result.rank) : QString();
    return result.code;
}

QString racePointsText(const ResultsList& list, const ListRaceResult& result, int race) {
    const bool pointsOnly = list.listType == 245 || list.listType == 246;
    // On types 245 and 246 a code other than a penalty stands in place of the points, except in
    // the medal final.
    const bool codeInstead = pointsOnly && !isFinalRace(list, race) && !result.code.isEmpty() &&
                             !isPenaltyCode(result.code);
    const QString text = codeInstead ? result.code : scoring::pointsText(result.points);
    // The result of one race has no discards to mark.
    const bool discarded = result.discarded && list.listType != 131;
    return discarded ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString raceTimeText(int seconds) {
    return seconds > 0 ? scoring::toTimeText(seconds) : QString();
}

QString raceMarker(const ListRaceResult& result) {
    const QChar marker = scoring::pointsMarker(scoring::classifyCode(result.code), result.penalty);
    // A blank marker gives an empty string, so nothing is appended to the points.
    return marker == QLatin1Char(' ') ? QString() : QString(marker);
}

QString personText(const ListPerson& person, Cell cell) {
    switch (cell) {
    case Cell::Name:
        return person.name;
    case Cell::BirthYear:
        return person.birthYear;
    case Cell::Club:
        return person.club;
    case Cell::Dsv:
        return person.dsv;
    default:
        return {};
    }
}

QString cellText(const ResultsList& list, const ListBoat& boat, const Column& column) {
    // Only race columns get a result. Each race case below dereferences it, so those columns must
    // carry a race above 0.
    const ListRaceResult* result = column.race > 0 ? &boat.race(column.race) : nullptr;
    switch (column.cell) {
    case Cell::Rank:
        // On the single-race list the rank comes from that race's result, so a non-penalty code
        // shows in the rank column.
        if (list.listType == 131)
            return singleRaceRankText(boat.race(list.singleRace));
        return boat.rank > 0 ? QString::number(boat.rank) : QString();
    case Cell::Country:
        return boat.country;
    case Cell::SailNumber:
        return boat.sailNumber;
    case Cell::BoatName:
        return boat.boatName;
    case Cell::Name:
    case Cell::BirthYear:
    case Cell::Club:
    case Cell::Dsv:
        return personText(personOf(boat, column.person), column.cell);
    case Cell::BoatType:
        return boat.boatType;
    case Cell::Handicap:
        return boat.handicap;
    case Cell::Plt:
        return boat.plt;
    case Cell::Pld:
        return boat.pld;
    case Cell::RaceRank:
        return raceRankText(*result);
    case Cell::RacePoints: {
        const QString text = racePointsText(list, *result, column.race);
        return column.withMarker ? text + raceMarker(*result) : text;
    }
    case Cell::RaceMarker:
        return raceMarker(*result);
    case Cell::Elapsed:
        // On the single-race list a boat without elapsed time shows its code in the time column.
        if (list.listType == 131 && result->elapsed <= 0)
            return result->code;
        return raceTimeText(result->elapsed);
    case Cell::Corrected:
        return raceTimeText(result->corrected);
    case Cell::Penalty:
        // A penalty of -1 or less leaves the cell empty, while 0 is shown.
        return result->penalty > -1 ? scoring::pointsText(result->penalty) : QString();
    case Cell::ComputedRank:
        return result->rank > 0 ? QString::number(result->rank) : QString();
    case Cell::Total:
        return scoring::pointsText(boat.total);
    case Cell::RankingList:
        return scoring::rankingListPointsText(boat.rankingListPoints);
    case Cell::FullClub:
        return boat.fullClubName;
    case Cell::HomeTown:
        return boat.homeTown;
    case Cell::TeamPoints:
        return teamPointsText(boat, column.team);
    }
    return {};
}

// Lists the crew indices that get a line of their own below the boat. This happens only with crew
// lines and only on lists that are not one line per boat; otherwise the result is empty.
std::vector<int> crewLines(const ResultsList& list, const ListBoat& boat,
                           const TableOptions& options) {
    std::vector<int> lines;
    if (options.persons != Persons::CrewLines || oneLinePerBoat(list.listType))
        return lines;
    const auto named = [](const ListPerson& person) { return !person.name.trimmed().isEmpty(); };
    const bool boatNameLine =
        !options.boatNameColumn && list.boatNamePlace == BoatNamePlace::CrewLine;
    if ((named(boat.crew[0]) && list.crewSize >= 2) || boatNameLine)
        lines.push_back(0);
    for (int member = 1; member < int(boat.crew.size()); ++member) {
        // Crew index n counts only when the class has at least n + 2 sailors and the person has a
        // name that is not just blanks. A crew of 3 allows indices 0 and 1 at most.
        if (list.crewSize >= member + 2 && named(boat.crew[size_t(member)]))
            lines.push_back(member);
    }
    return lines;
}

} // namespace output
