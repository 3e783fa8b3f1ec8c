#include "output/site/sitecharts.h"

#include "output/results/resultslist.h"
#include "output/site/sitepages.h"

#include <cmath>

namespace output {

namespace {

QStringList raceLabels(const ResultsList& list) {
    QStringList labels;
    for (int race : list.races)
        labels << list.heading(97).trimmed() + QString::number(race);
    return labels;
}

QString boatLabel(const ListBoat& boat) {
    return (boat.sailNumber.trimmed() + QLatin1Char(' ') + boat.helmsman.name.trimmed()).trimmed();
}

} // namespace

LineChart boatPlacesChart(const ResultsList& list, const ListBoat& boat, bool english) {
    LineChart chart;
    chart.categories = raceLabels(list);
    chart.topIsLow = true;
    chart.low = 1;
    chart.high = std::max<double>(2, double(list.boats.size()));
    chart.yLabel = english ? QStringLiteral("Place") : QStringLiteral("Platz");
    ChartSeries series;
    series.label = boatLabel(boat);
    QStringList places;
    for (int race : list.races) {
        const ListRaceResult& r = boat.race(race);
        if (r.rank > 0) {
            series.values.push_back(double(r.rank));
            places << QString::number(r.rank);
        } else {
            series.values.push_back(std::nullopt);
            places << (r.code.isEmpty() ? QStringLiteral("-") : r.code.trimmed());
        }
        chart.high = std::max(chart.high, double(r.rank));
    }
    chart.series.push_back(series);
    chart.title = (english ? QStringLiteral("Places of %1") : QStringLiteral("Plätze von %1"))
                      .arg(series.label);
    chart.description =
        (english ? QStringLiteral("Place per race: %1") : QStringLiteral("Platz je Wettfahrt: %1"))
            .arg(places.join(QStringLiteral(", ")));
    return chart;
}

LineChart leadersPointsChart(const ResultsList& list, bool english, int leaders) {
    LineChart chart;
    chart.categories = raceLabels(list);
    chart.low = 0;
    chart.high = 1;
    chart.yLabel = english ? QStringLiteral("Points") : QStringLiteral("Punkte");
    QStringList described;
    for (size_t b = 0; b < list.boats.size() && int(b) < leaders; ++b) {
        const ListBoat& boat = list.boats[b];
        ChartSeries series;
        series.label = boatLabel(boat);
        double sum = 0;
        for (int race : list.races) {
            const ListRaceResult& result = boat.race(race);
            if (!result.discarded && result.points > 0)
                sum += double(result.points);
            series.values.push_back(sum);
        }
        chart.high = std::max(chart.high, sum);
        described << series.label + QStringLiteral(" ") + chartNumber(sum);
        chart.series.push_back(series);
    }
    chart.title = english ? QStringLiteral("Points of the leading boats race by race")
                          : QStringLiteral("Punkte der führenden Boote Wettfahrt für Wettfahrt");
    chart.description = (english ? QStringLiteral("Points after the last race: %1")
                                 : QStringLiteral("Punkte nach der letzten Wettfahrt: %1"))
                            .arg(described.join(QStringLiteral("; ")));
    return chart;
}

QStringList chartFigure(const LineChart& chart, const QString& id, int width, int height,
                        bool english, bool withTable) {
    QStringList lines{QStringLiteral("<figure>")};
    lines << chartSvg(chart, id, width, height);
    if (!withTable)
        return lines << QStringLiteral("</figure>");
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
