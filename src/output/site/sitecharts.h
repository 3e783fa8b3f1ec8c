#pragma once

#include "output/charts/linechart.h"

#include <QStringList>

namespace output {

struct ResultsList;
struct Standings;

// The charts are drawn as wide as a phone's page (text of 12 px stays at
// least 11 px on a screen 360 px wide) and grow on wider screens.
constexpr int chartWidth = 340;
int chartHeight(const LineChart& chart);

// A boat race by race (1 at the top): its place in each race (a race
// without a place, a code, is a gap) and its standing after each race.
LineChart boatChart(const ResultsList& list, const Standings& standings, size_t boat,
                    bool english);

// The standing of the leading boats after each race, with the discards as
// they stood then, so the lines end at their overall ranks.
LineChart leadersStandingChart(const ResultsList& list, const Standings& standings, bool english,
                               int leaders = 6);

// A chart on a page: the picture, and its values as a table for those who
// cannot see it (and for browsers without SVG), unless the page shows
// them beside it anyway (`withTable` false).
QStringList chartFigure(const LineChart& chart, const QString& id, int width, int height,
                        bool english, bool withTable = true);

} // namespace output
