// The one writer of every output file: what it refuses, and that a failure
// or a kill at any step leaves the old file whole.

#include "directsql.h"
#include "store/safewriter.h"
#include "store/schema.h"
#include "store/table.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

// The contents a file has before a write. Tests compare the file against it to prove an old file
// stayed whole.
const QByteArray oldBytes = "die alte Liste\r\n";

// New contents of several writes, as a list or a page is written.
QByteArray newBytes() {
    // 40000 'x' followed by "Ende" is 40004 bytes. At 15000 bytes a piece this makes the three
    // "write" steps that failureAtEveryStep expects, starting at offsets 0, 15000 and 30000.
    return QByteArray(40000, 'x') + "Ende";
}

// Writes the new contents in three pieces; the message when it failed.
QString writeInPieces(const QString& target, SafeWriter::Kind kind = SafeWriter::Kind::Output) {
    SafeWriter writer(target, kind);
    if (!writer.begin())
        return writer.error();
    const QByteArray bytes = newBytes();
    for (qsizetype at = 0; at < bytes.size(); at += 15000)
        writer.write(bytes.mid(at, 15000));
    return writer.commit() ? QString() : writer.error();
}

// Hidden and system entries are listed too, so that a temporary or backup file left beside the
// target is seen.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Counts the steps of a write and fails the one numbered failAt.
struct Sweep {
    int failAt = 0;
    int error = ENOSPC;
    int count = 0;
    QStringList steps;
    Sweep() {
        SafeWriter::setFaultHook([this](const QString& step, const QString&) {
            steps << step;
            return ++count == failAt ? error : 0;
        });
    }
    ~Sweep() { SafeWriter::setFaultHook({}); }
};

// Creates a table file with the Stamm layout.
bool makeMasterFile(const QString& path) {
    return Table::create(path, tableLayout(TableId::Stamm), nullptr);
}

} // namespace

class TestSafeWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing that is read, linked or no plain file is written over, in
    // any letter case; the file stays and the message names it.
    void refusesWhatMustNotBeReplaced_data() {
        // Each row names a target and the reason the expected refusal gives for it. Group tables
        // are refused by their name in any letter case, and a master file is refused by its
        // contents even under a text name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        const QString group = "gehört zu einer Regatta-Datei-Gruppe";
        QTest::newRow("class table") << "Kiel.K04" << group;
        QTest::newRow("entries, lower case") << "Kiel.s04" << group;
        QTest::newRow("R file") << "Kiel.R04" << group;
        QTest::newRow("journal") << ".Kiel.journal" << group;
        QTest::newRow("lock") << ".Kiel.LOCK" << group;
        QTest::newRow("save temporary") << ".Kiel.K04.tmp3fa" << group;
        QTest::newRow("master file of another name")
            << "liste.txt"
            << "ist eine Datenbank (Tabelle einer Datei-Gruppe, Arbeitskopie oder Stammdaten)";
        QTest::newRow("settings") << "vindrella.INI"
                                  << "ist eine Einstellungs-Datei";
        QTest::newRow("link") << "Verknüpfung.htm"
                              << "ist eine Verknüpfung (symbolischer Link)";
        QTest::newRow("dangling link") << "Verwaist.htm"
                                       << "ist eine Verknüpfung (symbolischer Link)";
        QTest::newRow("pipe") << "pipe.txt"
                              << "ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)";
    }
    // Each name needs a different setup: a master table, a link to a group file, a link to a
    // missing file, a pipe, or a plain file with oldBytes.
    void refusesWhatMustNotBeReplaced() {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        if (name == "liste.txt")
            QVERIFY(makeMasterFile(file));
        else if (name == "Verknüpfung.htm") {
            QVERIFY(writeBytes(dir.filePath("Kiel.K04"), oldBytes));
            QVERIFY(QFile::link(dir.filePath("Kiel.K04"), file));
        } else if (name == "Verwaist.htm")
            QVERIFY(QFile::link(dir.filePath("fehlt.K04"), file));
        else if (name == "pipe.txt")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            QVERIFY(writeBytes(file, oldBytes));
        // Snapshots taken before the write. Only regular files are read back; isFile follows
        // links, so the link to Kiel.K04 is read through its target.
        const QStringList before = entries(dir.path());
        const QByteArray bytes = QFileInfo(file).isFile() ? readBytes(file) : QByteArray();
        QString error;
        QVERIFY(!SafeWriter::writeFile(file, newBytes(), &error));
        QCOMPARE(error, "Die Datei \"" + file + "\" " + what +
                            " und wird nicht überschrieben.\rBitte einen anderen Namen wählen.");
        // The refused write must leave the folder listing and the file's bytes as they were.
        QCOMPARE(entries(dir.path()), before);
        if (QFileInfo(file).isFile())
            QCOMPARE(readBytes(file), bytes);
    }

    // A folder gets its own message. /dev/null is a character device, so it is refused as no
    // ordinary file.
    void refusesFoldersAndDevices() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!SafeWriter::writeFile(dir.path(), "x", &error));
        QCOMPARE(error,
                 "\"" + dir.path() + "\" ist ein Ordner und kann nicht überschrieben werden.");
        QVERIFY(!SafeWriter::writeFile("/dev/null", "x", &error));
        QVERIFY2(error.startsWith("Die Datei \"/dev/null\" ist keine gewöhnliche Datei"),
                 qPrintable(error));
    }

    // A master file replaces a master file, whatever its name, and never a
    // table of a group, whatever its name.
    void masterFileTargets_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new file") << "Stamm.db"
                                  << ""
                                  << "";
        QTest::newRow("master file") << "Stamm.db"
                                     << "master"
                                     << "";
        QTest::newRow("master file named as text") << "stamm.txt"
                                                   << "master"
                                                   << "";
        QTest::newRow("entries table by name") << "Kiel.S04"
                                               << "master"
                                               << "gehört zu einer Regatta-Datei-Gruppe";
        QTest::newRow("entries table by content") << "Segler.db"
                                                  << "group"
                                                  << "ist eine Tabelle einer Regatta-Datei-Gruppe";
        QTest::newRow("other database") << "fremd.db"
                                        << "other"
                                        << "ist eine Datenbank, aber keine Stammdatei";
    }
    // content chooses what exists before the write: nothing, a master table, a Segler table, or a
    // database with an unrelated table created through runSql. With no refusal expected, the whole
    // new contents must be in the file.
    void masterFileTargets() {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        if (content == "master")
            QVERIFY(makeMasterFile(file));
        else if (content == "group")
            QVERIFY(Table::create(file, tableLayout(TableId::Segler), nullptr));
        else if (content == "other")
            runSql(file, "CREATE TABLE Notizen (Text TEXT)");
        const QByteArray before = readBytes(file);
        const QString error = writeInPieces(file, SafeWriter::Kind::MasterFile);
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(readBytes(file), newBytes());
        } else {
            QCOMPARE(error, "Die Datei \"" + file + "\" " + refusal +
                                " und wird nicht überschrieben.\rBitte einen anderen Namen "
                                "wählen.");
            QCOMPARE(readBytes(file), before);
        }
    }

    // Every step that touches the disk fails once, as a full disk or a
    // failing disk would: the old file (or none) stays, nothing is left
    // beside it, and the message says why in German and names the file.
    void failureAtEveryStep_data() {
        QTest::addColumn<bool>("replaces");
        QTest::addColumn<int>("error");
        QTest::newRow("new file, full disk") << false << ENOSPC;
        QTest::newRow("old file, full disk") << true << ENOSPC;
        QTest::newRow("old file, disk error") << true << EIO;
    }
    // A first pass with a counting Sweep records the steps. A new file has 9 steps, and replacing
    // a file adds "backup", which makes 10. Then each step is failed once with the row's errno. A
    // failed backup step does not fail the write, so with replacement one fewer write fails than
    // there are steps.
    void failureAtEveryStep() {
        QFETCH(bool, replaces);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString file = dir.filePath("liste.html");
        int steps = 0;
        {
            Sweep count;
            if (replaces)
                QVERIFY(writeBytes(file, oldBytes));
            QCOMPARE(writeInPieces(file), QString());
            steps = count.count;
            QStringList expected{"create", "write", "write", "write", "sync", "close", "sync"};
            if (replaces)
                expected << "backup";
            QCOMPARE(count.steps, expected << "rename"
                                           << "sync folder");
        }
        // The reason part of the message depends on the errno and names the folder, not the file.
        const QString reason =
            error == ENOSPC
                ? "Auf dem Datenträger ist kein Platz mehr (Ordner \"" + dir.path() + "\")."
                : "Der Datenträger meldet einen Schreibfehler (Ordner \"" + dir.path() + "\").";
        int failed = 0;
        for (int step = 1; step <= steps; ++step) {
            // Each pass starts again from the same state: no file, or the old one.
            QFile::remove(file);
            if (replaces)
                QVERIFY(writeBytes(file, oldBytes));
            Sweep sweep;
            sweep.failAt = step;
            sweep.error = error;
            const QString message = writeInPieces(file);
            // The name of the step that was failed in this pass, from the steps the hook recorded.
            const QString name = sweep.steps.value(step - 1);
            if (name == "backup") {
                // Without its second name the old file is only not kept
                // for a folder that cannot be synced.
                QCOMPARE(message, QString());
                continue;
            }
            ++failed;
            QCOMPARE(message, "Die Datei \"" + file + "\" wurde nicht geschrieben: " + reason +
                                  "\rEine bisherige Datei dieses Namens bleibt unverändert.");
            if (replaces)
                QCOMPARE(readBytes(file), oldBytes);
            // Nothing may be left beside the target: only the old file, or an empty folder for a
            // new file.
            QCOMPARE(entries(dir.path()), replaces ? QStringList{"liste.html"} : QStringList());
        }
        QCOMPARE(failed, steps - (replaces ? 1 : 0));
    }

    // A writer killed at any step leaves the old or the new file whole; the
    // next write clears what the killed one left.
    void killAtEveryStep() {
        // Each pass forks a child whose hook ends it at step stopAt with exit status 0. If the
        // write finishes before reaching stopAt, the child exits with 1, which ends the loop.
        // Replacing takes 10 steps, so the kills at steps 1 to 10 give runs == 10.
        QTemporaryDir dir;
        const QString file = dir.filePath("liste.txt");
        int runs = 0;
        for (int stopAt = 1;; ++stopAt) {
            QVERIFY(writeBytes(file, oldBytes));
            const pid_t child = ::fork();
            if (child == 0) {
                int count = 0;
                SafeWriter::setFaultHook([&count, stopAt](const QString&, const QString&) {
                    if (++count == stopAt)
                        ::_exit(0);
                    return 0;
                });
                writeInPieces(file);
                ::_exit(1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const QByteArray now = readBytes(file);
            // After each kill the file must hold either the complete old or the complete new
            // contents, never a mix. The failed stopAt is printed with the message.
            QVERIFY2(now == oldBytes || now == newBytes(), qPrintable(QString::number(stopAt)));
            if (WEXITSTATUS(status) == 1)
                break;
            ++runs;
            // Temporaries of a killed writer go once they are old.
            for (const QString& name : entries(dir.path())) {
                struct timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
                ::utimes(QFile::encodeName(dir.filePath(name)).constData(), old);
            }
            QCOMPARE(writeInPieces(file), QString());
            QCOMPARE(entries(dir.path()), QStringList{"liste.txt"});
        }
        QCOMPARE(runs, 10);
    }

    // A real small file system that fills up: the old file stays and the
    // message says the disk is full.
    void fullFileSystem() {
        // The child gets its own mount namespace and makes all its mounts private, so the tmpfs it
        // mounts over the folder is not seen outside it. The tmpfs holds 16 KiB, so the 40004 new
        // bytes cannot fit. Exit 99 means no such mount is possible and the test is skipped; 98
        // means the old file could not be written.
        QTemporaryDir dir;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("none", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                        "size=16k") != 0)
                ::_exit(99);
            const QString file = dir.filePath("liste.html");
            if (!writeBytes(file, oldBytes))
                ::_exit(98);
            const QString error = writeInPieces(file);
            // The child reports success only if the old file is unchanged, nothing else is in the
            // folder, and the message says the disk is full.
            const bool kept = readBytes(file) == oldBytes && entries(dir.path()).size() == 1;
            const bool said = error.contains("Auf dem Datenträger ist kein Platz mehr (Ordner \"" +
                                             dir.path() + "\").");
            ::_exit(kept && said ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        if (WEXITSTATUS(status) == 99)
            QSKIP("no private mount possible here");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The old file's permissions go over to the new one.
    void keepsPermissions() {
        QTemporaryDir dir;
        const QString file = dir.filePath("liste.txt");
        QVERIFY(writeBytes(file, oldBytes));
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QCOMPARE(writeInPieces(file), QString());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0604u);
    }
};

QTEST_GUILESS_MAIN(TestSafeWriter)
#include "tst_safewriter.moc"
