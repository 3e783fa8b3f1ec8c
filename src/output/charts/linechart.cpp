#include "output/charts/linechart.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace output {

namespace {

constexpr double leftMargin = 34, rightMargin = 10, topMargin = 10, axisHeight = 20;
constexpr double legendLine = 16;

double legendHeight(const LineChart& chart) {
    return chart.series.size() > 1 ? legendLine * double(chart.series.size()) + 4 : 0;
}

QString coordinate(double value) {
    return QString::number(value, 'f', 1);
}

// A text for SVG: the characters of markup as entities, control characters
// as blanks.
QString svgText(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// The runs of a series between its gaps, as points.
std::vector<std::vector<QPointF>> runsOf(const ChartGeometry& g, const ChartSeries& series) {
    std::vector<std::vector<QPointF>> runs(1);
    for (size_t i = 0; i < series.values.size(); ++i) {
        if (!series.values[i]) {
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        runs.back().push_back(g.point(int(i), *series.values[i]));
    }
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

} // namespace

ChartGeometry::ChartGeometry(const LineChart& chart, const QRectF& box) : chart_(chart) {
    plot_ = QRectF(box.left() + leftMargin, box.top() + topMargin,
                   std::max(10.0, box.width() - leftMargin - rightMargin),
                   std::max(10.0, box.height() - topMargin - axisHeight - legendHeight(chart)));
}

double ChartGeometry::x(int category) const {
    const qsizetype n = chart_.categories.size();
    if (n <= 1)
        return plot_.center().x();
    const double inset = std::min(12.0, plot_.width() / double(n));
    return plot_.left() + inset + (plot_.width() - 2 * inset) * double(category) / double(n - 1);
}

double ChartGeometry::y(double value) const {
    const double span = chart_.high - chart_.low;
    const double t = span > 0 ? (value - chart_.low) / span : 0.5;
    return chart_.topIsLow ? plot_.top() + t * plot_.height() : plot_.bottom() - t * plot_.height();
}

std::vector<double> ChartGeometry::ticks() const {
    const double span = std::max(1.0, chart_.high - chart_.low);
    double step = 1;
    for (int i = 0; span / step > 5; ++i)
        step *= (i % 3 == 1) ? 2.5 : 2; // 1, 2, 5, 10, 20, 50, ...
    std::vector<double> ticks;
    if (chart_.topIsLow)
        ticks.push_back(chart_.low);
    for (double v = std::ceil(chart_.low / step) * step; v <= chart_.high + 1e-9; v += step)
        if (ticks.empty() || std::fabs(v - ticks.back()) > step / 2)
            ticks.push_back(v);
    return ticks;
}

QColor chartColor(int series) {
    static const QColor colors[chartColors] = {QColor(0x0a, 0x6e, 0xbd), QColor(0xd3, 0x5f, 0x00),
                                               QColor(0x1a, 0x9a, 0x4b), QColor(0xb0, 0x2a, 0x8a),
                                               QColor(0x8a, 0x6d, 0x00), QColor(0x5b, 0x5f, 0xc7)};
    return colors[((series % chartColors) + chartColors) % chartColors];
}

QString chartNumber(double value) {
    if (std::fabs(value - std::round(value)) < 1e-6)
        return QString::number(qint64(std::round(value)));
    return QString::number(value, 'f', 1);
}

QStringList chartSvg(const LineChart& chart, const QString& id, int width, int height) {
    const ChartGeometry g(chart, QRectF(0, 0, width, height));
    const QRectF p = g.plot();
    QStringList svg{
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                       "width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"%3-t %3-d\">")
            .arg(width)
            .arg(height)
            .arg(id),
        QStringLiteral("<title id=\"%1-t\">").arg(id) + svgText(chart.title) +
            QStringLiteral("</title>"),
        QStringLiteral("<desc id=\"%1-d\">").arg(id) + svgText(chart.description) +
            QStringLiteral("</desc>")};
    QString grid = QStringLiteral("<g class=\"grid\">");
    QString axis = QStringLiteral("<g class=\"axis\">");
    for (double tick : g.ticks()) {
        const QString y = coordinate(g.y(tick));
        grid += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>")
                    .arg(coordinate(p.left()), y, coordinate(p.right()));
        axis += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                    .arg(coordinate(p.left() - 4), coordinate(g.y(tick) + 4), chartNumber(tick));
    }
    for (int i = 0; i < chart.categories.size(); ++i)
        axis +=
            QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                .arg(coordinate(g.x(i)), coordinate(p.bottom() + 15), svgText(chart.categories[i]));
    svg << grid + QStringLiteral("</g>") << axis + QStringLiteral("</g>");
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const QString colour = QStringLiteral("c%1").arg(int(s) % chartColors);
        for (const std::vector<QPointF>& run : runsOf(g, chart.series[s])) {
            QStringList points;
            for (const QPointF& point : run)
                points << coordinate(point.x()) + QLatin1Char(',') + coordinate(point.y());
            if (run.size() > 1)
                svg << QStringLiteral("<polyline class=\"line %1\" points=\"%2\"/>")
                           .arg(colour, points.join(QLatin1Char(' ')));
            QString dots = QStringLiteral("<g class=\"dot %1\">").arg(colour);
            for (const QPointF& point : run)
                dots += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"3\"/>")
                            .arg(coordinate(point.x()), coordinate(point.y()));
            svg << dots + QStringLiteral("</g>");
        }
    }
    if (chart.series.size() > 1) {
        QString legend = QStringLiteral("<g class=\"legend\">");
        for (size_t s = 0; s < chart.series.size(); ++s) {
            const double y = p.bottom() + axisHeight + 4 + legendLine * double(s);
            legend += QStringLiteral("<rect class=\"dot c%1\" x=\"%2\" y=\"%3\" width=\"10\" "
                                     "height=\"10\"/><text x=\"%4\" y=\"%5\">%6</text>")
                          .arg(int(s) % chartColors)
                          .arg(coordinate(p.left()), coordinate(y), coordinate(p.left() + 16),
                               coordinate(y + 9), svgText(chart.series[s].label));
        }
        svg << legend + QStringLiteral("</g>");
    }
    svg << QStringLiteral("</svg>");
    return svg;
}

