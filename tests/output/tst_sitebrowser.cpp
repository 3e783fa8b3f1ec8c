// The results page of a big class as readers see it, measured in a real
// browser (chromium without a window; the test is skipped without it): a
// class of 140 two-person boats and 12 races shows rank, boat, name and
// total of its first rows in the first view on every width from a phone to
// a wide desktop, the page itself never scrolls sideways, the heading row
// stays in view when the table scrolls down, and the chart's text is never
// smaller than 11 px.
#include "sitefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace output;

namespace {

// Added to a copy of the page: measures once it is loaded and hands the
// figures to the frame around it.
const char* const measure = R"js(<script>
addEventListener("load", function () {
  var out = {width: innerWidth, height: innerHeight, pageWidth: document.documentElement.scrollWidth, cells: []};
  var rows = document.querySelectorAll("table.res tbody tr");
  for (var i = 0; i < 3; ++i)
    [".rk", ".sn", ".nm", ".tot"].forEach(function (s) {
      var b = rows[i].querySelector(s).getBoundingClientRect();
      out.cells.push({row: i, cell: s, left: b.left, right: b.right, top: b.top, bottom: b.bottom});
    });
  var box = document.querySelector(".scroll"), head = document.querySelector("table.res thead th");
  box.scrollTop = 2000;
  out.headGap = head.getBoundingClientRect().top - box.getBoundingClientRect().top;
  var svg = document.querySelector("figure svg");
  out.chartText = 12 * svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  parent.postMessage(JSON.stringify(out), "*");
});
</script>)js";

QString chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace

class TestSiteBrowser : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString browser_;

private Q_SLOTS:
    void initTestCase() {
        browser_ = chromium();
        if (browser_.isEmpty())
            QSKIP("chromium fehlt (scripts/install-deps --dev)");
        SiteFixture regatta(140, 12);
        SiteRequest request;
        request.settings.site.adresse = QStringLiteral(
            "https://www.segelclub-am-langen-see.example/regatten/2026/pfingsten/ergebnisse/");
        const SiteContent site = regatta.content(request);
        QVERIFY(!site.classes.empty() && site.classes[0].results.boats.size() == 141);
        QVERIFY(SiteFixture::write(sitePages(site), dir_.path()));
        QFile page(dir_.filePath("1-pirat/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QString html = QString::fromUtf8(page.readAll());
        html.replace(QLatin1String("</body>"), QLatin1String(measure) + QLatin1String("</body>"));
        QFile copy(dir_.filePath("1-pirat/gemessen.html"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(html.toUtf8());
    }

    void firstViewShowsTheTotal_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (auto [w, h] : {std::pair{360, 740}, {390, 844}, {768, 1024}, {1280, 800}, {1920, 1080}})
            QTest::newRow(qPrintable(QString::number(w))) << w << h;
    }
    void firstViewShowsTheTotal() {
        QFETCH(int, width);
        QFETCH(int, height);
        // A window without one is never narrower than 500 px: the page is a
        // frame of the width in a larger window.
        const QString frame = dir_.filePath(QStringLiteral("frame-%1.html").arg(width));
        QFile f(frame);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<!DOCTYPE html><body style=\"margin:0\"><iframe "
                               "src=\"1-pirat/gemessen.html\" style=\"border:0;width:%1px;"
                               "height:%2px\"></iframe><script>addEventListener(\"message\","
                               "function(e){document.body.dataset.m=e.data})</script>")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
        f.close();
        QProcess process;
        process.start(browser_,
                      {"--headless", "--no-sandbox", "--disable-gpu",
                       "--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--no-first-run", "--hide-scrollbars",
                       "--user-data-dir=" + dir_.filePath(QStringLiteral("profil-%1").arg(width)),
                       QStringLiteral("--window-size=%1,%2").arg(width + 40).arg(height + 40),
                       "--virtual-time-budget=5000", "--dump-dom",
                       QUrl::fromLocalFile(frame).toString()});
        QVERIFY(process.waitForFinished(90000));
        const QString dom = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("data-m=\"([^\"]*)\"")).match(dom);
        QVERIFY2(m.hasMatch(), qPrintable(dom.left(300)));
        const QString json = m.captured(1).replace(QLatin1String("&quot;"), QLatin1String("\""));
        const QJsonObject out = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(out.value("width").toInt(), width);
        QVERIFY2(out.value("pageWidth").toInt() <= width,
                 qPrintable(QStringLiteral("page %1 px wide").arg(out.value("pageWidth").toInt())));
        for (const QJsonValue value : out.value("cells").toArray()) {
            const QJsonObject c = value.toObject();
            const QString where = QStringLiteral("row %1 %2: %3-%4 x %5-%6")
                                      .arg(c.value("row").toInt())
                                      .arg(c.value("cell").toString())
                                      .arg(c.value("left").toDouble())
                                      .arg(c.value("right").toDouble())
                                      .arg(c.value("top").toDouble())
                                      .arg(c.value("bottom").toDouble());
            QVERIFY2(c.value("left").toDouble() >= 0 && c.value("right").toDouble() <= width + 0.5,
                     qPrintable(where));
            QVERIFY2(c.value("top").toDouble() >= 0 && c.value("bottom").toDouble() <= height + 0.5,
                     qPrintable(where));
        }
        QVERIFY2(std::abs(out.value("headGap").toDouble()) < 2,
                 qPrintable(QString::number(out.value("headGap").toDouble())));
        QVERIFY2(out.value("chartText").toDouble() >= 11,
                 qPrintable(QString::number(out.value("chartText").toDouble())));
    }
};

QTEST_MAIN(TestSiteBrowser)
#include "tst_sitebrowser.moc"
