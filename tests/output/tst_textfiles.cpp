/*
 * Tests the plain-text output of the print model. The Files fixture fills a RegattaFixture with
 * regatta fields, classes, boats and races. It then drives PrintModel through enter,
 * chooseListType, acceptClass and, when asked, acceptRace and setResultStatus, and runs
 * Output::Text into a TextFileWriter. The save dialog's answer comes from the file names queued on
 * ScriptedUi, and a refusing step returns the UI's messages instead of file bytes. Data-driven
 * cases compare the bytes with stored expected files; the other slots cover line endings, file
 * names made from class names, the overwrite and refusal dialogs, and reducing text to the code
 * page.
 */
#include "output/printmodel.h"
#include "output/table/plaintext.h"
#include "output/table/textfiles.h"
#include "output/table/textfilewriter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

using output::Output;
using output::PrintModel;
using store::TableId;

namespace {

// When VINDRELLA_TESTDATA is unset, qEnvironmentVariable gives an empty string, so the path
// becomes the absolute "/textfiles/".
QString dataFolder() {
    return qEnvironmentVariable("VINDRELLA_TESTDATA") + QStringLiteral("/textfiles/");
}

// model must stay declared after tables and ui, because its initializer uses tables.views and ui
// and members are built in declaration order.
struct Files {
    RegattaFixture tables;
    ScriptedUi ui;
    PrintModel model{tables.views, ui};
    output::TextFileWriter writer;

