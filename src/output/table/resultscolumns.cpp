#include "output/table/resultscolumns.h"

#include "scoring/numbertexts.h"
#include "scoring/timetext.h"

#include <cmath>

namespace output {

namespace {

const QString racePenaltyCodes[] = {QStringLiteral("RDG"), QStringLiteral("ZFP"),
                                    QStringLiteral("SCP"), QStringLiteral("DPL")};

bool isPenaltyCode(const QString& code) {
    for (const QString& penalty : racePenaltyCodes) {
        if (code.compare(penalty, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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

Column raceColumn(Cell cell, int race, double width, const QString& bottom, const QString& group,
                  Qt::Alignment alignment = Qt::AlignRight) {
    Column c = column(cell, width, bottom, {}, alignment);
    c.race = race;
    c.group = group;
    return c;
}

QString handicapHeading(const ResultsList& list, bool top) {
    if (list.wertArt == QLatin1String("I"))
        return top ? QString() : QStringLiteral("T M F");
    if (list.wertArt == QLatin1String("G"))
        return top ? QString() : QStringLiteral("G P H");
    return top ? QStringLiteral("Yard-") : QStringLiteral("stick");
}

// Rank, country, sail number, boat name, persons, club and DSV number.
void addBoatColumns(const ResultsList& list, std::vector<Column>& columns) {
    const int type = list.listType;
    columns.push_back(column(Cell::Rank, 25, list.heading(1), {}, Qt::AlignRight));
    const bool alone = list.boatNamePlace == BoatNamePlace::Alone && type != 233;
    if (list.countryInUse && !alone)
        columns.push_back(column(Cell::Country, 30, list.heading(2)));
    if (!alone) {
        Column sail = column(Cell::SailNumber, 58, list.heading(3));
        if (list.boatNamePlace == BoatNamePlace::CrewLine && type != 233) {
            sail.top = list.heading(3);
            sail.bottom = list.boatNameHeading;
        }
        columns.push_back(sail);
    } else {
        columns.push_back(column(Cell::BoatName, 90, list.boatNameHeading));
    }

    Column name = column(Cell::Name, 0, list.heading(78));
    name.stretch = true;
    if (type == 233) {
        name.bottom = list.heading(6);
    } else if (list.crewSize == 2) {
        name.top = list.heading(6);
        name.bottom = list.heading(8);
    } else if (list.crewSize > 2) {
        name.top = list.heading(6);
        name.bottom = QStringLiteral("Crew");
    }
    columns.push_back(name);
    if (list.birthYears && type != 233)
        columns.push_back(
            column(Cell::BirthYear, 24, list.heading(10), list.heading(11), Qt::AlignHCenter));

    const bool homeTown = type == 250 && list.homeTown;
    const bool club = !homeTown && !(type == 249 && list.withoutClub);
    if (homeTown)
        columns.push_back(column(Cell::HomeTown, 110, list.heading(107)));
    if (club) {
        if (type == 233)
            columns.push_back(column(Cell::Club, 50, QStringLiteral("Club"), list.heading(103)));
        else if (type == 238)
            columns.push_back(column(Cell::Club, 50, list.heading(79)));
        else
            columns.push_back(column(Cell::Club, 50, QStringLiteral("Club")));
        if (!list.dsvSuppressed)
            columns.push_back(column(Cell::Dsv, 42, QStringLiteral("DSV-Nr.")));
    }
    if (type == 233 && list.crewSize >= 2) {
        Column crew = column(Cell::Crew2Name, 0, list.heading(8));
        crew.stretch = true;
        columns.push_back(crew);
        columns.push_back(column(Cell::Crew2Club, 50, QStringLiteral("Club")));
    }
}

void addHandicapColumns(const ResultsList& list, std::vector<Column>& columns) {
    // The landscape list has room for "Flying Dutchman".
    const double boatType = list.listType == 238 ? 80 : 62;
    columns.push_back(column(Cell::BoatType, boatType, list.heading(57)));
    columns.push_back(column(Cell::Handicap, 36, handicapHeading(list, false),
                             handicapHeading(list, true), Qt::AlignRight));
}

void addSingleRaceColumns(const ResultsList& list, std::vector<Column>& columns) {
    const int race = list.singleRace;
    if (!list.scoredByClass()) {
        addHandicapColumns(list, columns);
        if (list.wertArt == QLatin1String("G")) {
            columns.push_back(column(Cell::Plt, 36, QStringLiteral("P L T"), {}, Qt::AlignRight));
            columns.push_back(column(Cell::Pld, 36, QStringLiteral("P L D"), {}, Qt::AlignRight));
        }
        const QString hms = QStringLiteral("hh:mm:ss");
        for (auto [cell, entry] : {std::pair{Cell::Elapsed, 98}, std::pair{Cell::Corrected, 99}}) {
            Column time = raceColumn(cell, race, 48, hms, {}, Qt::AlignRight);
            time.top = list.heading(entry);
            columns.push_back(time);
        }
        columns.push_back(raceColumn(Cell::Penalty, race, 62, list.heading(115), {}));
        columns.push_back(raceColumn(Cell::ComputedRank, race, 52, list.heading(116), {}));
    }
    columns.push_back(raceColumn(Cell::RacePoints, race, 40, list.heading(106), {}));
    columns.push_back(raceColumn(Cell::RaceMarker, race, 8, {}, {}, Qt::AlignLeft));
}

QString pointsPerRaceHeading(const ResultsList& list, int race) {
    if (race == list.finalRace && list.medalFinal)
        return list.heading(105);
    if (race <= 12)
        return list.heading(62 + race);
    return (list.english ? QStringLiteral("R %1") : QStringLiteral("W %1")).arg(race);
}

void addRaceColumns(const ResultsList& list, std::vector<Column>& columns) {
    const int type = list.listType;
    for (size_t i = 0; i < list.races.size(); ++i) {
        const int race = list.races[i];
        const int position = int(i) + 1; // 1 to 4 on the lists with rank columns
        if (type == 245 || type == 246) {
            const QString group = list.heading(62);
            columns.push_back(raceColumn(Cell::RacePoints, race, type == 246 ? 36 : 38,
                                         pointsPerRaceHeading(list, race), group));
            columns.push_back(raceColumn(Cell::RaceMarker, race, 7, {}, group, Qt::AlignLeft));
            continue;
        }
        if (type == 238) {
            const QString group = list.heading(79 + position);
            columns.push_back(raceColumn(Cell::RaceRank, race, 24, list.heading(1), group));
            columns.push_back(raceColumn(Cell::RacePoints, race, 38, list.heading(22), group));
            columns.push_back(raceColumn(Cell::RaceMarker, race, 7, {}, group, Qt::AlignLeft));
            // A class scored by class has no times: their width goes to the names.
            if (!list.scoredByClass()) {
                columns.push_back(raceColumn(Cell::Elapsed, race, 47, list.heading(85), group));
                columns.push_back(raceColumn(Cell::Corrected, race, 47, list.heading(86), group));
            }
            continue;
        }
        const QString group = list.heading(12 + position);
        columns.push_back(raceColumn(Cell::RaceRank, race, 26, list.heading(1), group));
        columns.push_back(raceColumn(Cell::RacePoints, race, 38, list.heading(22), group));
        columns.push_back(raceColumn(Cell::RaceMarker, race, 8, {}, group, Qt::AlignLeft));
    }
}

// One column per team, "T 1" to "T 8", under entry 117.
void addTeamColumns(const ResultsList& list, std::vector<Column>& columns) {
    for (int team = 1; team <= scoring::MaxTeams; ++team) {
        Column c =
            column(Cell::TeamPoints, 36, QStringLiteral("T %1").arg(team), {}, Qt::AlignRight);
        c.team = team;
        c.group = list.heading(117);
        columns.push_back(c);
    }
}

// The names take the width the other columns leave, at least
// `MinimumNameWidth` each. When that is more than the page has, every
// column gives up the same share of its width, so the list keeps within
// the margins; its texts are then set smaller or cut to fit.
constexpr double MinimumNameWidth = 60;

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
    if (boat.team.team != team || !boat.team.hasTotal)
        return {};
    const QString points = scoring::pointsText(boat.total);
    return boat.team.discarded ? QStringLiteral("(%1)").arg(points) : points;
}

} // namespace

QString Column::name() const {
    static const char* const names[] = {
        "GesamtRg", "Nat",       "SNr",       "YachtName", "Name",      "JG",      "Club",
        "DSV",      "Crew2Name", "Crew2Club", "Boot",      "Handicap",  "PLT",     "PLD",
        "Rank",     "Points",    "Marker",    "Elapsed",   "Corrected", "Penalty", "CompRank",
        "GesamtPk", "RLPk",      "ClubName",  "Heimatort", "Team"};
    const QString base = QString::fromLatin1(names[int(cell)]);
    if (team > 0)
        return base + QString::number(team);
    return race > 0 ? base + QString::number(race) : base;
}

bool oneLinePerBoat(int listType) {
    return listType == 233;
}
bool isPrizeList(int listType) {
    return listType == 249 || listType == 250;
}

std::vector<Column> resultsColumns(const ResultsList& list, double width) {
    std::vector<Column> columns;
    addBoatColumns(list, columns);
    const int type = list.listType;
    if (type == 131) {
        addSingleRaceColumns(list, columns);
    } else if (type == 240) {
        addTeamColumns(list, columns);
    } else if (isPrizeList(type)) {
        columns.push_back(column(Cell::Total, 46, list.heading(106), {}, Qt::AlignRight));
        columns.push_back(column(Cell::FullClub, 180, list.heading(91)));
    } else {
        if (type == 238 && !list.scoredByClass())
            addHandicapColumns(list, columns);
        addRaceColumns(list, columns);
        columns.push_back(column(Cell::Total, 42, list.heading(23), {}, Qt::AlignRight));
        if (list.status == 2 && list.rankingList)
            columns.push_back(column(Cell::RankingList, 40, list.heading(58), {}, Qt::AlignRight));
    }
    place(columns, width);
    return columns;
}

QString raceRankText(const ListRaceResult& result) {
    if (!result.code.isEmpty())
        return result.code;
    return result.rank > 0 ? QString::number(result.rank) : QString();
}

QString singleRaceRankText(const ListRaceResult& result) {
    if (result.code.isEmpty() || isPenaltyCode(result.code))
        return result.rank > 0 ? QString::number(result.rank) : QString();
    return result.code;
}

QString racePointsText(const ResultsList& list, const ListRaceResult& result, int race) {
    const bool pointsOnly = list.listType == 245 || list.listType == 246;
    const bool finalRace = list.medalFinal && race == list.finalRace;
    const bool codeInstead =
        pointsOnly && !finalRace && !result.code.isEmpty() && !isPenaltyCode(result.code);
    const QString text = codeInstead ? result.code : scoring::pointsText(std::fabs(result.points));
    return result.points < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString raceTimeText(int seconds) {
    return seconds > 0 ? scoring::toTimeText(seconds) : QString();
}

QString raceMarker(const ListRaceResult& result) {
    const QString code = result.code.toUpper();
    if (code == QLatin1String("ZFP"))
        return QStringLiteral("z");
    if (result.penalty > -1) {
        if (code == QLatin1String("RDG"))
            return QStringLiteral("w");
        if (code == QLatin1String("SCP"))
            return QStringLiteral("s");
        if (code == QLatin1String("DPL"))
            return QStringLiteral("d");
    }
    return {};
}

QString cellText(const ResultsList& list, const ListBoat& boat, const Column& column) {
    const ListRaceResult* result = column.race > 0 ? &boat.race(column.race) : nullptr;
    switch (column.cell) {
    case Cell::Rank:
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
        return boat.helmsman.name;
    case Cell::BirthYear:
        return boat.helmsman.birthYear;
    case Cell::Club:
        return boat.helmsman.club;
    case Cell::Dsv:
        return boat.helmsman.dsv;
    case Cell::Crew2Name:
        return boat.crew[0].name;
    case Cell::Crew2Club:
        return boat.crew[0].club;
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
        // Points without parentheses keep a blank where the ")" stands, so
        // the decimals stay in line.
        const QString text = racePointsText(list, *result, column.race);
        return text.endsWith(QLatin1Char(')')) ? text : text + QLatin1Char(' ');
    }
    case Cell::RaceMarker:
        return raceMarker(*result);
    case Cell::Elapsed:
        if (list.listType == 131 && result->elapsed <= 0)
            return result->code;
        return raceTimeText(result->elapsed);
    case Cell::Corrected:
        return raceTimeText(result->corrected);
    case Cell::Penalty:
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

std::vector<int> crewLines(const ResultsList& list, const ListBoat& boat) {
    std::vector<int> lines;
    if (oneLinePerBoat(list.listType))
        return lines;
    const auto named = [](const ListPerson& person) { return !person.name.trimmed().isEmpty(); };
    if ((named(boat.crew[0]) && list.crewSize >= 2) ||
        list.boatNamePlace == BoatNamePlace::CrewLine)
        lines.push_back(0);
    for (int member = 1; member < int(boat.crew.size()); ++member) {
        if (list.crewSize >= member + 2 && named(boat.crew[size_t(member)]))
            lines.push_back(member);
    }
    return lines;
}

} // namespace output