void paintChart(QPainter& painter, const QRectF& box, const LineChart& chart) {
    const ChartGeometry g(chart, box);
    const QRectF p = g.plot();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QPen(QColor(0xd0, 0xd7, 0xde), 0));
    for (double tick : g.ticks())
        painter.drawLine(QPointF(p.left(), g.y(tick)), QPointF(p.right(), g.y(tick)));
    painter.setPen(QColor(0x57, 0x60, 0x6a));
    for (double tick : g.ticks()) {
        const QString text = chartNumber(tick);
        painter.drawText(QPointF(p.left() - 4 - metrics.horizontalAdvance(text), g.y(tick) + 4),
                         text);
    }
    for (int i = 0; i < chart.categories.size(); ++i) {
        const QString& text = chart.categories[i];
        painter.drawText(QPointF(g.x(i) - metrics.horizontalAdvance(text) / 2, p.bottom() + 15),
                         text);
    }
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const QColor colour = chartColor(int(s));
        for (const std::vector<QPointF>& run : runsOf(g, chart.series[s])) {
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            if (run.size() > 1)
                painter.drawPolyline(run.data(), int(run.size()));
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const QPointF& point : run)
                painter.drawEllipse(point, 3, 3);
        }
    }
    if (chart.series.size() > 1) {
        for (size_t s = 0; s < chart.series.size(); ++s) {
            const double y = p.bottom() + axisHeight + 4 + legendLine * double(s);
            painter.setPen(Qt::NoPen);
            painter.setBrush(chartColor(int(s)));
            painter.drawRect(QRectF(p.left(), y, 10, 10));
            painter.setPen(QColor(0x1b, 0x1f, 0x24));
            painter.drawText(QPointF(p.left() + 16, y + 9), chart.series[s].label);
        }
    }
    painter.restore();
}

} // namespace output
