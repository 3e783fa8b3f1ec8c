/*
 * Checks the Känguruh start list sheet that kangarooListPages builds. Each test makes a
 * KangarooPrint from "sail/yardstick" strings with printOf, pairs it with the organizer settings
 * and the fixture's regatta view, and then finds the resulting page items by name. The tests cover
 * the header texts, the column set with and without yacht names, the bold marking and delays of
 * new start groups, and the header repeated on every page of a long list.
 */
#include "output/sheets/kangaroolist.h"
#include "regattafixture.h"
#include "scoring/kangaroo.h"

#include <QtTest>

using namespace output;
using store::TableId;

namespace {

// Each spec is split at '/': part 0 is the sail number, which also names the yacht and helmsman,
// and part 1 is the yardstick. For example, "1/120" gives sail "1", yacht "Yacht 1", helmsman
// "Hans 1" and yardstick "120".
KangarooPrint printOf(const QStringList& boats, bool withYachtName) {
    std::vector<scoring::KangarooBoat> b;
    for (const QString& spec : boats)
        b.push_back({spec.section(u'/', 0, 0),
                     QStringLiteral("Yacht ") + spec.section(u'/', 0, 0),
                     QStringLiteral("Pirat"),
                     QStringLiteral("Hans ") + spec.section(u'/', 0, 0),
                     spec.section(u'/', 1, 1),
                     {}});
    KangarooPrint print;
    print.classNumber = 3;
    print.className = QStringLiteral("Känguruh");
    print.race = 2;
    print.duration = QStringLiteral("01:40");
    print.withYachtName = withYachtName;
    // The expected delays in newStartGroupsInBold agree with 6000 × (120 − Y) / 120 seconds.
    // Yardstick 110 gives 500 s (00:08:20) and 100 gives 1000 s (00:16:40).
    print.list = scoring::kangarooStartList(b, false, 6000);
    return print;
}

// Only the abbreviation is set, and header expects exactly it in the "Organizer" item.
ListSettings organizer() {
    ListSettings settings;
    settings.organizer.abkuerzung = QStringLiteral("SVW");
    return settings;
}

// The texts of one element on every page, top to bottom.
QStringList textsOf(const PageModel& model, const QString& name) {
    QStringList texts;
    for (const Page& page : model.pages)
        for (const PageItem* item : page.findAll(name))
            texts << item->text;
    return texts;
}

} // namespace