    // Fields given by the caller are merged over the defaults, so the same key replaces a default,
    // for example {"NamenStrukt", "3"}. The values are written into the first row of the Regatta
    // table, so the fixture must provide that row, and the row is normalized before it is stored.
    void regatta(const QVariantMap& fields) {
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

    // Extra fields are applied after the names, so a caller could override StmVName or StmName as
    // well.
    QString boat(int classNumber, const QString& sail, const QString& first, const QString& family,
                 const QVariantMap& fields = {}) {
        QVariantMap all = {{"StmVName", first}, {"StmName", family}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all[it.key()] = it.value();
        return tables.addBoat(sail, classNumber, all);
    }

    // An empty rank leaves GesegRang unset, so the boat has no finishing place in that race. A
    // non-empty code goes into the DNF field whatever it is, whether "DNF", "RDG" or "ZFP".
    void race(const QString& key, int race, const QString& rank, const QString& code = {},
              const QVariantMap& fields = {}) {
        QVariantMap all = fields;
        if (!rank.isEmpty())
            all["GesegRang"] = rank;
        if (!code.isEmpty())
            all["DNF"] = code;
        tables.addRace(key, race, all);
    }

    // Class 1, one-handed, four boats and three races with a discard, a
    // DNF, a Z-flag penalty and redress.
    void optiClass() {
        tables.addClass(
            1, {{"KlName", "Opti A"}, {"Gewert_Wf", "111"}, {"Anz_Strei", 1}, {"Anz_Segler", 4}});
        const QString a = boat(1, "101", "Anna", "Berg", {{"StmClub", "KYC"}, {"StmDSV", "1234"}});
        const QString b = boat(1, "102", "Ben", "Cole", {{"StmClub", "SVW"}});
        const QString c = boat(1, "103", "Carl", "Dorn");
        const QString d = boat(1, "104", "Dora", "Esch");
        race(a, 1, "1");
        race(b, 1, "2");
        race(c, 1, "3");
        // The redress points are written with a decimal comma, which matches the separator
        // initTestCase sets for all numbers.
        race(d, 1, "", "RDG", {{"WiedgutPkt", "2,0"}});
        race(b, 2, "1");
        race(a, 2, "2");
        race(c, 2, "3", "ZFP", {{"ReserveS", 1}});
        race(d, 2, "4");
        race(a, 3, "1");
        race(c, 3, "2");
        race(d, 3, "3");
        // Boat 102 finished races 1 and 2, so this DNF in race 3 can be the result its discard
        // removes.
        race(b, 3, "", "DNF");
    }

    // Class 2, three persons a boat, with birth years.
    void crewClass() {
        tables.addClass(2, {{"KlName", "Drachen"},
                            {"Gewert_Wf", "1"},
                            {"Msch_St", "3"},
                            {"Jahrgang", true},
                            {"Anz_Segler", 2}});
        // Only this boat has a full crew of helmsman plus two, each with a birth year, so the list
        // shows both filled and empty crew columns.
        const QString a = boat(2, "201", "Ole", "Lund",
                               {{"StmJG", "71"},
                                {"StmClub", "FSC"},
                                {"VschVName", "Pia"},
                                {"VschName", "Lund"},
                                {"VschJG", "74"},
                                {"Vsch2VName", "Tom"},
                                {"Vsch2Name", "Moor"},
                                {"Vsch2JG", "99"}});
        const QString b = boat(2, "202", "Uwe", "Nagel", {{"StmJG", "65"}, {"StmClub", "SCO"}});
        race(a, 1, "2");
        race(b, 1, "1");
    }

    // Class 3, two persons a boat; the second boat has no crew.
    void pairClass() {
        tables.addClass(
            3, {{"KlName", "420er"}, {"Gewert_Wf", "1"}, {"Msch_St", "2"}, {"Anz_Segler", 2}});
        const QString a = boat(3, "301", "Jan", "Ohl",
                               {{"StmClub", "KYC"},
                                {"VschVName", "Kai"},
                                {"VschName", "Pohl"},
                                {"VschClub", "KYC"},
                                {"VschDSV", "77"}});
        // Without crew fields this boat's crew columns must come out empty rather than being
        // skipped.
        const QString b = boat(3, "302", "Lea", "Rahn", {{"StmClub", "SVW"}});
        race(a, 1, "1");
        race(b, 1, "2");
    }

    // Runs the text output of a list type for one class into a file.
    QByteArray write(int type, int classNumber, const QString& raceText = {}, int status = -1) {
        // The order is fixed: enter, then the list type, then the class, then the optional race
        // and status. Each refusal returns a prefixed text carrying the UI messages, so a failing
        // QCOMPARE shows which step refused and why. A status of -1 leaves the model's default
        // status.
        model.enter();
        if (!model.chooseListType(type) ||
            model.acceptClass(QString::number(classNumber)) != PrintModel::ClassResult::Accepted)
            return "refused: " + ui.texts().join('|').toUtf8();
        if (!raceText.isEmpty() && !model.acceptRace(raceText))
            return "race refused: " + ui.texts().join('|').toUtf8();
        if (status >= 0)
            model.setResultStatus(status);
        const QString file = tables.folder() + QStringLiteral("/out.txt");
        // A stale out.txt from an earlier run would trigger the overwrite question that
        // savingAsksBeforeOverwriting tests, so it is removed first.
        QFile::remove(file);
        ui.fileNames.enqueue(file);
        const PrintModel::RunResult result = model.run(Output::Text, writer);
        // A run that is skipped or cancelled is not complete, so there are no bytes to read.
        if (!result.complete())
            return "not written: " + ui.texts().join('|').toUtf8();
        return readBytes(file);
    }
};

} // namespace

class TestTextFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Each case is a folder of tests/data/textfiles with the expected file.
    void files_data() {
        QTest::addColumn<QString>("folder");
        // Each row is named after its folder, and the branches in files() choose their setup by
        // that name.
        for (const char* folder :
             {"results-245", "results-245-english", "results-131", "results-235-side-by-side",
              "results-235-below", "results-233", "certificate-248", "entrylist-12"})
            QTest::newRow(folder) << QString::fromLatin1(folder);
    }
    void files() {
        QFETCH(QString, folder);
        Files f;
        QByteArray written;
        // The prefix matches both "results-245" and "results-245-english". Only the English one
        // changes the language and passes status 2; the German one passes 0.
        if (folder.startsWith("results-245")) {
            const bool english = folder.endsWith("english");
            f.regatta({{"Sprache", english ? "Englisch" : "Deutsch"}, {"NamenStrukt", "3"}});
            f.optiClass();
            written = f.write(245, 1, {}, english ? 2 : 0);
        } else if (folder == "results-131") {
            f.regatta({});
            f.optiClass();
            written = f.write(131, 1, "2");
        } else if (folder.startsWith("results-235") || folder == "results-233") {
            // Only "results-235-side-by-side" sets NamenNeben to true; "results-235-below" and
            // "results-233" set it to false.
            f.regatta({{"NamenNeben", folder.endsWith("side-by-side")}, {"DSV", true}});
            f.crewClass();
            written = f.write(folder == "results-233" ? 233 : 235, 2, {}, 1);
        } else if (folder == "certificate-248") {
            f.regatta({{"YachtNa_SNr", true}});
            f.pairClass();
            written = f.write(248, 3);
        } else if (folder == "entrylist-12") {
            f.regatta({{"NamenStrukt", "2"}});
            f.pairClass();
            f.tables.addBoat("9", 1, {{"StmName", "Zahn"}}, {"3"}); // a secondary entry
            // The lookup ignores the DSV number and expands only "KYC"; every other club gets an
            // empty string.
            f.model.setClubNames([](const QString& club, const QString& dsv) {
                return club == "KYC" ? QStringLiteral("Kieler Yacht-Club") : QString();
            });
            written = f.write(12, 3);
        }
        const QString expectedFile = dataFolder() + folder + QStringLiteral("/expected.txt");
        // Setting VINDRELLA_WRITE_EXPECTED overwrites the expected file with the new output, so
        // the comparison that follows then passes by construction.
        if (qEnvironmentVariableIsSet("VINDRELLA_WRITE_EXPECTED")) {
            QDir().mkpath(dataFolder() + folder);
            writeBytes(expectedFile, written);
        }
        QCOMPARE(written, readBytes(expectedFile));
        // Every case must also run without any message to the user.
        QVERIFY(f.ui.texts().isEmpty());
    }

