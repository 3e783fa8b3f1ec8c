#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What a race of a boat says on the site, and the legend of every code and
// sign a results page uses.
namespace output {

struct ListRaceResult;
struct ResultsList;

// The code with the points it scored ("DNF 23,0"), or the points alone;
// a discarded race in parentheses ("(DNF 23,0)").
QString raceCellText(const ListRaceResult& result);

// The lines of the legend: a code or sign and its meaning.
struct LegendEntry {
    QString term, meaning;
};
std::vector<LegendEntry> legendEntries(const ResultsList& list, bool rankChange, bool english);

// The legend under the results as a <dl>: every code that occurs in the
// list's races with its meaning, the parentheses of the discards when
// there are any, the signs of the rank change when the page has that
// column, and the notes of the rules the class was scored by. Empty when
// there is nothing to explain.
QStringList legendList(const ResultsList& list, bool rankChange, bool english);

} // namespace output
