/*
 * Builds the line charts of the results site from a results list and the standings after each
 * race. chartFigure wraps a chart into an HTML figure holding the SVG and, optionally, a table of
 * the same values. Both chart builders use one category per race and put rank 1 at the top. A rank
 * of 0 or less becomes a gap. chartHeight adds room for a legend when a chart has more than one
 * series.
 */
#include "output/site/sitecharts.h"

#include "output/results/resultslist.h"
#include "output/site/sitepages.h"
#include "output/site/sitestandings.h"

#include <algorithm>
#include <cmath>

namespace output {

namespace {

QStringList raceLabels(const ResultsList& list) {
    QStringList labels;
    for (int race : list.races)
        labels << list.heading(Heading::RacePrefix).trimmed() + QString::number(race);
    return labels;
}

QString boatLabel(const ListBoat& boat) {
    // Either part may be empty; the outer trim then drops the leftover blank.
    return (boat.sailNumber.trimmed() + QLatin1Char(' ') + boat.helmsman.name.trimmed()).trimmed();
}

} // namespace

int chartHeight(const LineChart& chart) {
    // A single series keeps 200. More series add 16 each plus 4: two give 236, six give 300.
    return 200 + (chart.series.size() > 1 ? 16 * int(chart.series.size()) + 4 : 0);
}

LineChart boatChart(const ResultsList& list, const Standings& standings, size_t boat,
                    bool english) {
    LineChart chart;
    chart.categories = raceLabels(list);
    chart.topIsLow = true;
    chart.low = 1;
    // The axis spans at least 1 to 2 so a one-boat list still has a range; it grows to the largest
    // place or standing seen.
    chart.high = std::max<double>(2, double(list.boats.size()));
    chart.yLabel = english ? QStringLiteral("Place") : QStringLiteral("Platz");
    const ListBoat& b = list.boats[boat];
    ChartSeries places, standing;
    places.label = english ? QStringLiteral("Place in the race") : QStringLiteral("Platz in der Wettfahrt");
    standing.label = english ? QStringLiteral("Standing after the race")
                             : QStringLiteral("Stand nach der Wettfahrt");
    QStringList described;
    for (size_t k = 0; k < list.races.size(); ++k) {
        const ListRaceResult& r = b.race(list.races[k]);
        // A race with a code has no positive rank and becomes a gap.
        places.values.push_back(r.rank > 0 ? std::optional<double>(r.rank) : std::nullopt);
        const int rank = standings.after(k, boat);
        standing.values.push_back(rank > 0 ? std::optional<double>(rank) : std::nullopt);
        chart.high = std::max({chart.high, double(r.rank), double(rank)});
        // Each race adds "label place/standing", with the code or "-" in place of a missing place,
        // e.g. "R3 DNF/4".
        described << QStringLiteral("%1 %2/%3")
                         .arg(chart.categories[qsizetype(k)],
                              r.rank > 0 ? QString::number(r.rank)
                                         : (r.code.trimmed().isEmpty() ? QStringLiteral("-")
                                                                       : r.code.trimmed()),
                              rank > 0 ? QString::number(rank) : QStringLiteral("-"));
    }
    chart.series = {places, standing};
    chart.title = (english ? QStringLiteral("Places and standing of %1")
                           : QStringLiteral("Plätze und Stand von %1"))
                      .arg(boatLabel(b));
    chart.description = (english ? QStringLiteral("Race, place/standing: %1")
                                 : QStringLiteral("Wettfahrt, Platz/Stand: %1"))
                            .arg(described.join(QStringLiteral(", ")));
    return chart;
}

LineChart leadersStandingChart(const ResultsList& list, const Standings& standings, bool english,
                               int leaders) {
    LineChart chart;
    chart.categories = raceLabels(list);
    chart.topIsLow = true;
    chart.low = 1;
    chart.high = 2;
    chart.yLabel = english ? QStringLiteral("Rank") : QStringLiteral("Rang");
    QStringList described;
    // Draws the first `leaders` boats in list order, or all of them when the list is shorter.
    for (size_t b = 0; b < list.boats.size() && int(b) < leaders; ++b) {
        ChartSeries series;
        series.label = boatLabel(list.boats[b]);
        QStringList ranks;
        for (size_t k = 0; k < list.races.size(); ++k) {
            const int rank = standings.after(k, b);
            series.values.push_back(rank > 0 ? std::optional<double>(rank) : std::nullopt);
            // The axis starts at 2 and grows to the worst rank any drawn boat held.
            chart.high = std::max(chart.high, double(rank));
            ranks << (rank > 0 ? QString::number(rank) : QStringLiteral("-"));
        }
        described << series.label + QStringLiteral(": ") + ranks.join(QStringLiteral(", "));
        chart.series.push_back(series);
    }
    chart.title = english ? QStringLiteral("Standing of the leading boats after each race")
                          : QStringLiteral("Stand der führenden Boote nach jeder Wettfahrt");
    chart.description = (english ? QStringLiteral("Rank after each race: %1")
                                 : QStringLiteral("Rang nach jeder Wettfahrt: %1"))
                            .arg(described.join(QStringLiteral("; ")));
    return chart;
}

// Without the table, the figure holds only the SVG and no caption.
QStringList chartFigure(const LineChart& chart, const QString& id, int width, int height,
                        bool english, bool withTable) {
    QStringList lines{QStringLiteral("<figure>")};
    lines << chartSvg(chart, id, width, height);
    if (!withTable)
        return lines << QStringLiteral("</figure>");
    // An empty corner cell over the series labels, then one heading per race; every text passes
    // through siteText.
    QString head = QStringLiteral("<th scope=\"col\"></th>");
    for (const QString& category : chart.categories)
        head += QStringLiteral("<th scope=\"col\" class=\"num\">") + siteText(category) +
                QStringLiteral("</th>");
    lines << QStringLiteral("<figcaption>") + siteText(chart.title) +
                 QStringLiteral("</figcaption>")
          << QStringLiteral("<details><summary>") +
                 (english ? QStringLiteral("As a table") : QStringLiteral("Als Tabelle")) +
                 QStringLiteral("</summary>")
          << QStringLiteral("<table class=\"values\"><thead><tr>") + head +
                 QStringLiteral("</tr></thead><tbody>");
    for (const ChartSeries& series : chart.series) {
        // bdi isolates the label, so a name in a right-to-left script does not reorder the row.
        QString row = QStringLiteral("<tr><th scope=\"row\"><bdi>") + siteText(series.label) +
                      QStringLiteral("</bdi></th>");
        for (const std::optional<double>& value : series.values)
            row += QStringLiteral("<td class=\"num\">") +
                   (value ? chartNumber(*value) : QStringLiteral("-")) + QStringLiteral("</td>");
        lines << row + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</tbody></table></details>") << QStringLiteral("</figure>");
    return lines;
}

} // namespace output
