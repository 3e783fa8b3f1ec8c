#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
#include "output/site/sitepages.h"
#include "output/site/sitestandings.h"
#include "scoring/resultcode.h"
#include "sitefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <set>

using namespace output;

namespace {

QString indexOf(const SiteContent& site) {
    for (const SiteFile& file : sitePages(site))
        if (file.path == QLatin1String("index.html"))
            return QString::fromUtf8(file.bytes);
    return QString();
}

// The texts of the cells of a page's results table with the given class.
QStringList cellsOf(const QString& page, const QString& cellClass) {
    QStringList cells;
    const QRegularExpression cell(QStringLiteral("<td class=\"([^\"]*)\"[^>]*>(.*?)</td>"));
    const qsizetype body = page.indexOf(QLatin1String("<tbody>"));
    const qsizetype end = page.indexOf(QLatin1String("</tbody>"));
    for (auto m = cell.globalMatch(page.mid(body, end - body)); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        if (match.captured(1).split(' ').contains(cellClass))
            cells << match.captured(2);
    }
    return cells;
}

// A list of one class with the given points per boat and race; a text
// with letters is a code ("DNE 6"), a negative value a discard.
output::ResultsList listOf(const std::vector<std::vector<QString>>& boats) {
    output::ResultsList list;
    for (size_t race = 1; race <= boats.front().size(); ++race)
        list.races.push_back(int(race));
    int rank = 0;
    for (const std::vector<QString>& races : boats) {
        output::ListBoat boat;
        boat.rank = ++rank;
        for (size_t r = 0; r < races.size(); ++r) {
            const QStringList parts = races[r].split(' ');
            if (parts.size() == 2)
                boat.races[r].code = parts[0];
            boat.races[r].points = parts.last().toFloat();
        }
        list.boats.push_back(boat);
    }
    return list;
}

} // namespace

class TestSitePages : public QObject {
    Q_OBJECT

    std::unique_ptr<SiteFixture> regatta_;
    std::vector<SiteFile> files_;
    SiteContent site_;

private Q_SLOTS:
    void initTestCase() {
        regatta_ = std::make_unique<SiteFixture>(40, 5);
        SiteRequest request;
        request.dataTime = QDateTime(QDate(2026, 6, 12), QTime(18, 5));
        QStringList notScored;
        request.notScoredYet = &notScored;
        // Class 1 counts the best three boats of each team (the class's
        // ReserveF): no time of the page may come from that field.
        regatta_->tables.set(store::TableId::Klassen, {1}, {{"ReserveF", 3.0}});
        site_ = regatta_->content(request);
        files_ = sitePages(site_);
        QCOMPARE(notScored, QStringList({QStringLiteral("Damen"), QStringLiteral("Jollen")}));

        // Not a box per class without results: the closing message names them.
        QCOMPARE(regatta_->ui.texts(), QStringList());
    }

    // Every coded race shows its code with its points, a discard in
    // parentheses; the legend has a line for every code on the page and for
    // the parentheses.
    void codesWithPointsAndLegend() {
        const QString page = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        const QStringList races = cellsOf(page, QStringLiteral("r"));
        QVERIFY(races.size() > 40 * 4);
        std::set<QString> codes;
        bool discarded = false;
        const QRegularExpression coded(QStringLiteral("^\\(?([A-Z]{3}) \\d+,\\d\\)?$"));
        const QRegularExpression plain(QStringLiteral("^\\(?\\d+,\\d\\)?$"));
        for (const QString& text : races) {
            const QRegularExpressionMatch m = coded.match(text);
            if (m.hasMatch())
                codes.insert(m.captured(1));
            else
                QVERIFY2(plain.match(text).hasMatch(), qPrintable(text));
            discarded = discarded || text.startsWith('(');
        }
        QVERIFY(codes.count(QStringLiteral("DNF")) && codes.count(QStringLiteral("DNC")) &&
                codes.count(QStringLiteral("DNE")));
        QVERIFY(discarded);
        QVERIFY(races.contains(QStringLiteral("DNE 42,0"))); // 41 boats + 1, never discarded
        for (const QString& code : codes)
            QVERIFY2(page.contains(QStringLiteral("<dt>%1</dt><dd>").arg(code) +
                                   QString::fromUtf8(scoring::findCode(code)->german) +
                                   QStringLiteral("</dd>")),
                     qPrintable(code));
        QVERIFY(page.contains(QStringLiteral("<dt>( )</dt><dd>Streicher</dd>")));
        QVERIFY(page.contains(QStringLiteral("<dt>▲ ▼</dt>")));
        // No marker letters without their line: the page shows codes instead.
        QVERIFY(!page.contains(QStringLiteral("<dt>s</dt>")));
    }

