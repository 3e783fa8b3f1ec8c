#include "output/site/sitecontent.h"
#include "output/site/sitepages.h"

#include <QtTest>

using namespace output;

namespace {

QString indexOf(const SiteContent& site) {
    for (const SiteFile& file : sitePages(site))
        if (file.path == QLatin1String("index.html"))
            return QString::fromUtf8(file.bytes);
    return QString();
}

} // namespace

class TestSitePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only web addresses from the settings become links: a script or a
    // local file named there stays out of every page.
    void onlyWebAddressesBecomeLinks_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("linked");
        QTest::newRow("https") << "https://club.example/ergebnisse/" << true;
        QTest::newRow("http") << "http://club.example/" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("quote") << "https://x.example/\"><script>" << true;
    }
    void onlyWebAddressesBecomeLinks() {
        QFETCH(QString, address);
        QFETCH(bool, linked);
        SiteContent site;
        site.regattaName = QStringLiteral("Pfingstregatta");
        site.request.settings.site.link = address;
        site.request.settings.site.adresse = address;
        const QString index = indexOf(site);
        QCOMPARE(index.contains(QStringLiteral("href=\"") + siteText(address) + '"'), linked);
        QVERIFY(!index.contains(QLatin1String("javascript:")) || !linked);
        QVERIFY(!index.contains(QLatin1String("<script")));
        QVERIFY(!index.contains(QLatin1String("href=\"javascript")));
        QVERIFY(!index.contains(QLatin1String("href=\"file")));
    }
};

QTEST_MAIN(TestSitePages)
#include "tst_sitepages.moc"
