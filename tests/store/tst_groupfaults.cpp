// Saving and opening a group when the world misbehaves: a save that fails or
// is killed at any step, a second writer, damaged files.

#include "directsql.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/filesetwriter.h"
#include "store/groupfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace {

// Counts the steps of a commit and fails (or stops the process) at one.
struct ProbeScript {
    int failAt = 0; // 0: never
    bool stop = false;
    int count = 0;
    QStringList steps;
};

void installProbe(ProbeScript& script) {
    FileSetWriter::setProbe([&script](const QString& step, const QString&) {
        script.steps << step;
        if (++script.count != script.failAt)
            return true;
        if (script.stop)
            ::_exit(0); // as a kill would: nothing more runs
        return false;
    });
}

// Runs work in a child process whose probe stops it, as a kill would, at
// step stopAt (counted from 1); step failAt (0: none) fails as if the
// system had refused it. True when the child was stopped, false when it ran through
// without reaching the step.
bool stoppedIn(const std::function<void()>& work, int stopAt, int failAt = 0) {
    const pid_t child = ::fork();
    if (child == 0) {
        int count = 0;
        FileSetWriter::setProbe([&count, stopAt, failAt](const QString&, const QString&) {
            if (++count == stopAt)
                ::_exit(0);
            return count != failAt;
        });
        work();
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives a file or folder a modification time this many seconds ago.
bool backdate(const QString& path, int seconds) {
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

// A child process that dies holding a lock file: it names a process that
// is gone.
bool lockOfADeadProcess(const QString& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(path);
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           QFileInfo::exists(path);
}

} // namespace

// A folder with the group "Regatta.r04": regatta name, a class and an entry
// with crew data in the crew file, all with one word that a save changes.
class Fixture {
public:
    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<FileGroup> group = std::make_unique<FileGroup>(ui);

    Fixture() {
        const QDir made(madeGroup().path());
        for (const QString& name : made.entryList(QDir::Files))
            QFile::copy(made.filePath(name), path(name));
        group->setLastFolder(dir.path());
    }
    // The group is made once through the file group; each fixture starts
    // from a copy of its files.
    static QTemporaryDir& madeGroup() {
        static QTemporaryDir folder;
        return folder;
    }
    static bool makeGroup() {
        ScriptedUi ui;
        FileGroup maker(ui);
        maker.setLastFolder(madeGroup().path());
        if (!maker.newGroup())
            return false;
        RegattaViews& v = maker.views();
        v.klassen.insert();
        v.klassen.setValue("KlNr", 1);
        v.klassen.setValue("Msch_St", "5");
        v.klassen.post();
        v.segler.insert();
        v.segler.setValue("SSNr", "K1");
        v.segler.setValue("PKl", 1);
        v.segler.post();
        v.crew.insert();
        v.crew.setValue("SSNr", "K1");
        v.crew.post();
        write(maker, "alt");
        ui.fileNames.enqueue(madeGroup().filePath("Regatta.r04"));
        return maker.save() && maker.close();
    }
    ~Fixture() { FileSetWriter::setProbe({}); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString rFile() const { return path("Regatta.r04"); }

    // The word into regatta name, class name and crew member of the open group.
    void write(const QString& word) { write(*group, word); }
    static void write(FileGroup& group, const QString& word) {
        RegattaViews& v = group.views();
        for (auto [view, field] :
             {std::pair{&v.regatta, "RegName"}, std::pair{&v.klassen, "KlName"},
              std::pair{&v.crew, "Crew4Name"}}) {
            view->first();
            view->edit();
            view->setValue(field, word);
            view->post();
        }
        group.markChanged();
    }
    // The word of each of the three saved files, e.g. "alt alt alt".
    QString savedWords(const QString& base = QStringLiteral("Regatta")) const {
        QStringList words;
        for (auto [letter, sql] : {std::pair{"r04", "SELECT RegName FROM Regatta"},
                                   std::pair{"K04", "SELECT KlName FROM Klassen"},
                                   std::pair{"C04", "SELECT Crew4Name FROM Crew"}}) {
            const QString file = path(base + "." + letter);
            words << (QFileInfo::exists(file) ? queryTexts(file, sql).join(",") : "<fehlt>");
        }
        return words.join(' ');
    }
    // Every name in the folder but working files and the lock.
    QStringList leftovers() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return n.endsWith(".db") || n.endsWith(".lock"); });
        names.sort();
        return names;
    }
    bool open(const QString& rFile, FileGroup::Purpose purpose = FileGroup::Purpose::Work,
              const QString& workingFolder = QString()) {
        group = std::make_unique<FileGroup>(ui);
        group->setWorkingFolder(workingFolder);
        return group->openFile(rFile, purpose);
    }
};