    // The crew's birth years and clubs stand one per line, never run together.
    void crewLinesStaySeparate() {
        const QString page = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        QVERIFY(cellsOf(page, QStringLiteral("cl")).contains(QStringLiteral("SCÜberl<br>SVWann")));
        QVERIFY(page.contains(QStringLiteral("<bdi>Brandenburger, Maximilian</bdi>")) ||
                page.contains(QStringLiteral("<br><bdi>")));
        QVERIFY(!page.contains(QStringLiteral("SCÜberl SVWann")));
        QVERIFY(cellsOf(page, QStringLiteral("x")).contains(QStringLiteral("08<br>10")));
    }

    // The search field is there for the script to show, the table says which
    // cells it searches, and the page reads without the script.
    void searchAndSortMarkup() {
        const QString page = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        QVERIFY(page.contains(QStringLiteral("<span class=\"find\" hidden><label for=\"suche\">Boot suchen</label> <input type=\"search\" id=\"suche\"")));
        QVERIFY(page.contains(QStringLiteral("<table class=\"list res\">")));
        QVERIFY(page.contains(QStringLiteral("<input type=\"checkbox\" id=\"wf\" class=\"wf\">")));
        QVERIFY(page.contains(QStringLiteral("<label for=\"wf\" class=\"wfl\">Wettfahrten</label>")));
        QCOMPARE(page.count(QStringLiteral("<script>")), 1);
        QVERIFY(page.indexOf(QStringLiteral("<script>")) > page.indexOf(QStringLiteral("</table>")));
        QVERIFY(page.contains(QStringLiteral("<meta property=\"og:title\" content=\"Pirat - Testregatta\">")));
        QVERIFY(page.contains(QStringLiteral("<meta property=\"og:description\" content=\"Pirat · 41 Boote, 5 Wettfahrten")));
    }

    // The standing after each race counts the discards as they stood then:
    // none after the first race, then up to the class's number, never a
    // race that may not be discarded.
    void standingsWithDiscards() {
        const ResultsList list = listOf({{"5", "1", "1"}, {"2", "2", "2"}, {"DNE 6", "3", "1"}});
        const Standings s = standingsAfterEachRace(list, 1);
        QCOMPARE(s.rank[0], (std::vector<int>{2, 1, 3}));
        QCOMPARE(s.net[1], (std::vector<float>{1, 2, 6})); // A drops its 5, DNE stays
        QCOMPARE(s.rank[1], (std::vector<int>{1, 2, 3}));
        QCOMPARE(s.rank[2], (std::vector<int>{1, 2, 3})); // the overall ranks
        QCOMPARE(s.previousRank(0), 1);
        const Standings none = standingsAfterEachRace(list, 0);
        QCOMPARE(none.net[1], (std::vector<float>{6, 4, 9}));
        QCOMPARE(none.rank[1], (std::vector<int>{2, 1, 3}));
    }

    // The chart of the standing and the rank change come from those ranks.
    void chartAndRankChange() {
        const QString page = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        QVERIFY(page.contains(QStringLiteral("Stand der führenden Boote nach jeder Wettfahrt")));
        QVERIFY(page.contains(QStringLiteral("viewBox=\"0 0 340 ")));
        const QStringList changes = cellsOf(page, QStringLiteral("chg"));
        QCOMPARE(changes.size(), 41);
        const Standings s = standingsAfterEachRace(site_.classes[0].results, 2);
        for (size_t b = 0; b < 41; ++b) {
            const int change = s.previousRank(b) - site_.classes[0].results.boats[b].rank;
            const QString expected = change > 0   ? QStringLiteral("▲ %1").arg(change)
                                     : change < 0 ? QStringLiteral("▼ %1").arg(-change)
                                                  : QStringLiteral("=");
            QCOMPARE(changes[qsizetype(b)], expected);
        }
        const QString boats = SiteFixture::page(files_, QStringLiteral("1-pirat/boote.html"));
        QVERIFY(boats.contains(QStringLiteral("Stand nach der Wettfahrt")));
    }

