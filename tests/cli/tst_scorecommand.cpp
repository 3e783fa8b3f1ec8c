/*
 * Runs the command line's example and score commands as separate processes and checks exit codes,
 * messages, JSON and grid output, and what lands in the SQLite table files of the example group.
 * Tests that use dir_ share one example group made in initTestCase and run in declaration order,
 * so later ones see what earlier ones stored. Tests that alter tables or need an untouched group
 * make their own QTemporaryDir. contents() snapshots a folder so a test can prove that a refused
 * or dry run changed no file, and killedWithUnsavedWork() forks a desktop-style session that
 * leaves working files behind.
 */
#include "clirun.h"
#include "directsql.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = CliResult;

// Reads a saved table file the way any SQLite tool would.
QStringList query(const QString& file, const QString& sql) {
    // Results come back as text rows with columns joined by "|", as the comparisons below expect
    // (for example "1201|5,0").
    return queryTexts(file, sql);
}

void execute(const QString& file, const QString& sql) {
    // QVERIFY inside this helper returns only from the helper; the failure is recorded but the
    // calling test goes on, so later checks may report follow-on errors.
    bool ok = false;
    runSql(file, sql, &ok);
    QVERIFY(ok);
}

QMap<QString, QByteArray> contents(const QString& folder) {
    // Maps each plain file's name to its bytes. Subfolders are skipped, and because QDir::Hidden
    // is not given, so are dot-files. Comparing two snapshots shows whether any visible file was
    // added, removed or changed.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = readBytes(QDir(folder).filePath(name));
    return files;
}

