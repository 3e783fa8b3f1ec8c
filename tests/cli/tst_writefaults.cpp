// Every output of the command line on a disk that fails: a full disk at
// each single write step of each output, a real full file system, a link
// or a table of the group as the target. Nothing old is lost, nothing
// half-written is left, and the message says why in German.

#include "clirun.h"
#include "directsql.h"
#include "store/filesetwriter.h"
#include "store/groupfiles.h"
#include "store/grouplock.h"
#include "store/safewriter.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = CliResult;
using store::SafeWriter;

// Every file below a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> folderBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

// The arguments of an output command with "GROUP" and "OUT" filled in.
QStringList filled(const QStringList& arguments, const QString& group, const QString& out) {
    QStringList result;
    for (const QString& argument : arguments)
        result << (argument == "GROUP" ? group : argument == "OUT" ? out : argument);
    return result;
}

} // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString regatta_;
    QString master_;

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
        master_ = dir_.filePath("STAMM.db");
        QCOMPARE(runCli({"stamm", master_, "--new", "--from", regatta_}).exitCode, 0);
    }

    void outputs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // file or folder below the output folder
        const QStringList list{"list", "GROUP", "--type", "12", "--class", "1"};
        QTest::newRow("list text") << list + QStringList{"--text", "OUT", "--yes"} << "liste.txt";
        QTest::newRow("list html") << list + QStringList{"--html", "OUT", "--yes"} << "liste.htm";
        QTest::newRow("list pdf") << list + QStringList{"--pdf", "OUT", "--yes"} << "liste.pdf";
        QTest::newRow("export-csv")
            << QStringList{"export-csv", "GROUP", "OUT", "--yes"} << "export_V4.6.csv";
        QTest::newRow("stamm text")
            << QStringList{"stamm", "MASTER", "--export", "OUT", "--yes"} << "stamm.txt";
        QTest::newRow("stamm workbook")
            << QStringList{"stamm", "MASTER", "--export", "OUT", "--yes"} << "stamm.xlsx";
        QTest::newRow("stamm html")
            << QStringList{"stamm", "MASTER", "--export", "OUT", "--yes"} << "stamm.htm";
        QTest::newRow("site") << QStringList{"site", "GROUP", "OUT"} << "web";
    }

    // A full disk at every single write step: the old output stays byte
    // for byte, nothing is left beside it, the exit status is 1 and the
    // message says that the disk is full.
    void fullDiskAtEveryWrite_data() { outputs_data(); }
    void fullDiskAtEveryWrite() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QTemporaryDir out;
        QString target = out.filePath(output);
        QStringList call = filled(arguments, regatta_, target);
        call.replaceInStrings(QRegularExpression("^MASTER$"), master_);
        // export-csv names its file itself.
        if (call.first() == "export-csv")
            call[2] = out.filePath("export.csv");
        const Result first = runCli(call);
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        const QMap<QString, QByteArray> before = folderBytes(out.path());
        QVERIFY(!before.isEmpty());

        int steps = 0;
        // The steps of the output itself (not of the working copies).
        const QString mine = out.path();
        SafeWriter::setFaultHook([&steps, mine](const QString&, const QString& file) {
            steps += file.startsWith(mine);
            return 0;
        });
        QCOMPARE(runCli(call).exitCode, 0);
        QMap<QString, QByteArray> written = folderBytes(out.path());
        int failAt = 0;
        QString step;
        SafeWriter::setFaultHook([&](const QString& name, const QString& file) {
            if (!file.startsWith(mine) || --failAt != 0)
                return 0;
            step = name;
            return ENOSPC;
        });
        const auto noHook = qScopeGuard([] { SafeWriter::setFaultHook({}); });
        int failed = 0;
        for (int n = 1; n <= steps; ++n) {
            failAt = n;
            const Result result = runCli(call);
            if (step == "backup") {
                QCOMPARE(result.exitCode, 0); // only a second name was not made
                written = folderBytes(out.path());
                continue;
            }
            ++failed;
            QVERIFY2(result.exitCode == 1, qPrintable(QString::number(n) + " " + step));
            QVERIFY2(result.err.contains("Auf dem Datenträger ist kein Platz mehr (Ordner \""),
                     qPrintable(step + ": " + result.err));
            // The files as before this run (the same bytes as the last good
            // run's, which wrote the same data).
            QCOMPARE(folderBytes(out.path()), written);
            QCOMPARE(
                QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{written.keys().first().section('/', 0, 0)});
        }
        qInfo("%s: %d write steps, %d of them failed with the old output kept",
              QTest::currentDataTag(), steps, failed);
        QVERIFY(failed > 0);
    }

    // A real small file system that is full: each output fails with the
    // German reason and leaves the old file.
    void realFullFileSystem() {
        if (QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("unshare (util-linux) is not installed");
        QTemporaryDir small;
        const QString old = small.filePath("liste.htm");
        const QString script =
            QStringLiteral(
                "mount -t tmpfs -o size=64k none '%1' || exit 99; echo alt > '%2'; "
                "dd if=/dev/zero of='%1/voll' bs=4k 2>/dev/null; "
                "'%3' list '%4' --type 12 --class 1 --html '%2' --yes; echo \"list $?\" >&2; "
                "'%3' list '%4' --type 12 --class 1 --pdf '%1/l.pdf'; echo \"pdf $?\" >&2; "
                "'%3' export-csv '%4' '%1/e.csv'; echo \"csv $?\" >&2; "
                "cat '%2' >&2; ls -A '%1' >&2")
                .arg(small.path(), old, cliProgram(), regatta_);
        QProcess process;
        process.start("unshare", {"-rm", "sh", "-c", script});
        QVERIFY(process.waitForFinished(60000));
        if (process.exitCode() == 99)
            QSKIP("no private mount possible here");
        const QString err = QString::fromUtf8(process.readAllStandardError());
        for (const char* status : {"list 1", "pdf 1", "csv 1"})
            QVERIFY2(err.contains(status), qPrintable(err));
        QCOMPARE(err.count("Auf dem Datenträger ist kein Platz mehr (Ordner \"" + small.path()), 3);
        QVERIFY2(err.endsWith("alt\nliste.htm\nvoll\n"), qPrintable(err));
        QVERIFY2(!err.contains("No space") && !err.contains("Unknown error"), qPrintable(err));
    }

    // A link beside the group, or a table of the group, as the target of
    // each output: refused with the file's name; the table stays.
    void linksAndTablesAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("what");
        const QString link = "ist eine Verknüpfung (symbolischer Link)";
        const QString group = "gehört zu einer Regatta-Datei-Gruppe";
        QTest::newRow("export-csv through a link")
            << QStringList{"export-csv", "GROUP", "OUT", "--yes"} << "k_V4.6.csv" << link;
        QTest::newRow("stamm export through a link")
            << QStringList{"stamm", "MASTER", "--export", "OUT", "--yes"} << "s.txt" << link;
        QTest::newRow("stamm export onto a table")
            << QStringList{"stamm", "MASTER", "--export", "OUT", "--yes"} << "Beispiel-Regatta.K04"
            << group;
        QTest::newRow("new master file onto the entries")
            << QStringList{"stamm", "OUT", "--new", "--yes"} << "Beispiel-Regatta.S04" << group;
        QTest::newRow("new master file onto a renamed table")
            << QStringList{"stamm", "OUT", "--new", "--yes"} << "kopie.db"
            << "ist eine Tabelle einer Regatta-Datei-Gruppe";
    }
    void linksAndTablesAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(QString, what);
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString table = dir.filePath("Beispiel-Regatta.K04");
        QString file = dir.filePath(target);
        if (target.startsWith("k_") || target == "s.txt")
            QVERIFY(QFile::link(table, file));
        if (target == "kopie.db")
            QVERIFY(QFile::copy(dir.filePath("Beispiel-Regatta.S04"), file));
        QStringList call = filled(arguments, dir.filePath("Beispiel-Regatta.r04"),
                                  target.startsWith("k_") ? dir.filePath("k.csv") : file);
        call.replaceInStrings(QRegularExpression("^MASTER$"), master_);
        const QMap<QString, QByteArray> before = folderBytes(dir.path());
        const Result result = runCli(call);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Die Datei \"" + file + "\" " + what +
                                     " und wird nicht überschrieben."),
                 qPrintable(result.err));
        QCOMPARE(folderBytes(dir.path()), before);
        QCOMPARE(runCli({"info", dir.filePath("Beispiel-Regatta.r04")}).exitCode, 0);
    }

    // Every writing command aimed at a symbolic link to a table of the
    // group, at a table of the group under the command's own kind of name,
    // or at a master file under that name: refused with the reason, and
    // the target (the link too) stays as it was.
    void everyWriterRefusesLinksTablesAndMasterFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target"); // the name the command writes
        QTest::addColumn<QString>("kind");   // link, table, master
        QTest::addColumn<QString>("message");
        const QString link =
            "ist eine Verknüpfung (symbolischer Link) und wird nicht überschrieben.";
        const QString database =
            "ist eine Datenbank (Tabelle einer Datei-Gruppe, Arbeitskopie oder "
            "Stammdaten) und wird nicht überschrieben.";
        const QStringList list{"list", "GROUP", "--type", "12", "--class", "1"};
        const QStringList stammExport{"stamm", "MASTER", "--export", "OUT", "--yes"};
        struct Writer {
            const char* name;
            QStringList arguments;
            QString target;
            QString table;  // message for a table of the group
            QString master; // for a master file; empty: a right target
        };
        const QList<Writer> writers = {
            {"list text", list + QStringList{"--text", "OUT", "--yes"}, "l.txt", database,
             database},
            {"list html", list + QStringList{"--html", "OUT", "--yes"}, "l.htm", database,
             database},
            {"list pdf", list + QStringList{"--pdf", "OUT", "--yes"}, "l.pdf", database, database},
            {"export-csv",
             {"export-csv", "GROUP", "OUT", "--yes"},
             "e_V4.6.csv",
             database,
             database},
            {"stamm export text", stammExport, "s.txt", database, database},
            {"stamm export html", stammExport, "s.htm", database, database},
            {"stamm export workbook", stammExport, "s.xlsx", database, database},
            {"stamm --new",
             {"stamm", "OUT", "--new", "--yes"},
             "n.db",
             "ist eine Tabelle einer Regatta-Datei-Gruppe und wird nicht überschrieben.",
             {}},
            {"new",
             {"new", "OUT", "--yes"},
             "N.r04",
             "ist keine Tabelle \"Regatta\" einer Regatta-Datei-Gruppe",
             "ist eine Stammdatei und wird nicht überschrieben."},
            {"copy",
             {"copy", "GROUP", "OUT", "--yes"},
             "N.r04",
             "ist keine Tabelle \"Regatta\" einer Regatta-Datei-Gruppe",
             "ist eine Stammdatei und wird nicht überschrieben."},
            {"import-csv",
             {"import-csv", "CSV", "OUT", "--yes"},
             "N.r04",
             "ist keine Tabelle \"Regatta\" einer Regatta-Datei-Gruppe",
             "ist eine Stammdatei und wird nicht überschrieben."},
            {"example",
             {"example", "OUT", "--yes"},
             "N.r04",
             "ist keine Tabelle \"Regatta\" einer Regatta-Datei-Gruppe",
             "ist eine Stammdatei und wird nicht überschrieben."},
            {"site",
             {"site", "GROUP", "OUT"},
             "web",
             "Unter diesem Namen gibt es schon eine Datei.",
             "Unter diesem Namen gibt es schon eine Datei."},
        };
        for (const Writer& w : writers) {
            const QString linkMessage =
                w.name == QLatin1String("site") ? "Er ist eine symbolische Verknüpfung" : link;
            QTest::addRow("%s onto a link", w.name)
                << w.arguments << w.target << "link" << linkMessage;
            QTest::addRow("%s onto a table", w.name)
                << w.arguments << w.target << "table" << w.table;
            if (!w.master.isEmpty())
                QTest::addRow("%s onto a master file", w.name)
                    << w.arguments << w.target << "master" << w.master;
        }
    }
    void everyWriterRefusesLinksTablesAndMasterFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString group = dir.filePath("Beispiel-Regatta.r04");
        const QString table = dir.filePath("Beispiel-Regatta.K04");
        const QString file = dir.filePath(target);
        // The site's folder as a link points to a folder of the user's.
        if (kind == "link" && target == "web")
            QVERIFY(QDir(dir.path()).mkdir("eigen") && QFile::link(dir.filePath("eigen"), file));
        else if (kind == "link")
            QVERIFY(QFile::link(table, file));
        else
            QVERIFY(QFile::copy(kind == "table" ? table : master_, file));
        const QString csv = dir.filePath("export_V4.6.csv");
        QCOMPARE(runCli({"export-csv", group, dir.filePath("export.csv")}).exitCode, 0);
        for (QString& argument : arguments)
            argument = argument == "GROUP"    ? group
                       : argument == "MASTER" ? master_
                       : argument == "CSV"    ? csv
                       : argument == "OUT"
                           ? (target.endsWith("_V4.6.csv") ? dir.filePath("e.csv") : file)
                           : argument;
        const QMap<QString, QByteArray> before = folderBytes(dir.path());
        const Result result = runCli(arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY2(result.err.contains(file), qPrintable(result.err));
        QCOMPARE(folderBytes(dir.path()), before);
        QCOMPARE(QFileInfo(file).isSymLink(), kind == "link");
    }

    // "stamm --new --yes" killed at any step of its write leaves the old
    // master file or the new empty one, never none and never half of one.
    void newMasterFileKilledAtEveryStep() {
        QTemporaryDir dir;
        const QString file = dir.filePath("STAMM.db");
        int stops = 0;
        for (int stopAt = 1;; ++stopAt) {
            QFile::remove(file);
            QVERIFY(QFile::copy(master_, file));
            const pid_t child = ::fork();
            if (child == 0) {
                int count = 0;
                SafeWriter::setFaultHook([&count, stopAt](const QString&, const QString&) {
                    if (++count == stopAt)
                        ::_exit(0);
                    return 0;
                });
                runCli({"stamm", file, "--new", "--yes"});
                ::_exit(1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const Result listed = runCli({"stamm", file});
            QVERIFY2(listed.exitCode == 0, qPrintable(QString::number(stopAt) + listed.err));
            const int rows = runSql(file, "SELECT count(*) FROM Stamm").value(0).value(0).toInt();
            QVERIFY(rows == 0 ||
                    rows ==
                        runSql(master_, "SELECT count(*) FROM Stamm").value(0).value(0).toInt());
            if (WEXITSTATUS(status) == 1)
                break;
            ++stops;
        }
        qInfo("stamm --new killed at %d steps", stops);
        QVERIFY(stops >= 5);
    }

    // A write into the master file cut off in the middle (as a kill during
    // "stamm --from" leaves it: part of the new pages in the file, the old
    // ones in SQLite's journal) is rolled back at the next open.
    void interruptedMasterWriteIsRolledBack() {
        QTemporaryDir dir;
        const QString file = dir.filePath("STAMM.db");
        QVERIFY(QFile::copy(master_, file));
        const QStringList before = queryTexts(file, "SELECT IndName FROM Stamm ORDER BY rowid");
        QVERIFY(!before.isEmpty());
        const pid_t child = ::fork();
        if (child == 0) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "halb");
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // A cache of one page spills the changes into the file before
            // the commit, as a large transfer does.
            q.exec("PRAGMA cache_size=1");
            q.exec("BEGIN");
            q.exec("UPDATE Stamm SET IndName = 'halb' || zeroblob(2000)");
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(QFileInfo(file + "-journal").size() > 0);
        const Result listed = runCli({"stamm", file});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
        QVERIFY(!QFileInfo::exists(file + "-journal"));
        QCOMPARE(queryTexts(file, "SELECT IndName FROM Stamm ORDER BY rowid"), before);

        // A journal that cannot be applied (the file is read-only) is named.
        QVERIFY(QFile::copy(master_, dir.filePath("kaputt.db")));
        QVERIFY(writeBytes(dir.filePath("kaputt.db-journal"), QByteArray(4096, 'x')));
        QVERIFY(writeBytes(dir.filePath("kaputt.db"), "SQLite format 3"));
        const Result damaged = runCli({"stamm", dir.filePath("kaputt.db")});
        QCOMPARE(damaged.exitCode, 1);
        QVERIFY2(damaged.err.contains(dir.filePath("kaputt.db-journal")), qPrintable(damaged.err));
    }

    // Exports made while another program saves the group again and again
    // each hold one save: every record carries the same mark.
    void exportsDuringSavesSeeOneSave() {
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString group = dir.filePath("Beispiel-Regatta.r04");
        const QString base = dir.filePath("Beispiel-Regatta");
        const pid_t saver = ::fork();
        if (saver == 0) {
            store::GroupLock lock;
            if (!lock.acquire(base, "Beispiel-Regatta.r04"))
                ::_exit(3);
            QTemporaryDir scratch;
            for (int n = 1;; ++n) {
                store::FileSetWriter writer(store::journalFileName(base));
                for (const char* letter : {"R", "K", "S"}) {
                    const QString saved = base + "." + letter + "04";
                    const QString copy = scratch.filePath(QString::number(n) + letter);
                    QFile::copy(saved, copy);
                    const QString table = letter == QString("R")   ? "Regatta SET RegName"
                                          : letter == QString("K") ? "Klassen SET KlName"
                                                                   : "Segler SET StmName";
                    runSql(copy, QString("UPDATE %1 = 'Stand %2'").arg(table).arg(n));
                    writer.copy(copy, saved);
                }
                QString error;
                writer.commit(&error);
            }
        }
        int mixed = 0, exports = 0;
        for (int i = 0; i < 40; ++i) {
            const QString csv = dir.filePath(QString("e%1.csv").arg(i));
            const Result result = runCli({"export-csv", group, csv});
            if (result.exitCode != 0)
                continue;
            ++exports;
            QSet<QString> marks;
            const QString text =
                QString::fromLatin1(readBytes(dir.filePath(QString("e%1_V4.6.csv").arg(i))));
            const QRegularExpression mark("Stand [0-9]+");
            for (auto it = mark.globalMatch(text); it.hasNext();)
                marks.insert(it.next().captured());
            if (marks.size() > 1)
                ++mixed;
        }
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        qInfo("%d exports during saves, %d of them mixed", exports, mixed);
        QVERIFY(exports >= 30);
        QCOMPARE(mixed, 0);
    }

    // Exports made while two commands score class 1 again and again, one
    // over all races and one over the first two: each export is one whole
    // save, as a run of the commands one after the other leaves it.
    void exportsWhileCommandsScoreSeeOneSave() {
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString group = dir.filePath("Beispiel-Regatta.r04");
        const QStringList all{"score", group, "--class", "1", "--races", "all"};
        const QStringList two{"score", group, "--class", "1", "--races", "1,2"};
        const auto exported = [&group, &dir](const QString& name) {
            const Result result =
                runCli({"export-csv", group, dir.filePath(name + ".csv"), "--yes"});
            return result.exitCode == 0 ? readBytes(dir.filePath(name + "_V4.6.csv"))
                                        : "Fehler: " + result.err.toUtf8();
        };
        // Every state the two commands can leave, one after the other.
        QSet<QByteArray> states{exported("vorher")};
        for (const QStringList& score : {two, all, two, all, two}) {
            QCOMPARE(runCli(score).exitCode, 0);
            states.insert(exported("stand"));
        }
        // Before; the first two races alone; all; the first two after all
        // (the points of the later races stay from that run).
        QCOMPARE(states.size(), 4);
        QVERIFY(QDir(dir.path()).removeRecursively() && QDir().mkpath(dir.path()));
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);

        // Each command again and again in a shell of its own process group.
        QList<pid_t> scorers;
        const QByteArray program = QFile::encodeName(cliProgram());
        const QByteArray file = QFile::encodeName(group);
        for (const char* races : {"all", "1,2"}) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::setpgid(0, 0);
                ::execlp("sh", "sh", "-c",
                         "while :; do \"$0\" score \"$1\" --class 1 --races \"$2\" "
                         ">/dev/null 2>&1; done",
                         program.constData(), file.constData(), races, nullptr);
                ::_exit(127);
            }
            scorers << child;
        }
        int exports = 0, torn = 0;
        QSet<QByteArray> seen;
        for (int i = 0; i < 30; ++i) {
            const QByteArray bytes = exported(QString("e%1").arg(i));
            if (bytes.startsWith("Fehler: "))
                continue;
            ++exports;
            seen.insert(bytes);
            torn += !states.contains(bytes);
        }
        for (pid_t child : scorers) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        qInfo("%d exports while two commands scored, %d states seen, %d torn", exports,
              int(seen.size()), torn);
        QCOMPARE(torn, 0);
        QVERIFY(exports >= 25);
        QVERIFY(seen.size() >= 2);
    }
};

QTEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
