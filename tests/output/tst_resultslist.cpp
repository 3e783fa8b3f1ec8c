/*
 * Checks how layoutResultsList lays out a class's results list. classList builds a ResultsList
 * with predictable data: boat i holds rank i in every race, and crew members are named by boat and
 * position. The tests then find page items by element name and record. Headings are the strings
 * "E0" to "E118", so a heading's text shows which entry the layout took. gapAfter measures line
 * heights as the distance to the next boat line, and drawnPage paints a page to an image so the QR
 * code can be compared module by module with libqrencode's own encoding.
 */
#include "output/engine/pagepainter.h"
#include "output/engine/qrcode.h"
#include "output/results/resultsreport.h"

#include <QPainter>
#include <QtTest>

#include <qrencode.h>

#include <memory>

using namespace output;

namespace {

// Headings "E0" ... "E118": a page shows which entry it took.
QStringList numberedHeadings() {
    QStringList headings;
    // 119 entries cover indices 0 to 118; some tests overwrite single entries to check a
    // particular label.
    for (int entry = 0; entry < 119; ++entry)
        headings << QStringLiteral("E%1").arg(entry);
    return headings;
}

ListPerson person(const QString& name) {
    ListPerson p;
    p.name = name;
    p.club = QStringLiteral("SCK");
    p.birthYear = QStringLiteral("1990");
    return p;
}

// A class of `boats` boats with `races` races: boat i has place i in every
// race; crews named "Crew i.k" up to the crew size.
ResultsList classList(int listType, int boats, int races, int crewSize) {
    ResultsList list;
    list.listType = listType;
    list.headings = numberedHeadings();
    list.regattaName = QStringLiteral("Kieler Herbstpreis");
    list.title = QStringLiteral("Ergebnis:  Opti A");
    list.regattaDate = QStringLiteral("12.-13.09.2026");
    list.raceOfficer = QStringLiteral("Heinz Ahlers");
    list.organizerAbbreviation = QStringLiteral("KYC");
    list.organizerName = QStringLiteral("Kieler Yacht-Club");
    list.scoringKind = QStringLiteral("Klassen-Wertung");
    list.scoringKindLabel = QStringLiteral("Wertung: ");
    list.className = QStringLiteral("Opti A");
    list.crewSize = crewSize;
    list.status = 2;
    for (int race = 1; race <= races; ++race)
        list.races.push_back(race);
    for (int i = 1; i <= boats; ++i) {
        ListBoat boat;
        boat.rank = i;
        boat.country = QStringLiteral("GER");
        boat.sailNumber = QString::number(1000 + i);
        boat.helmsman = person(QStringLiteral("Boot %1").arg(i));
        // crew holds members 2 to 6 at index k - 2, so crew[0] is "Crew i.2". A crew size of 1
        // leaves it empty, and sizes above 6 are capped.
        for (int k = 2; k <= std::min(crewSize, 6); ++k)
            boat.crew[size_t(k - 2)] = person(QStringLiteral("Crew %1.%2").arg(i).arg(k));
        for (int race = 1; race <= races; ++race) {
            boat.race(race).rank = i;
            boat.race(race).points = float(i);
        }
        // Boat i totals i points in every race, and its ranking-list points are 100 - i, so boat 1
        // gets 99.
        boat.total = float(i * races);
        boat.rankingListPoints = 100.0f - float(i);
        list.boats.push_back(boat);
    }
    return list;
}

QStringList allTexts(const PageModel& model, const QString& name) {
    QStringList texts;
    for (const Page& page : model.pages) {
        for (const PageItem* item : page.findAll(name))
            texts << item->text;
    }
    return texts;
}

// The distance from each line of an element to the next boat line.
double gapAfter(const Page& page, const QString& name, int record) {
    // If several items of this element carry the record, the last one found is used.
    const PageItem* item = nullptr;
    for (const PageItem* candidate : page.findAll(name)) {
        if (candidate->record == record)
            item = candidate;
    }
    // Returns -1 when no boat line follows, for example after the last boat.
    for (const PageItem* next : page.findAll(QStringLiteral("GesamtRg"))) {
        if (next->record == record + 1)
            return next->rect.top() - item->rect.top();
    }
    return -1;
}

// A page as the painter draws it, `scale` pixels to the unit.
QImage drawnPage(const PageModel& model, const Page& page, double scale) {
    QImage image((model.setup.paperUnits() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, scale);
    return image;
}

} // namespace

class TestResultsList : public QObject {
    Q_OBJECT

private slots:
    // A single-handed class takes heading entry 78 for the name column, has no top heading row and
    // prints no crew lines. A boat line with nothing below it is 18 units high.
    void singleHandedHasSailorHeadingAndNoCrewLines() {
        const ResultsList list = classList(235, 5, 3, 1);
        const PageModel model = layoutResultsList(list);
        const Page& page = model.pages[0];
        QCOMPARE(page.find(QStringLiteral("Head:Name"))->text, QStringLiteral("E78"));
        QVERIFY(!page.find(QStringLiteral("Top:Name")));
        QVERIFY(allTexts(model, QStringLiteral("CrewName")).isEmpty());
        QCOMPARE(gapAfter(page, QStringLiteral("GesamtRg"), 0), 18.0);
    }