// The desktop program opens the group, renames class 1 and its first
// entry's helmsman "Ungesichert" and is killed before it saves: its working
// files stay beside the group with that work.
bool killedWithUnsavedWork(const QString& rFile) {
    // The session runs in a forked child so that its end can skip all cleanup: _exit leaves
    // without destructors or exit handlers, so the group is never saved or closed and its working
    // files stay on disk.
    const pid_t child = ::fork();
    if (child == 0) {
        ScriptedUi ui;
        store::FileGroup group(ui);
        // Exit status 1 tells the parent that the group could not be opened.
        if (!group.openFile(rFile))
            ::_exit(1);
        store::RegattaViews& v = group.views();
        // The same edit is applied to the first row of the class view and of the entry view,
        // writing "Ungesichert" into the class name and into the helmsman's name.
        for (auto [view, field] :
             {std::pair{&v.klassen, "KlName"}, std::pair{&v.segler, "StmName"}}) {
            view->first();
            view->edit();
            view->setValue(field, "Ungesichert");
            view->post();
        }
        group.markChanged();
        ::_exit(0);
    }
    int status = 0;
    // True only if the child was reaped and exited normally with status 0, which means the group
    // opened and both edits were posted.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class TestScoreCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString regatta_;
    // File of the example group with the given letter: "K" gives Beispiel-Regatta.K04.
    QString file(const QString& letter) const {
        return dir_.filePath(QStringLiteral("Beispiel-Regatta.") + letter + QStringLiteral("04"));
    }

private Q_SLOTS:
    void initTestCase() {
        // Every test that uses regatta_ relies on this group; making it must also print nothing to
        // stderr.
        const Result made = runCli({"example", dir_.path()});
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(made.err, QString());
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
        QVERIFY(QFile::exists(regatta_));
        // The group consists of the regatta file and these five table files.
        for (const char* letter : {"K", "S", "E", "W", "C"})
            QVERIFY2(QFile::exists(file(letter)), letter);
    }

    void exampleIsNotOverwrittenWithoutYes() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const Result again = runCli({"example", other.path()});
        // A second run into the same folder is refused with exit code 1 and an error naming the
        // overwrite question; --yes then overwrites.
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("Überschreiben?"));
        QCOMPARE(runCli({"example", "--yes", other.path()}).exitCode, 0);
        // A regatta file names the group instead of the folder.
        QCOMPARE(runCli({"example", other.filePath("Eigene.r04")}).exitCode, 0);
        QVERIFY(QFile::exists(other.filePath("Eigene.K04")));
    }

    // A boat that did not finish a group race scores the largest group's
    // size + 1 in the command line's run too: classes 1 (25 boats) and 2
    // (8 boats) are the groups.
    void groupRaceNonFinisherScoresByTheLargestGroup() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        // GR_Wert = 1 makes classes 1 and 2 the groups; this runs on a private copy and as a dry
        // run, so no other test sees the change.
        execute(other.filePath("Beispiel-Regatta.K04"),
                "UPDATE Klassen SET GR_Wert = 1 WHERE KlNr IN (1, 2)");
        const Result result = runCli({"score", other.filePath("Beispiel-Regatta.r04"), "--class",
                                      "2", "--races", "all", "--json", "--dry-run"});
        QCOMPARE(result.exitCode, 0);
        QString points;
        // Boat 576's race-3 cell is found by sail number and trimmed because race cells are
        // padded. The largest group has 25 boats, plus 1 gives 26,0.
        for (const QJsonValue& entry :
             QJsonDocument::fromJson(result.out.toUtf8()).object().value("entries").toArray())
            if (entry.toObject().value("sailNumber").toString() == QLatin1String("576"))
                points = entry.toObject().value("races").toObject().value("3").toString().trimmed();
        QCOMPARE(points, QStringLiteral("26,0"));
    }

    void dryRunWritesNothing() {
        // Snapshot of the shared group taken before the run; the same map afterwards shows that
        // the dry run wrote no file.
        const QMap<QString, QByteArray> before = contents(dir_.path());
        const Result result = runCli({"score", regatta_, "--class", "1", "--json", "--dry-run"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(json.value("class").toInt(), 1);
        // written reports whether the files were saved; a dry run must say false.
        QCOMPARE(json.value("written").toBool(), false);
        const QJsonArray entries = json.value("entries").toArray();
        // Class 1 of the example has 25 entries, and the first one is ranked 1.
        QCOMPARE(entries.size(), 25);
        QCOMPARE(entries.first().toObject().value("rank").toInt(), 1);
        QCOMPARE(contents(dir_.path()), before);
    }

    // The grid of the scoring tab shows what the run computed: the same
    // ranks and race points as the plain output.
    // After the desktop program was killed with unsaved work, the commands
    // that only read take the saved state and say that the work waits in
    // the program; group and working files stay as they were.
    void readersOfAGroupWithUnsavedWork_data() {
        QTest::addColumn<QStringList>("arguments");
        // GROUP and OUT are placeholders, replaced with this run's own folders before the command
        // runs.
        QTest::newRow("score --dry-run") << QStringList{"score",   "GROUP", "--class", "1",
                                                        "--races", "all",   "--json",  "--dry-run"};
        QTest::newRow("stamm --from")
            << QStringList{"stamm", "OUT/S.db", "--new", "--from", "GROUP"};
        QTest::newRow("export-csv") << QStringList{"export-csv", "GROUP", "OUT/e.csv"};
    }
    void readersOfAGroupWithUnsavedWork() {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QTemporaryDir out;
        // Each row gets a fresh group, since the killed session leaves its working files there.
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString group = dir.filePath("Beispiel-Regatta.r04");
        QVERIFY(killedWithUnsavedWork(group));
        // Beispiel-RegattaK.db is one of the working files the killed session left beside the
        // group.
        QVERIFY(QFileInfo::exists(dir.filePath("Beispiel-RegattaK.db")));
        // Taken after the kill, so it includes the working files, which must stay untouched as
        // well.
        const QMap<QString, QByteArray> before = contents(dir.path());
        arguments.replaceInStrings("GROUP", group).replaceInStrings("OUT", out.path());
        const Result result = runCli(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // The warning names the regatta file and the first working file by full path, and it must
        // be the whole of stderr, down to the final newline.
        QCOMPARE(result.err,
                 "Warnung: Von der Datei-Gruppe \"Beispiel-Regatta.r04\" liegen ungesicherte "
                 "Änderungen in Vindrella vor (Arbeitsdateien \"" +
                     dir.filePath("Beispiel-RegattaR.db") +
                     "\" ...).\nGelesen wird der zuletzt gespeicherte Stand; die Änderungen "
                     "fehlen darin. Sie warten in Vindrella darauf,\ngesichert oder verworfen zu "
                     "werden.\n");
        QVERIFY(!result.out.contains("Ungesichert"));
        const QMap<QString, QByteArray> written = contents(out.path());
        // score --dry-run writes nothing to the output folder; the other two commands must have
        // written something, and none of it may carry the unsaved edit.
        QVERIFY(arguments.first() == "score" || !written.isEmpty());
        for (const QByteArray& bytes : written)
            QVERIFY(!bytes.contains("Ungesichert"));
        QCOMPARE(contents(dir.path()), before);
    }

    void gridMatchesTheResult() {
        // Six races with one discard as a dry run, so both outputs come from the same computation
        // and nothing is stored.
        const QStringList common = {"score",       regatta_,     "--class", "1",        "--races",
                                    "1,2,3,4,5,6", "--discards", "1",       "--dry-run"};
        const Result grid = runCli(common + QStringList{"--grid"});
        QCOMPARE(grid.exitCode, 0);
        const Result json = runCli(common + QStringList{"--json"});
        const QJsonArray entries =
            QJsonDocument::fromJson(json.out.toUtf8()).object().value("entries").toArray();
        // Two header lines come before one line per entry; the second header holds the captions.
        QStringList lines = grid.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2 + entries.size());
        const QStringList captions = lines[1].split('\t');
        QCOMPARE(captions.mid(0, 5),
                 (QStringList{"Rang", "Land", "Segel-Nr", "Stmann/frau", "Club"}));
        // After the first five columns, each race has a place column and then a points column. The
        // winner placed first six times, one race is discarded as (1,0), and the total is 5,0 over
        // the five counting races, followed by 100,00.
        QCOMPARE(lines[2], QStringLiteral("1\tGER\t1201\tBecker  B.\tSVAOe\t1\t(1,0)\t1\t1,0\t1\t"
                                          "1,0\t1\t1,0\t1\t1,0\t1\t1,0\t5,0\t100,00"));
        for (int e = 0; e < entries.size(); ++e) {
            const QJsonObject entry = entries[e].toObject();
            const QStringList cells = lines[2 + e].split('\t');
            QCOMPARE(cells[0], QString::number(entry.value("rank").toInt()));
            QCOMPARE(cells[2], entry.value("sailNumber").toString());
            // Race r's points sit at column 4 + 2·r, so race 1 is at 6 and race 6 at 16, with
            // places in between; column 17 holds the total text.
            for (int race = 1; race <= 6; ++race)
                QCOMPARE(cells[4 + 2 * race], entry.value("races")
                                                  .toObject()
                                                  .value(QString::number(race))
                                                  .toString()
                                                  .trimmed());
            QCOMPARE(cells[17], entry.value("totalText").toString());
        }
    }

    // Every class of the example scores cleanly and is stored in the files.
    void scoreEveryClass_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("winnerTotal");
        QTest::newRow("one-design") << 1 << 25 << "1201"
                                    << "5,0";
        QTest::newRow("yardstick") << 2 << 8 << "682"
                                   << "6,0";
        QTest::newRow("ORC time on time") << 3 << 6 << "4400"
                                          << "5,0";
        QTest::newRow("bonus points") << 4 << 10 << "5157"
                                      << "27,0";
    }
    void scoreEveryClass() {
        QFETCH(int, classNumber);
        QFETCH(int, entries);
        QFETCH(QString, winner);
        QFETCH(QString, winnerTotal);
        // No --races is given; the run writes its results into the shared group, which the queries
        // below read.
        const Result result = runCli({"score", regatta_, "--class", QString::number(classNumber)});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QVERIFY(result.out.startsWith(QStringLiteral("Klasse %1: ").arg(classNumber)));
        // The winner is the one entry with overall rank 1; class 1 gives "1201|5,0".
        QCOMPARE(query(file("S"), QStringLiteral("SELECT SNr, GesamtPk FROM Segler WHERE PKl = "
                                                 "'%1' AND GesamtRg = 1")
                                      .arg(classNumber)),
                 QStringList{winner + "|" + winnerTotal});
        // Every scored entry gets an overall rank above 0, so the count equals the class's
        // entries.
        QCOMPARE(
            query(file("S"),
                  QStringLiteral("SELECT COUNT(*) FROM Segler WHERE PKl = '%1' AND GesamtRg > 0")
                      .arg(classNumber)),
            QStringList{QString::number(entries)});
        // Gewert_Ok reads "J" once the class has been scored.
        QCOMPARE(
            query(file("K"),
                  QStringLiteral("SELECT Gewert_Ok FROM Klassen WHERE KlNr = %1").arg(classNumber)),
            QStringList{"J"});
        // The race protocol key is "0", then the class number, then "01G1": class 3 gives
        // "0301G1". Only single-digit classes are used here.
        const QString protocol = QStringLiteral("0") + QString::number(classNumber) + "01G1";
        // The stored count of entered boats for that race must match the class's entries.
        QCOMPARE(query(file("W"), "SELECT SegGemeldet FROM Wf WHERE KlWf = '" + protocol + "'"),
                 QStringList{QString::number(entries)});
    }

    void oneDesignDetails() {
        // Scores the shared group's class 1 again. The queries read stored points as text, padding
        // and letter suffixes included, so the exact stored format is checked too.
        QCOMPARE(runCli({"score", regatta_, "--class", "1"}).exitCode, 0);
        // Race 2: OCS scores entries + 1; the boats fourth and fifth share 4,5.
        QCOMPARE(query(file("E"), "SELECT WfPkt FROM Ergeb WHERE Wf = 2 AND DNF = 'OCS'"),
                 QStringList{" (26,0) "});
        QCOMPARE(query(file("E"), "SELECT COUNT(*) FROM Ergeb WHERE Wf = 2 AND WfPkt = '4,5 '"),
                 QStringList{"2"});
        // RDG and ZFP points carry a letter after the number in the stored text.
        QCOMPARE(query(file("E"), "SELECT WfPkt FROM Ergeb WHERE DNF = 'RDG'"),
                 QStringList{"3,5w"});
        QCOMPARE(query(file("E"), "SELECT WfPkt FROM Ergeb WHERE DNF = 'ZFP'"),
                 QStringList{"15,0z"});
    }

    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Argument errors exit with 2 before any file is read, so R.r04 need not exist; file and
        // data errors exit with 1.
        QTest::newRow("no class") << QStringList{"score", "R.r04"} << 2
                                  << "Fehler: Die Klasse fehlt: --class N.";
        QTest::newRow("bad race list")
            << QStringList{"score", "R.r04", "--class", "1", "--races", "1,x"} << 2
            << "Fehler: \"1,x\" ist keine Liste";
        QTest::newRow("missing file") << QStringList{"score", "Fehlt.r04", "--class", "1"} << 1
                                      << "Fehler: Die Datei \"Fehlt.r04\" wurde nicht gefunden!";
        // 16 lies above the range 1 to 15 that the message names, while 9 lies in range but the
        // example has no such class.
        QTest::newRow("class out of range")
            << QStringList{"score", "EXAMPLE", "--class", "16"} << 1
            << "Fehler: 16  ist keine gültige Klassen-Nr.! \nGültige Klassennummern sind 1 bis 15";
        QTest::newRow("missing class") << QStringList{"score", "EXAMPLE", "--class", "9"} << 1
                                       << "Fehler: Die Klassen-Nr. 9  existiert nicht!";
        QTest::newRow("race without results")
            << QStringList{"score", "EXAMPLE", "--class", "2", "--races", "1,4"} << 1
            << "Fehler: In der Klasse 2 gibt es für die Wettfahrt 4 keine Ergebnisse.";
        QTest::newRow("fixed race of a plain class")
            << QStringList{"score", "EXAMPLE", "--class", "2", "--fixed", "1"} << 1
            << "Fehler: Fixierte Wettfahrten gibt es nur";
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // EXAMPLE stands for the shared group's regatta file.
        arguments.replaceInStrings("EXAMPLE", regatta_);
        const QMap<QString, QByteArray> before = contents(dir_.path());
        const Result result = runCli(arguments);
        QTEST(result.exitCode, "exitCode");
        // Only the start of stderr is checked, so a row may give just the first part of a longer
        // message.
        QVERIFY2(result.err.startsWith(error), qPrintable(result.err));
        // A refused run prints nothing to stdout and changes no file.
        QCOMPARE(result.out, QString());
        QCOMPARE(contents(dir_.path()), before);
    }

    void discardWarning() {
        const QStringList arguments = {"score",   regatta_, "--class",    "3",
                                       "--races", "1",      "--discards", "1"};
        const QMap<QString, QByteArray> before = contents(dir_.path());
        // One race with one discard on class 3 raises a warning whose answer is printed last; with
        // --strict the answer is "Ja", the run ends with 1 and nothing is stored.
        const Result strict = runCli(arguments + QStringList{"--strict"});
        QCOMPARE(strict.exitCode, 1);
        QVERIFY(strict.err.startsWith("Warnung: WARNUNG !\n"));
        QVERIFY(strict.err.endsWith("  -> Ja\n"));
        QCOMPARE(contents(dir_.path()), before);
        // Without --strict the answer is "Nein" and scoring goes on and is stored.
        const Result goesOn = runCli(arguments);
        QCOMPARE(goesOn.exitCode, 0);
        QVERIFY(goesOn.err.endsWith("  -> Nein\n"));
        // Gewert_Wf holds one character per race, 15 in all, with only race 1 marked here;
        // Anz_Strei keeps the one discard.
        QCOMPARE(query(file("K"), "SELECT Gewert_Wf, Anz_Strei FROM Klassen WHERE KlNr = 3"),
                 QStringList{"100000000000000|1"});
    }

    void unreadableResultsNeverCrash() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QString regatta = other.filePath("Beispiel-Regatta.r04");
        const QString results = other.filePath("Beispiel-Regatta.E04");
        // Three damaged values go into a private copy: a clock time containing a letter for boat
        // 311 in race 1, unreadable stored points for race 2, and an unreadable rank for boat 5101
        // in race 1.
        execute(results, "UPDATE Ergeb SET GestopZeit = '12:7x:00' WHERE SSNr LIKE '%0200' "
                         "AND Wf = 1 AND SNr = '311'");
        execute(results, "UPDATE Ergeb SET WfPkt = 'abc' WHERE SSNr LIKE '%0400' AND Wf = 2");
        execute(results, "UPDATE Ergeb SET GesegRang = 'x1' WHERE SNr = '5101' AND Wf = 1");
        // The clock time reads with its letters as zeros: scored, with a
        // message-free run.
        const Result yardstick = runCli({"score", regatta, "--class", "2"});
        QCOMPARE(yardstick.exitCode, 0);
        // Stored points that cannot be read are reported; a rank that cannot
        // be read is no result.
        const Result bonus = runCli({"score", regatta, "--class", "4"});
        QCOMPARE(bonus.exitCode, 1);
        // The report shows a readable example value. The boat's number is matched loosely with \d+
        // because the update picked rows by pattern, not by sail number.
        QVERIFY(bonus.err.contains("Beispiel:  13,5"));
        QVERIFY2(bonus.err.contains(QRegularExpression(
                     "Segel-Nr\\. GER \\d+\n   Wettfahrt 2\nDie gespeicherten Wettfahrt-Punkte "
                     "sind unlesbar!\n")),
                 qPrintable(bonus.err));
        QVERIFY(bonus.err.contains("Segel-Nr. GER 5101\n   Wettfahrt 1\nErgebnis-Daten "
                                   "unvollständig eingegeben!"));
        // Either error in class 4 ends the run, and it exits with 1.
        QVERIFY(bonus.err.contains("Die Auswertung wurde abgebrochen!"));
    }

    void classWithoutAKnownPointsSystemIsRefused_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // value is spliced into the SQL as it stands: NULL clears the points system, and 'XPS'
        // sets an unknown one.
        QTest::newRow("empty") << "NULL"
                               << "Fehler: Für die Klasse 1 ist kein Punkt-System eingetragen!\n";
        QTest::newRow("unknown") << "'XPS'"
                                 << "Fehler: Für die Klasse 1 ist das Punkt-System \"XPS\" "
                                    "unbekannt!\n";
    }
    void classWithoutAKnownPointsSystemIsRefused() {
        QFETCH(QString, value);
        QFETCH(QString, error);
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        execute(other.filePath("Beispiel-Regatta.K04"),
                "UPDATE Klassen SET Pkt_System = " + value + " WHERE KlNr = 1");
        // Snapshot taken after the change, so only writes by the score run would show.
        const QMap<QString, QByteArray> before = contents(other.path());
        const Result result =
            runCli({"score", other.filePath("Beispiel-Regatta.r04"), "--class", "1"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith(error), qPrintable(result.err));
        QVERIFY(result.err.contains("Auswertung kann nicht durchgeführt werden!"));
        QCOMPARE(result.out, QString());
        QCOMPARE(contents(other.path()), before);
    }

    // Places have three digits in the files: a class of 1,000 boats would
    // get places they cannot hold, so it is refused before anything is
    // computed or written.
    void classTooBigForItsPlacesIsRefused_data() {
        QTest::addColumn<int>("boats");
        QTest::addColumn<bool>("refused");
        // 999 is the largest count that three-digit places can hold; one more boat is refused.
        QTest::newRow("999 boats") << 999 << false;
        QTest::newRow("1000 boats") << 1000 << true;
    }
    void classTooBigForItsPlacesIsRefused() {
        QFETCH(int, boats);
        QFETCH(bool, refused);
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QString entries = other.filePath("Beispiel-Regatta.S04");
        // Counts class 1's present boats so the insert adds exactly boats − present rows: for 1000
        // boats and the example's 25, that is 975.
        const int present =
            query(entries, "SELECT count(*) FROM Segler WHERE PKl = '1'")[0].toInt();
        // The recursive CTE yields 1 to n; each row gets its own sail number from 90001 upward and
        // a key built from it, so no two new rows collide.
        execute(entries, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < %1) INSERT INTO Segler (SSNr, Nat, SNr, PKl, StmName) "
                                 "SELECT printf('%10d', 90000 + i) || 'GER&&&0100', 'GER', "
                                 "90000 + i, '1', 'Segler ' || i FROM n")
                             .arg(boats - present));
        const QMap<QString, QByteArray> before = contents(other.path());
        const Result result =
            runCli({"score", other.filePath("Beispiel-Regatta.r04"), "--class", "1"});
        QCOMPARE(result.exitCode, 1); // 999 boats fail later: most have no results
        const QString message = QString("Fehler: Die Klasse 1 \"Opti A\" hat %1 Boote. Die Plätze "
                                        "einer Wettfahrt und der Gesamtwertung haben höchstens "
                                        "drei Stellen: Eine Klasse kann mit höchstens 999 Booten "
                                        "gewertet werden.")
                                    .arg(boats);
        // The size message starts stderr only for 1000 boats; with 999 the run fails for another
        // reason, checked only through the exit code.
        QCOMPARE(result.err.startsWith(message), refused);
        if (refused)
            QVERIFY(result.err.contains("Auswertung kann nicht durchgeführt werden!"));
        QCOMPARE(result.out, QString());
        QCOMPARE(contents(other.path()), before);
    }

    // A save that fails is no success: the JSON says so, after the fact.
    void failedSaveIsReportedAsNotWritten() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        // Where the save's journal belongs, a folder is in the way.
        QVERIFY(QDir(other.path()).mkdir(".Beispiel-Regatta.journal"));
        const QMap<QString, QByteArray> before = contents(other.path());
        const Result result =
            runCli({"score", other.filePath("Beispiel-Regatta.r04"), "--class", "1", "--json"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Die Datei-Gruppe wurde  n i c h t  gespeichert!"),
                 qPrintable(result.err));
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(json.value("class").toInt(), 1);
        // The default of true makes a missing key fail as well, so written must be present and
        // false.
        QCOMPARE(json.value("written").toBool(true), false);
        QCOMPARE(contents(other.path()), before);
    }

    // A class stored without the option "Wettfahrtregeln" scores exactly as
    // before, and so does one whose file has the column empty (written by
    // this version with the program's rules): every file but the class
    // table is the same byte for byte.
    void classesWithoutRacingRulesScoreAsBefore() {
        QTemporaryDir plain;
        QTemporaryDir withColumn;
        QCOMPARE(runCli({"example", plain.path()}).exitCode, 0);
        QCOMPARE(runCli({"example", withColumn.path()}).exitCode, 0);
        // The column is added, empty, to one copy only; both copies are then scored alike.
        execute(withColumn.filePath("Beispiel-Regatta.K04"),
                "ALTER TABLE Klassen ADD COLUMN Wettfahrtregeln TEXT");
        for (const char* classNumber : {"1", "2", "3", "4"}) {
            QCOMPARE(
                runCli({"score", plain.filePath("Beispiel-Regatta.r04"), "--class", classNumber})
                    .exitCode,
                0);
            QCOMPARE(runCli({"score", withColumn.filePath("Beispiel-Regatta.r04"), "--class",
                             classNumber})
                         .exitCode,
                     0);
        }
        QMap<QString, QByteArray> before = contents(plain.path());
        QMap<QString, QByteArray> after = contents(withColumn.path());
        // The class tables differ in schema, so they are left out; every other file must match
        // byte for byte.
        before.remove("Beispiel-Regatta.K04");
        after.remove("Beispiel-Regatta.K04");
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys())
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
        // Scoring without --rules never fills the column, so it stays NULL for every class.
        QCOMPARE(query(withColumn.filePath("Beispiel-Regatta.K04"),
                       "SELECT COUNT(*) FROM Klassen WHERE Wettfahrtregeln IS NOT NULL"),
                 QStringList{"0"});
        // Without the option no column is added.
        QCOMPARE(query(plain.filePath("Beispiel-Regatta.K04"),
                       "SELECT COUNT(*) FROM pragma_table_info('Klassen') WHERE name = "
                       "'Wettfahrtregeln'"),
                 QStringList{"0"});
    }

    // --rules stores the option with the class, info shows it, and the run
    // and its legend follow it.
    void racingRulesAreStoredAndShown() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QString regatta = other.filePath("Beispiel-Regatta.r04");
        // Sets edition 2025, a 30 % penalty and A5.3 for class 1 only.
        const Result result = runCli({"score", regatta, "--class", "1", "--rules", "2025",
                                      "--penalty", "30", "--a53", "--json"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QVERIFY2(json.value("legend").toString().contains(
                     QStringLiteral("Gewertet nach WR 2025–2028, ZFP/SCP 30 %, A5.3")),
                 qPrintable(json.value("legend").toString()));
        const QString klassen = other.filePath("Beispiel-Regatta.K04");
        // Stored as edition;percent;A5.3 flag, such as "2025;30;1", while the other classes keep
        // the column empty.
        QCOMPARE(query(klassen, "SELECT KlNr, Wettfahrtregeln FROM Klassen ORDER BY KlNr"),
                 (QStringList{"1|2025;30;1", "2|", "3|", "4|"}));
        const Result info = runCli({"info", regatta});
        QCOMPARE(info.exitCode, 0);
        // info shows the rules line under class 1, just before class 2's line, and only once.
        QVERIFY2(info.out.contains(QStringLiteral(
                     "\n      Wettfahrtregeln: WR 2025–2028, ZFP/SCP 30 %, A5.3\n   2  ")),
                 qPrintable(info.out));
        QCOMPARE(info.out.count("Wettfahrtregeln"), 1);

        // --penalty alone keeps the edition; --rules alone sets 20 % and no A5.3.
        QCOMPARE(runCli({"score", regatta, "--class", "1", "--penalty", "25"}).exitCode, 0);
        // Only the percent changed: the 2025 edition and the A5.3 flag stay.
        QCOMPARE(query(klassen, "SELECT Wettfahrtregeln FROM Klassen WHERE KlNr = 1"),
                 QStringList{"2025;25;1"});
        QCOMPARE(runCli({"score", regatta, "--class", "1", "--rules", "2021"}).exitCode, 0);
        // A new edition resets to 20 % and no A5.3, even though 25 % was stored before.
        QCOMPARE(query(klassen, "SELECT Wettfahrtregeln FROM Klassen WHERE KlNr = 1"),
                 QStringList{"2021;20;0"});
        // "program" takes the class back to the program's rules.
        QCOMPARE(runCli({"score", regatta, "--class", "1", "--rules", "program"}).exitCode, 0);
        QCOMPARE(query(klassen, "SELECT Wettfahrtregeln FROM Klassen WHERE KlNr = 1"),
                 QStringList{""});
        // With the program's rules, info shows no rules line at all.
        QCOMPARE(runCli({"info", regatta}).out.count("Wettfahrtregeln"), 0);
    }

    void racingRulesRefused_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Exit 2 marks a bad option value; exit 1 marks a combination refused for the class.
        QTest::newRow("unknown edition")
            << QStringList{"--rules", "2030"} << 2
            << "Die Wettfahrtregeln \"2030\" kennt dieses Programm nicht: --rules 2021, 2025 oder "
               "program.";
        QTest::newRow("percent 0") << QStringList{"--rules", "2025", "--penalty", "0"} << 2
                                   << "Die Strafe in Prozent muss zwischen 1 und 100 liegen.";
        QTest::newRow("percent 101") << QStringList{"--rules", "2021", "--penalty", "101"} << 2
                                     << "Die Strafe in Prozent muss zwischen 1 und 100 liegen.";
        // Class 1 of a fresh copy has no edition stored, so --penalty alone has nothing to apply
        // to.
        QTest::newRow("penalty without an edition")
            << QStringList{"--penalty", "30"} << 1
            << "--penalty und --a53 gelten nur für Klassen, die nach den Wettfahrtregeln "
               "gewertet werden: --rules 2021 oder 2025.";
        QTest::newRow("penalty with the program's rules")
            << QStringList{"--rules", "program", "--a53"} << 1
            << "--penalty und --a53 gelten nur für Klassen, die nach den Wettfahrtregeln "
               "gewertet werden: --rules 2021 oder 2025.";
    }
    void racingRulesRefused() {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QMap<QString, QByteArray> before = contents(other.path());
        // Each row adds its options to a score run of class 1 on a fresh copy, and no file may
        // change.
        const Result result = runCli(
            QStringList{"score", other.filePath("Beispiel-Regatta.r04"), "--class", "1"} + options);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        QCOMPARE(contents(other.path()), before);
    }

    // A file of a newer version with an edition this one does not know is
    // refused before anything is scored or written.
    void unknownEditionInTheFileIsRefused() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QString klassen = other.filePath("Beispiel-Regatta.K04");
        // The column is added by hand and filled with an edition this program lacks; the rest of
        // the value keeps the stored format.
        execute(klassen, "ALTER TABLE Klassen ADD COLUMN Wettfahrtregeln TEXT");
        execute(klassen, "UPDATE Klassen SET Wettfahrtregeln = '2029;20;0' WHERE KlNr = 1");
        const QMap<QString, QByteArray> before = contents(other.path());
        const Result result =
            runCli({"score", other.filePath("Beispiel-Regatta.r04"), "--class", "1"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("Fehler: Für die Klasse 1 sind die Wettfahrtregeln "
                                       "\"2029\" eingetragen, die dieses Programm nicht kennt!"),
                 qPrintable(result.err));
        QCOMPARE(contents(other.path()), before);
        // info still reads the class and marks the edition as unknown instead of failing.
        QVERIFY(runCli({"info", other.filePath("Beispiel-Regatta.r04")})
                    .out.contains("Wettfahrtregeln: \"2029\" (unbekannt)"));
    }
    // A final in race 6 of the example (factor 2,0, class 1 the final's
    // class): the race counts twice, is never discarded, and scoring it is
    // stored with the regatta.
    void finalRaceOfTheExample() {
        QTemporaryDir other;
        QCOMPARE(runCli({"example", other.path()}).exitCode, 0);
        const QString group = other.filePath("Beispiel-Regatta.r04");
        // ReserveB on class 1, and ResB3 and ResA20 on the regatta, are set directly in the
        // tables; ResA20's value is used as it stands.
        execute(other.filePath("Beispiel-Regatta.K04"),
                "UPDATE Klassen SET ReserveB = 1 WHERE KlNr = 1");
        execute(group, "UPDATE Regatta SET ResB3 = 1, ResA20 = '10631010100000000000'");
        const Result result = runCli({"score", group, "--class", "1", "--races", "all", "--json"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QMap<QString, QJsonObject> boats;
        for (const QJsonValue& entry :
             QJsonDocument::fromJson(result.out.toUtf8()).object().value("entries").toArray())
            boats[entry.toObject().value("sailNumber").toString()] = entry.toObject();
        const QJsonObject winner = boats.value("1201");
        QCOMPARE(winner.value("races").toObject().value("6").toString().trimmed(),
                 QStringLiteral("2,0"));
        // The final counts 1 × 2,0 = 2,0 and cannot be discarded, so one of races 1 to 5 is
        // dropped instead: 4 × 1,0 + 2,0 = 6,0.
        QCOMPARE(winner.value("totalText").toString().trimmed(), QStringLiteral("6,0"));
        // Boat 1349's final is not in brackets, so it was not discarded.
        QVERIFY(!boats.value("1349").value("races").toObject().value("6").toString().contains(
            QLatin1Char('(')));
        // The scored-races string now holds a different value at race 6 than at races 1 to 5.
        QCOMPARE(query(other.filePath("Beispiel-Regatta.K04"),
                       "SELECT Gewert_Wf FROM Klassen WHERE KlNr = 1"),
                 QStringList{"111113000000000"});
        // Scoring sets ResB4 to 1 and leaves ResB3 and ResA20 as they were.
        QCOMPARE(query(group, "SELECT ResB3, ResB4, ResA20 FROM Regatta"),
                 QStringList{"1|1|10631010100000000000"});
    }
};

QTEST_GUILESS_MAIN(TestScoreCommand)
#include "tst_scorecommand.moc"