class TestKangarooList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void header() {
        RegattaFixture f;
        store::Table& regatta = f.table(TableId::Regatta);
        const store::RowId id = regatta.rowIds().front();
        store::Row row = regatta.row(id);
        // The date is written into the fixture's first regatta row and stored with updateRow
        // before the list is built, so the "Date" item can show it.
        row[regatta.layout().fieldIndex("RegDatum")] = QStringLiteral("1. - 3. Mai 2026");
        regatta.updateRow(id, row);
        const PageModel model =
            kangarooListPages(printOf({"1/120", "2/110"}, false), organizer(), f.views.regatta);
        QCOMPARE(model.title, QStringLiteral("Känguruh-Startliste"));
        QCOMPARE(model.pages.size(), size_t(1));
        const Page& page = model.pages.front();
        QVERIFY(page.find("Timestamp")->text.startsWith("Gedruckt:  "));
        QCOMPARE(page.find("Title")->text, QStringLiteral("Känguruh-Startliste"));
        QCOMPARE(page.find("Date")->text, QStringLiteral("1. - 3. Mai 2026"));
        QCOMPARE(page.find("Organizer")->text, QStringLiteral("SVW"));
        // Labels and values alternate. The zero boat's yardstick is 120, the larger of the two
        // boats' 120 and 110.
        const QStringList expected = {"Wertungsklasse:  ",
                                      "3 - Känguruh",
                                      "Wettfahrt:",
                                      "2",
                                      "Yardstick des Nullbootes:",
                                      "120",
                                      "Geplante Wettfahrtlänge (hh:mm):",
                                      "01:40"};
        QStringList shown;
        for (const char* name : {"Class", "Race", "ZeroBoat", "Duration"})
            shown << page.find(QString::fromLatin1(name) + "Label")->text
                  << page.find(QString::fromLatin1(name))->text;
        QCOMPARE(shown, expected);
    }

    void columns_data() {
        QTest::addColumn<bool>("withYachtName");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("firstLine");
        // The yacht name column goes between the sail number and the boat type only when
        // withYachtName is set.
        QTest::newRow("sail numbers only")
            << false
            << QStringList{"Ystick", "Startzeit", "Segel-Nr", "Bootstyp", "Steuermann/frau"}
            << QStringList{"120", "00:00:00", "1", "Pirat", "Hans 1"};
        QTest::newRow("with yacht names")
            << true << QStringList{"Ystick",    "Startzeit", "Segel-Nr",
                                   "Yachtname", "Bootstyp",  "Steuermann/frau"}
            << QStringList{"120", "00:00:00", "1", "Yacht 1", "Pirat", "Hans 1"};
    }
    void columns() {
        QFETCH(bool, withYachtName);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, firstLine);
        RegattaFixture f;
        const PageModel model = kangarooListPages(printOf({"1/120", "2/110"}, withYachtName),
                                                  organizer(), f.views.regatta);
        QStringList shownHeadings, shownLine;
        // Headings are the Text items of the "ColumnHeader" band. The first line is every item of
        // record 0, the first boat in list order: sail 1, which starts at 00:00:00 because it
        // holds the zero boat's yardstick.
        for (const PageItem& item : model.pages.front().items) {
            if (item.band == QLatin1String("ColumnHeader") && item.kind == ItemKind::Text)
                shownHeadings << item.text;
            if (item.record == 0)
                shownLine << item.text;
        }
        QCOMPARE(shownHeadings, headings);
        QCOMPARE(shownLine, firstLine);
    }

    void newStartGroupsInBold() {
        RegattaFixture f;
        const PageModel model = kangarooListPages(
            printOf({"1/120", "12/110", "7/110", "3/100", "4/100", "5/100"}, false), organizer(),
            f.views.regatta);
        // Boats run from the highest yardstick down, and within one yardstick by sail number as a
        // number, so "7" comes before "12".
        QCOMPARE(textsOf(model, "SailNumber"), QStringList({"1", "7", "12", "3", "4", "5"}));
        // Yardstick and Delay are bold only on the first boat of each yardstick group. SailNumber
        // is never bold.
        const QList<bool> expected = {true, true, false, true, false, false};
        for (const char* name : {"Yardstick", "Delay", "SailNumber"}) {
            QList<bool> bold;
            for (const PageItem* item : model.pages.front().findAll(QString::fromLatin1(name)))
                bold << item->font.bold;
            QCOMPARE(bold,
                     QString::fromLatin1(name) == "SailNumber" ? QList<bool>(6, false) : expected);
        }
        QCOMPARE(textsOf(model, "Delay"), QStringList({"00:00:00", "00:08:20", "00:08:20",
                                                       "00:16:40", "00:16:40", "00:16:40"}));
    }

    void longListRepeatsTheHeaderOnEveryPage() {
        RegattaFixture f;
        QStringList boats;
        // Yardsticks run from 81 to 160, so the zero boat shown on every page is 160.
        for (int n = 1; n <= 80; ++n)
            boats << QStringLiteral("%1/%2").arg(n).arg(80 + n);
        const PageModel model =
            kangarooListPages(printOf(boats, false), organizer(), f.views.regatta);
        QVERIFY(model.pages.size() > 1);
        QCOMPARE(textsOf(model, "SailNumber").size(), 80);
        for (const Page& page : model.pages) {
            QCOMPARE(page.find("Title")->text, QStringLiteral("Känguruh-Startliste"));
            QCOMPARE(page.find("ZeroBoat")->text, QStringLiteral("160"));
        }
        // The last page's "Page" item carries the page count, e.g. "Seite: 3" for three pages.
        QCOMPARE(model.pages.back().find("Page")->text,
                 QStringLiteral("Seite: %1").arg(model.pages.size()));
    }
};

QTEST_MAIN(TestKangarooList)
#include "tst_kangaroolist.moc"