    // Every line ends in CR LF; data and heading lines end with a tab.
    void format() {
        Files f;
        f.regatta({});
        f.optiClass();
        const QByteArray bytes = f.write(245, 1);
        QVERIFY(bytes.endsWith("Version 4.6aP\t\r\n"));
        // Equal counts mean every LF is preceded by a CR, so there are no bare line feeds.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        // Splitting on LF leaves the CR at the end of each piece, which is why the check below
        // looks for "\t\r".
        const QList<QByteArray> lines = bytes.split('\n');
        // The slice covers the four lines from index 11, the data and heading lines of this list.
        for (const QByteArray& line : lines.mid(11, 4))
            QVERIFY2(line.endsWith("\t\r"), line.constData());
        QVERIFY(bytes.contains("V O R L \xc4 U F I G E S"));
    }

    void fileNames_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // 245 and 131 both use the "Erg_" prefix, 12 uses "Mel_" and 248 uses "Urk_". In "J/24:
        // Open" the slash and the colon each become a space, which gives two spaces before "Open".
        QTest::newRow("results") << 245 << "J/24: Open"
                                 << "Erg_J 24  Open.txt";
        QTest::newRow("entry list") << 12 << "Opti A"
                                    << "Mel_Opti A.txt";
        QTest::newRow("certificates") << 248 << "Laser"
                                      << "Urk_Laser.txt";
        // Backslashes become spaces but dots stay, so the name cannot climb out of the chosen
        // folder.
        QTest::newRow("no way out") << 131 << "..\\..\\etc"
                                    << "Erg_.. .. etc.txt";
        // The nine characters between "a" and "b" each become one space, so nine spaces.
        QTest::newRow("every refused character") << 245 << "a\"*/:<>?\\|b"
                                                 << "Erg_a         b.txt";
    }
    void fileNames() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(output::textFileName(type, name), file);
    }

    void savingAsksBeforeOverwriting() {
        Files f;
        f.regatta({});
        f.optiClass();
        // The class name controls the file name proposed in the dialog, checked below as "Erg_J 24
        // Open.txt".
        f.tables.set(TableId::Klassen, {1}, {{"KlName", "J/24: Open"}});
        const QString file = f.tables.folder() + QStringLiteral("/erg.txt");
        QVERIFY(writeBytes(file, "old"));
        f.model.enter();
        QVERIFY(f.model.chooseListType(245));
        QCOMPARE(f.model.acceptClass("1"), PrintModel::ClassResult::Accepted);
        f.ui.fileNames.enqueue(file);
        // Declining the overwrite question counts the list as skipped and leaves the old file
        // untouched.
        f.ui.answers.enqueue(store::Answer::No);
        QCOMPARE(f.model.run(Output::Text, f.writer).skipped, 1);
        QCOMPARE(readBytes(file), QByteArray("old"));
        QCOMPARE(f.ui.dialogs.size(), 1);
        QCOMPARE(f.ui.dialogs[0].title, QStringLiteral("Text-Datei Speichern unter..."));
        QCOMPARE(f.ui.dialogs[0].fileName, QStringLiteral("Erg_J 24  Open.txt"));
        QCOMPARE(f.ui.texts(), QStringList{"Eine Datei mit diesem Namen existiert bereits!  "
                                           "Überschreiben?"});
        f.ui.clear();
        f.ui.fileNames.enqueue(file);
        // With no scripted answer this time, the overwrite goes ahead and the file now holds the
        // new list.
        QVERIFY(f.model.run(Output::Text, f.writer).complete());
        QVERIFY(readBytes(file).startsWith("V O R L"));
        // The next dialog starts in the folder of the last file.
        f.ui.clear();
        // No file name is queued, so the dialog is cancelled; that also counts as a skip.
        QCOMPARE(f.model.run(Output::Text, f.writer).skipped, 1); // cancelled
        QCOMPARE(f.ui.dialogs[0].initialFolder, f.tables.folder());
        // The cancelled run and the declined run wrote nothing, so only the second run's file is
        // listed.
        QCOMPARE(f.writer.writtenFiles(), QStringList{file});
    }

    // The print tab's save dialog too: a file of a group is not replaced;
    // no overwrite question is asked, only the refusal.
    void fileOfAGroupIsNotReplaced() {
        Files f;
        f.regatta({});
        f.optiClass();
        f.model.enter();
        QVERIFY(f.model.chooseListType(245));
        QCOMPARE(f.model.acceptClass("1"), PrintModel::ClassResult::Accepted);
        // A name with this suffix is treated as part of a regatta file group, so the writer
        // refuses it without asking about overwriting.
        const QString table = f.tables.folder() + QStringLiteral("/Pfingsten.S04");
        QVERIFY(writeBytes(table, "Tabelle"));
        f.ui.fileNames.enqueue(table);
        QCOMPARE(f.model.run(Output::Text, f.writer).skipped, 1);
        QCOMPARE(f.ui.texts(), QStringList{"Die Datei \"" + table +
                                           "\" gehört zu einer Regatta-Datei-Gruppe und wird nicht "
                                           "überschrieben.\rBitte einen anderen Namen wählen."});
        QCOMPARE(readBytes(table), QByteArray("Tabelle"));
    }

    void fileThatCannotBeCreated() {
        Files f;
        f.regatta({});
        f.optiClass();
        f.model.enter();
        QVERIFY(f.model.chooseListType(245));
        QCOMPARE(f.model.acceptClass("1"), PrintModel::ClassResult::Accepted);
        // The folder is never created, so opening the file fails and the message names both the
        // file and the missing folder.
        const QString folder = f.tables.folder() + QStringLiteral("/no folder");
        f.ui.fileNames.enqueue(folder + QStringLiteral("/erg.txt"));
        QCOMPARE(f.model.run(Output::Text, f.writer).skipped, 1);
        // The file and why.
        QCOMPARE(f.ui.texts(),
                 QStringList{"Fehler beim Öffnen der Text-Datei! \r" + folder +
                             "/erg.txt\rDer Ordner \"" + folder + "\" existiert nicht."});
    }

    // A name the code page cannot hold is written with plain letters, and
    // the user is told which.
    void charactersOutsideTheCodePage() {
        Files f;
        f.regatta({});
        f.optiClass();
        // The first row of the boat table is picked by the value in its first column, and its
        // names and club are replaced with letters outside the code page.
        f.tables.set(TableId::Segler,
                     {f.tables.table(TableId::Segler)
                          .row(f.tables.table(TableId::Segler).rowIds().front())[0]},
                     {{"StmVName", "Łukasz"}, {"StmName", "Dvořák"}, {"StmClub", "ŻKS"}});
        const QByteArray bytes = f.write(245, 1);
        // Ł, ř and Ż lose their marks, while a letter that the code page holds is written as its
        // single code-page byte.
        QVERIFY2(bytes.contains("\tLukasz Dvor\xe1k\tZKS\t"), bytes.constData()); // "á" stays
        // All replaced names lead to one warning, which ends with the original texts separated by
        // CR.
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages[0].icon, store::Icon::Warning);
        QVERIFY(f.ui.lastText().endsWith("\rŁukasz Dvořák\rŻKS"));
    }

    void plainLetters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Characters the code page holds pass through unchanged, including the euro sign and the
        // ligatures.
        QTest::newRow("code page") << "Müller, Æsir, Œuvre, €"
                                   << "Müller, Æsir, Œuvre, €";
        QTest::newRow("polish") << "Łódź Gdańsk"
                                << "Lódz Gdansk";
        QTest::newRow("czech") << "Řeřicha Čech"
                               << "Rericha Cech";
        QTest::newRow("hungarian") << "Erdős"
                                   << "Erdos";
        // Characters with no plain letter to fall back on become '?'.
        QTest::newRow("no letter") << "Ω ☺"
                                   << "? ?";
        // A character outside the basic plane takes two UTF-16 units in a QString, yet it becomes
        // a single '?'.
        QTest::newRow("outside the plane") << QString::fromUtf8("a\xf0\x9f\x98\x80z") << "a?z";
    }
    void plainLetters() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(output::plainCp1252(text), plain);
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