class TestGroupFaults : public QObject {
    Q_OBJECT
private:
    // How many probed steps a save of the fixture takes.
    static int stepsOfSave(bool saveAs) {
        Fixture f;
        ProbeScript script;
        installProbe(script);
        f.open(f.rFile());
        f.write("neu");
        if (saveAs)
            f.ui.fileNames.enqueue(f.path("Kopie.r04"));
        const bool saved = saveAs ? f.group->saveAs() : f.group->save();
        return saved ? script.count : -1;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Fixture::makeGroup()); }

    void journalNamesEveryStepOfASave() {
        Fixture f;
        ProbeScript script;
        installProbe(script);
        QVERIFY(f.open(f.rFile()));
        f.write("neu");
        QVERIFY(f.group->save());
        // Six files written and synced, the journal synced with its folder
        // before the first rename, then six moved aside and six put in place.
        QCOMPARE(script.steps.mid(12, 3), (QStringList{"journal", "sync", "sync folder"}));
        QCOMPARE(script.steps.count("move aside"), 6);
        QCOMPARE(script.steps.count("place"), 6);
        QCOMPARE(script.steps.indexOf("move aside"), 15);
        QCOMPARE(f.savedWords(), QStringLiteral("neu neu neu"));
        QCOMPARE(f.leftovers(), (QStringList{"Regatta.C04", "Regatta.E04", "Regatta.K04",
                                             "Regatta.S04", "Regatta.W04", "Regatta.r04"}));
        QVERIFY(!QFileInfo::exists(journalFileName(f.path("Regatta"))));
    }

    void saveFailingAtEveryStepLeavesOneWholeGroup_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save") << false;
        QTest::newRow("save as") << true;
    }
    void saveFailingAtEveryStepLeavesOneWholeGroup() {
        QFETCH(bool, saveAs);
        const int steps = stepsOfSave(saveAs);
        QVERIFY(steps > 20);
        for (int failAt = 1; failAt <= steps; ++failAt) {
            Fixture f;
            QVERIFY(f.open(f.rFile()));
            f.write("neu");
            ProbeScript script;
            script.failAt = failAt;
            installProbe(script);
            const QString target = saveAs ? f.path("Kopie.r04") : f.rFile();
            if (saveAs)
                f.ui.fileNames.enqueue(target);
            const bool saved = saveAs ? f.group->saveAs() : f.group->save();
            FileSetWriter::setProbe({});
            const QString base = saveAs ? "Kopie" : "Regatta";
            // A failure before the end is a failed save and leaves the old
            // group; a failure while clearing up after it does neither harm.
            QVERIFY2(f.savedWords(base) == (saved    ? "neu neu neu"
                                            : saveAs ? "<fehlt> <fehlt> <fehlt>"
                                                     : "alt alt alt"),
                     qPrintable(QString("step %1: %2").arg(failAt).arg(f.savedWords(base))));
            QCOMPARE(f.group->isChanged(), !saved);
            QCOMPARE(f.group->views().regatta.text("RegName"), QStringLiteral("neu"));
            f.group->discard();
            f.ui.clear();
            if (saved || !saveAs) {
                QVERIFY(f.open(saveAs ? target : f.rFile()));
                QCOMPARE(f.group->views().regatta.text("RegName"),
                         saved ? QStringLiteral("neu") : QStringLiteral("alt"));
                f.group->discard();
            }
            QVERIFY2(f.leftovers().filter(QRegularExpression("^\\.")).isEmpty(),
                     qPrintable(f.leftovers().join(' ')));
        }
    }

    // A kill at each step: the child process saves and dies at that step; the
    // next open reads the old or the new group, whole, and says so once
    // when it had to mend it.
    void saveStoppedAtEveryStepOpensWholeOldOrNew_data() {
        saveFailingAtEveryStepLeavesOneWholeGroup_data();
    }
    void saveStoppedAtEveryStepOpensWholeOldOrNew() {
        QFETCH(bool, saveAs);
        const int steps = stepsOfSave(saveAs);
        const QString base = saveAs ? "Kopie" : "Regatta";
        const QString old = saveAs ? "<fehlt> <fehlt> <fehlt>" : "alt alt alt";
        QStringList outcomes;
        for (int stopAt = 1; stopAt <= steps; ++stopAt) {
            Fixture f;
            const pid_t child = ::fork();
            if (child == 0) {
                // Working copies elsewhere, as the command line keeps them:
                // only the saved files are at stake here.
                QDir(f.dir.path()).mkdir("work");
                f.open(f.rFile(), FileGroup::Purpose::Work, f.path("work"));
                f.write("neu");
                ProbeScript script;
                script.failAt = stopAt;
                script.stop = true;
                installProbe(script);
                if (saveAs)
                    f.ui.fileNames.enqueue(f.path("Kopie.r04"));
                saveAs ? f.group->saveAs() : f.group->save();
                ::_exit(1); // the save ran through: the step was never reached
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            const bool opened = f.open(f.path(base + ".r04"));
            const QString words = f.savedWords(base);
            QVERIFY2(words == old || words == "neu neu neu",
                     qPrintable(QString("step %1: %2").arg(stopAt).arg(words)));
            QCOMPARE(opened, words != "<fehlt> <fehlt> <fehlt>");
            const QStringList notes = f.ui.texts().filter("wurde unterbrochen");
            QVERIFY(notes.size() <= 1);
            outcomes << words.left(3) + (notes.isEmpty() ? "" : "+Hinweis");
            if (opened)
                QCOMPARE(f.group->views().regatta.text("RegName"), words.left(3));
            f.group->discard();
            QVERIFY2(f.leftovers().filter(QRegularExpression("^\\.")).isEmpty(),
                     qPrintable(f.leftovers().join(' ')));
        }
        // Before the journal: old, silently; after it: mended with a note.
        QCOMPARE(outcomes.first(), old.left(3));
        QVERIFY(outcomes.contains("neu+Hinweis"));
        QCOMPARE(outcomes.last(), QStringLiteral("neu+Hinweis"));
    }

    void journalCutOffOrUnreadable() {
        Fixture f;
        const QString journal = journalFileName(f.path("Regatta"));
        // Cut off while it was written: nothing was renamed yet.
        QVERIFY(writeBytes(f.path(".Regatta.K04.tmp1a2b"), "halb"));
        QVERIFY(writeBytes(journal, "Vindrella-Speicherjournal 1\n.Regatta.K04.tmp1a2b\tRegatta."));
        QVERIFY(f.open(f.rFile(), FileGroup::Purpose::Inspect));
        QCOMPARE(f.ui.texts().size(), 1);
        QVERIFY(f.ui.lastText().contains("rückgängig gemacht"));
        QCOMPARE(f.ui.messages[0].icon, Icon::Information);
        QVERIFY(f.leftovers().filter(QRegularExpression("^\\.")).isEmpty());
        f.group->discard();
        f.ui.clear();
        // One naming a file outside its folder is not followed.
        QVERIFY(writeBytes(journal, "Vindrella-Speicherjournal 1\n../x\tRegatta.r04\t\nEnde\n"));
        QVERIFY(!f.open(f.rFile()));
        QVERIFY(f.ui.lastText().contains("kann nicht abgeschlossen werden"));
        QCOMPARE(f.savedWords(), QStringLiteral("alt alt alt"));
        QVERIFY(QFileInfo::exists(journal));
    }

    void secondWriterIsRefusedWithTheHolder() {
        Fixture f;
        QTemporaryDir scratch;
        ScriptedUi otherUi;
        FileGroup other(otherUi);
        other.setWorkingFolder(scratch.path());
        other.setLastFolder(scratch.path());
        QVERIFY(f.open(f.rFile()));
        QVERIFY(!other.openFile(f.rFile()));
        QCOMPARE(otherUi.messages.size(), 1);
        QCOMPARE(otherUi.messages[0].icon, Icon::Error);
        const QString text = otherUi.lastText();
        QVERIFY2(text.startsWith("Die Datei-Gruppe \"Regatta.r04\" wird bereits bearbeitet:\r"),
                 qPrintable(text));
        QVERIFY(
            text.contains(QStringLiteral("(Prozess %1)").arg(QCoreApplication::applicationPid())));
        QVERIFY(text.contains(QSysInfo::machineHostName()));
        QVERIFY(text.contains(QDate::currentDate().toString("dd.MM.yyyy")));
        // Looking needs no lock; writing over it as a copy target or by
        // Save As does.
        QVERIFY(other.openFile(f.rFile(), FileGroup::Purpose::Inspect));
        other.discard();
        otherUi.clear();
        QVERIFY(other.newGroup());
        otherUi.fileNames.enqueue(f.rFile());
        otherUi.answers.enqueue(Answer::Yes);
        QVERIFY(!other.saveAs());
        QVERIFY(otherUi.lastText().contains("wird bereits bearbeitet"));
        other.discard();
        // Closed, the group is free again.
        QVERIFY(f.group->close());
        otherUi.clear();
        QVERIFY(other.openFile(f.rFile()));
        QCOMPARE(f.savedWords(), QStringLiteral("alt alt alt"));
    }

    void staleLockOfADeadProcessIsTakenOver() {
        Fixture f;
        const pid_t child = ::fork();
        if (child == 0) {
            QLockFile lock(lockFileName(f.path("Regatta")));
            ::_exit(lock.tryLock(0) ? 0 : 1); // dies holding it
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(QFileInfo::exists(lockFileName(f.path("Regatta"))));
        QVERIFY(f.open(f.rFile()));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // A lock that names nobody: a kill between the creation of the lock file
    // and the writing of its holder leaves it empty (or garbled), or a hand
    // put something else there.
    void lockNamingNobodyIsTakenOverWhenItsHolderCannotRun_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("refusal"); // empty: taken over
        const QString young = "\"\rnennt noch kein Programm (angelegt um ";
        QTest::newRow("empty, two minutes old") << "empty" << 120 << "";
        QTest::newRow("garbled, two minutes old") << "garbled" << 120 << "";
        // Its holder may still show up: a program on a computer that has
        // not yet handed the file to the shared folder's server.
        QTest::newRow("empty, half a minute old") << "empty" << 30 << young;
        QTest::newRow("empty folder") << "folder" << 0 << "";
        QTest::newRow("folder with contents")
            << "full folder" << 120
            << "\"\rnennt kein Programm (sie ist leer, unlesbar oder ein Ordner mit Inhalt).";
        // A takeover killed while it held QLockFile's removal lock.
        QTest::newRow("dead holder, empty .rmlock") << "rmlock" << 120 << "";
        QTest::newRow("dead holder, .rmlock just made") << "rmlock" << 0 << "";
    }
    void lockNamingNobodyIsTakenOverWhenItsHolderCannotRun() {
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(QString, refusal);
        Fixture f;
        const QString lock = lockFileName(f.path("Regatta"));
        QString aged = lock;
        if (kind == "empty") {
            QVERIFY(writeBytes(lock, ""));
        } else if (kind == "garbled") {
            QVERIFY(writeBytes(lock, QByteArray("\x01\xff\0zz\n\n", 7)));
        } else if (kind == "rmlock") {
            QVERIFY(lockOfADeadProcess(lock));
            aged = lock + ".rmlock";
            QVERIFY(writeBytes(aged, ""));
        } else {
            QVERIFY(QDir().mkdir(lock));
            if (kind == "full folder")
                QVERIFY(writeBytes(lock + "/Notiz.txt", "x"));
        }
        QVERIFY(backdate(aged, age));
        QCOMPARE(f.open(f.rFile()), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
            QVERIFY(QFileInfo(lock).isFile());
            QVERIFY(!QFileInfo::exists(lock + ".rmlock"));
            f.group->close();
            QVERIFY(!QFileInfo::exists(lock));
        } else {
            QVERIFY2(f.ui.lastText().startsWith(
                         "Die Datei-Gruppe \"Regatta.r04\" ist gesperrt, aber die Sperrdatei\r\"" +
                         lock + refusal),
                     qPrintable(f.ui.lastText()));
            QVERIFY(QFileInfo::exists(lock));
        }
    }

    // A lock being made: empty for a moment, then naming a program that
    // runs. It is waited for and refused with that program's name.
    void lockBeingWrittenIsRefusedWithItsHolder() {
        Fixture f;
        const QString lock = lockFileName(f.path("Regatta"));
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            writeBytes(lock, "");
            char go = 0;
            (void)::read(ready[0], &go, 1);
            ::usleep(500 * 1000);
            writeBytes(lock,
                       QStringLiteral("%1\n%2\n%3\n")
                           .arg(::getpid())
                           .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
                           .toUtf8());
            ::sleep(4);
            ::_exit(0);
        }
        QCOMPARE(::write(ready[1], "g", 1), 1);
        while (!QFileInfo::exists(lock))
            QThread::msleep(10);
        QVERIFY(!f.open(f.rFile()));
        QVERIFY2(f.ui.lastText().contains(QStringLiteral("(Prozess %1)").arg(child)),
                 qPrintable(f.ui.lastText()));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // The recovery of a cut-off save is killed at each of its own steps
    // (every other time as if at the moment it had just made the lock file,
    // left empty); the next open still finds the group wholly old or new.
    // (Once run over every step of the save: 237 runs, all whole.)
    void recoveryStoppedAtEveryStepIsFinishedByTheNextOpen_data() {
        // Steps of the save: 1-12 temporaries written and synced, 13-15 the
        // journal, 16-21 the old files moved aside, 22-27 the new ones put in
        // place, 28 the folder synced, then the clearing up.
        QTest::addColumn<int>("saveStop");
        QTest::newRow("before the first file is moved aside") << 16;
        QTest::newRow("three files moved aside") << 19;
        QTest::newRow("all moved aside, one in place") << 23;
        QTest::newRow("all in place, folder not synced") << 28;
        QTest::newRow("while clearing up") << 29;
    }
    void recoveryStoppedAtEveryStepIsFinishedByTheNextOpen() {
        QFETCH(int, saveStop);
        int runs = 0;
        for (int recoveryStop = 1;; ++recoveryStop) {
            Fixture f;
            QVERIFY(stoppedIn(
                [&f] {
                    QDir(f.dir.path()).mkdir("work");
                    f.open(f.rFile(), FileGroup::Purpose::Work, f.path("work"));
                    f.write("neu");
                    f.group->save();
                },
                saveStop));
            const bool stopped = stoppedIn(
                [&f] {
                    QDir(f.dir.path()).mkdir("work2");
                    f.open(f.rFile(), FileGroup::Purpose::Work, f.path("work2"));
                },
                recoveryStop);
            const QString lock = lockFileName(f.path("Regatta"));
            if (stopped && recoveryStop % 2 == 1) {
                QVERIFY(QFile::resize(lock, 0));
                QVERIFY(backdate(lock, 120));
            }
            ++runs;
            QVERIFY2(f.open(f.rFile()), qPrintable(f.ui.lastText()));
            const QString words = f.savedWords();
            QVERIFY2(
                words == "alt alt alt" || words == "neu neu neu",
                qPrintable(QString("recovery stopped at %1: %2").arg(recoveryStop).arg(words)));
            QCOMPARE(f.group->views().regatta.text("RegName"), words.left(3));
            f.group->discard();
            QVERIFY2(f.leftovers().filter(QRegularExpression("^\\.")).isEmpty(),
                     qPrintable(f.leftovers().join(' ')));
            if (!stopped)
                break;
        }
        QVERIFY(runs > 5);
    }

    // A save that fails while placing its files goes back to the old ones,
    // and is killed at each step of that; the next open ends the way back.
    void undoStoppedAtEveryStepIsFinishedByTheNextOpen() {
        const int steps = stepsOfSave(false);
        const int failAt = 23; // the second file put in place
        int runs = 0;
        for (int stopAt = failAt + 1;; ++stopAt) {
            Fixture f;
            const bool stopped = stoppedIn(
                [&f] {
                    QDir(f.dir.path()).mkdir("work");
                    f.open(f.rFile(), FileGroup::Purpose::Work, f.path("work"));
                    f.write("neu");
                    f.group->save();
                },
                stopAt, failAt);
            ++runs;
            QVERIFY(f.open(f.rFile()));
            QCOMPARE(f.savedWords(), QStringLiteral("alt alt alt"));
            QCOMPARE(f.ui.texts().filter("rückgängig gemacht").size(), stopped ? 1 : 0);
            f.group->discard();
            QVERIFY2(f.leftovers().filter(QRegularExpression("^\\.")).isEmpty(),
                     qPrintable(f.leftovers().join(' ')));
            if (!stopped)
                break;
        }
        QVERIFY(steps > failAt);
        qInfo("%d runs", runs);
    }

    // The program is killed with unsaved work in its working files; a
    // command that then takes over the group does not save over that work,
    // and the program offers it again.
    void unsavedWorkOfAKilledProgramSurvivesACommand_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unsaved work") << true;
        QTest::newRow("only opened") << false;
    }
    void unsavedWorkOfAKilledProgramSurvivesACommand() {
        QFETCH(bool, changed);
        Fixture f;
        for (const QString& name : QDir(f.dir.path()).entryList(QDir::Files))
            QVERIFY(backdate(f.path(name), 60));
        QVERIFY(!stoppedIn(
            [&f, changed] {
                f.open(f.rFile());
                if (changed)
                    f.write("neu");
            },
            1));
        QVERIFY(QFileInfo::exists(f.path("RegattaR.db")));
        QTemporaryDir scratch;
        // The command: its own working copies, and a save.
        const bool opened = f.open(f.rFile(), FileGroup::Purpose::Work, scratch.path());
        QCOMPARE(opened, !changed);
        if (changed) {
            QCOMPARE(f.ui.lastText(),
                     "Von der Datei-Gruppe \"Regatta.r04\" liegen ungesicherte Änderungen vor: "
                     "Vindrella wurde\rbeim letzten Mal nicht ordnungsgemäß beendet "
                     "(Arbeitsdateien \"" +
                         f.path("RegattaR.db") +
                         "\" ...).\r\rÖffnen Sie die Datei-Gruppe zuerst in Vindrella: Es bietet "
                         "die Änderungen an,\rum sie zu sichern oder zu verwerfen. Bis dahin wird "
                         "die Datei-Gruppe nicht überschrieben.");
            // Neither a copy over it nor a Save As onto it.
            ScriptedUi otherUi;
            FileGroup other(otherUi);
            other.setWorkingFolder(scratch.path());
            other.setLastFolder(scratch.path());
            QVERIFY(other.newGroup());
            otherUi.fileNames.enqueue(f.rFile());
            otherUi.answers.enqueue(Answer::Yes);
            QVERIFY(!other.saveAs());
            QVERIFY(otherUi.lastText().contains("ungesicherte Änderungen"));
            other.discard();
        } else {
            f.write("Befehl");
            QVERIFY(f.group->save());
            f.group->close();
            // The unchanged copies of the killed program went with its lock.
            QVERIFY(!QFileInfo::exists(f.path("RegattaR.db")));
        }
        f.ui.clear();
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(f.open(f.rFile()));
        QCOMPARE(f.group->views().regatta.text("RegName"),
                 changed ? QStringLiteral("neu") : QStringLiteral("Befehl"));
        QCOMPARE(f.ui.texts().filter("ungesicherte Änderungen").size(), changed ? 1 : 0);
    }

    // Work is offered whenever it differs from the saved files, also when
    // those are newer (put back from a backup, or written by another tool).
    void leftWorkOlderThanTheSavedFilesIsOffered() {
        Fixture f;
        QVERIFY(!stoppedIn(
            [&f] {
                f.open(f.rFile());
                f.write("neu");
            },
            1));
        for (const QString& name : QDir(f.dir.path()).entryList({"*.db"}, QDir::Files))
            QVERIFY(backdate(f.path(name), 120));
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(f.open(f.rFile()));
        QCOMPARE(f.ui.texts().filter("ungesicherte Änderungen").size(), 1);
        QCOMPARE(f.group->views().regatta.text("RegName"), QStringLiteral("neu"));
        QVERIFY(f.group->isChanged());
    }

    // Damage that would be read as some other value, or not at all, and
    // saved back so: the group is not opened, with the reason.
    void damageReadAsOtherDataIsRefused_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("class number a word")
            << "K" << QStringList{"UPDATE Klassen SET KlNr = 'abc'"}
            << "Die Tabelle \"Klassen\" enthält im Feld \"KlNr\" den Wert \"abc\"; erwartet "
               "wird eine ganze Zahl von -32768 bis 32767.";
        QTest::newRow("class number too large")
            << "K" << QStringList{"UPDATE Klassen SET KlNr = 99999"}
            << "Die Tabelle \"Klassen\" enthält im Feld \"KlNr\" den Wert \"99999\"; erwartet "
               "wird eine ganze Zahl von -32768 bis 32767.";
        QTest::newRow("class number negative")
            << "K" << QStringList{"UPDATE Klassen SET KlNr = -1"}
            << "Die Tabelle \"Klassen\" enthält die Klassen-Nr. -1; gültig sind 1 bis 15.";
        QTest::newRow("two regatta records")
            << "r" << QStringList{"INSERT INTO Regatta SELECT * FROM Regatta"}
            << "Die Tabelle \"Regatta\" enthält 2 Datensätze statt einem.";
        QTest::newRow("a view instead of the table")
            << "K"
            << QStringList{"ALTER TABLE Klassen RENAME TO K2",
                           "CREATE VIEW Klassen AS SELECT * FROM K2"}
            << "Die Datei enthält keine verwendbare Tabelle \"Klassen\" (nur eine Sicht darauf).";
        QTest::newRow("crew file a folder") << "C" << QStringList{"folder"}
                                            << "Die Datei ist keine gewöhnliche Datei (ein Ordner, "
                                               "eine Pipe oder ein Gerät).";
        QTest::newRow("crew file a fifo") << "C" << QStringList{"fifo"}
                                          << "Die Datei ist keine gewöhnliche Datei (ein Ordner, "
                                             "eine Pipe oder ein Gerät).";
    }
    void damageReadAsOtherDataIsRefused() {
        QFETCH(QString, letter);
        QFETCH(QStringList, damage);
        QFETCH(QString, reason);
        Fixture f;
        const QString file = f.path("Regatta." + letter + "04");
        if (damage == QStringList{"folder"} || damage == QStringList{"fifo"}) {
            QVERIFY(QFile::remove(file));
            QVERIFY(damage[0] == "folder" ? QDir().mkdir(file)
                                          : ::mkfifo(QFile::encodeName(file), 0600) == 0);
        } else {
            for (const QString& sql : damage) {
                bool ok = false;
                runSql(file, sql, &ok);
                QVERIFY2(ok, qPrintable(sql));
            }
        }
        const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        QVERIFY(!f.open(f.rFile()));
        QVERIFY2(f.ui.lastText().startsWith("Beim Öffnen der Datei \"" + file +
                                            "\"\rist ein Fehler aufgetreten!\r"),
                 qPrintable(f.ui.lastText()));
        QVERIFY2(f.ui.lastText().endsWith("\r" + reason), qPrintable(f.ui.lastText()));
        QVERIFY(!f.group->isOpen());
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        // A copy of the group does not pass over it either.
        if (letter == "C") {
            f.ui.clear();
            f.ui.fileNames.enqueue(f.rFile());
            f.ui.fileNames.enqueue(f.path("Kopie.r04"));
            QVERIFY(!f.group->copyGroup());
            QVERIFY2(f.ui.lastText().contains(reason), qPrintable(f.ui.lastText()));
            QVERIFY(!QFileInfo::exists(f.path("Kopie.r04")));
        }
    }

    void damagedFileIsRefusedAndNothingWritten_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("last byte missing") << "K"
                                           << "cut"
                                           << "Es fehlen die letzten 1 Bytes";
        QTest::newRow("index disagrees") << "S"
                                         << "index"
                                         << "Die Datei ist beschädigt: ";
    }
    void damagedFileIsRefusedAndNothingWritten() {
        QFETCH(QString, letter);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        Fixture f;
        const QString file = f.path("Regatta." + letter + "04");
        if (damage == "cut") {
            QVERIFY(QFile::resize(file, QFileInfo(file).size() - 1));
        } else {
            // An index whose entries no longer match the rows: only the full
            // check finds it.
            QProcess sqlite;
            sqlite.start("sqlite3", {file});
            sqlite.write("CREATE INDEX seg_name ON Segler(StmName);\n"
                         "UPDATE Segler SET StmName='Meier';\n"
                         "PRAGMA writable_schema=ON;\n"
                         "UPDATE sqlite_master SET sql='CREATE INDEX seg_name ON Segler(SNr)' "
                         "WHERE name='seg_name';\n");
            sqlite.closeWriteChannel();
            QVERIFY(sqlite.waitForFinished() && sqlite.exitCode() == 0);
            QVERIFY(f.open(f.rFile(), FileGroup::Purpose::Inspect));
            f.group->discard();
        }
        const QByteArray before = readBytes(file);
        QVERIFY(!f.open(f.rFile()));
        QVERIFY2(f.ui.lastText().startsWith("Beim Öffnen der Datei \"" + file +
                                            "\"\rist ein Fehler aufgetreten!\r"),
                 qPrintable(f.ui.lastText()));
        QVERIFY2(f.ui.lastText().contains(reason), qPrintable(f.ui.lastText()));
        QCOMPARE(readBytes(file), before);
        QVERIFY(!f.group->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestGroupFaults)
#include "tst_groupfaults.moc"
