/*
 * Tests the HTML list output by building a regatta with one class of four boats in a fixture,
 * driving PrintModel through list type, class and options with a scripted UI, and writing through
 * HtmlFileWriter to a file. Pages keeps the fixture, UI, model and writer together; write needs
 * class 1 to exist, so regatta and pairClass come before it. The written bytes, with the print
 * time replaced by "STAMP", are compared with an expected page kept per test-data folder. Other
 * tests check how names are escaped into entities, htmlText itself, how many boats a prize list
 * holds, and the overwrite question and open error.
 */
#include "output/printmodel.h"
#include "output/printtimestamp.h"
#include "output/table/htmlfilewriter.h"
#include "output/table/htmltext.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/cp1252.h"
#include "store/numbers.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

using output::Output;
using output::PrintModel;
using store::TableId;

namespace {

QString dataFolder() {
    return qEnvironmentVariable("VINDRELLA_TESTDATA") + QStringLiteral("/htmlfiles/");
}

// The organizer name holds &, <, > and umlauts, so every page header exercises escaping;
// hostileAndForeignNames checks it in the TITLE.
output::ListSettings settings() {
    output::ListSettings s;
    s.organizer.name = QStringLiteral("Segel-Club Nord & Süd e.V. <SCN>, gegründet 1921");
    s.organizer.revier = QStringLiteral("Förde");
    return s;
}

// Members are built in declaration order, and model takes tables.views and ui, so both must stay
// declared above it.
struct Pages {
    RegattaFixture tables;
    ScriptedUi ui;
    PrintModel model{tables.views, ui};
    output::HtmlFileWriter writer{settings()};

