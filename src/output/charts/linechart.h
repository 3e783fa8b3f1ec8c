#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

// A small line chart of a series per boat over the races: the places of a
// boat race by race, or the points of the leading boats as they build up.
// The same geometry is drawn as inline SVG for the web site and through
// QPainter for a printed page, so both show the same picture.
namespace output {

struct ChartSeries {
    QString label;
    std::vector<std::optional<double>> values; // one per category; none: a gap
};

struct LineChart {
    QString title;       // for screen readers: <title>
    QString description; // for screen readers: <desc>
    QString yLabel;
    QStringList categories; // the races ("W1", "W2", ...)
    std::vector<ChartSeries> series;
    double low = 0, high = 1; // the range of the values shown
    bool topIsLow = false;    // places: 1 at the top
};

// Where everything of a chart goes inside its box.
class ChartGeometry {
public:
    ChartGeometry(const LineChart& chart, const QRectF& box);
    QRectF plot() const { return plot_; }
    double x(int category) const;
    double y(double value) const;
    // The values with a grid line and a label on the axis.
    std::vector<double> ticks() const;
    QPointF point(int category, double value) const { return {x(category), y(value)}; }

private:
    const LineChart& chart_;
    QRectF plot_;
};

// The colour of series n, the same on the page and on paper.
QColor chartColor(int series);
constexpr int chartColors = 6;

// The chart as an <svg> element (one line per element), with <title>,
// <desc> and a legend; the page gives its table as the fallback.
QStringList chartSvg(const LineChart& chart, const QString& id, int width, int height);

// The same chart drawn into a box of a painter (a printed page).
void paintChart(QPainter& painter, const QRectF& box, const LineChart& chart);

// A number as the chart's labels show it: whole, or with one decimal.
QString chartNumber(double value);

} // namespace output
