#include "output/admin/checkinlistreport.h"
#include "output/admin/classnamelines.h"
#include "output/admin/clublistreport.h"
#include "output/admin/entrylistreport.h"
#include "output/admin/feeaccountreport.h"
#include "output/admin/receiptreport.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace output;
using store::TableId;

namespace {

// A regatta with one class; boats are added by each test.
struct EntryListFixture {
    RegattaFixture tables;
    ScriptedUi ui;
    ListJob job;

    explicit EntryListFixture(int crewSize, const QString& kind = QStringLiteral("K")) {
        tables.addClass(1, {{"KlName", "Opti A"}, {"Msch_St", crewSize}, {"Wert_Art", kind}});
        job.listType = EntryList;
        job.classNumber = 1;
        job.classes = {1};
        job.classSlot.exists = true;
        job.classSlot.name = QStringLiteral("Opti A");
        job.classSlot.wertArt = kind;
        job.classSlot.crewSize = crewSize;
        job.options.entryColumns = EntryColumns::BoatType;
    }

    void setOptions(const QVariantMap& fields) {
        store::Table& regatta = tables.table(TableId::Regatta);
        store::Row row = regatta.row(regatta.rowIds().front());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[regatta.layout().fieldIndex(it.key())] = it.value();
        regatta.updateRow(regatta.rowIds().front(), row);
    }

    PageModel pages() { return entryListReport(job, ListSettings(), tables.views, ui).layout(); }
    PageModel checkInPages() {
        job.listType = CheckInList;
        job.classNumber = 0;
        job.classTable[1].exists = true;
        job.classTable[1].name = QStringLiteral("Opti A");
        return checkInListReport(job, ListSettings(), tables.views).layout();
    }
};

QStringList texts(const PageModel& model, const QString& name) {
    QStringList all;
    for (const Page& page : model.pages) {
        for (const PageItem* item : page.findAll(name))
            all << item->text;
    }
    return all;
}

QString heading(int entry) {
    return ListVocabulary().text(ListLanguage::German, entry);
}

} // namespace

class TestAdministrationLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // A single-handed class: one line of 21 units per entry, the name
    // column headed "Segler", no crew lines; an entry without club keeps
    // its club cell empty.
    void singleHanded() {
        EntryListFixture f(1);
        f.tables.addBoat("101", 1, {{"StmName", "Ahrens"}, {"StmClub", "KYC"}});
        f.tables.addBoat("102", 1, {{"StmName", "Bode"}, {"VschName", "Ungenutzt"}});
        const PageModel model = f.pages();
        QCOMPARE(model.pages.size(), size_t(1));
        const Page& page = model.pages.front();
        QCOMPARE(page.find(QStringLiteral("HeadingName"))->text, heading(78));
        QCOMPARE(texts(model, QStringLiteral("Name")), QStringList({"Ahrens", "Bode"}));
        QCOMPARE(texts(model, QStringLiteral("Club")), QStringList({"KYC", ""}));
        QCOMPARE(texts(model, QStringLiteral("Number")), QStringList({"1", "2"}));
        const auto sails = page.findAll(QStringLiteral("SNr"));
        QCOMPARE(sails.size(), size_t(2));
        QCOMPARE(sails[1]->rect.top() - sails[0]->rect.top(), 21.0);
    }

    // Crew 2 gets its own line under the helmsman; a boat without crew 2
    // has none.
    void crewLines() {
        EntryListFixture f(2);
        f.tables.addBoat("301", 1, {{"StmName", "Ohl"}, {"VschName", "Pohl"}, {"VschClub", "SVW"}});
        f.tables.addBoat("302", 1, {{"StmName", "Rahn"}});
        const PageModel model = f.pages();
        QCOMPARE(model.pages.front().find(QStringLiteral("HeadingName"))->text, heading(8));
        QCOMPARE(texts(model, QStringLiteral("Name")), QStringList({"Ohl", "Pohl", "Rahn"}));
        QCOMPARE(texts(model, QStringLiteral("Club")), QStringList({"", "SVW", ""}));
        QCOMPARE(texts(model, QStringLiteral("SNr")), QStringList({"301", "", "302"}));
    }

    // The headings of the entry list in both languages: the running number
    // "Lfd" over "Nr" (English only "No"), the helmsman above the crew
    // (none for one person a boat).
    void headings_data() {
        QTest::addColumn<int>("crewSize");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("numberTop");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("helmsman");
        QTest::addColumn<QString>("crew");
        QTest::newRow("one, German") << 1 << false << "Lfd"
                                     << "Nr"
                                     << ""
                                     << "Segler";
        QTest::newRow("one, English") << 1 << true << ""
                                      << "No"
                                      << ""
                                      << "Sailor";
        QTest::newRow("two, German") << 2 << false << "Lfd"
                                     << "Nr"
                                     << "Steuermann/frau"
                                     << "Vorschoter";
        QTest::newRow("two, English") << 2 << true << ""
                                      << "No"
                                      << "Helmsman"
                                      << "Crew";
        QTest::newRow("three, German") << 3 << false << "Lfd"
                                       << "Nr"
                                       << "Steuermann/frau"
                                       << "Crew";
    }
    void headings() {
        QFETCH(int, crewSize);
        QFETCH(bool, english);
        QFETCH(QString, numberTop);
        QFETCH(QString, number);
        QFETCH(QString, helmsman);
        QFETCH(QString, crew);
        EntryListFixture f(crewSize);
        f.job.language = english ? ListLanguage::English : ListLanguage::German;
        f.tables.addBoat("101", 1, {{"StmName", "Ahrens"}, {"VschName", "Bode"}});
        const Page page = f.pages().pages.front();
        auto text = [&](const char* name) {
            const PageItem* item = page.find(QLatin1String(name));
            return item ? item->text : QString();
        };
        QCOMPARE(text("HeadingTopNumber"), numberTop);
        QCOMPARE(text("HeadingNumber"), number);
        QCOMPARE(text("HeadingTopName"), helmsman);
        QCOMPARE(text("HeadingName"), crew);
        // The helmsman's heading stands above the first line, the crew's below it.
        if (!helmsman.isEmpty())
            QVERIFY(page.find(QStringLiteral("HeadingTopName"))->rect.bottom() <=
                    page.find(QStringLiteral("HeadingName"))->rect.top());
    }

    // The class columns reach as far as the regatta's secondary scorings.
    void secondaryColumns_data() {
        QTest::addColumn<int>("scorings");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("none") << 0 << QStringList{"  P"};
        QTest::newRow("two") << 2 << QStringList{"  P", " S1", " S2"};
        QTest::newRow("five") << 5 << QStringList{"  P", " S1", " S2", " S3", " S4", " S5"};
    }
    void secondaryColumns() {
        QFETCH(int, scorings);
        QFETCH(QStringList, headings);
        EntryListFixture f(1);
        f.setOptions({{"KombiWert", scorings}});
        f.tables.addBoat("101", 1, {{"StmName", "Ahrens"}});
        const PageModel model = f.pages();
        const Page& page = model.pages.front();
        QStringList shown;
        for (const char* name : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"}) {
            if (const PageItem* item = page.find(QStringLiteral("Heading") + QLatin1String(name)))
                shown << item->text;
        }
        QCOMPARE(shown, headings);
    }

    // The sailor filter acts only while the regatta uses check-in marks.
    void sailorFilter_data() {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << true << 0 << QStringList{"Ahrens", "Bode"};
        QTest::newRow("with check-in") << true << 1 << QStringList{"Ahrens"};
        QTest::newRow("without check-in") << true << 2 << QStringList{"Bode"};
        QTest::newRow("no marks in use") << false << 1 << QStringList{"Ahrens", "Bode"};
    }
    void sailorFilter() {
        QFETCH(bool, marks);
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        EntryListFixture f(1);
        f.setOptions({{"CheckIn", marks}});
        f.tables.addBoat("101", 1, {{"StmName", "Ahrens"}, {"CheckIn", true}});
        f.tables.addBoat("102", 1, {{"StmName", "Bode"}});
        f.job.options.sailors = filter;
        const PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("Name")), names);
        QCOMPARE(texts(model, QStringLiteral("Number")).size(), names.size());
        if (marks && filter == 0)
            QCOMPARE(texts(model, QStringLiteral("CheckIn")), QStringList({"Ja", ""}));
    }

    // With the yacht name in use beside the sail number every entry gets a
    // second line with it, also in a single-handed class.
    void yachtNameLine() {
        EntryListFixture f(1);
        f.setOptions({{"YachtNa_SNr", true}});
        f.tables.addBoat("101", 1, {{"StmName", "Ahrens"}, {"YachtName", "Möwe"}});
        const PageModel model = f.pages();
        QCOMPARE(texts(model, QStringLiteral("SecondBoatName")), QStringList({"", "Möwe"}));
        QCOMPARE(texts(model, QStringLiteral("Name")), QStringList({"Ahrens", ""}));
    }

    // Names of 25 characters: two fit the first line (0 + 25 + 4 and
    // 28 + 25 + 4), the third does not (56 + 25 + 4), and every later name
    // follows it even when it would fit.
    void classNameLines_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lines");
        const QString a(25, 'a'), b(25, 'b'), c(25, 'c');
        QTest::newRow("one") << QStringList{"Opti A"} << QStringList{"Opti A", ""};
        QTest::newRow("third to the second line")
            << QStringList{a, b, c, "Laser"} << QStringList{a + ",  " + b, c + ",  Laser"};
        QTest::newRow("none") << QStringList() << QStringList{"", ""};
    }
    void classNameLines() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, lines);
        QCOMPARE(output::classNameLines(names), lines);
    }

    // Twelve entries and five blank lines: running numbers 1 to 17, the
    // last five lines without a name.
    void checkInBlankLines() {
        EntryListFixture f(1);
        for (int i = 1; i <= 12; ++i)
            f.tables.addBoat(QString::number(100 + i), 1,
                             {{"StmName", QStringLiteral("Name%1").arg(i)}});
        f.tables.addBoat("200", 0, {{"StmName", "OhneKlasse"}});
        f.job.options.blankLines = 5;
        const PageModel model = f.checkInPages();
        QStringList numbers;
        for (int i = 1; i <= 17; ++i)
            numbers << QString::number(i);
        QCOMPARE(texts(model, QStringLiteral("Number")), numbers);
        const QStringList names = texts(model, QStringLiteral("Name"));
        QCOMPARE(names.size(), 17);
        QCOMPARE(names.at(11), QStringLiteral("Name12"));
        QCOMPARE(names.mid(12), QStringList(5, QString()));
        QCOMPARE(model.pages.front().find(QStringLiteral("Title"))->text,
                 QStringLiteral("Check-Liste fürs Meldebüro"));
        QCOMPARE(model.pages.front().find(QStringLiteral("Classes1"))->text,
                 QStringLiteral("Opti A"));
    }

    // The fee box: the fee with two decimals, two blanks and the payment
    // kind when the entry is exempt or paid something; empty otherwise.
    void checkInFee_data() {
        QTest::addColumn<QVariant>("fee");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("exempt, no fee") << QVariant() << "F"
                                        << "0,00  F";
        QTest::newRow("not paid, no fee") << QVariant() << ""
                                          << "";
        QTest::newRow("cash") << QVariant(25.5) << "B"
                              << "25,50  B";
        QTest::newRow("fee not paid yet") << QVariant(30) << ""
                                          << "30,00  ";
    }
    void checkInFee() {
        QFETCH(QVariant, fee);
        QFETCH(QString, kind);
        QFETCH(QString, box);
        EntryListFixture f(1);
        QVariantMap fields{{"StmName", "Ahrens"}, {"ZArt", kind}};
        if (fee.isValid())
            fields.insert("StGeld", fee);
        f.tables.addBoat("101", 1, fields);
        QCOMPARE(texts(f.checkInPages(), QStringLiteral("Fee")), QStringList{box});
    }

    // The fee account: per class the boats, unpaid and exempt entries and
    // the sums by payment kind; an entry without primary class is left out
    // and an unknown kind counts the boat only. The totals add up.
    void feeAccount() {
        EntryListFixture f(1);
        f.tables.addClass(2, {{"KlName", "Laser"}});
        f.job.classTable[1].name = QStringLiteral("Opti A");
        f.job.classTable[2].name = QStringLiteral("Laser");
        f.tables.addBoat("101", 1, {{"StGeld", 25.5}, {"ZArt", "B"}});
        f.tables.addBoat("102", 1, {{"StGeld", 30}, {"ZArt", "S"}});
        f.tables.addBoat("103", 1, {{"StGeld", 40}, {"ZArt", "U"}});
        f.tables.addBoat("104", 1, {{"StGeld", 40}, {"ZArt", "F"}});
        f.tables.addBoat("105", 1, {{"StGeld", 40}, {"ZArt", ""}});
        f.tables.addBoat("201", 2, {{"StGeld", 10}, {"ZArt", "B"}});
        f.tables.addBoat("202", 2, {{"StGeld", 99}, {"ZArt", "X"}});
        f.tables.addBoat("301", 0, {{"StGeld", 50}, {"ZArt", "B"}});
        f.job.listType = FeeAccount;
        const PageModel model = feeAccountReport(f.job, ListSettings(), f.tables.views).layout();
        QCOMPARE(texts(model, QStringLiteral("KlName")),
                 QStringList({"Opti A", "Laser", "Gesamtsumme"}));
        QCOMPARE(texts(model, QStringLiteral("Boats")), QStringList({"5", "2", "7"}));
        QCOMPARE(texts(model, QStringLiteral("NotPaid")), QStringList({"1", "0", "1"}));
        QCOMPARE(texts(model, QStringLiteral("Exempt")), QStringList({"1", "0", "1"}));
        QCOMPARE(texts(model, QStringLiteral("Cash")), QStringList({"25,50", "10,00", "35,50"}));
        QCOMPARE(texts(model, QStringLiteral("Cheque")), QStringList({"30,00", "0,00", "30,00"}));
        QCOMPARE(texts(model, QStringLiteral("Transfer")), QStringList({"40,00", "0,00", "40,00"}));
        QCOMPARE(texts(model, QStringLiteral("Sum")), QStringList({"95,50", "10,00", "105,50"}));
    }
    // The club list: helmsman, crew 2 and crew 3 as far as the class's
    // crew size reaches, each abbreviation and number once, sorted without
    // regard to case ("kyc" is "KYC"); the club database gives the name or
    // the reason.
    void clubList() {
        EntryListFixture f(3);
        f.tables.addClass(2, {{"KlName", "Laser"}, {"Msch_St", 2}});
        f.job.classTable.reload(f.tables.views.klass);
        f.tables.addBoat("101", 1,
                         {{"StmClub", "KYC"},
                          {"StmDSV", "Z9001"},
                          {"VschClub", "kyc"},
                          {"VschDSV", "Z9001"},
                          {"Vsch2Club", "SVS"},
                          {"Vsch2DSV", "Z9008"}});
        f.tables.addBoat("102", 1, {{"StmClub", "KYC"}, {"StmDSV", "12345"}});
        f.tables.addBoat("201", 2, {{"StmClub", "BYC"}, {"Vsch2Club", "NUR3"}});
        f.tables.addBoat("301", 0, {{"StmClub", "OHNE"}});
        f.tables.addBoat("302", 1, {{"StmClub", "ABC<&>"}});
        const QHash<QString, QString> names{{"KYC|Z9001", "Kaiserhafen Yacht-Club"},
                                            {"SVS|Z9008", "Seglervereinigung Schilfufer"}};
        f.job.clubName = [&](const QString& club, const QString& dsv) {
            return names.value(club + '|' + dsv);
        };
        f.job.clubKnown = [](const QString& club) { return club == "KYC" || club == "SVS"; };
        f.job.listType = ClubList;
        const PageModel model = clubListReport(f.job, ListSettings(), f.tables.views).layout();
        QCOMPARE(texts(model, QStringLiteral("Club")),
                 QStringList({"ABC<&>", "BYC", "KYC", "KYC", "SVS"}));
        QCOMPARE(texts(model, QStringLiteral("Dsv")),
                 QStringList({"", "", "12345", "Z9001", "Z9008"}));
        const QString unknown = QStringLiteral("***   Unbekannter Club!");
        const QString mismatch =
            QStringLiteral("***   Keine Übereinstimmung zwischen Club-Abkürzung und DSV-Nr!");
        QCOMPARE(texts(model, QStringLiteral("ClubName")),
                 QStringList({unknown, unknown, mismatch, "Kaiserhafen Yacht-Club",
                              "Seglervereinigung Schilfufer"}));
        QCOMPARE(model.pages.front().find(QStringLiteral("Title"))->text,
                 QStringLiteral("Segelclubs der Regatta-Segler"));
    }

    // The receipt: the crew as far as the class's crew size reaches, the
    // sail number (or the yacht), the fee with two decimals and the
    // organizer; a missing town is told and left empty.
    void receipt_data() {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("boatLabel");
        QTest::addColumn<QString>("boat");
        QTest::addColumn<QStringList>("yacht");
        QTest::newRow("sail number") << QVariantMap{{"Land", true}} << "mit der Segel-Nr."
                                     << "GER 101" << QStringList();
        QTest::newRow("yacht name beside")
            << QVariantMap{{"YachtNa_SNr", true}} << "mit der Segel-Nr."
            << "101" << QStringList{"Yachtname:  Möwe"};
        QTest::newRow("only yacht names")
            << QVariantMap{{"YachtNa_SNr", true}, {"YNameListe", true}} << "mit der Yacht"
            << "Möwe" << QStringList();
    }
    void receipt() {
        QFETCH(QVariantMap, options);
        QFETCH(QString, boatLabel);
        QFETCH(QString, boat);
        QFETCH(QStringList, yacht);
        EntryListFixture f(2);
        f.setOptions(options);
        f.setOptions({{"RegName", "Kieler Woche"}, {"RegDatum", "20.06.2026"}});
        f.job.classTable.reload(f.tables.views.klass);
        const QString key = f.tables.addBoat("101", 1,
                                             {{"StmName", "Abel"},
                                              {"StmVName", "Ida"},
                                              {"StmClub", "KYC"},
                                              {"VschName", "Bode"},
                                              {"VschClub", "SVS"},
                                              {"Vsch2Name", "Dritte"},
                                              {"YachtName", "Möwe"}});
        ListSettings settings;
        settings.organizer.name = QStringLiteral("Ein sehr langer Vereinsname, der nicht passt");
        settings.organizer.abkuerzung = QStringLiteral("LVN");
        const QDate today(2026, 6, 21);
        const std::optional<Report> report =
            receiptReport(key, settings, f.job.classTable, f.tables.views, today);
        QVERIFY(report);
        const PageModel model = Report(*report).layout();
        QCOMPARE(model.pages.size(), size_t(1));
        const Page& page = model.pages.front();
        auto text = [&](const char* name) {
            const PageItem* item = page.find(QLatin1String(name));
            return item ? item->text : QStringLiteral("(none)");
        };
        QCOMPARE(text("Title"), QStringLiteral("Bestätigung  /  Quittung"));
        QCOMPARE(text("Crew1Label"), QStringLiteral("Die Mannschaft"));
        QCOMPARE(text("Crew1"), QStringLiteral("Ida Abel"));
        QCOMPARE(text("Club1"), QStringLiteral("KYC"));
        QCOMPARE(text("Crew2"), QStringLiteral("Bode"));
        QCOMPARE(text("Crew3"), QStringLiteral("(none)")); // crew size 2
        QCOMPARE(text("BoatLabel"), boatLabel);
        QCOMPARE(text("Boat"), boat);
        QCOMPARE(texts(model, QStringLiteral("Yacht")), yacht);
        QCOMPARE(text("Date"), QStringLiteral("20.06.2026"));
        QCOMPARE(text("Regatta"), QStringLiteral("Kieler Woche"));
        QCOMPARE(text("Class"), QStringLiteral("Opti A"));
        QCOMPARE(text("Fee"), QStringLiteral("0,00  Euro  bezahlt."));
        QCOMPARE(text("Organizer"), settings.organizer.name.left(40) + QStringLiteral(" / LVN"));
        QVERIFY(text("Place").startsWith(QStringLiteral(", den ")));
    }

    // Without the organizer's town, a run of many receipts warns once and
    // gives one document of a page per receipt.
    void receiptsWithoutTownWarnOnce() {
        EntryListFixture f(1);
        f.job.classTable.reload(f.tables.views.klass);
        QStringList keys;
        for (int boat = 1; boat <= 30; ++boat)
            keys << f.tables.addBoat(QString::number(100 + boat), 1);
        const PageModel model = receiptPages(keys, ListSettings(), f.job.classTable, f.tables.views,
                                             f.ui, QDate(2026, 6, 21));
        QCOMPARE(model.pages.size(), size_t(30));
        QCOMPARE(model.title, QStringLiteral("Quittungen"));
        QCOMPARE(f.ui.texts(),
                 QStringList{"Der Ort des Veranstalters fehlt!\rBitte geben Sie unter "
                             "\"Optionen - Veranstalter\" den Ort des veranstaltenden Clubs ein."});
    }

    // Receipts of several entries: one page each, the town without its
    // blanks; an unknown key gives no page.
    void receipts() {
        EntryListFixture f(1);
        f.job.classTable.reload(f.tables.views.klass);
        const QString a = f.tables.addBoat("101", 1, {{"StGeld", 25.5}});
        const QString b = f.tables.addBoat("102", 0);
        ListSettings settings;
        settings.organizer.ort = QStringLiteral("  Kiel ");
        const PageModel model =
            receiptPages({a, QStringLiteral("gibt es nicht"), b}, settings, f.job.classTable,
                         f.tables.views, f.ui, QDate(2026, 6, 21));
        QCOMPARE(model.pages.size(), size_t(2));
        QCOMPARE(texts(model, QStringLiteral("Fee")),
                 QStringList({"25,50  Euro  bezahlt.", "0,00  Euro  bezahlt."}));
        QCOMPARE(texts(model, QStringLiteral("Class")), QStringList({"Opti A", ""}));
        // German whatever the process's locale (the tests run the "C" locale).
        QCOMPARE(texts(model, QStringLiteral("Place")).first(),
                 QStringLiteral("Kiel, den 21.06.26"));
        QCOMPARE(f.ui.texts(), QStringList());
    }

    // The entry list's graphics: the logo at the top left of every page,
    // the advertising graphic at the foot; a missing advertising graphic
    // is told and leaves the foot empty.
    void entryListGraphics() {
        QTemporaryDir folder;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder.filePath("logo.png")));
        QVERIFY(picture.save(folder.filePath("werbung.png")));
        EntryListFixture f(1);
        f.setOptions(
            {{"Grafik", true}, {"GrafikName", "logo"}, {"GrafikForm", "2"}, {"ResB", true}});
        for (int i = 0; i < 60; ++i)
            f.tables.addBoat(QString::number(100 + i), 1);
        ListSettings settings;
        settings.logoFolder = folder.path();
        settings.footerFile = folder.filePath("werbung.png");
        PageModel model = entryListReport(f.job, settings, f.tables.views, f.ui).layout();
        QVERIFY(model.pages.size() >= 2);
        for (const Page& page : model.pages) {
            QVERIFY(page.find(QStringLiteral("Logo")));
            QCOMPARE(page.find(QStringLiteral("Logo"))->rect.size(), QSizeF(90, 55));
            QVERIFY(page.find(QStringLiteral("Footer")));
        }
        QCOMPARE(f.ui.texts(), QStringList());

        settings.footerFile = folder.filePath("fehlt.png");
        model = entryListReport(f.job, settings, f.tables.views, f.ui).layout();
        QVERIFY(!model.pages.front().find(QStringLiteral("Footer")));
        QCOMPARE(f.ui.texts(),
                 QStringList{"Die Werbegrafik für den unteren Seitenrand\r" + settings.footerFile +
                             "\rwurde nicht gefunden!\rBitte wählen Sie unter \"Optionen > "
                             "Listendruck\" eine Grafikdatei."});
    }
};

QTEST_MAIN(TestAdministrationLists)
#include "tst_administrationlists.moc"
