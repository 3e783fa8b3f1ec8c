/*
 * Runs the command-line program as a separate process against real file groups in temporary
 * folders and checks its exit codes, messages, help texts and files: 0 when a command is done, 1
 * when it is refused or fails, 2 for a usage error, as the cases here show. makeGroup builds a
 * small group through FileGroup; the example command writes a bigger one. The kill tests use
 * strace first to count one system call over a whole run, then to kill the program with SIGKILL at
 * each of those calls in turn; scoredState, copiedState and importedState reduce what is left to
 * "alt" or "neu", so any torn group fails. Locking is tested against a QLockFile the test holds
 * itself.
 */
#include "clirun.h"
#include "directsql.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

using Result = CliResult;

// A saved group with two classes and three entries, one of them also
// scored in the second class, and two results.
bool makeGroup(const QString& rFile) {
    // ScriptedUi takes the part of the user: save below takes its file name from the queue filled
    // just before it.
    ScriptedUi ui;
    FileGroup group(ui);
    group.setLastFolder(QFileInfo(rFile).absolutePath());
    if (!group.newGroup())
        return false;
    RegattaViews& v = group.views();
    v.regatta.edit();
    v.regatta.setValue("RegName", "Kieler Woche");
    v.regatta.setValue("RegDatum", "20.-28.06.2026");
    v.regatta.post();
    const QList<QList<QVariant>> classes = {{1, "Opti A", "Klassen-Wertung"},
                                            {2, "Jollen", "Yardstick-Wertung"}};
    for (const auto& row : classes) {
        v.klassen.insert();
        v.klassen.setValue("KlNr", row[0]);
        v.klassen.setValue("KlName", row[1]);
        v.klassen.setValue("W_Art", row[2]);
        v.klassen.post();
    }
    // E1 has class 1 and second class 2, E2 only class 1, E3 class 2 and second class 2, so each
    // class counts two entries, E1 in both.
    const QList<QList<QVariant>> entries = {{"E1", 1, 2}, {"E2", 1, QVariant()}, {"E3", 2, 2}};
    for (const auto& entry : entries) {
        v.segler.insert();
        v.segler.setValue("SSNr", entry[0]);
        v.segler.setValue("PKl", entry[1]);
        v.segler.setValue("SK1", entry[2]);
        v.segler.post();
    }
    // Two results, races 1 and 2, both for E1.
    for (int race : {1, 2}) {
        v.ergeb.insert();
        v.ergeb.setValue("SSNr", "E1");
        v.ergeb.setValue("Wfx", race);
        v.ergeb.post();
    }
    ui.fileNames.enqueue(rFile);
    // The group is also closed, so nothing of it is still open when the commands under test run.
    return group.save() && group.close();
}

QStringList groupFiles(const QString& folder) {
    // Hidden files count too, so a journal or lock left behind shows up; sorting by name keeps the
    // lists comparable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A command run under strace: how often it makes a system call.
int countCalls(const QString& call, const QStringList& arguments) {
    QTemporaryDir dir;
    const QString log = dir.filePath("trace");
    QProcess process;
    // -f follows child processes, -qq drops strace's own notes and -e limits the log to the one
    // call.
    process.start("strace",
                  QStringList{"-f", "-qq", "-o", log, "-e", "trace=" + call, cliProgram()} +
                      arguments);
    // -1 on a timeout makes the callers' calls > 0 check fail.
    if (!process.waitForFinished(60000))
        return -1;
    int count = 0;
    // A call interrupted in the log by another process is written twice, unfinished and then
    // resumed; skipping the resumed> lines counts it once.
    for (const QByteArray& line : readBytes(log).split('\n'))
        if (line.contains(call.toUtf8() + '(') && !line.contains("resumed>"))
            ++count;
    return count;
}

// A command killed by SIGKILL at the nth call of a system call, as a crash
// or a power cut would stop it.
bool runKilled(const QString& call, int n, const QStringList& arguments) {
    QProcess process;
    process.start("strace",
                  QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                              QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(n),
                              cliProgram()} +
                      arguments);
    // The kill shows either as a crash or as exit code 128 + 9 = 137, depending on how strace
    // passes the death of its child on.
    return process.waitForFinished(60000) &&
           (process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + SIGKILL);
}

// Class 1 of the example after a score was killed: "alt" when no file shows
// the run, "neu" when all of them do, else what each shows.
QString scoredState(const QString& folder) {
    const QDir dir(folder);
    // Reads one value from each table file of the example group: the scored flag of class 1, how
    // many class-1 entries have a total rank, whether any result has points, and the number of
    // crew rows.
    const QString classes = queryTexts(dir.filePath("Beispiel-Regatta.K04"),
                                       "SELECT Gewert_Ok FROM Klassen WHERE KlNr = 1")
                                .join(',');
    const QString ranked = queryTexts(dir.filePath("Beispiel-Regatta.S04"),
                                      "SELECT COUNT(*) FROM Segler WHERE PKl = '1' AND "
                                      "GesamtRg > 0")
                               .join(',');
    const QString points = queryTexts(dir.filePath("Beispiel-Regatta.E04"),
                                      "SELECT COUNT(*) > 0 FROM Ergeb WHERE WfPkt <> ''")
                               .join(',');
    const QString crews =
        queryTexts(dir.filePath("Beispiel-Regatta.C04"), "SELECT COUNT(*) FROM Crew").join(',');
    const QString state = classes + '|' + ranked + '|' + points + '|' + crews;
    // Unscored means no flag, no ranks and no points; the crew count must be above zero so that an
    // empty or unreadable crew table does not pass as whole.
    if (state == "|0|0|" + crews && crews.toInt() > 0)
        return "alt";
    // A whole score: flag J, 25 ranked entries and points present.
    if (state == "J|25|1|" + crews && crews.toInt() > 0)
        return "neu";
    // Any other mix is returned as it is for the failure message, say J|0|0|n for a flag without
    // ranks.
    return state;
}

