#pragma once

#include "output/results/resultslist.h"

#include <vector>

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
    Crew2Name,
    Crew2Club,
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

struct Column {
    Cell cell = Cell::Rank;
    int race = 0; // race cells: the race number
    int team = 0; // team cells: the team number
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString top, bottom;  // heading lines
    QString group;        // heading above neighbouring columns of the same group
    bool stretch = false; // takes the width the other columns leave
    double x = 0;         // set when the columns are placed

    QString name() const; // the element name of its cells ("Points3", "Team2")
};

// The columns of a list in order, placed across the given width.
std::vector<Column> resultsColumns(const ResultsList& list, double width);

// The text of a boat's cell.
QString cellText(const ResultsList& list, const ListBoat& boat, const Column& column);

// Race cells, the same on paper, in the text file and on the web page.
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

// The crew members printed in lines below a boat's line: 0 is crew 2, 1
// crew 3, ... (crew 2 also when the boat's name goes into its line).
std::vector<int> crewLines(const ResultsList& list, const ListBoat& boat);

// Lists that print one line per boat, the crew beside the helmsman.
bool oneLinePerBoat(int listType);
bool isPrizeList(int listType);

} // namespace output
