#include "output/engine/reportfont.h"
#include "output/sheets/checkoutsheet.h"
#include "output/sheets/finishingorder.h"
#include "output/sheets/finishsheet.h"
#include "output/sheets/startchecksheet.h"
#include "regattafixture.h"
#include "store/keys.h"

#include <QtTest>

#include <map>

using namespace output;
using store::TableId;

namespace {

// A regatta whose classes and boats each test adds; the job covers the
// classes chosen.
struct SheetFixture {
    RegattaFixture tables;
    ListJob job;

    void setOptions(const QVariantMap& fields) {
        store::Table& regatta = tables.table(TableId::Regatta);
        store::Row row = regatta.row(regatta.rowIds().front());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[regatta.layout().fieldIndex(it.key())] = it.value();
        regatta.updateRow(regatta.rowIds().front(), row);
    }
    // Class n with `boats` boats "n01", "n02", ...
    void addClass(int n, int boats, const QVariantMap& fields = {}) {
        QVariantMap all{{"KlName", QStringLiteral("Klasse %1").arg(n)}, {"Anz_Segler", boats}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all[it.key()] = it.value();
        tables.addClass(n, all);
        for (int i = 1; i <= boats; ++i)
            tables.addBoat(QStringLiteral("%1%2").arg(n).arg(i, 2, 10, QLatin1Char('0')), n);
    }
    // The job for these classes; the first is the current class.
    void choose(int listType, const QList<int>& classes) {
        job.listType = listType;
        job.classes = classes;
        job.classTable.reload(tables.views.klass);
        job.classNumber = classes.first();
        job.classSlot = job.classTable[classes.first()];
    }
    PageModel pages() {
        switch (job.listType) {
        case StartCheckList:
        case MarkCheckWithSailNumbers:
            return startCheckSheet(job, tables.views).layout();
        case FinishSheet:
        case MarkCheckWithoutSailNumbers:
            return finishSheet(job, tables.views).layout();
        case FinishingOrder:
            return finishingOrderSheet(job, tables.views).layout();
        default:
            return checkOutSheet(job, tables.views).layout();
        }
    }
};

// The texts of one element, in the order of the records (down one column,
// then down the next).
QStringList texts(const PageModel& model, const QString& name) {
    std::vector<const PageItem*> items;
    for (const Page& page : model.pages) {
        for (const PageItem* item : page.findAll(name))
            items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const PageItem* a, const PageItem* b) { return a->record < b->record; });
    QStringList all;
    for (const PageItem* item : items)
        all << item->text;
    return all;
}

// Texts of the detail rows of one element, empty cells left out.
QStringList filled(const PageModel& model, const QString& name) {
    QStringList all = texts(model, name);
    all.removeAll(QString());
    return all;
}

QStringList numbers(int from, int to) {
    QStringList all;
    for (int n = from; n <= to; ++n)
        all << QString::number(n);
    return all;
}

QString heading(int entry, ListLanguage language = ListLanguage::German) {
    return ListVocabulary().text(language, entry);
}

} // namespace

class TestSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The start check list of class-scored classes: 20 + 15 entries take
    // two columns, also with 5 blank lines; a yardstick class among them
    // makes it one column with the boat type.
    void startCheckColumns_data() {
        QTest::addColumn<QString>("kind2");
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("columns");
        QTest::newRow("35 rows") << "K" << 0 << 2;
        QTest::newRow("40 rows") << "K" << 5 << 2;
        QTest::newRow("a yardstick class") << "Y" << 0 << 1;
    }
    void startCheckColumns() {
        QFETCH(QString, kind2);
        QFETCH(int, blank);
        QFETCH(int, columns);
        SheetFixture f;
        f.addClass(1, 20);
        f.addClass(2, 15, {{"Wert_Art", kind2}});
        f.choose(StartCheckList, {1, 2});
        f.job.options.blankLines = blank;
        const PageModel model = f.pages();
        const Page& page = model.pages.front();
        QCOMPARE(int(page.findAll(QStringLiteral("HeadingSNr")).size()), columns);
        QCOMPARE(texts(model, QStringLiteral("SNr")).size(), 35 + blank);
        QCOMPARE(filled(model, QStringLiteral("SNr")).first(), QStringLiteral("101"));
        QCOMPARE(filled(model, QStringLiteral("SNr")).last(), QStringLiteral("215"));
        QCOMPARE(page.find(QStringLiteral("HeadingBoot")) != nullptr, columns == 1);
        QCOMPARE(page.find(QStringLiteral("Classes1"))->text,
                 QStringLiteral("Klasse 1,  Klasse 2"));
        if (columns == 2) {
            QCOMPARE(model.pages.size(), size_t(1));
            // Down the first column, then down the second.
            std::map<int, QPointF> at; // record -> top left of its sail number
            for (const PageItem* item : page.findAll(QStringLiteral("SNr")))
                at[item->record] = item->rect.topLeft();
            QCOMPARE(at[1].x(), at[0].x());
            QVERIFY(at[1].y() > at[0].y());
            QVERIFY(at[34].x() > at[0].x() + 200);
            QCOMPARE(page.find(QStringLiteral("HeadingRemark"))->text,
                     QStringLiteral(" Anmeldung  / Bemerkung"));
        }
    }

    // The auto rule of the start check list by rows, and the choice of
    // "Spalten" overruling it.
    void startCheckColumnRule_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("oneOnly");
        QTest::addColumn<int>("columns");
        QTest::newRow("33") << 0 << 33 << false << 1;
        QTest::newRow("34") << 0 << 34 << false << 2;
        QTest::newRow("66") << 0 << 66 << false << 2;
        QTest::newRow("67") << 0 << 67 << false << 3;
        QTest::newRow("none") << 0 << 0 << false << 2;
        QTest::newRow("chosen 3") << 3 << 10 << false << 3;
        QTest::newRow("yacht names") << 3 << 100 << true << 1;
    }
    void startCheckColumnRule() {
        QFETCH(int, chosen);
        QFETCH(int, rows);
        QFETCH(bool, oneOnly);
        QFETCH(int, columns);
        QCOMPARE(output::startCheckColumns(chosen, rows, oneOnly), columns);
    }

    // One column of the start check list: helmsman, check-in mark and the
    // three boxes; the course-mark check has one remark box instead.
    void startCheckOneColumn() {
        SheetFixture f;
        f.setOptions({{"CheckIn", true}, {"Land", true}});
        f.addClass(1, 0, {{"Wert_Art", "Y"}});
        f.tables.addBoat(
            "7", 1,
            {{"StmName", "Abel"}, {"StmVName", "Ida"}, {"CheckIn", true}, {"Boot", "Pirat"}});
        f.choose(StartCheckList, {1});
        PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("Name")), QStringList{"Abel Ida"});
        QCOMPARE(texts(model, QStringLiteral("CheckIn")), QStringList{"Ja"});
        QCOMPARE(texts(model, QStringLiteral("Boot")), QStringList{"Pirat"});
        QCOMPARE(texts(model, QStringLiteral("Nat")), QStringList{"GER"});
        QCOMPARE(texts(model, QStringLiteral("HeadingDnf")), QStringList{"DNF, OCS..."});
        QCOMPARE(texts(model, QStringLiteral("Field2")), QStringList{"Bahn:"});

        f.choose(MarkCheckWithSailNumbers, {1});
        model = f.pages();
        QCOMPARE(model.pages.front().find(QStringLiteral("Title"))->text,
                 QStringLiteral("Bahnmarken-Kontrolle"));
        QCOMPARE(texts(model, QStringLiteral("HeadingRemark")),
                 QStringList{" Abhaken  / Bemerkung"});
        QVERIFY(!model.pages.front().find(QStringLiteral("HeadingCheckIn")));
        QVERIFY(!model.pages.front().find(QStringLiteral("HeadingStart")));
    }

    // A long boat type or name is set smaller and then cut, so it never
    // runs into the boxes; texts are printed as typed.
    void longNamesStayInTheirColumn() {
        SheetFixture f;
        f.addClass(1, 0, {{"Wert_Art", "Y"}});
        const QString name = QStringLiteral("<b>Müller-Lüdenscheidt & \"Söhne\"</b> ") +
                             QString(60, QLatin1Char('x'));
        f.tables.addBoat("7", 1,
                         {{"StmName", name}, {"StmVName", "Ida"}, {"Boot", "Flying Dutchman"}});
        f.tables.addBoat("8", 1, {{"StmName", "Kurz"}, {"Boot", "Pirat"}});
        f.choose(StartCheckList, {1});
        const PageModel model = f.pages();
        for (const char* column : {"Name", "Boot"}) {
            for (const PageItem* item : model.pages.front().findAll(QLatin1String(column)))
                QVERIFY2(textWidth(item->text, item->font) <= item->rect.width(),
                         qPrintable(item->text));
        }
        const QStringList names = texts(model, QStringLiteral("Name"));
        // The family name as the entry holds it (cut to its field).
        QVERIFY2(names[0].startsWith(QStringLiteral("<b>Müller-Lüden")), qPrintable(names[0]));
        QCOMPARE(names[1], QStringLiteral("Kurz"));
        QCOMPARE(texts(model, QStringLiteral("Boot")), QStringList({"Flying Dutchman", "Pirat"}));
    }

    // A finish sheet for 30 boats and one class-name line: two columns of
    // numbered rows 1 to 30, the form block on the first page only; the
    // course-mark check never has one.
    void finishSheet() {
        SheetFixture f;
        f.addClass(1, 3);
        f.choose(FinishSheet, {1});
        f.job.options.boatCount = 30;
        PageModel model = f.pages();
        QCOMPARE(model.pages.size(), size_t(1));
        QCOMPARE(int(model.pages.front().findAll(QStringLiteral("HeadingPlace")).size()), 2);
        QCOMPARE(texts(model, QStringLiteral("Place")), numbers(1, 30));
        QCOMPARE(filled(model, QStringLiteral("SNr")), QStringList());
        QCOMPARE(texts(model, QStringLiteral("Form8_1")),
                 QStringList{"Nicht durchs Ziel gegangen (DNF):"});

        f.job.options.columns = 1;
        f.job.options.boatCount = 80;
        model = f.pages();
        QVERIFY(model.pages.size() >= 2);
        QVERIFY(model.pages[0].find(QStringLiteral("Form1_1")));
        QVERIFY(!model.pages[1].find(QStringLiteral("Form1_1")));
        QCOMPARE(texts(model, QStringLiteral("Place")), numbers(1, 80));
        // The later pages hold more rows: their header has no form block.
        QVERIFY(model.pages[1].findAll(QStringLiteral("Place")).size() >
                model.pages[0].findAll(QStringLiteral("Place")).size());

        f.choose(MarkCheckWithoutSailNumbers, {1});
        model = f.pages();
        QVERIFY(!model.pages[0].find(QStringLiteral("Form1_1")));
        QCOMPARE(texts(model, QStringLiteral("Field4")).first(), QStringLiteral("Bahnmarke:"));
    }

    // The remark heading by list type, columns and the class's result kind.
    void remarkHeading_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("remark");
        QTest::newRow("22 rank, 1") << 22 << "R" << 1 << "       Bemerkung";
        QTest::newRow("22 time, 1") << 22 << "Z" << 1 << "  Uhrzeit    /    Bemerkung";
        QTest::newRow("22 rank, 2") << 22 << "R" << 2 << "     Bemerkung";
        QTest::newRow("22 time, 3") << 22 << "Z" << 3 << " Uhrzeit";
        QTest::newRow("22 rank, 3") << 22 << "R" << 3 << " Bemerkung";
        QTest::newRow("24 rank, 1") << 24 << "R" << 1 << "  Uhrzeit    /    Bemerkung";
        QTest::newRow("24 rank, 3") << 24 << "R" << 3 << " Uhrzeit  ";
        QTest::newRow("24 time, 3") << 24 << "Z" << 3 << "  Uhrzeit";
    }
    void remarkHeading() {
        QFETCH(int, type);
        QFETCH(QString, kind);
        QFETCH(int, columns);
        QFETCH(QString, remark);
        SheetFixture f;
        f.addClass(1, 2, {{"Erg_Art", kind}});
        f.choose(type, {1});
        f.job.options.boatCount = 10;
        f.job.options.columns = columns;
        QCOMPARE(texts(f.pages(), QStringLiteral("HeadingRemark")).first(), remark);
    }

    // The finishing order of a class scored by rank: ranks in numeric
    // order with a dead heat, then the codes; an empty rank first.
    void finishingOrderByRank() {
        SheetFixture f;
        f.tables.addClass(1, {{"KlName", "Opti A"}, {"Erg_Art", "R"}});
        const QString a = f.tables.addBoat("11", 1, {{"StmName", "Abel"}, {"StmVName", "Ida"}});
        const QString b = f.tables.addBoat("12", 1, {{"StmName", "Bode"}});
        const QString c = f.tables.addBoat("13", 1, {{"StmName", "Cors"}});
        const QString d = f.tables.addBoat("14", 1, {{"StmName", "Dahl"}});
        const QString e = f.tables.addBoat("15", 1, {{"StmName", "Eck"}});
        const QString other = f.tables.addBoat("21", 2, {{"StmName", "Fremd"}});
        f.tables.addRace(a, 2, {{"GesegRang", "10"}});
        f.tables.addRace(b, 2, {{"GesegRang", "2"}});
        f.tables.addRace(c, 2, {{"DNF", "DNF"}});
        f.tables.addRace(d, 2, {{"GesegRang", "1"}});
        f.tables.addRace(e, 2, {{"GesegRang", "2"}});
        f.tables.addRace(other, 2, {{"GesegRang", "1"}});
        f.tables.addRace(a, 1, {{"GesegRang", "1"}});
        f.choose(FinishingOrder, {1});
        f.job.race = 2;
        const PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("Result")), QStringList({"1", "2", "2", "10", "DNF"}));
        QCOMPARE(texts(model, QStringLiteral("SNr")), QStringList({"14", "12", "15", "11", "13"}));
        QCOMPARE(texts(model, QStringLiteral("Name")).at(3), QStringLiteral("Ida Abel"));
        const Page& page = model.pages.front();
        QCOMPARE(page.find(QStringLiteral("HeadingResult"))->text, heading(21));
        QCOMPARE(page.find(QStringLiteral("Title"))->text, QStringLiteral("Zieleinlauf"));
        QCOMPARE(page.find(QStringLiteral("Race"))->text, heading(4) + ":  2");
        QCOMPARE(page.find(QStringLiteral("KlName"))->text, QStringLiteral("Opti A"));
    }

    // A class scored by time lists by elapsed time under entry 98; a result
    // whose entry is missing prints an empty row; English headings.
    void finishingOrderByTime() {
        SheetFixture f;
        f.tables.addClass(1, {{"KlName", "Jollen"}, {"Erg_Art", "Z"}, {"Wert_Art", "Y"}});
        const QString a = f.tables.addBoat("11", 1);
        const QString b = f.tables.addBoat("12", 1);
        f.tables.addRace(a, 3, {{"GesegZeit", "01:10:05"}});
        f.tables.addRace(b, 3, {{"GesegZeit", "00:59:59"}});
        f.tables.addRace(store::composeSSNr("99", "GER", 1), 3, {{"GesegZeit", "01:30:00"}});
        f.choose(FinishingOrder, {1});
        f.job.race = 3;
        f.job.language = ListLanguage::English;
        const PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("Result")), QStringList({"00:59:59", "01:10:05", ""}));
        QCOMPARE(texts(model, QStringLiteral("SNr")), QStringList({"12", "11", ""}));
        const Page& page = model.pages.front();
        QCOMPARE(page.find(QStringLiteral("HeadingResult"))->text,
                 heading(98, ListLanguage::English));
        QCOMPARE(page.find(QStringLiteral("Title"))->text, QStringLiteral("Finishing Position"));
    }

    // A race without results of the class prints the one line that says so.
    void finishingOrderWithoutResults() {
        SheetFixture f;
        f.addClass(1, 2, {{"Erg_Art", "R"}});
        f.choose(FinishingOrder, {1});
        f.job.race = 4;
        const PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("Name")),
                 QStringList{"Für die Wettfahrt 4 keine Ergebnisse gefunden!"});
    }

    // The check-out list: all chosen primary classes mixed by sail number,
    // the country column also without country codes, and the bilingual
    // headings.
    void checkOutList() {
        SheetFixture f;
        f.setOptions({{"Land", false}});
        f.tables.addClass(1, {{"KlName", "Opti A"}});
        f.tables.addClass(2, {{"KlName", "Laser"}});
        f.tables.addClass(3, {{"KlName", "Draußen"}});
        f.tables.addBoat("30", 2, {{"StmName", "Cors"}, {"StmVName", "Jan"}});
        f.tables.addBoat("10", 1, {{"StmName", "Abel"}});
        f.tables.addBoat("20", 3, {{"StmName", "Bode"}});
        f.choose(CheckOutList, {1, 2});
        PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("SNr")), QStringList({"10", "30"}));
        QCOMPARE(texts(model, QStringLiteral("Nat")), QStringList({"GER", "GER"}));
        QCOMPARE(texts(model, QStringLiteral("Name")), QStringList({"Abel", "Cors Jan"}));
        const Page& page = model.pages.front();
        QCOMPARE(page.find(QStringLiteral("Title"))->text, heading(112));
        QCOMPARE(page.find(QStringLiteral("HeadingOut"))->text, heading(108));
        QCOMPARE(page.find(QStringLiteral("Classes1"))->text, QStringLiteral("Opti A,  Laser"));

        f.job.language = ListLanguage::English;
        model = f.pages();
        QCOMPARE(model.pages.front().find(QStringLiteral("Title"))->text,
                 QStringLiteral("Boat Check-Out / Check-In"));
        QCOMPARE(model.pages.front().find(QStringLiteral("Page"))->text, QStringLiteral("Page: 1"));
    }
};

QTEST_MAIN(TestSheets)
#include "tst_sheets.moc"