    // Defaults make a complete regatta row; each entry in fields replaces a default or adds a key.
    // The result overwrites the first row of the Regatta table, so that table must already hold a
    // row.
    void regatta(const QVariantMap& fields = {}) {
        QVariantMap all = {{"RegName", "Pfingstregatta"}, {"RegDatum", "24.-25.05.2026"},
                           {"WfLeiter", "Hans Wind"},     {"Land", true},
                           {"NamenStrukt", "1"},          {"Sprache", "Deutsch"}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all[it.key()] = it.value();
        store::Table& t = tables.table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row row = t.row(id);
        for (auto it = all.begin(); it != all.end(); ++it)
            row[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, t.normalized(row));
    }

    // The helm's names go into StmVName and StmName, but fields may override them; the returned
    // key is what race later takes.
    QString boat(int classNumber, const QString& sail, const QString& first, const QString& family,
                 const QVariantMap& fields = {}) {
        QVariantMap all = {{"StmVName", first}, {"StmName", family}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all[it.key()] = it.value();
        return tables.addBoat(sail, classNumber, all);
    }

    // An empty rank leaves GesegRang unset and an empty code leaves DNF unset, so a scored-by-code
    // race passes "" as rank.
    void race(const QString& key, int race, const QString& rank, const QString& code = {},
              const QVariantMap& fields = {}) {
        QVariantMap all = fields;
        if (!rank.isEmpty())
            all["GesegRang"] = rank;
        if (!code.isEmpty())
            all["DNF"] = code;
        tables.addRace(key, race, all);
    }

    // Class 1, two persons a boat, four boats and three races with a
    // discard, a DNF, a Z-flag penalty and redress.
    void pairClass(const QString& first = QStringLiteral("Anna"),
                   const QString& family = QStringLiteral("Berg")) {
        tables.addClass(1, {{"KlName", "420er"},
                            {"Gewert_Wf", "111"},
                            {"Anz_Strei", 1},
                            {"Msch_St", "2"},
                            {"Anz_Segler", 4}});
        // Boat 101 has clubs, a crew and a yacht name with &, so pages show the crew line and
        // escaped yacht name.
        const QString a = boat(1, "101", first, family,
                               {{"StmClub", "KYC"},
                                {"StmDSV", "1234"},
                                {"YachtName", "Tom & Jerry"},
                                {"VschVName", "Kai"},
                                {"VschName", "Pohl"},
                                {"VschClub", "KYC"}});
        const QString b = boat(1, "102", "Ben", "Cole", {{"StmClub", "SVW"}});
        const QString c = boat(1, "103", "Carl", "Dorn");
        const QString d = boat(1, "104", "Dora", "Esch");
        race(a, 1, "1");
        race(b, 1, "2");
        race(c, 1, "3");
        // Boat 104 has no finish in race 1, only the code RDG with 2,0 points, written with the
        // decimal comma set in initTestCase.
        race(d, 1, "", "RDG", {{"WiedgutPkt", "2,0"}});
        race(b, 2, "1");
        race(a, 2, "2");
        // Boat 103 finishes third in race 2 but also carries the code ZFP.
        race(c, 2, "3", "ZFP", {{"ReserveS", 1}});
        race(d, 2, "4");
        race(a, 3, "1");
        race(c, 3, "2");
        race(d, 3, "3");
        // Boat 102 has no rank in race 3, only the code DNF.
        race(b, 3, "", "DNF");
    }

    // Runs the HTML output of a list type for class 1 into a file; the time
    // of printing is replaced by "STAMP".
    QByteArray write(int type, const std::function<void()>& options = {}) {
        // enter runs on every call, and prizeListBoats calls write twice on one Pages.
        model.enter();
        // A refused list type or class returns the UI texts joined by | instead of a page, so a
        // failed compare shows the reason.
        if (!model.chooseListType(type) ||
            model.acceptClass(QStringLiteral("1")) != PrintModel::ClassResult::Accepted)
            return "refused: " + ui.texts().join('|').toUtf8();
        // Options are applied after the class is accepted and before the run.
        if (options)
            options();
        const QString file = tables.folder() + QStringLiteral("/out.htm");
        // An existing file would bring up the overwrite question (see
        // savingAsksBeforeOverwriting), which this helper queues no answer for.
        QFile::remove(file);
        ui.fileNames.enqueue(file);
        if (!model.run(Output::Html, writer).complete())
            return "not written: " + ui.texts().join('|').toUtf8();
        // The timestamp is encoded to cp1252 like the page before it is replaced, so its bytes
        // match.
        return readBytes(file).replace(store::cp1252::encode(output::printTimestamp()).bytes,
                                       "STAMP");
    }
};

} // namespace

class TestHtmlFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // All tests use a decimal comma, matching the "2,0" redress points given in pairClass.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Each case is a folder of tests/data/htmlfiles with the expected page.
    void pages_data() {
        QTest::addColumn<QString>("folder");
        for (const char* folder : {"entrylist-12", "results-235", "results-246-extended"})
            QTest::newRow(folder) << QString::fromLatin1(folder);
    }
    void pages() {
        QFETCH(QString, folder);
        Pages p;
        QByteArray written;
        // Each folder chooses its regatta flags and list type; for list 12 only club KYC maps to a
        // full name and others get an empty string.
        if (folder == "entrylist-12") {
            p.regatta();
            p.pairClass();
            p.model.setClubNames([](const QString& club, const QString&) {
                return club == "KYC" ? QStringLiteral("Kieler Yacht-Club") : QString();
            });
            written = p.write(12);
        } else if (folder == "results-235") {
            p.regatta({{"YachtNa_SNr", true}});
            p.pairClass();
            written = p.write(235, [&] { p.model.setEndOfList(1); });
        } else {
            p.regatta({{"HTM_KopfErweit", true},
                       {"HTM_Club", true},
                       {"HTM_ErgKl", true},
                       {"HTM_Jury", true},
                       {"SchiedsrName", "Uta Recht"}});
            p.pairClass();
            written = p.write(246);
        }
        const QString expectedFile = dataFolder() + folder + QStringLiteral("/expected.htm");
        // With VINDRELLA_WRITE_EXPECTED set the current output is saved as the expected page
        // first, so the compare then matches by construction.
        if (qEnvironmentVariableIsSet("VINDRELLA_WRITE_EXPECTED")) {
            QDir().mkpath(dataFolder() + folder);
            writeBytes(expectedFile, written);
        }
        QCOMPARE(written, readBytes(expectedFile));
        // A good run must not have shown any message.
        QVERIFY(p.ui.texts().isEmpty());
    }

