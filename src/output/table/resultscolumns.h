#pragma once

#include "output/results/resultslist.h"

#include <vector>

// The one table of a results list: which columns it has, in what order,
// with which races, and what every cell of a boat says. The printed list,
// the web page and the text file all render it; what differs between them
// is a named option of `TableOptions`, never a decision of their own.
namespace output {

// What a cell of a results list's boat line shows.
enum class Cell {
    Rank,
    Country,
    SailNumber,
    BoatName,
    Name,
    BirthYear,
    Club,
    Dsv,
    BoatType,
    Handicap,
    Plt,
    Pld,
    RaceRank,
    RacePoints,
    RaceMarker,
    Elapsed,
    Corrected,
    Penalty,
    ComputedRank,
    Total,
    RankingList,
    FullClub,
    HomeTown,
    TeamPoints // a boat's total in the column of its team (240)
};

// How the persons of a boat stand in the table.
enum class Persons {
    CrewLines, // the helmsman in the boat's line, the crew in lines of their own below
    Stacked,   // everybody in the boat's line, one below the other in the same cell
    SideBySide // helmsman, crew 2 and crew 3 in columns of their own (text file, `NamenNeben`)
};

// What an output shows of the table beyond what every output shows.
struct TableOptions {
    Persons persons = Persons::CrewLines;
    // The marker stands in a narrow column of its own; otherwise it follows
    // the points directly.
    bool markerColumn = false;
    // The boat's name in a column of its own. Without it the name stands in
    // place of country and sail number when it stands alone, else in the
    // crew-2 line under them.
    bool boatNameColumn = true;
    // Boat type and handicap on every list of a class with handicaps;
    // without it only where the paper has room for them (131, 238).
    bool boatColumnsOnEveryList = true;
    // The one-line list (233) as narrow as paper needs it: no birth years
    // and no name of the boat, crew 2 with name and club only.
    bool narrowOneLineList = false;
    // The final race of a medal-race final gets a rank column on the lists
    // of points per race (245, 246).
    bool finalRaceRank = true;
    // The result of one race (131) shows redress or penalty and the
    // computed rank in columns of their own.
    bool singleRaceDetails = false;
    // Elapsed and corrected time of a race (238) follow its points;
    // otherwise they stand between rank and points.
    bool timesAfterPoints = false;
    // The result of one race (131) ends with the total.
    bool singleRaceTotal = false;
    // Ranking-list points whatever the result status; otherwise only for
    // the final result.
    bool rankingPointsAnyStatus = false;
    // The prize-giving and press lists (249, 250) show the full club name
    // before the total, and the ranking-list points after it; otherwise the
    // full club name follows the total.
    bool fullClubBeforeTotal = false;
    bool prizeRankingPoints = false;
};

// The printed list, the web page and the text file (`sideBySide`: the
// regatta keeps the crew side by side in one record).
TableOptions printedTable();
TableOptions htmlTable();
TableOptions textTable(bool sideBySide);

struct Column {
    Cell cell = Cell::Rank;
    int race = 0;            // race cells: the race number
    int team = 0;            // team cells: the team number
    int person = 0;          // person cells: 0 the helmsman, 1 crew 2, 2 crew 3
    bool withMarker = false; // points followed by their marker
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString top, bottom;  // the printed heading's lines
    QString group;        // printed heading above neighbouring columns of the same group
    bool stretch = false; // takes the width the other columns leave
    double x = 0;         // set when the columns are placed

    QString name() const; // the element name of its cells ("Points3", "Team2")
    bool isPerson() const;
    bool isRace() const { return race > 0; }
};

// The columns of a list in order, placed across the given width (for the
// paper; the files ignore widths).
std::vector<Column> resultsColumns(const ResultsList& list, const TableOptions& options,
                                   double width = 0);

// The text of a boat's cell, the same in every output.
QString cellText(const ResultsList& list, const ListBoat& boat, const Column& column);
// The text of a person's cell (name, birth year, club, DSV number).
QString personText(const ListPerson& person, Cell cell);

// Race cells.
// The rank cell: the code, else the race rank above 0.
QString raceRankText(const ListRaceResult& result);
// The first cell of the single-race list (131): the race rank, or the code
// when it is not a penalty.
QString singleRaceRankText(const ListRaceResult& result);
// The points cell: the points with one decimal, in parentheses when
// discarded; on the lists of points per race (245, 246) a code other than
// a penalty stands in place of the points (the final race of a medal-race
// final keeps its points).
QString racePointsText(const ResultsList& list, const ListRaceResult& result, int race);
// The marker after the points: "z" for ZFP; with a penalty value "w" for
// RDG, "s" for SCP, "d" for DPL.
QString raceMarker(const ListRaceResult& result);
// A time "hh:mm:ss", empty when there is none.
QString raceTimeText(int seconds);

// The crew members in lines below a boat's line: 0 is crew 2, 1 crew 3,
// ... (crew 2 also when the boat's name goes into its line).
std::vector<int> crewLines(const ResultsList& list, const ListBoat& boat,
                           const TableOptions& options);

// Lists that print one line per boat, the crew beside the helmsman.
bool oneLinePerBoat(int listType);
bool isPrizeList(int listType);

} // namespace output