    void crewHeadingsAndLines_data() {
        QTest::addColumn<int>("crewSize");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QStringList>("crew");
        // With a crew of two, the heading pair is entries 6 and 8. Larger crews put the literal
        // text "Crew" below, and every crew member from 2 up to crewSize gets a line of its own.
        QTest::newRow("two") << 2 << "E6"
                             << "E8" << QStringList{"Crew 1.2"};
        QTest::newRow("three") << 3 << "E6"
                               << "Crew" << QStringList{"Crew 1.2", "Crew 1.3"};
        QTest::newRow("six") << 6 << "E6"
                             << "Crew"
                             << QStringList{"Crew 1.2", "Crew 1.3", "Crew 1.4", "Crew 1.5",
                                            "Crew 1.6"};
    }
    void crewHeadingsAndLines() {
        QFETCH(int, crewSize);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QStringList, crew);
        const PageModel model = layoutResultsList(classList(235, 1, 2, crewSize));
        const Page& page = model.pages[0];
        QCOMPARE(page.find(QStringLiteral("Top:Name"))->text, top);
        QCOMPARE(page.find(QStringLiteral("Head:Name"))->text, bottom);
        QCOMPARE(allTexts(model, QStringLiteral("CrewName")), crew);
    }

    // The birth-year column is as wide as its heading "Geburts-" over "JG".
    void birthYearHeadingIsWhole_data() {
        QTest::addColumn<int>("type");
        for (const int type : {238, 246, 249})
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }
    void birthYearHeadingIsWhole() {
        QFETCH(int, type);
        ResultsList list = classList(type, 2, 2, 2);
        list.birthYears = true;
        // The birth-year heading is built from entries 10 and 11. The upper word "Geburts-" must
        // appear whole, which needs the column to be wide enough for it.
        list.headings[10] = QStringLiteral("JG");
        list.headings[11] = QStringLiteral("Geburts-");
        const QStringList texts = layoutResultsList(list).pages[0].texts();
        QVERIFY2(texts.contains(QStringLiteral("Geburts-")), qPrintable(texts.join(u'|')));
    }

    void emptyCrewFourIsLeftOut() {
        ResultsList list = classList(235, 2, 2, 4);
        // crew[2] is crew member 4. Clearing it should drop that line while keeping members 2 and
        // 3.
        list.boats[0].crew[2] = ListPerson{}; // crew 4 of the first boat
        const PageModel model = layoutResultsList(list);
        const Page& page = model.pages[0];
        QStringList first;
        for (const PageItem* item : page.findAll(QStringLiteral("CrewName"))) {
            if (item->record == 0)
                first << item->text;
        }
        QCOMPARE(first, (QStringList{"Crew 1.2", "Crew 1.3"}));
        // Boat line and crew 2 line 14 high, the crew 3 line (now the last) 18.
        QCOMPARE(gapAfter(page, QStringLiteral("GesamtRg"), 0), 14.0 + 14.0 + 18.0);
        QCOMPARE(gapAfter(page, QStringLiteral("CrewName"), 0), 18.0);
    }