    // A name shows as typed and adds no markup; the page says its encoding.
    void hostileAndForeignNames() {
        Pages p;
        p.regatta({{"RegName", "Cup \"<b>\" & Co"}});
        // The helm's names mix characters outside cp1252, an emoji and a script tag.
        p.pairClass(QStringLiteral("Łoś \U0001F600"), QStringLiteral("<script>Müller"));
        const QByteArray page = p.write(246);
        QVERIFY(!page.contains("<script>"));
        QVERIFY(!page.contains("<b>"));
        // Ł and ś become decimal references, the emoji one reference (128512) for its single code
        // point, < becomes &lt; and ü &uuml;; helm and crew are joined by <BR>.
        QVERIFY2(page.contains("  <TD>&#321;o&#347; &#128512; &lt;script&gt;M&uuml;ller<BR>Kai "
                               "Pohl</TD>"),
                 page.constData());
        QVERIFY(page.contains("<TH><H3>Cup &quot;&lt;b&gt;&quot; &amp; Co</H3>"));
        QVERIFY(page.contains("<TITLE>Segel-Club Nord &amp; S&uuml;d e.V. &lt;SCN&gt;, gegr"));
        QVERIFY(page.contains("<META http-equiv=\"Content-Type\" content=\"text/html; "
                              "charset=windows-1252\">\r\n"));
        // Nothing outside plain ASCII is left: the umlauts are entities too.
        for (char c : page)
            QVERIFY2(uchar(c) < 0x80, page.constData());
    }

    void htmlText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // Markup characters and quotes become named entities; umlauts use named entities too.
        QTest::newRow("markup") << "<a href=\"x\">&</a>"
                                << "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;";
        QTest::newRow("umlauts") << "ÄÖÜäöüß"
                                 << "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig;";
        // é, € and Œ stay as characters, while Ω and Ł become numeric references.
        QTest::newRow("code page") << "é € Œ"
                                   << "é € Œ";
        QTest::newRow("outside") << "Ω Ł"
                                 << "&#937; &#321;";
        // CR and LF each become a space, so "a\r\nb" gives "a  b".
        QTest::newRow("line break") << "a\r\nb"
                                    << "a  b";
    }
    void htmlText() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(output::htmlText(text), html);
    }

    // The first 10 boats of a class of 4 are its 4 boats.
    void prizeListBoats() {
        Pages p;
        p.regatta();
        p.pairClass();
        const QByteArray page = p.write(249, [&] {
            p.model.setPrizeScope(output::PrizeScope::FirstBoats);
            p.model.setPrizeCount(10);
        });
        // The requested 10 is cut to the class size of 4, and the heading shows 4 of 4.
        QCOMPARE(p.model.options().prizeCount, 4);
        QVERIFY(page.contains("<H3>Ergebnisliste f&uuml;r Siegerehrung: 420er - die ersten 4 "
                              "von 4 Booten</H3>"));
        // Each boat is one row, so four boats give four rows.
        QCOMPARE(page.count("<TR valign=Top>"), 4);
        const QByteArray third =
            p.write(249, [&] { p.model.setPrizeScope(output::PrizeScope::FirstThird); });
        QVERIFY(third.contains(": 420er - das erste Drittel der Boote</H3>"));
        // With four boats the first third lists 2 rows.
        QCOMPARE(third.count("<TR valign=Top>"), 2);
    }

    void savingAsksBeforeOverwriting() {
        Pages p;
        p.regatta();
        p.pairClass();
        const QString file = p.tables.folder() + QStringLiteral("/erg.htm");
        QVERIFY(writeBytes(file, "old"));
        p.model.enter();
        QVERIFY(p.model.chooseListType(235));
        QCOMPARE(p.model.acceptClass("1"), PrintModel::ClassResult::Accepted);
        p.ui.fileNames.enqueue(file);
        // Answering No keeps "old" in the file and counts the list as skipped.
        p.ui.answers.enqueue(store::Answer::No);
        QCOMPARE(p.model.run(Output::Html, p.writer).skipped, 1);
        QCOMPARE(readBytes(file), QByteArray("old"));
        QCOMPARE(p.ui.dialogs[0].title, QStringLiteral("HTML-Datei Speichern unter..."));
        // The proposed file name is "Erg_" followed by the class name.
        QCOMPARE(p.ui.dialogs[0].fileName, QStringLiteral("Erg_420er.htm"));
        p.ui.clear();
        // The second run targets a folder that doesn't exist; the error names the file and the
        // folder, separated by \r.
        const QString folder = p.tables.folder() + QStringLiteral("/no folder");
        p.ui.fileNames.enqueue(folder + QStringLiteral("/erg.htm"));
        QCOMPARE(p.model.run(Output::Html, p.writer).skipped, 1);
        // The file and why.
        QCOMPARE(p.ui.texts(),
                 QStringList{"Fehler beim Öffnen der HTML-Datei! \r" + folder +
                             "/erg.htm\rDer Ordner \"" + folder + "\" existiert nicht."});
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestHtmlFiles)
#include "tst_htmlfiles.moc"
