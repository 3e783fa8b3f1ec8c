/*
 * Drives the import-entries command against a freshly created regatta group and checks three
 * things: its exit codes, its German report on standard output or standard error, and the rows
 * that land in the Segler table of the group's S04 file. init recreates the temporary folder and a
 * new group before each test, so every test starts from an empty boat table. The data-driven tests
 * pass the map file, the CSV bytes and the --header option through QFETCH. refusals rewrites
 * placeholder arguments into paths inside the temporary folder before the call.
 */
#include "clirun.h"
#include "directsql.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// Joins the folder named by VINDRELLA_TESTDATA with the entryimport subfolder and the file name.
QString testData(const QString& name) {
    return qEnvironmentVariable("VINDRELLA_TESTDATA") + "/entryimport/" + name;
}

} // namespace

class TestImportCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the group's R file, set anew by init; the tests query the S04 table that sits beside
    // it under the same base name.
    QString group;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void init() {
        // The folder is emptied and made again so no group or file from the previous test remains;
        // if "new" fails, the test stops in init.
        group = path("Regatta.r04");
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QCOMPARE(runCliProgram({"new", group}).exitCode, 0);
    }

    // The RaceOffice download with the map shipped beside the program.
    void raceOfficeDownload() {
        // --raceoffice selects the map shipped with the program instead of a --map file; the group
        // always comes last.
        const Result result =
            runCliProgram({"import-entries", testData("raceoffice.csv"), "--raceoffice", group});
        QCOMPARE(result.exitCode, 0);
        // The count line comes first, followed by the start of the warning about inconsistencies;
        // on a mismatch both streams are printed.
        QVERIFY2(result.out.startsWith("Es wurden die Meldedaten von  4  Booten  importiert!\n"
                                       "Es wurden aber Unstimmigkeiten"),
                 qPrintable(result.out + result.err));
        QVERIFY(result.out.contains("      4712\tGER\tBrandt\t\tZeile 5: DSV-Nr \"12345\" hat "
                                    "ungültiges Format\n"));
        // A birthday of "1990" is not taken, so the Huber row keeps empty birthday fields in the
        // table.
        QVERIFY(result.out.contains("        88\tAUT\tHuber\t\tZeile 4: Steuermann-Geburtstag "
                                    "\"1990\" ist kein Datum. Der Wert wurde nicht übernommen.\n"));
        // queryTexts joins the selected columns with "|", one string per row, ordered by SSNr.
        QCOMPARE(queryTexts(path("Regatta.S04"),
                            "SELECT SSNr, StmName, StmJGL, StmJG, VschName, Ystck FROM Segler "
                            "ORDER BY SSNr"),
                 QStringList({"00        88AUT&&&0000|Huber||||113",
                              "00      4711GER&&&0000|Schröder|01.07.04|04|Schröder|108",
                              "00      4712GER&&&0000|Brandt|01.02.05|05|Brandt|108",
                              "00     12345GER&&&0000|Meier|12.03.85|85||113"}));
    }

    void ownMapDryRunAndNoCheck() {
        // The map gives each field the number of its CSV column, counting from 1: the sail number
        // 5 stands in column 1.
        writeBytes(path("map.ini"), "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\n"
                                    "Landeskenner=2\nSteuermann-Name=3\nSteuermann-DSV-Nr=4\n");
        // The "##" line is not counted, so the dry run reports exactly one boat.
        writeBytes(path("m.csv"), "##Kopf\n5;GER;Kahn;xx\n");
        // --no-check skips the checks and --dry-run stores nothing, so the table is still empty
        // despite the success message.
        const Result dry = runCliProgram({"import-entries", path("m.csv"), "--map", path("map.ini"),
                                          "--no-check", "--dry-run", group});
        QCOMPARE(dry.exitCode, 0);
        QVERIFY(dry.out.startsWith("Es wurden die Meldedaten von  1  Boot  erfolgreich "
                                   "importiert!\n"));
        QCOMPARE(queryTexts(path("Regatta.S04"), "SELECT count(*) FROM Segler"), QStringList{"0"});
        // Without --dry-run and with the checks on, the same line is stored; the DSV value "xx"
        // arrives as "XX".
        const Result saved =
            runCliProgram({"import-entries", path("m.csv"), "--map", path("map.ini"), group});
        QCOMPARE(saved.exitCode, 0);
        QCOMPARE(queryTexts(path("Regatta.S04"), "SELECT SNr, StmDSV FROM Segler"),
                 QStringList{"5|XX"});
    }

    // A name of a megabyte is taken as far as its field holds it; the log
    // quotes its first 60 characters and says how long it was.
    void longValueIsQuotedByItsBeginning() {
        writeBytes(path("map.ini"), "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\n"
                                    "Landeskenner=2\nSteuermann-Name=3\n");
        // "Anfang" has 6 characters and 1 << 20 adds 1048576 x's, giving the 1048582 characters
        // the log reports.
        const QByteArray name = "Anfang" + QByteArray(1 << 20, 'x');
        writeBytes(path("m.csv"), "##Kopf\n5;GER;" + name + "\n");
        const Result result =
            runCliProgram({"import-entries", path("m.csv"), "--map", path("map.ini"), group});
        QCOMPARE(result.exitCode, 0);
        // The quote stops after 60 characters and is marked with an ellipsis; the stored value is
        // the first 20, the field's width.
        QVERIFY2(result.out.contains("Zeile 2: Steuermann-Name \"" + name.left(60) +
                                     "…\" (1048582 Zeichen lang) hat mehr als 20 Zeichen; "
                                     "übernommen: \"" +
                                     name.left(20) + "\""),
                 qPrintable(result.out.left(2000)));
        // Staying under 2000 characters shows that the megabyte value is nowhere echoed in full.
        QVERIFY(result.out.size() < 2000);
        QCOMPARE(queryTexts(path("Regatta.S04"), "SELECT StmName FROM Segler"),
                 QStringList{name.left(20)});
    }

    // The first line as "Erste Zeile enthält Spaltennamen" says, or as
    // recognised from the map's item names.
    void headerRow_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("boats");
        QTest::addColumn<bool>("skipped");
        const QByteArray named = "Segel-Nr;Landeskenner;Steuermann-Name\n5;GER;Kahn\n";
        const QByteArray unknown = "Boot1;Staat;Familie\n5;GER;Kahn\n";
        QTest::newRow("auto: the map's names") << named << "auto" << QStringList{"5"} << true;
        QTest::newRow("none given: the map's names") << named << "" << QStringList{"5"} << true;
        // BOOT1 is the header line stored as a boat with sail number Boot1, upper-cased by the
        // query.
        QTest::newRow("auto: other names")
            << unknown << "auto" << QStringList{"5", "BOOT1"} << false;
        QTest::newRow("yes: other names") << unknown << "yes" << QStringList{"5"} << true;
        QTest::newRow("no: the map's names")
            << named << "no" << QStringList{"5", "SEGEL-NR"} << false;
    }
    void headerRow() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, header);
        QFETCH(QStringList, boats);
        QFETCH(bool, skipped);
        writeBytes(path("map.ini"), "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\n"
                                    "Landeskenner=2\nSteuermann-Name=3\n");
        writeBytes(path("h.csv"), csv);
        QStringList arguments{"import-entries", path("h.csv"), "--map", path("map.ini"),
                              "--no-check"};
        // An empty value tests the behaviour without the option, which must match "auto".
        if (!header.isEmpty())
            arguments << "--header" << header;
        const Result result = runCliProgram(arguments << group);
        QCOMPARE(result.exitCode, 0);
        // upper() in the query makes the expected list independent of the case in which the sail
        // number is stored.
        QCOMPARE(queryTexts(path("Regatta.S04"), "SELECT upper(SNr) FROM Segler ORDER BY SNr"),
                 boats);
        QCOMPARE(result.out.contains("Zeile 1: Die Zeile enthält Spaltennamen und wurde nicht "
                                     "importiert."),
                 skipped);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // "R" stands for the group, and names ending in .csv or .ini stand for files in the
        // temporary folder; exit code 2 is expected for wrong options, 1 for files that are
        // missing or yield nothing.
        QTest::newRow("both maps") << QStringList{"x.csv", "--map", "a.ini", "--raceoffice", "R"}
                                   << 2 << "--map und --raceoffice schließen sich aus.";
        // R.txt is neither "R" nor a .csv or .ini name, so it reaches the program unchanged.
        QTest::newRow("no group file")
            << QStringList{"x.csv", "R.txt"} << 2 << "ist kein Name einer Regatta-Datei";
        QTest::newRow("missing CSV file") << QStringList{"fehlt.csv", "--raceoffice", "R"} << 1
                                          << "Warnung: Die CSV-Datei mit den Meldedaten";
        // leer.csv holds only a "##" line and a blank line, so no boat is left.
        QTest::newRow("nothing to import")
            << QStringList{"leer.csv", "--raceoffice", "R"} << 1 << "keine Meldedaten importiert";
        // leer.ini leaves Segel-Nr without a column and has no Steuermann-Name entry.
        QTest::newRow("map without sail number and name")
            << QStringList{"leer.csv", "--map", "leer.ini", "R"} << 1
            << "keine Spalte der CSV-Datei zugeordnet";
        QTest::newRow("header neither yes nor no")
            << QStringList{"x.csv", "--header", "ja", "R"} << 2
            << "Nach --header folgt \"yes\", \"no\" oder \"auto\".";
        QTest::newRow("missing map")
            << QStringList{"leer.csv", "--map", "fehlt.ini", "R"} << 1 << "Die Ini-Datei";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Both files are written for every row; fehlt.csv, fehlt.ini and x.csv are never created.
        writeBytes(path("leer.csv"), "##nur Kopf\n\n");
        writeBytes(path("leer.ini"), "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=\n");
        // The rewrite works by name alone, so x.csv and fehlt.csv also become paths even though
        // they do not exist.
        for (QString& argument : arguments)
            if (argument == "R")
                argument = group;
            else if (argument.endsWith(".csv") || argument.endsWith(".ini"))
                argument = path(argument);
        const Result result = runCliProgram(QStringList{"import-entries"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        // The message only has to occur somewhere in standard error; the full stream is printed on
        // failure.
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
