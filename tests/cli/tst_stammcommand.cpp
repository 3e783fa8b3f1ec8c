/*
 * Runs the command-line program's "stamm" command on a master file of sailors and checks what it
 * leaves in the files. A shared temporary folder holds the example regatta, made once in
 * initTestCase. Before each test, init deletes the plain files at the folder's top, so each test
 * starts without Segler.db or a new regatta while the example's subfolder stays. Each test runs
 * the program as a separate call, then reads the SQLite tables with runSql or queryTexts and
 * checks exit codes and output. The tests cover transfer both ways, transfer of chosen rows,
 * export to three formats and refused calls.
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

} // namespace

class TestStammCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString example;

    QString path(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        // The example goes into a subfolder so that init, which clears only top-level files, never
        // removes it.
        QCOMPARE(runCliProgram({"example", path("Beispiel")}).exitCode, 0);
        example = path("Beispiel/Beispiel-Regatta.r04");
    }
    void init() {
        // QDir::Files lists plain files only, so the Beispiel folder survives, while a Segler.db
        // or Neu.S04 left by the test before is removed.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }

    // Every sailor of the example into a new master file and from there into
    // a new regatta, whose entries then wait for their classes.
    void bothWays() {
        const QString stamm = path("Segler.db");
        Result result = runCliProgram({"stamm", stamm, "--new", "--from", example});
        QCOMPARE(result.exitCode, 0);
        // Counts the example's sailors with a non-blank surname; a failed query yields 0 through
        // value(0), which the check below rejects.
        const int entries = runSql(path("Beispiel/Beispiel-Regatta.S04"),
                                   "SELECT count(*) FROM Segler WHERE trim(StmName) <> ''")
                                .value(0)
                                .value(0)
                                .toInt();
        QVERIFY(entries > 20);
        QCOMPARE(runSql(stamm, "SELECT count(*) FROM Stamm").value(0).value(0).toInt(), entries);
        QVERIFY(result.out.contains(QString("übernommen: %1 Segler").arg(entries)));

        result = runCliProgram({"stamm", stamm});
        QCOMPARE(result.exitCode, 0);
        // The listing has one line per master row and nothing else, so its newline count equals
        // the number of sailors.
        QCOMPARE(result.out.count('\n'), entries);
        QVERIFY(result.out.contains("\tBeispiel-Regatta"));

        const QString regatta = path("Neu.r04");
        QCOMPARE(runCliProgram({"new", regatta}).exitCode, 0);
        result = runCliProgram({"stamm", stamm, "--to", regatta});
        QCOMPARE(result.exitCode, 0);
        // Every transferred sailor arrives as an entry without PKl and with '00' at characters 19
        // and 20 of SSNr.
        QCOMPARE(queryTexts(path("Neu.S04"), "SELECT count(*) FROM Segler WHERE PKl IS NULL AND "
                                             "substr(SSNr, 19, 2) = '00'"),
                 QStringList{QString::number(entries)});
    }

    void chosenRowsOnly() {
        const QString stamm = path("Segler.db");
        QCOMPARE(runCliProgram({"stamm", stamm, "--new"}).exitCode, 0);
        // The trimmed sail number of the first sailor by SSNr picks exactly one row for --sail.
        const QString sail = queryTexts(path("Beispiel/Beispiel-Regatta.S04"),
                                        "SELECT trim(SNr) FROM Segler ORDER BY SSNr LIMIT 1")
                                 .value(0);
        QCOMPARE(runCliProgram({"stamm", stamm, "--from", example, "--sail", sail}).exitCode, 0);
        const QStringList names = queryTexts(stamm, "SELECT StmName || ',' || StmVName FROM Stamm");
        QCOMPARE(names.size(), 1);

        const QString regatta = path("Neu.r04");
        QCOMPARE(runCliProgram({"new", regatta}).exitCode, 0);
        // A name with no row in the master file ends with exit 1 and that name quoted in the
        // message.
        Result result = runCliProgram({"stamm", stamm, "--to", regatta, "--sailor", "Niemand,Nie"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("\"Niemand,Nie\""));
        // The --sailor value uses the same "surname,first name" form as the query above, so the
        // one known row is copied alone.
        result = runCliProgram({"stamm", stamm, "--to", regatta, "--sailor", names.first()});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(queryTexts(path("Neu.S04"), "SELECT StmName || ',' || StmVName FROM Segler"),
                 names);
    }

    void exportAllRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("text") << "liste.txt" << QByteArray("Name\tVorname\tLand");
        QTest::newRow("html") << "liste.htm" << QByteArray("<!DOCTYPE html>");
        // An xlsx workbook is a zip archive, whose bytes begin with PK.
        QTest::newRow("spreadsheet") << "liste.xlsx" << QByteArray("PK");
    }
    void exportAllRows() {
        QFETCH(QString, name);
        QFETCH(QByteArray, begin);
        const QString stamm = path("Segler.db");
        QCOMPARE(runCliProgram({"stamm", stamm, "--new", "--from", example}).exitCode, 0);
        QCOMPARE(runCliProgram({"stamm", stamm, "--export", path(name)}).exitCode, 0);
        QVERIFY(readBytes(path(name)).startsWith(begin));
        // An existing file is replaced only with --yes.
        Result result = runCliProgram({"stamm", stamm, "--export", path(name)});
        // Without --yes an existing file is left alone and the run stops with exit 1, asking
        // whether to overwrite.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("Überschreiben?"));
        QCOMPARE(runCliProgram({"stamm", stamm, "--export", path(name), "--yes"}).exitCode, 0);
        // The master file itself is no target.
        QCOMPARE(runCliProgram({"stamm", stamm, "--export", stamm, "--yes"}).exitCode, 1);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Calls rejected for their arguments end with exit 2; calls that fail on the files end
        // with exit 1.
        QTest::newRow("no file") << QStringList{"stamm"} << 2 << "erwartet die Stammdatei";
        QTest::newRow("sail without from")
            << QStringList{"stamm", "S.db", "--sail", "1"} << 2 << "--sail gilt nur mit --from.";
        QTest::newRow("not a group") << QStringList{"stamm", "S.db", "--to", "x.csv"} << 2
                                     << "kein Name einer Regatta-Datei";
        QTest::newRow("missing master file")
            << QStringList{"stamm", "fehlt.db"} << 1 << "Die Seglerstammdatei";
        QTest::newRow("a table of a group")
            << QStringList{"stamm", "Beispiel/Beispiel-Regatta.S04", "--new"} << 1
            << "gehört zu einer Regatta-Datei-Gruppe und wird nicht überschrieben.";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Only .db and .S04 names are moved into the temporary folder, so "fehlt.db" is looked up
        // there and stays absent, while "x.csv" is passed as given.
        for (QString& argument : arguments)
            if (argument.endsWith(".db") || argument.endsWith(".S04"))
                argument = path(argument);
        const Result result = runCliProgram(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(TestStammCommand)
#include "tst_stammcommand.moc"
