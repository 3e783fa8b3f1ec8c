#pragma once

#include "output/charts/linechart.h"

#include <QStringList>

namespace output {

struct ListBoat;
struct ResultsList;

// The places of a boat race by race (1 at the top); a race without a place
// (a code) is a gap.
LineChart boatPlacesChart(const ResultsList& list, const ListBoat& boat, bool english);

// The points of the leading boats as they build up race by race: each race
// adds its points unless it is discarded, so the line ends at the total.
LineChart leadersPointsChart(const ResultsList& list, bool english, int leaders = 5);

// A chart on a page: the picture, and its values as a table for those who
// cannot see it (and for browsers without SVG).
QStringList chartFigure(const LineChart& chart, const QString& id, int width, int height,
                        bool english);

} // namespace output
