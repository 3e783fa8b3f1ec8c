// A big class draws thousands of charts: QStringBuilder joins each chain of
// "+" in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "output/charts/linechart.h"

#include "store/htmlescape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

constexpr double leftMargin = 34, rightMargin = 10, topMargin = 10, axisHeight = 20;
constexpr double legendLine = 16;

double legendHeight(const LineChart& chart) {
    return chart.series.size() > 1 ? legendLine * double(chart.series.size()) + 4 : 0;
}

// A coordinate with one decimal ("12.5"), appended by hand: the charts of a
// big class have tens of thousands of them.
void appendCoordinate(QString& out, double value) {
    qint64 tenths = qRound64(value * 10);
    char digits[24];
    int n = 0;
    const bool negative = tenths < 0;
    if (negative)
        tenths = -tenths;
    digits[n++] = char('0' + tenths % 10);
    digits[n++] = '.';
    tenths /= 10;
    do {
        digits[n++] = char('0' + tenths % 10);
        tenths /= 10;
    } while (tenths > 0);
    if (negative)
        digits[n++] = '-';
    std::reverse(digits, digits + n);
    out += QLatin1StringView(digits, n);
}

// `name="value"` with a coordinate, after a blank.
void appendAttribute(QString& out, const char* name, double value) {
    out += QLatin1Char(' ');
    out += QLatin1StringView(name);
    out += QLatin1String("=\"");
    appendCoordinate(out, value);
    out += QLatin1Char('"');
}

// A text for SVG: the characters of markup as entities, control characters
// as blanks.
QString svgText(const QString& text) {
    return store::htmlEscaped(text);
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
    const QString w = QString::number(width), h = QString::number(height);
    QStringList svg{QLatin1String("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ") + w +
                        QLatin1Char(' ') + h + QLatin1String("\" width=\"") + w +
                        QLatin1String("\" height=\"") + h +
                        QLatin1String("\" role=\"img\" aria-labelledby=\"") + id +
                        QLatin1String("-t ") + id + QLatin1String("-d\">"),
                    QLatin1String("<title id=\"") + id + QLatin1String("-t\">") +
                        svgText(chart.title) + QLatin1String("</title>"),
                    QLatin1String("<desc id=\"") + id + QLatin1String("-d\">") +
                        svgText(chart.description) + QLatin1String("</desc>")};
    QString grid = QStringLiteral("<g class=\"grid\">");
    QString axis = QStringLiteral("<g class=\"axis\">");
    for (double tick : g.ticks()) {
        grid += QLatin1String("<line");
        appendAttribute(grid, "x1", p.left());
        appendAttribute(grid, "y1", g.y(tick));
        appendAttribute(grid, "x2", p.right());
        appendAttribute(grid, "y2", g.y(tick));
        grid += QLatin1String("/>");
        axis += QLatin1String("<text");
        appendAttribute(axis, "x", p.left() - 4);
        appendAttribute(axis, "y", g.y(tick) + 4);
        axis +=
            QLatin1String(" text-anchor=\"end\">") + chartNumber(tick) + QLatin1String("</text>");
    }
    // Labels of 12 px need 28 px each: where the races stand closer, every
    // second (or third) race is labelled.
    const qsizetype n = chart.categories.size();
    const double step = n > 1 ? g.x(1) - g.x(0) : 100.0;
    const int every = std::max(1, int(std::ceil(28.0 / std::max(step, 1.0))));
    for (int i = 0; i < n; ++i) {
        if (i % every != 0)
            continue;
        axis += QLatin1String("<text");
        appendAttribute(axis, "x", g.x(i));
        appendAttribute(axis, "y", p.bottom() + 15);
        axis += QLatin1String(" text-anchor=\"middle\">") + svgText(chart.categories[i]) +
                QLatin1String("</text>");
    }
    svg << grid + QLatin1String("</g>") << axis + QLatin1String("</g>");
    for (size_t s = 0; s < chart.series.size(); ++s) {
        const QString colour = QLatin1Char('c') + QString::number(int(s) % chartColors);
        for (const std::vector<QPointF>& run : runsOf(g, chart.series[s])) {
            if (run.size() > 1) {
                QString line = QLatin1String("<polyline class=\"line ") + colour +
                               QLatin1String("\" points=\"");
                for (size_t i = 0; i < run.size(); ++i) {
                    if (i > 0)
                        line += QLatin1Char(' ');
                    appendCoordinate(line, run[i].x());
                    line += QLatin1Char(',');
                    appendCoordinate(line, run[i].y());
                }
                svg << line + QLatin1String("\"/>");
            }
            QString dots = QLatin1String("<g class=\"dot ") + colour + QLatin1String("\">");
            for (const QPointF& point : run) {
                dots += QLatin1String("<circle");
                appendAttribute(dots, "cx", point.x());
                appendAttribute(dots, "cy", point.y());
                dots += QLatin1String(" r=\"3\"/>");
            }
            svg << dots + QLatin1String("</g>");
        }
    }
    if (chart.series.size() > 1) {
        QString legend = QStringLiteral("<g class=\"legend\">");
        for (size_t s = 0; s < chart.series.size(); ++s) {
            const double y = p.bottom() + axisHeight + 4 + legendLine * double(s);
            legend += QLatin1String("<rect class=\"dot c") + QString::number(int(s) % chartColors) +
                      QLatin1Char('"');
            appendAttribute(legend, "x", p.left());
            appendAttribute(legend, "y", y);
            legend += QLatin1String(" width=\"10\" height=\"10\"/><text");
            appendAttribute(legend, "x", p.left() + 16);
            appendAttribute(legend, "y", y + 9);
            legend += QLatin1Char('>') + svgText(chart.series[s].label) + QLatin1String("</text>");
        }
        svg << legend + QLatin1String("</g>");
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