    // The secondary class stands on the class's page with its boats ranked
    // among themselves, and the index names it.
    void categoryStandings() {
        const SiteClass& c = site_.classes[0];
        QCOMPARE(c.categories.size(), size_t(1));
        QCOMPARE(c.categories[0].name, QStringLiteral("Damen"));
        QCOMPARE(c.categories[0].boats.size(), size_t(5)); // boats 7, 14, ... 35
        const QString page = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        const qsizetype at = page.indexOf(QStringLiteral("<section id=\"kat-2\" class=\"category\">"));
        QVERIFY(at > 0);
        const QString section = page.mid(at, page.indexOf(QStringLiteral("</section>"), at) - at);
        for (int rank = 1; rank <= 5; ++rank)
            QVERIFY(section.contains(QStringLiteral("<th class=\"rk num\" scope=\"row\">%1</th>").arg(rank)));
        int previous = 0;
        for (size_t b : c.categories[0].boats) {
            QVERIFY(c.results.boats[b].rank >= previous);
            previous = c.results.boats[b].rank;
            QVERIFY(section.contains(c.results.boats[b].sailNumber));
        }
        const QString index = SiteFixture::page(files_, QStringLiteral("index.html"));
        QVERIFY(index.contains(QStringLiteral("Kategorien: <a href=\"1-pirat/index.html#kat-2\">Damen</a> (5)")));
    }

    // "Stand" is the time the data were saved, whatever a class's fields hold.
    void statusTimeIsTheSaveTime() {
        const QString pirat = SiteFixture::page(files_, QStringLiteral("1-pirat/index.html"));
        QVERIFY(pirat.contains(QStringLiteral("Stand 12.06.2026 18:05")));
        QVERIFY(!pirat.contains(QStringLiteral("1970")));
        const QString jollen = SiteFixture::page(files_, QStringLiteral("3-jollen/index.html"));
        QVERIFY(jollen.contains(QStringLiteral("Stand 12.06.2026 18:05")));
        QVERIFY(jollen.contains(QStringLiteral("noch keine Wertung")));
    }

    // Points in the JSON are the decimals the lists print.
    void jsonDecimals() {
        const SiteFile json = classResultsJson(site_, site_.classes[0]);
        QVERIFY(!QString::fromUtf8(json.bytes).contains(QRegularExpression(QStringLiteral("\\d\\.\\d{3,}"))));
        const QJsonObject object = QJsonDocument::fromJson(json.bytes).object();
        const QJsonArray boats = object.value("boats").toArray();
        QCOMPARE(boats.size(), 41);
        const QJsonObject last = boats.last().toObject();
        const QJsonObject first = last.value("races").toArray().first().toObject();
        QCOMPARE(first.value("code").toString(), QStringLiteral("DNE"));
        QCOMPARE(first.value("points").toDouble(), 42.0);
        QCOMPARE(first.value("text").toString(), QStringLiteral("DNE 42,0"));
        QCOMPARE(pointsValue(120.00001f), 120.0);
        QCOMPARE(pointsValue(33.333f, 2), 33.33);
    }

    // The club house's screen: every class, large type, reloading itself.
    void noticeBoard() {
        const QString board = SiteFixture::page(files_, QStringLiteral("aushang.html"));
        QVERIFY(board.contains(QStringLiteral("<meta http-equiv=\"refresh\" content=\"60\">")));
        QVERIFY(board.contains(QStringLiteral("<main class=\"board\">")));
        for (const char* name : {"Pirat", "Damen", "Jollen"})
            QVERIFY2(board.contains(QStringLiteral("<h2>%1 <small>").arg(QLatin1String(name))), name);
        QCOMPARE(board.count(QStringLiteral("<tr><th class=\"rk num\" scope=\"row\">")), 41);
    }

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
