#include "output/charts/linechart.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace output;

namespace {

LineChart places(std::vector<std::optional<double>> values) {
    LineChart chart;
    chart.title = QStringLiteral("Plätze von <b>1201</b>");
    chart.description = QStringLiteral("Platz je Wettfahrt: 1, 3 & 2");
    chart.categories = {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"),
                        QStringLiteral("W4")};
    chart.topIsLow = true;
    chart.low = 1;
    chart.high = 10;
    chart.series.push_back({QStringLiteral("1201"), std::move(values)});
    return chart;
}

QString svgPoint(const QPointF& p) {
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\"")
        .arg(QString::number(p.x(), 'f', 1), QString::number(p.y(), 'f', 1));
}

} // namespace

class TestLineChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A screen reader gets the title and the description; the labels stay
    // text.
    void svgNamesItself() {
        const QString svg =
            chartSvg(places({1, 3, 2, 5}), QStringLiteral("b1"), 360, 170).join(QLatin1Char('\n'));
        QVERIFY(svg.contains("role=\"img\" aria-labelledby=\"b1-t b1-d\""));
        QVERIFY(svg.contains("<title id=\"b1-t\">Plätze von &lt;b&gt;1201&lt;/b&gt;</title>"));
        QVERIFY(svg.contains("<desc id=\"b1-d\">Platz je Wettfahrt: 1, 3 &amp; 2</desc>"));
        QVERIFY(!svg.contains("<b>"));
    }

    // The page and the printed picture put every point in the same place:
    // the SVG's circles stand where the painter draws the series' colour.
    void paperAndPageAgree_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("places") << QList<double>{1, 3, 2, 10};
        QTest::newRow("steady") << QList<double>{4, 4, 4, 4};
    }
    void paperAndPageAgree() {
        QFETCH(QList<double>, values);
        const LineChart chart = places({values[0], values[1], values[2], values[3]});
        const QString svg = chartSvg(chart, QStringLiteral("c"), 360, 170).join(QLatin1Char('\n'));
        QImage image(360, 170, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintChart(painter, QRectF(0, 0, 360, 170), chart);
        painter.end();
        const ChartGeometry geometry(chart, QRectF(0, 0, 360, 170));
        for (int i = 0; i < 4; ++i) {
            const QPointF point = geometry.point(i, values[i]);
            QVERIFY2(svg.contains(svgPoint(point)), qPrintable(svgPoint(point)));
            QCOMPARE(image.pixelColor(point.toPoint()), chartColor(0));
        }
        // The lowest place is at the bottom of the plot, the first at the top.
        QVERIFY(geometry.y(1) < geometry.y(10));
    }

    // A race without a place breaks the line instead of joining across it.
    void gapsBreakTheLine() {
        const QString svg = chartSvg(places({1, std::nullopt, 2, 3}), QStringLiteral("g"), 360, 170)
                                .join(QLatin1Char('\n'));
        QCOMPARE(svg.count(QStringLiteral("<polyline")), 1);
        QCOMPARE(svg.count(QStringLiteral("<circle")), 3);
    }
};

QTEST_MAIN(TestLineChart)
#include "tst_linechart.moc"