    void headerByStatusAndPage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("organizerOnFirstPage");
        QTest::newRow("preliminary") << 0 << false;
        QTest::newRow("intermediate") << 1 << false;
        QTest::newRow("final") << 2 << true;
    }
    void headerByStatusAndPage() {
        QFETCH(int, status);
        QFETCH(bool, organizerOnFirstPage);
        // 80 boats with 4 races fill at least three pages, so first-page and later-page headers
        // can both be checked.
        ResultsList list = classList(235, 80, 4, 2);
        list.status = status;
        const PageModel model = layoutResultsList(list);
        QVERIFY(model.pages.size() >= 3);
        const QString longLine = QStringLiteral("12.-13.09.2026        Klassen-Wertung         "
                                                "E24 Heinz Ahlers       KYC");
        const QString shortLine = QStringLiteral("12.-13.09.2026             KYC");
        for (size_t p = 0; p < model.pages.size(); ++p) {
            const Page& page = model.pages[p];
            // The full organizer block appears only on the first page of a final list (status 2).
            // Every other page, and every page of the other statuses, gets the compact line
            // instead.
            const bool organizer = p == 0 && organizerOnFirstPage;
            QCOMPARE(page.find(QStringLiteral("Organizer")) != nullptr, organizer);
            const PageItem* compact = page.find(QStringLiteral("Compact"));
            QCOMPARE(compact != nullptr, !organizer);
            if (compact)
                QCOMPARE(compact->text, p == 0 ? longLine : shortLine);
            // The page number follows heading entry 38 with no space, counting from 1.
            QCOMPARE(page.find(QStringLiteral("PageNo"))->text, QStringLiteral("E38%1").arg(p + 1));
            const double headerBottom = page.find(QStringLiteral("RuleTop"))->rect.top();
            // The header height is measured from the 8 mm top margin to the top rule, and is
            // larger when the organizer block is shown.
            QCOMPARE(qRound(headerBottom - 8 * UnitsPerMm), organizer ? 147 : 78);
        }
        if (organizerOnFirstPage) {
            QCOMPARE(model.pages[0].find(QStringLiteral("Organizer"))->text,
                     QStringLiteral("E77 KYC  Kieler Yacht-Club"));
            QCOMPARE(model.pages[0].find(QStringLiteral("Officer"))->text,
                     QStringLiteral("E24Heinz Ahlers"));
        }
    }

    void rankingListPointsOnlyInTheFinalResult_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("rankingList");
        QTest::addColumn<bool>("printed");
        QTest::newRow("final") << 2 << true << true;
        QTest::newRow("intermediate") << 1 << true << false;
        QTest::newRow("no ranking list") << 2 << false << false;
    }
    // Ranking-list points print only when the list is final and rankingList is set. They use a
    // decimal comma with two places, so boat 1's 99 becomes "99,00".
    void rankingListPointsOnlyInTheFinalResult() {
        QFETCH(int, status);
        QFETCH(bool, rankingList);
        QFETCH(bool, printed);
        ResultsList list = classList(235, 3, 2, 1);
        list.status = status;
        list.rankingList = rankingList;
        const PageModel model = layoutResultsList(list);
        QCOMPARE(allTexts(model, QStringLiteral("RLPk")),
                 printed ? QStringList({"99,00", "98,00", "97,00"}) : QStringList());
    }

    // A discarded race shows its points in parentheses. A code such as DSQ replaces the rank, and
    // the points then carry a trailing space. RDG with a penalty gets the marker "w", ZFP gets
    // "z", and a plain race gets no marker. Race group headings take entries 12 + race, so races 1
    // and 4 show E13 and E16.
    void raceCells() {
        ResultsList list = classList(235, 1, 4, 1);
        ListBoat& boat = list.boats[0];
        boat.race(1).points = 12.0f;
        boat.race(1).discarded = true;
        boat.race(2).code = QStringLiteral("DSQ");
        boat.race(2).points = 2.0f;
        boat.race(3).code = QStringLiteral("RDG");
        boat.race(3).penalty = 3.5f;
        boat.race(3).points = 3.5f;
        boat.race(4).code = QStringLiteral("ZFP");
        boat.race(4).points = 4.8f;
        const PageModel pageModel = layoutResultsList(list);
        const Page& page = pageModel.pages[0];
        const auto text = [&page](const QString& name) { return page.find(name)->text; };
        QCOMPARE(text("Rank1"), QStringLiteral("1"));
        QCOMPARE(text("Points1"), QStringLiteral("(12,0)"));
        QCOMPARE(text("Rank2"), QStringLiteral("DSQ"));
        QCOMPARE(text("Points2"), QStringLiteral("2,0 "));
        QCOMPARE(text("Marker3"), QStringLiteral("w"));
        QCOMPARE(text("Marker4"), QStringLiteral("z"));
        QCOMPARE(text("Marker1"), QString());
        QCOMPARE(text("Group:Rank1"), QStringLiteral("E13"));
        QCOMPARE(text("Group:Rank4"), QStringLiteral("E16"));
    }

    void fifteenRaceHeadings_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("race13");
        QTest::newRow("German") << false << "W 13";
        QTest::newRow("English") << true << "R 13";
    }
    // Fifteen races switch the page to landscape. Races 1 to 12 take heading entries 62 + race,
    // while race 13 gets a heading built from the language, "W 13" or "R 13".
    void fifteenRaceHeadings() {
        QFETCH(bool, english);
        QFETCH(QString, race13);
        ResultsList list = classList(246, 3, 15, 2);
        list.english = english;
        const PageModel model = layoutResultsList(list);
        QCOMPARE(model.setup.orientation, QPageLayout::Landscape);
        const Page& page = model.pages[0];
        QCOMPARE(page.find(QStringLiteral("Head:Points1"))->text, QStringLiteral("E63"));
        QCOMPARE(page.find(QStringLiteral("Head:Points12"))->text, QStringLiteral("E74"));
        QCOMPARE(page.find(QStringLiteral("Head:Points13"))->text, race13);
        QCOMPARE(page.find(QStringLiteral("Group:Points1"))->text, QStringLiteral("E62"));
        // Everything fits the landscape page.
        const double right = model.setup.paperUnits().width() - 12 * UnitsPerMm;
        for (const PageItem& item : page.items)
            QVERIFY2(item.rect.right() <= right + 0.5, qPrintable(item.name));
    }

    void summaryBands() {
        ResultsList list = classList(235, 3, 2, 1);
        // The legend's carriage return is expected back as a newline in the printed text.
        list.legend = QStringLiteral("( ) = Streicher\rw = Wiedergutmachung");
        list.raceTimes = true;
        list.windData = true;
        list.scoredAs = store::ScoringKind::YardstickCurrent;
        list.raceData[0].start = QStringLiteral("10:05:00");
        list.notes = true;
        list.classNotes = QStringLiteral("Wettfahrt 2 nach Protest neu gewertet.");
        const PageModel pageModel = layoutResultsList(list);
        const Page& page = pageModel.pages[0];
        QCOMPARE(page.find(QStringLiteral("Legend"))->text,
                 QStringLiteral("( ) = Streicher\nw = Wiedergutmachung"));
        // Race times and wind data add one row element for each of the entries 39 to 47.
        for (int entry : {39, 40, 41, 42, 43, 44, 45, 46, 47})
            QVERIFY2(page.find(QStringLiteral("RaceData%1").arg(entry)),
                     qPrintable(QString::number(entry)));
        // The suffix _1 selects race 1, whose start time comes from raceData[0].
        QCOMPARE(page.find(QStringLiteral("RaceData40_1"))->text, QStringLiteral("10:05:00"));
        QCOMPARE(page.find(QStringLiteral("NotesLabel"))->text, QStringLiteral("E48"));
        QCOMPARE(page.find(QStringLiteral("Product"))->text,
                 QStringLiteral("Vindrella   Version 4.6aP"));
        // Bands in order: legend, race data, notes, product line.
        QVERIFY(page.find(QStringLiteral("Legend"))->rect.top() <
                page.find(QStringLiteral("RaceDataHead"))->rect.top());
        QVERIFY(page.find(QStringLiteral("RaceData47"))->rect.top() <
                page.find(QStringLiteral("NotesText"))->rect.top());
        QVERIFY(page.find(QStringLiteral("NotesText"))->rect.top() <
                page.find(QStringLiteral("Product"))->rect.top());

        // With the optional flags turned off, only the legend and the product line remain in the
        // summary.
        list.raceTimes = false;
        list.windData = false;
        list.notes = false;
        const PageModel bareModel = layoutResultsList(list);
        const Page& bare = bareModel.pages[0];
        QVERIFY(!bare.find(QStringLiteral("RaceDataHead")));
        QVERIFY(!bare.find(QStringLiteral("NotesText")));
        QVERIFY(bare.find(QStringLiteral("Product")));
    }

    void prizeGivingPrintsItsNumberOfBoats() {
        ResultsList list = classList(249, 10, 3, 2);
        // prizeBoats limits the list to the first 4 boats. This list type prints the full club
        // name and no race columns, and it leaves out the summary.
        list.prizeBoats = 4;
        list.boats[0].fullClubName = QStringLiteral("Kieler Yacht-Club e.V.");
        const PageModel model = layoutResultsList(list);
        QCOMPARE(allTexts(model, QStringLiteral("GesamtRg")), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(allTexts(model, QStringLiteral("ClubName")).first(),
                 QStringLiteral("Kieler Yacht-Club e.V."));
        QVERIFY(allTexts(model, QStringLiteral("Points1")).isEmpty()); // no race columns
        QVERIFY(!model.pages.back().find(QStringLiteral("Product")));  // no summary
        // prizeListTitle names the share of the fleet: a third of it for one scope, or "the first
        // 3 of 10 boats" when the scope is a count, with the language chosen by the flag.
        QCOMPARE(
            prizeListTitle(249, false, QStringLiteral("Opti A"), PrizeScope::FirstThird, 0, 10),
            QStringLiteral(
                "Ergebnisliste für Siegerehrung:  Opti A,  das erste Drittel der Boote"));
        QCOMPARE(prizeListTitle(250, true, QStringLiteral("Opti A"), PrizeScope::FirstBoats, 3, 10),
                 QStringLiteral("Results for the Press:  Opti A,  the first 3 of 10 boats"));
    }

    void pressListWithHomeTowns() {
        ResultsList list = classList(250, 2, 1, 1);
        // With home towns on, a home-town column with heading entry 107 replaces the club and DSV
        // columns.
        list.homeTown = true;
        list.prizeBoats = 2;
        list.boats[1].homeTown = QStringLiteral("Kiel");
        const PageModel pageModel = layoutResultsList(list);
        const Page& page = pageModel.pages[0];
        QCOMPARE(page.find(QStringLiteral("Head:Heimatort"))->text, QStringLiteral("E107"));
        QVERIFY(!page.find(QStringLiteral("Club")));
        QVERIFY(!page.find(QStringLiteral("DSV")));
        QCOMPARE(page.findAll(QStringLiteral("Heimatort"))[1]->text, QStringLiteral("Kiel"));
    }

    void largeClassNeverSplitsABoat() {
        // 500 boats of three each give two crew lines per boat, 1000 in total, spread over many
        // landscape pages. No boat's lines may cross a page break or the 6 mm bottom margin.
        const ResultsList list = classList(246, 500, 15, 3);
        const PageModel model = layoutResultsList(list);
        std::vector<int> pageOf(list.boats.size(), -1);
        const double bottom = model.setup.paperUnits().height() - 6 * UnitsPerMm;
        for (size_t p = 0; p < model.pages.size(); ++p) {
            for (const PageItem& item : model.pages[p].items) {
                QVERIFY(item.rect.bottom() <= bottom + 0.01);
                if (item.record < 0)
                    continue;
                int& first = pageOf[size_t(item.record)];
                if (first < 0)
                    first = int(p);
                QCOMPARE(first, int(p));
            }
        }
        QCOMPARE(allTexts(model, QStringLiteral("CrewName")).size(), qsizetype(1000));
        QCOMPARE(allTexts(model, QStringLiteral("GesamtRg")).last(), QStringLiteral("500"));
    }

    // A name too long for its column even in the smallest type is not cut:
    // it goes on in the line below, for the helmsman and for the crew, and
    // the lines after it move down.
    void longNamesGoOnInTheLineBelow() {
        // The first boat's helmsman and first crew member both get the over-long name, while the
        // second boat keeps a short one.
        ResultsList list = classList(246, 2, 15, 2);
        // Longer than the line even where the columns leave the names all
        // the room the page has.
        const QString name = QStringLiteral("Maximilian-Alexander Wolfgang Friedrich Karl von "
                                            "Hohenzollern-Sigmaringen-Brandenburg zu Schwarzburg-Rudolstadt und "
                                            "Sondershausen");
        list.boats[0].helmsman.name = name;
        list.boats[0].crew[0].name = name;
        const PageModel model = layoutResultsList(list);
        const Page& page = model.pages.front();
        const auto item = [&](const char* element, int record) -> const PageItem* {
            for (const PageItem* candidate : page.findAll(QString::fromLatin1(element)))
                if (candidate->record == record)
                    return candidate;
            return nullptr;
        };
        const PageItem* helmsman = item("Name", 0);
        const PageItem* helmsmanRest = item("NameRest", 0);
        const PageItem* crew = item("CrewName", 0);
        const PageItem* crewRest = item("CrewNameRest", 0);
        QVERIFY(helmsman && helmsmanRest && crew && crewRest);
        // The split happens at a space: the first line and its "Rest" continuation, joined by one
        // space, give back the whole name.
        QCOMPARE(helmsman->text + QLatin1Char(' ') + helmsmanRest->text, name);
        QCOMPARE(crew->text + QLatin1Char(' ') + crewRest->text, name);
        // Each continuation starts below the line it continues, and the following lines, down to
        // the next boat, move down to make room.
        QVERIFY(helmsmanRest->rect.top() >= helmsman->rect.bottom() - 0.01);
        QVERIFY(crew->rect.top() >= helmsmanRest->rect.bottom() - 0.01);
        QVERIFY(item("GesamtRg", 1)->rect.top() >= crewRest->rect.bottom() - 0.01);
        // A name that fits keeps to its line.
        QVERIFY(!item("NameRest", 1));
        QCOMPARE(item("Name", 1)->text, QStringLiteral("Boot 2"));
    }

    // The address the results are published at stands with its QR code at
    // the foot of every page, below the boats and beside an advertising
    // graphic; the code as drawn reads module by module as the library
    // encodes the address, quiet zone included.
    void webAddressWithItsQrCode_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("graphic");
        QTest::newRow("German") << false << false;
        QTest::newRow("English with advertising graphic") << true << true;
    }
    void webAddressWithItsQrCode() {
        QFETCH(bool, english);
        QFETCH(bool, graphic);
        const QString address = QStringLiteral("https://kyc.example/herbstpreis/ergebnisse/");
        ResultsList list = classList(235, 80, 4, 2);
        list.english = english;
        list.webAddress = address;
        if (graphic) {
            list.footer = QImage(600, 40, QImage::Format_RGB32);
            list.footer.fill(Qt::red);
        }
        const PageModel model = layoutResultsList(list);
        QVERIFY(model.pages.size() >= 3);
        // The QR code's bottom edge sits exactly on the body's bottom margin on every page.
        const double bodyBottom =
            model.setup.paperUnits().height() - model.setup.marginsMm.bottom() * UnitsPerMm;
        for (const Page& page : model.pages) {
            const PageItem* code = page.find(QStringLiteral("QrCode"));
            QVERIFY(code);
            QCOMPARE(code->rect.bottom(), bodyBottom);
            QCOMPARE(page.find(QStringLiteral("QrAddress"))->text, address);
            QCOMPARE(page.find(QStringLiteral("QrCaption"))->text,
                     english ? QStringLiteral("Results online:")
                             : QStringLiteral("Ergebnisse im Internet:"));
            // Every item outside the page footer must end above the code, so the code never
            // overlaps boat lines.
            for (const PageItem& item : page.items) {
                if (item.band != QLatin1String("PageFooter"))
                    QVERIFY2(item.rect.bottom() <= code->rect.top(), qPrintable(item.name));
            }
            // The address, the caption and the optional footer graphic must all end left of the
            // code.
            for (const char* name : {"QrAddress", "QrCaption", "Footer"}) {
                if (const PageItem* item = page.find(QLatin1String(name)))
                    QVERIFY2(item->rect.right() <= code->rect.left(), name);
            }
            QCOMPARE(page.find(QStringLiteral("Footer")) != nullptr, graphic);
        }

        // The reference is encoded with automatic version (0), error-correction level M, 8-bit
        // mode and case sensitivity. The unique_ptr frees it with QRcode_free.
        const std::unique_ptr<QRcode, void (*)(QRcode*)> expected(
            QRcode_encodeString(address.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
            QRcode_free);
        QVERIFY(expected);
        const double scale = 3;
        const QImage drawn = drawnPage(model, model.pages.back(), scale);
        const QRectF placed(model.pages.back().find(QStringLiteral("QrCode"))->rect.topLeft() *
                                scale,
                            model.pages.back().find(QStringLiteral("QrCode"))->rect.size() * scale);
        // The drawn square spans the symbol plus a quiet zone of QrQuietZone modules on each side.
        // Dividing its pixel width by that module count gives the size of one module in pixels.
        const int side = expected->width + 2 * QrQuietZone;
        const double module = placed.width() / side;
        // At three or more pixels per module, sampling a module's centre cannot land on a
        // neighbouring module.
        QVERIFY(module >= 3); // every module's centre is a pixel of its own
        int dark = 0;
        // Coordinates start at -QrQuietZone so the quiet zone is sampled as well and must be drawn
        // white.
        for (int y = -QrQuietZone; y < expected->width + QrQuietZone; ++y) {
            for (int x = -QrQuietZone; x < expected->width + QrQuietZone; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < expected->width && y < expected->width;
                // In libqrencode's data, bit 0 of each byte marks a dark module.
                const bool black = inside && (expected->data[y * expected->width + x] & 1);
                const QPoint centre(int(placed.left() + (x + QrQuietZone + 0.5) * module),
                                    int(placed.top() + (y + QrQuietZone + 0.5) * module));
                const bool drawnBlack = qGray(drawn.pixel(centre)) < 128;
                QVERIFY2(drawnBlack == black,
                         qPrintable(QStringLiteral("module %1,%2").arg(x).arg(y)));
                dark += black;
            }
        }
        // Requires a real share of dark modules, so an all-white drawing cannot pass the
        // comparison.
        QVERIFY(dark > expected->width * expected->width / 4);

        // Without an address the foot of the page is as it always was.
        list.webAddress.clear();
        for (const Page& page : layoutResultsList(list).pages)
            for (const char* name : {"QrCode", "QrAddress", "QrCaption"})
                QVERIFY2(!page.find(QLatin1String(name)), name);
    }

    void logoMovesTheHeader() {
        ResultsList list = classList(235, 2, 1, 1);
        list.status = 1;
        // A 40 by 60 logo with the vertical shape is expected to be placed at 74 by 90 units. It
        // shrinks the compact line to 10 points and moves the top rule to 91 units below the
        // margin.
        list.logo = QImage(40, 60, QImage::Format_RGB32);
        list.logo.fill(Qt::blue);
        list.logoShape = LogoShape::Vertical;
        const PageModel pageModel = layoutResultsList(list);
        const Page& page = pageModel.pages[0];
        const PageItem* logo = page.find(QStringLiteral("Logo"));
        QCOMPARE(logo->rect.size(), QSizeF(74, 90));
        QCOMPARE(page.find(QStringLiteral("Compact"))->font.pointSize, 10.0);
        QCOMPARE(qRound(page.find(QStringLiteral("RuleTop"))->rect.top() - 8 * UnitsPerMm), 91);
    }
};

QTEST_MAIN(TestResultsList)
#include "tst_resultslist.moc"
