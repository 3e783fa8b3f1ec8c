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
    HomeTown
};

struct Column {
    Cell cell = Cell::Rank;
    int race = 0; // race cells: the race number
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString top, bottom;  // heading lines
    QString group;        // heading above neighbouring columns of the same group
    bool stretch = false; // takes the width the other columns leave
    double x = 0;         // set when the columns are placed

    QString name() const; // the element name of its cells ("Points3")
};

// The columns of a list in order, placed across the given width.
std::vector<Column> resultsColumns(const ResultsList& list, double width);

// The text of a boat's cell.
QString cellText(const ResultsList& list, const ListBoat& boat, const Column& column);

// Race cells as the lists print them.
QString raceRankText(const ListRaceResult& result);
QString racePointsText(const ListRaceResult& result);
QString raceMarker(const ListRaceResult& result);

// The crew members printed in lines below a boat's line: 0 is crew 2, 1
// crew 3, ... (crew 2 also when the boat's name goes into its line).
std::vector<int> crewLines(const ResultsList& list, const ListBoat& boat);

// Lists that print one line per boat, the crew beside the helmsman.
bool oneLinePerBoat(int listType);
bool isPrizeList(int listType);

} // namespace output