// After a copy was killed: no copy at all, or a whole one.
QString copiedState(const QString& folder, const Result& info) {
    const QStringList copies = groupFiles(folder).filter(QRegularExpression("^Kopie\\."));
    if (copies.isEmpty())
        return "alt";
    // A whole copy has six Kopie files, a clean info run and the example's entry count of 49.
    if (copies.size() == 6 && info.exitCode == 0 && info.out.contains("Meldungen:  49\n"))
        return "neu";
    // Otherwise the file names and the info output go into the failure message.
    return copies.join(' ') + " / " + info.out + info.err;
}

// The saved files of a group (its tables, not the working files or the
// hidden journal and lock) with their bytes.
QMap<QString, QByteArray> savedBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Without QDir::Hidden the journal and lock are not listed, and the .db working files are left
    // out by name.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (!name.endsWith(".db"))
            files.insert(name, readBytes(dir.filePath(name)));
    return files;
}

// After an import was killed: the group's files all as before ("alt") or
// all as a whole import leaves them ("neu"); else the files of each.
QString importedState(const QString& folder, const QMap<QString, QByteArray>& old,
                      const QMap<QString, QByteArray>& imported) {
    const QMap<QString, QByteArray> now = savedBytes(folder);
    if (now == old)
        return "alt";
    if (now == imported)
        return "neu";
    QStringList files;
    for (auto it = now.begin(); it != now.end(); ++it)
        files << it.key() + (it.value() == old.value(it.key())        ? "=alt"
                             : it.value() == imported.value(it.key()) ? "=neu"
                                                                      : "=?");
    return files.join(' ');
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The printed lists draw text, without a display too.
    void kangarooStartListAsPdfWithoutDisplay() {
        QTemporaryDir dir;
        // The example command fills the folder with the Beispiel-Regatta group used here.
        QCOMPARE(runCliProgram({"example", dir.path()}).exitCode, 0);
        bool ok = false;
        // Makes class 2 of the example a kangaroo start, so the kangaroo command has a class to
        // list.
        runSql(dir.filePath("Beispiel-Regatta.K04"),
               "UPDATE Klassen SET W_Art = 'Känguruh-Start', Wert_Art = 'K' WHERE KlNr = 2", &ok);
        QVERIFY(ok);
        const QString pdf = dir.filePath("Kaenguruh.pdf");
        const Result r = runCliProgram({"kangaroo", dir.filePath("Beispiel-Regatta.r04"),
                                        "--duration", "02:30", "--pdf", pdf});
        QCOMPARE(r.exitCode, 0);
        // Eight printed lines and a non-empty PDF, under QTEST_GUILESS_MAIN with no GUI
        // application.
        QCOMPARE(r.out.count(u'\n'), 8);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void help() {
        const Result overview = runCliProgram({"--help"});
        QCOMPARE(overview.exitCode, 0);
        for (const char* command : {"new DATEI.r04", "info DATEI.r04", "copy QUELLE.r04 ZIEL.r04"})
            QVERIFY2(overview.out.contains(command), command);
        const Result command = runCliProgram({"copy", "--help"});
        QCOMPARE(command.exitCode, 0);
        QVERIFY(command.out.startsWith("Aufruf: vindrella-cli copy [--yes] QUELLE.r04 ZIEL.r04"));
    }

    // A command whose usage line offers --yes takes it; one that answers
    // its questions itself does not offer it.
    void yesAsTheUsageLineSays() {
        for (const cli::Command& command : cli::commands()) {
            const CliResult help = runCli({command.name, "--help"});
            const bool offered =
                help.out.startsWith("Aufruf: vindrella-cli " + command.name + " [--yes] ");
            // With no file argument --yes always fails; what differs is whether the error calls it
            // unknown, which must be so exactly when the usage line does not offer it.
            const CliResult withYes = runCli({command.name, "--yes"});
            QVERIFY2(withYes.exitCode != 0, qPrintable(command.name));
            QVERIFY2(withYes.err.contains("Unbekannte Option \"--yes\"") != offered,
                     qPrintable(command.name + ": " + withYes.err));
        }
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("no command") << QStringList() << "Es wurde kein Befehl angegeben.";
        QTest::newRow("unknown command")
            << QStringList{"punkte"} << "Unbekannter Befehl \"punkte\".";
        QTest::newRow("missing file")
            << QStringList{"new"} << "\"new\" erwartet 1 Argument(e), nicht 0.";
        QTest::newRow("not an r04 file") << QStringList{"info", "liste.txt"}
                                         << "\"liste.txt\" ist kein Name einer Regatta-Datei";
        QTest::newRow("unknown option")
            << QStringList{"info", "--force", "a.r04"} << "Unbekannte Option \"--force\".";
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Result result = runCliProgram(arguments);
        // Usage errors exit with 2, apart from the 1 of refused or failed actions.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith("Fehler: " + error), qPrintable(result.err));
    }

    // Every command reads its options by the one parser: a value after "="
    // reaches the option's check as one after a blank does.
    void valueAfterEquals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // --class=1 must reach the class check as --class 1 would, so the error comes from the
        // discards check after it.
        QTest::newRow("score") << QStringList{"score", "a.r04", "--class=1", "--discards=7"}
                               << "Die Anzahl der Streicher muss 0 bis 6 sein.";
        QTest::newRow("list") << QStringList{"list", "a.r04", "--type=236"}
                              << "\"236\" ist kein Listentyp (etwa 12, 131, 235, 245).";
        QTest::newRow("site") << QStringList{"site", "a.r04", "Web", "--class=3,16"}
                              << "\"16\" ist keine Klassen-Nr. (1 bis 15).";
        QTest::newRow("team") << QStringList{"team", "a.r04", "--class=4", "--discards=4"}
                              << "Die Team-Streicher müssen 0 bis 3 sein.";
        QTest::newRow("groups") << QStringList{"groups", "a.r04", "--first=meander", "--groups=5"}
                                << "Die Anzahl der Gruppen muss 2 bis 4 sein.";
        QTest::newRow("final") << QStringList{"final", "a.r04", "--factor=3"}
                               << "Der Multiplikator ist 1, 1,5 oder 2.";
        QTest::newRow("kangaroo") << QStringList{"kangaroo", "a.r04", "--duration=2:30"}
                                  << "Die geplante Wettfahrt-Dauer bitte als hh:mm angeben";
        QTest::newRow("stamm") << QStringList{"stamm", "S.db", "--to=a.r04", "--sailor=Meier"}
                               << "--sailor erwartet \"Name,Vorname\", nicht \"Meier\".";
        QTest::newRow("import-entries")
            << QStringList{"import-entries", "m.csv", "--map=m.ini", "--raceoffice", "a.r04"}
            << "--map und --raceoffice schließen sich aus.";
        // An empty value after = counts as missing, with the option's own message.
        QTest::newRow("empty value")
            << QStringList{"team", "a.r04", "--class="} << "Nach --class fehlt die Klassen-Nr.";
        QTest::newRow("switch with a value")
            << QStringList{"score", "a.r04", "--class", "1", "--json=ja"}
            << "Die Option --json nimmt keinen Wert.";
        QTest::newRow("unknown with a value")
            << QStringList{"list", "a.r04", "--fast=1"} << "Unbekannte Option \"--fast\".";
        // A second file argument is counted even when options follow.
        QTest::newRow("too many") << QStringList{"score", "a.r04", "b.r04", "--class", "1"}
                                  << "\"score\" erwartet 1 Argument(e), nicht 2.";
    }
    void valueAfterEquals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith("Fehler: " + error), qPrintable(result.err));
        // Each error is followed by the usage line of that command.
        QVERIFY2(result.err.contains("\nAufruf: vindrella-cli " + arguments.first() + ' '),
                 qPrintable(result.err));
    }

    // Every command refuses an option it does not know, and every option
    // that takes a value refuses to go without one, with its own message.
    void unknownOptionsAndMissingValues() {
        for (const cli::Command& command : cli::commands()) {
            for (const QString& unknown : {QStringLiteral("--gibt-es-nicht"), QStringLiteral("-q"),
                                           QStringLiteral("--gibt-es-nicht=1")}) {
                // The option comes after the file argument, so it is the option that is refused
                // and not a missing argument.
                const CliResult refused = runCli({command.name, "x.r04", unknown});
                QCOMPARE(refused.exitCode, 2);
                // The message names the option without its =1 part.
                QVERIFY2(refused.err.startsWith("Fehler: Unbekannte Option \"" +
                                                unknown.section('=', 0, 0) + "\"."),
                         qPrintable(command.name + ": " + refused.err));
            }
            for (const cli::Option& option : command.options) {
                // Switches take no value, so only options with a value are checked for a missing
                // one.
                if (option.value.isEmpty())
                    continue;
                const CliResult missing = runCli({command.name, "x.r04", "--" + option.name});
                const QString call = command.name + " --" + option.name + ": " + missing.err;
                QCOMPARE(missing.exitCode, 2);
                QVERIFY2(missing.err.startsWith("Fehler: "), qPrintable(call));
                QVERIFY2(!missing.err.contains("Unbekannte Option"), qPrintable(call));
                // An option without a message of its own only has to fail with some error that
                // does not call it unknown.
                if (!option.missing.isEmpty())
                    QVERIFY2(missing.err.startsWith("Fehler: " + option.missing), qPrintable(call));
            }
        }
    }

    // The help of the program and of every command fits a terminal of 80
    // columns, and every option a command takes is in its help.
    void helpFitsEightyColumns() {
        QStringList helps{runCli({"--help"}).out};
        for (const cli::Command& command : cli::commands()) {
            const CliResult help = runCli({command.name, "--help"});
            QCOMPARE(help.exitCode, 0);
            for (const cli::Option& option : command.options)
                QVERIFY2(help.out.contains("  --" + option.name),
                         qPrintable(command.name + " --" + option.name));
            helps << help.out;
        }
        // The usage line of "list" stays one line, as scripts look for it.
        for (const QString& help : helps)
            for (const QString& line : help.split('\n'))
                QVERIFY2(line.size() <= 80 || line.startsWith("Aufruf: "), qPrintable(line));
        // A narrower terminal (and the man page) get a narrower help.
        qputenv("COLUMNS", "60");
        // COLUMNS is read by the program when it lays out its help.
        const QString narrow = runCli({"score", "--help"}).out;
        // Unset at once, so later runs in this test process get the default width.
        qunsetenv("COLUMNS");
        for (const QString& line : narrow.split('\n'))
            QVERIFY2(line.size() <= 60, qPrintable(line));
    }

    void masterFilesAreWrittenAndKeptWithoutYes() {
        QTemporaryDir dir;
        const Result written = runCliProgram({"masterfiles", dir.path()});
        QCOMPARE(written.exitCode, 0);
        // Two master files in an empty folder.
        QCOMPARE(groupFiles(dir.path()), QStringList({"Boote-4_2012.db", "Clubs-4_2012.db"}));
        const Result refused = runCliProgram({"masterfiles", dir.path()});
        // A second run without --yes keeps the files and exits with 1 and a warning naming the
        // first of them.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.startsWith("Warnung: Die Datei  \"" +
                                        QDir(dir.path()).filePath("Boote-4_2012.db")),
                 qPrintable(refused.err));
        QCOMPARE(runCliProgram({"masterfiles", "--yes", dir.path()}).exitCode, 0);
    }

    void newCreatesASavedGroup() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Neu.r04");
        // The new group is written at once, as a saved group, with nothing on stderr.
        const Result created = runCliProgram({"new", file});
        QCOMPARE(created.exitCode, 0);
        QCOMPARE(created.err, QString());
        // Five files: the r04 file and four table files of the same stem.
        QCOMPARE(groupFiles(dir.path()),
                 QStringList({"Neu.E04", "Neu.K04", "Neu.S04", "Neu.W04", "Neu.r04"}));

        const Result info = runCliProgram({"info", file});
        QCOMPARE(info.exitCode, 0);
        QVERIFY(info.out.contains("Klassen:    0\n"));
        QVERIFY(info.out.contains("Meldungen:  0\n"));

        const Result refused = runCliProgram({"new", file});
        QCOMPARE(refused.exitCode, 1);
        // With no one to answer, the overwrite question is printed as a warning, followed by an
        // error that points to --yes.
        QVERIFY(refused.err.startsWith(
            "Warnung: Eine Datei mit diesem Namen existiert bereits!  Überschreiben?\n"
            "Fehler: "));
        QVERIFY(refused.err.contains("--yes"));
        QCOMPARE(runCliProgram({"new", "--yes", file}).exitCode, 0);
        // Overwriting leaves the same five files, no more.
        QCOMPARE(groupFiles(dir.path()).size(), 5);
    }

    void infoShowsClassesEntriesAndResults() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(file));
        // An archived group on a medium that cannot be written.
        for (const QString& name : groupFiles(dir.path()))
            QVERIFY(QFile::setPermissions(dir.filePath(name), QFileDevice::ReadOwner));
        // All files read-only: info must not write, lock or create anything, which the unchanged
        // file list afterwards shows, hidden files included.
        const QStringList before = groupFiles(dir.path());
        const Result info = runCliProgram({"info", file});
        QCOMPARE(info.exitCode, 0);
        // Both classes count two entries, because E1 is counted in class 1 and, as its second
        // class, in class 2.
        QCOMPARE(info.out, QStringLiteral("Regatta:    Kieler Woche\n"
                                          "Datum:      20.-28.06.2026\n"
                                          "Klassen:    2\n"
                                          "  Nr  Name                       Wertung                "
                                          "    Meldungen\n"
                                          "   1  Opti A                     Klassen-Wertung        "
                                          "            2\n"
                                          "   2  Jollen                     Yardstick-Wertung      "
                                          "            2\n"
                                          "Meldungen:  3\n"
                                          "Ergebnisse: 2\n"));
        // Not even a lock or journal was left behind.
        QCOMPARE(groupFiles(dir.path()), before);
    }

    // A name that is there but is no file is called what it is, never
    // "nicht gefunden".
    void folderPipeOrDeviceIsNamed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::newRow("score of a folder")
            << QStringList{"score", "ordner.r04", "--class", "1"} << "ordner.r04"
            << "einen Ordner";
        QTest::newRow("score of a pipe")
            << QStringList{"score", "pipe.r04", "--class", "1"} << "pipe.r04"
            << "eine Pipe";
        QTest::newRow("list of a folder")
            << QStringList{"list", "ordner.r04", "--type", "12", "--class", "1", "--text", "l.txt"}
            << "ordner.r04"
            << "einen Ordner";
        QTest::newRow("stamm from a pipe")
            << QStringList{"stamm", "s.db", "--new", "--from", "pipe.r04"} << "pipe.r04"
            << "eine Pipe";
        QTest::newRow("import-csv of a device")
            << QStringList{"import-csv", "/dev/null", "neu.r04"} << "/dev/null"
            << "ein Gerät";
        QTest::newRow("import-entries of a folder")
            << QStringList{"import-entries", "ordner.csv", "--raceoffice", "Beispiel-Regatta.r04"}
            << "ordner.csv"
            << "einen Ordner";
    }
    void folderPipeOrDeviceIsNamed() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QFETCH(QString, what);
        QTemporaryDir dir;
        QCOMPARE(runCliProgram({"example", dir.path()}).exitCode, 0);
        QVERIFY(QDir(dir.path()).mkdir("ordner.r04") && QDir(dir.path()).mkdir("ordner.csv"));
        // A named pipe, which a plain open for reading would wait on until a writer comes.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.r04")).constData(), 0600), 0);
        for (QString& argument : arguments)
            if (argument.contains('.') && !argument.startsWith('/'))
                argument = dir.filePath(argument);
        // Relative names such as ordner.r04, pipe.r04 and Beispiel-Regatta.r04 were put into the
        // temporary folder above; /dev/null stays as given.
        const QString path = name.startsWith('/') ? name : dir.filePath(name);
        const Result result = runCliProgram(arguments, 20000);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Unter dem Namen \"" + path +
                                     "\" gibt es keine Datei, sondern " + what + "."),
                 qPrintable(result.err));
        // The message names what is there, so the generic not-found text must not appear.
        QVERIFY(!result.err.contains("nicht gefunden"));
    }

    void infoOfABrokenGroupFails() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(file));
        // Without its S04 table file the group is incomplete.
        QVERIFY(QFile::remove(dir.filePath("Woche.S04")));
        const Result info = runCliProgram({"info", file});
        QCOMPARE(info.exitCode, 1);
        // The missing table file is named in a warning, with exit code 1 and nothing on stdout.
        QCOMPARE(info.err, "Warnung: Die Datei  \"" + dir.filePath("Woche.S04") +
                               "\"\nwurde nicht gefunden!\n");
        QCOMPARE(info.out, QString());
    }

    void copy() {
        QTemporaryDir dir;
        const QString source = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(source));
        QVERIFY(QDir(dir.path()).mkdir("Sicherung"));
        const QString target = dir.filePath("Sicherung/Backup.r04");
        // The copy goes into another folder under a new stem, and all five files take the new
        // stem.
        QCOMPARE(runCliProgram({"copy", source, target}).exitCode, 0);
        QCOMPARE(
            groupFiles(dir.filePath("Sicherung")),
            QStringList({"Backup.E04", "Backup.K04", "Backup.S04", "Backup.W04", "Backup.r04"}));
        QVERIFY(runCliProgram({"info", target}).out.contains("Meldungen:  3\n"));

        const Result again = runCliProgram({"copy", source, target});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("Überschreiben?"));
        // --yes answers the overwrite question, and the copy goes through.
        QCOMPARE(runCliProgram({"copy", "--yes", source, target}).exitCode, 0);

        // The same path as source and target is refused.
        const Result same = runCliProgram({"copy", source, source});
        QCOMPARE(same.exitCode, 1);
        QVERIFY(same.err.contains("Quell-Datei und Ziel-Datei sind gleich!"));
    }

    void copyWithoutEWritesNothing() {
        QTemporaryDir dir;
        const QString source = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(source));
        QVERIFY(QFile::remove(dir.filePath("Woche.E04")));
        const Result result = runCliProgram({"copy", source, dir.filePath("Kopie.r04")});
        QCOMPARE(result.exitCode, 1);
        // The copy checks all source files before writing; the missing E04 is named in an error.
        QCOMPARE(result.err, "Fehler: Die zu kopierende Datei \n" + dir.filePath("Woche.E04") +
                                 "\nwurde nicht gefunden!\n");
        // No Kopie file was written; only the four remaining source files are there.
        QCOMPARE(groupFiles(dir.path()),
                 QStringList({"Woche.K04", "Woche.S04", "Woche.W04", "Woche.r04"}));
        // A source group that does not exist also exits with 1.
        QCOMPARE(
            runCliProgram({"copy", dir.filePath("Fehlt.r04"), dir.filePath("Kopie.r04")}).exitCode,
            1);
    }

    void secondWriterIsRefusedAndNothingIsLost() {
        QTemporaryDir dir;
        QCOMPARE(runCliProgram({"example", dir.path()}).exitCode, 0);
        const QString file = dir.filePath("Beispiel-Regatta.r04");
        const QString classes = dir.filePath("Beispiel-Regatta.K04");
        // This test is the other program that has the group open.
        QLockFile held(dir.filePath(".Beispiel-Regatta.lock"));
        // tryLock(0) takes the lock at once or fails; QLockFile writes this process's id, name and
        // host into the file, which the program reads back for its message.
        QVERIFY(held.tryLock(0));
        const QStringList before = groupFiles(dir.path());
        const QByteArray results = readBytes(dir.filePath("Beispiel-Regatta.E04"));
        const Result refused = runCliProgram({"score", file, "--class", "1"});
        QCOMPARE(refused.exitCode, 1);
        const QString holder =
            QStringLiteral("Fehler: Die Datei-Gruppe \"Beispiel-Regatta.r04\" wird bereits "
                           "bearbeitet:\ntst_cli (Prozess %1) auf dem Rechner \"%2\" seit %3")
                .arg(QCoreApplication::applicationPid())
                .arg(QSysInfo::machineHostName(), QDate::currentDate().toString("dd.MM.yyyy"));
        QVERIFY2(refused.err.startsWith(holder), qPrintable(refused.err));
        // The refused score left the results file byte for byte as it was.
        QCOMPARE(readBytes(dir.filePath("Beispiel-Regatta.E04")), results);
        // Looking needs no lock; writing over the group by a copy does.
        QCOMPARE(runCliProgram({"info", file}).exitCode, 0);
        const QString other = dir.filePath("Andere.r04");
        QCOMPARE(runCliProgram({"copy", file, other}).exitCode, 0);
        // A copy over the held group needs its lock, so it is refused and the group's files stay
        // as they were.
        const Result copyOver = runCliProgram({"copy", "--yes", other, file});
        QCOMPARE(copyOver.exitCode, 1);
        QVERIFY(copyOver.err.contains("wird bereits bearbeitet"));
        QCOMPARE(groupFiles(dir.path()).filter("Beispiel"), before.filter("Beispiel"));
        // Releasing the lock lets the two concurrent scores below compete only with each other.
        held.unlock();

        // Two started at once: each one either scores and saves its class,
        // or is refused; none is lost without being told.
        QProcess first, second;
        const QString program =
            qEnvironmentVariable("VINDRELLA_BINARY_DIR") + QStringLiteral("/src/cli/vindrella-cli");
        // Both start before either finishes, so they may meet on the group's lock.
        first.start(program, {"score", file, "--class", "1", "--races", "all"});
        second.start(program, {"score", file, "--class", "4", "--races", "all"});
        for (auto [process, classNumber] : {std::pair{&first, 1}, std::pair{&second, 4}}) {
            QVERIFY(process->waitForFinished(60000));
            const QString err = QString::fromUtf8(process->readAllStandardError());
            const QString scored =
                queryTexts(classes, QStringLiteral("SELECT Gewert_Ok FROM Klassen WHERE KlNr = %1")
                                        .arg(classNumber))
                    .join(',');
            // A run that succeeded must have saved its class as scored; one that failed must say
            // the group is busy.
            if (process->exitCode() == 0)
                QCOMPARE(scored, QStringLiteral("J"));
            else
                QVERIFY2(err.contains("wird bereits bearbeitet"), qPrintable(err));
        }
    }

    void controlCharactersAreNotSentToTheTerminal() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(file));
        bool ok = false;
        // Puts an ESC character into the regatta name straight through SQL.
        runSql(file, "UPDATE Regatta SET RegName = 'Kieler' || char(27) || '[2J Woche'", &ok);
        QVERIFY(ok);
        const Result info = runCliProgram({"info", file});
        QCOMPARE(info.exitCode, 0);
        // The ESC is printed as ?, so the terminal receives no escape sequence.
        QVERIFY2(info.out.startsWith("Regatta:    Kieler?[2J Woche\n"), qPrintable(info.out));
    }

    // A full disk, as a small file system of its own (a private mount, so
    // nothing else sees it): beside the group, and as the temporary folder
    // of the working copies. The message says so and names the folder.
    void fullDiskIsNamed_data() {
        QTest::addColumn<bool>("temporary");
        QTest::newRow("the group's folder") << false;
        QTest::newRow("the temporary folder") << true;
    }
    void fullDiskIsNamed() {
        QFETCH(bool, temporary);
        if (QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("unshare (util-linux) is not installed");
        QTemporaryDir made;
        QCOMPARE(runCliProgram({"example", made.path()}).exitCode, 0);
        QTemporaryDir small;
        // In the temporary case the group stays in made and only the working copies go to the
        // small disk; otherwise the group itself is copied there.
        const QString group = temporary ? made.path() : small.path();
        // Room for the group (76 KB), not for the temporaries of its save.
        QString script = QStringLiteral("mount -t tmpfs -o size=%1k none '%2' || exit 99; ")
                             .arg(temporary ? 60 : 120)
                             .arg(small.path());
        if (!temporary)
            script += QStringLiteral("cp '%1'/* '%2'/ || exit 98; ").arg(made.path(), group);
        // exec makes the program's exit code the shell's; TMPDIR points the working copies at the
        // small disk only in the temporary case.
        script += QStringLiteral("TMPDIR='%1' exec '%2' score '%3/Beispiel-Regatta.r04' --class 1")
                      .arg(temporary ? small.path() : QDir::tempPath(), cliProgram(), group);
        QProcess process;
        // unshare -r maps the user to root and -m gives a mount namespace of its own, so the mount
        // needs no real root and vanishes with the process.
        process.start("unshare", {"-rm", "sh", "-c", script});
        QVERIFY(process.waitForFinished(60000));
        // Exit 99 means this system allows no such mount, so the test is skipped rather than
        // failed.
        if (process.exitCode() == 99)
            QSKIP("no private mount possible here");
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        // In the temporary case the folder named is the program's working folder under small,
        // beginning vindrella-cli-; otherwise the folder name is followed by \").
        const QString folder = temporary ? small.path() + "/vindrella-cli-" : small.path() + "\")";
        QVERIFY2(err.contains("Auf dem Datenträger ist kein Platz mehr (Ordner \"" + folder),
                 qPrintable(err));
        QVERIFY2(err.contains(temporary ? "Beim Öffnen der Datei" : "n i c h t  gespeichert"),
                 qPrintable(err));
        // A full temporary folder stops the score before the group is touched.
        if (temporary)
            QCOMPARE(scoredState(made.path()), QStringLiteral("alt"));
    }

    void foldersOfKilledCommandsAreRemoved() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Woche.r04");
        QVERIFY(makeGroup(file));
        const QDir temp = QDir::temp();
        // The test's pid in the names keeps them apart from other runs while sharing the
        // vindrella-cli- prefix of the working folders.
        const QString killed = temp.filePath("vindrella-cli-test" + QString::number(getpid()));
        const QString running = killed + "b";
        // Killed between making its lock file and writing itself into it;
        // one that is just being made stays.
        const QString killedUnnamed = killed + "c";
        const QString beingMade = killed + "d";
        QVERIFY(temp.mkpath(killed) && temp.mkpath(running));
        QVERIFY(temp.mkpath(killedUnnamed) && temp.mkpath(beingMade));
        QVERIFY(writeBytes(killedUnnamed + "/.lock", "") && writeBytes(beingMade + "/.lock", ""));
        {
            QFile old(killedUnnamed + "/.lock");
            QVERIFY(old.open(QIODevice::ReadWrite));
            // An empty lock file two minutes old counts as left by a process killed before it
            // wrote itself into the file.
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                    QFileDevice::FileModificationTime));
        }
        // Some content, so a folder left with files in it must be removed too.
        QVERIFY(writeBytes(killed + "/WocheS.db", QByteArray(1000, 'x')));
        // The child takes the lock and leaves through _exit, which runs no destructors, so the
        // lock file stays with the id of a process that no longer exists.
        const pid_t child = ::fork();
        if (child == 0) {
            QLockFile lock(killed + "/.lock");
            ::_exit(lock.tryLock(0) ? 0 : 1); // dies with its folder left behind
        }
        int status = 0;
        // Waiting reaps the child, so its process id is really gone.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QLockFile alive(running + "/.lock");
        // A lock held by a living process; its folder must survive.
        QVERIFY(alive.tryLock(0));
        // Even info, which only reads the group, clears the dead working folders.
        QCOMPARE(runCliProgram({"info", file}).exitCode, 0);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(!QFileInfo::exists(killedUnnamed));
        QVERIFY(QFileInfo::exists(running));
        // A fresh empty lock may still be filled, so that folder stays.
        QVERIFY(QFileInfo::exists(beingMade));
        alive.unlock();
        QDir(running).removeRecursively();
        QDir(beingMade).removeRecursively();
    }

    // The mending itself killed: a score killed halfway through putting its
    // files in place leaves a torn group and its journal; the next score,
    // which mends it first, is killed at each rename of the mending and at
    // the first writes (its lock among them, left empty); the command after
    // that still finds the group wholly old or wholly new.
    void recoveryKilledAtEveryStep_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("calls");
        // Each row kills the mending at call 1, 2 and so on up to this count.
        QTest::newRow("rename") << "rename" << 8;
        QTest::newRow("write") << "write" << 6;
    }
    void recoveryKilledAtEveryStep() {
        QFETCH(QString, call);
        QFETCH(int, calls);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed (scripts/install-deps installs it)");
        QTemporaryDir made;
        QCOMPARE(runCliProgram({"example", made.path()}).exitCode, 0);
        // A temporary folder of their own, so that the first writes are
        // those of the command's own locks.
        QTemporaryDir temp;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // The scope guard restores or unsets TMPDIR on every way out, a failed check included.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const auto restore = qScopeGuard(
            [&oldTemp] { oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp); });
        QStringList outcomes;
        for (int n = 1; n <= calls; ++n) {
            QTemporaryDir dir;
            for (const QString& name : groupFiles(made.path()))
                QFile::copy(QDir(made.path()).filePath(name), dir.filePath(name));
            const QString file = dir.filePath("Beispiel-Regatta.r04");
            const QStringList score{"score", file, "--class", "1", "--races", "all"};
            // The first kill must leave a torn group with its journal, or the second kill would
            // not hit the mending.
            QVERIFY(runKilled("rename", 16, score));
            QVERIFY(QFileInfo::exists(dir.filePath(".Beispiel-Regatta.journal")));
            // The next score mends the group first and is killed at its nth call.
            QVERIFY(runKilled(call, n, score));
            const QString lock = dir.filePath(".Beispiel-Regatta.lock");
            if (QFileInfo(lock).isFile() && QFileInfo(lock).size() == 0) {
                // Left empty: taken over once it is old enough.
                QFile old(lock);
                QVERIFY(old.open(QIODevice::ReadWrite));
                // Aged by two minutes, so info takes the empty lock over.
                QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                        QFileDevice::FileModificationTime));
                // "leer" marks a run whose kill left an empty lock.
                outcomes << "leer";
            }
            const Result info = runCliProgram({"info", file});
            const QString state = scoredState(dir.path());
            // Whatever the kill left, the next command must read the group and find it wholly old
            // or wholly new.
            QVERIFY2(
                info.exitCode == 0 && (state == "alt" || state == "neu"),
                qPrintable(QStringLiteral("%1 %2: %3\n%4").arg(call).arg(n).arg(state, info.err)));
            outcomes << state;
        }
        // The outcomes are printed, not checked, as a record of where each kill left the group.
        qInfo("mending killed at each of %d %s calls: %s", calls, qPrintable(call),
              qPrintable(outcomes.join(' ')));
    }

    // Real kills: the program is killed at every rename and every sync of
    // a score, a copy and the two imports (a regatta CSV over the group,
    // entries into it); the next command reads the group wholly old or
    // wholly new.
    void killedAtEveryRenameAndSync_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("call");
        for (const char* command : {"score", "copy", "import-csv", "import-entries"})
            for (const char* call : {"rename", "fsync", "fdatasync"})
                QTest::addRow("%s at %s", command, call) << command << call;
    }
    void killedAtEveryRenameAndSync() {
        QFETCH(QString, command);
        QFETCH(QString, call);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed (scripts/install-deps installs it)");
        QTemporaryDir made;
        QCOMPARE(runCliProgram({"example", made.path()}).exitCode, 0);
        // What the imports read: the example as a regatta CSV with a new
        // name, class and helmsman; two new entries with a fourth crew
        // member each.
        QTemporaryDir inputs;
        const QString csv = inputs.filePath("neu.csv");
        const QString entries = inputs.filePath("meldungen.csv");
        const QString map = inputs.filePath("map.ini");
        if (command == "import-csv") {
            QCOMPARE(
                runCliProgram({"export-csv", QDir(made.path()).filePath("Beispiel-Regatta.r04"),
                               inputs.filePath("e.csv")})
                    .exitCode,
                0);
            // export-csv writes a file named e_V4.6.csv for the e.csv given; three edits make the
            // import change the group.
            QByteArray text = readBytes(inputs.filePath("e_V4.6.csv"));
            text.replace("Beispiel-Regatta;", "Importiert;")
                .replace(";Opti A;", ";Opti B;")
                .replace(";Claussen;", ";Clausen;");
            QVERIFY(writeBytes(csv, text));
        }
        // Entries 5 and 6 go into classes 1 and 2, each with a fourth crew member; map.ini maps
        // the CSV columns to fields.
        QVERIFY(writeBytes(entries, "Segel-Nr;Land;Name;Klasse;Crew\n"
                                    "5;GER;Neumann;1;Kahn\n6;GER;Neufeld;2;Boot\n"));
        QVERIFY(writeBytes(map, "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\n"
                                "Landeskenner=2\nSteuermann-Name=3\nPrimärklassen-Nr=4\n"
                                "4.Crew-Name=5\n"));
        // Builds the arguments for running the command on the group in a given folder, so the
        // counted run and each killed run act on their own copy.
        const auto arguments = [&](const QString& folder) {
            const QString file = QDir(folder).filePath("Beispiel-Regatta.r04");
            if (command == "score")
                return QStringList{"score", file, "--class", "1", "--races", "all"};
            if (command == "copy")
                return QStringList{"copy", file, QDir(folder).filePath("Kopie.r04")};
            if (command == "import-csv")
                return QStringList{"import-csv", csv, file, "--yes"};
            return QStringList{"import-entries", entries, "--map", map, file};
        };
        const auto copyOfMade = [&made](const QTemporaryDir& dir) {
            for (const QString& name : groupFiles(made.path()))
                QFile::copy(QDir(made.path()).filePath(name), dir.filePath(name));
        };
        const bool import = command.startsWith("import");
        QTemporaryDir counted;
        copyOfMade(counted);
        // A whole run on its own copy gives the number of calls to kill at.
        const int calls = countCalls(call, arguments(counted.path()));
        QVERIFY(calls > 0);
        // The counted run went through: the group as an import leaves it.
        const QMap<QString, QByteArray> old = savedBytes(made.path());
        const QMap<QString, QByteArray> imported = savedBytes(counted.path());
        // An import must change the files but keep their names, or importedState could not tell
        // old from new.
        QVERIFY(!import || (imported != old && imported.keys() == old.keys()));
        // No command runs on made itself, so it must still be unscored and without a copy.
        QCOMPARE(command == "score" ? scoredState(made.path()) : copiedState(made.path(), {}),
                 QStringLiteral("alt"));
        QStringList outcomes;
        for (int n = 1; n <= calls; ++n) {
            QTemporaryDir dir;
            copyOfMade(dir);
            QVERIFY(runKilled(call, n, arguments(dir.path())));
            // For a copy the group that info reads is the target.
            const QString group =
                dir.filePath(command == "copy" ? "Kopie.r04" : "Beispiel-Regatta.r04");
            const Result info = runCliProgram({"info", group});
            const QString state = import               ? importedState(dir.path(), old, imported)
                                  : command == "score" ? scoredState(dir.path())
                                                       : copiedState(dir.path(), info);
            // After a copy killed before it wrote anything there is no Kopie.r04, so info may
            // fail; the state must still be alt.
            QVERIFY2((state == "alt" || state == "neu") &&
                         (command == "copy" || info.exitCode == 0),
                     qPrintable(QStringLiteral("%1 %2 killed at %3: %4\n%5")
                                    .arg(command, call)
                                    .arg(n)
                                    .arg(state, info.err)));
            // +Hinweis marks runs after which info reported an interruption.
            outcomes << state + (info.err.contains("wurde unterbrochen") ? "+Hinweis" : "");
        }
        qInfo("%s killed at each of %d %s calls: %s", qPrintable(command), calls, qPrintable(call),
              qPrintable(outcomes.join(' ')));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
