/*
 * Installs the built program with cmake into a prefix inside a temporary folder, then strips every
 * write right from it. It runs the desktop and command-line programs from there with a fresh home
 * per test row and the row's locale. initTestCase installs and records the prefix's listing. Each
 * row of firstStartCopiesTheExamples starts one program first, then reads the settings file and
 * folders the start made. It then scores and lists the copied example with the command-line
 * program and checks the decimal comma. cleanupTestCase gives the owner write rights back, since
 * the temporary folder could not be removed otherwise.
 */
#include "directsql.h"
#include "store/inifile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The installed program as a user meets it: installed into a prefix whose
// program folder cannot be written, started by a user with an empty home.
// The first start copies the examples into the user's documents folder and
// points the file dialogs there; the example opens, is scored and saved.
// Run as root, the programs run as "nobody", for whom the program folder
// really is read-only.

namespace {

// The user and group id that newHome hands each home to when the test runs as root.
constexpr int nobody = 65534;

// Waits up to 300000 ms, five minutes; only a normal exit with code 0 counts, and the merged
// output is read even when the run failed.
bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(300000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return done;
}

// Lists the full paths of all entries below the folder, hidden ones and subfolders included,
// sorted so that two listings compare whatever the iteration order.
QStringList folderListing(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

} // namespace

class TestInstalled : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString prefix_;
    QStringList installed_; // what the installation holds
    // Set in initTestCase when the effective user is root.
    bool asNobody_ = false;
    // Counter that gives each newHome call a folder of its own: home1, home2 and so on.
    int homes_ = 0;

    // The installed programs are looked up under bin of the prefix.
    QString program(const QString& name) const { return prefix_ + "/bin/" + name; }

    // A process of the installed program as the user with `home`.
    void prepare(QProcess& process, const QString& home, const QString& locale, const QString& name,
                 const QStringList& arguments) const {
        // Starts from an empty environment with only these variables, so nothing of the test's own
        // home or settings reaches the program; offscreen lets the desktop program start without a
        // display.
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", home);
        environment.insert("LANG", locale);
        environment.insert("LC_ALL", locale);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home);
        // setpriv switches the real and effective user and group to 65534 and clears the
        // supplementary groups before it runs the installed program.
        if (asNobody_)
            process.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                                 "--", program(name)} +
                                         arguments);
        else
            process.start(program(name), arguments);
    }

    QString runCli(const QString& home, const QString& locale, const QStringList& arguments,
                   int* exitCode) const {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        prepare(process, home, locale, "vindrella-cli", arguments);
        *exitCode = process.waitForFinished(120000) ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    }

    QString newHome() {
        const QString home = dir_.filePath(QStringLiteral("home%1").arg(++homes_));
        QDir().mkpath(home);
        // As root, the home must belong to nobody so the program can write there; the empty return
        // makes the caller's QVERIFY fail.
        if (asNobody_ && chown(QFile::encodeName(home).constData(), nobody, nobody) != 0)
            return {};
        return home;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        asNobody_ = geteuid() == 0;
        if (asNobody_ && QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("running as root without setpriv: the program folder cannot be read-only");
        // Other users need read and search rights on the temporary folder to reach the prefix as
        // nobody.
        QVERIFY(QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) |
                                                       QFile::ReadOther | QFile::ExeOther));
        prefix_ = dir_.filePath("usr");
        QString output;
        // Installs the build folder named by VINDRELLA_BINARY_DIR into the prefix; the tool's
        // output is shown if it fails.
        QVERIFY2(runTool(QStandardPaths::findExecutable("cmake"),
                         {"--install", qEnvironmentVariable("VINDRELLA_BINARY_DIR"), "--prefix",
                          prefix_},
                         &output),
                 qPrintable(output));
        QVERIFY(QFileInfo(program("vindrella")).isSymLink());
        QVERIFY(QFileInfo::exists(prefix_ + "/share/vindrella/Beisp-Daten/Beispiel-Regatta.r04"));
        QVERIFY(QFileInfo::exists(prefix_ + "/share/vindrella/vindrella-hilfe.html"));
        // Write rights are removed for all, so the program folder is read-only for the user the
        // programs run as.
        QVERIFY2(runTool("chmod", {"-R", "a-w", prefix_}, &output), qPrintable(output));
        // Recorded so each test can show that no start changed the installation.
        installed_ = folderListing(prefix_);
    }

    void cleanupTestCase() {
        if (!prefix_.isEmpty())
            runTool("chmod", {"-R", "u+w", prefix_});
    }

    void firstStartCopiesTheExamples_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("desktopFirst"); // else the command line starts first
        QTest::newRow("German desktop, the program first") << "de_DE.UTF-8" << true;
        QTest::newRow("English desktop, the command line first") << "en_US.UTF-8" << false;
    }
    void firstStartCopiesTheExamples() {
        QFETCH(QString, locale);
        QFETCH(bool, desktopFirst);
        const QString home = newHome();
        QVERIFY(!home.isEmpty());
        const QString documents = home + "/Documents/Vindrella/";
        const QString settings = home + "/.config/Vindrella/vindrella.ini";
        // The first start counts as done once DatenLesen in the new home's settings names the
        // documents copy.
        auto pointsToCopy = [&] {
            return store::IniFile(settings).readString("Verzeichnis", "DatenLesen") == documents;
        };
        int exitCode = -1;
        if (desktopFirst) {
            // The window stays open: it is closed once its start has set the
            // folders up.
            QProcess desktop;
            prepare(desktop, home, locale, "vindrella", {});
            QVERIFY(desktop.waitForStarted());
            QElapsedTimer waited;
            waited.start();
            // Polls every 200 ms for up to 60 seconds, and stops early if the window process has
            // ended.
            while (!pointsToCopy() && waited.elapsed() < 60000 &&
                   desktop.state() == QProcess::Running)
                QTest::qWait(200);
            desktop.kill();
            desktop.waitForFinished();
        } else {
            // The command-line program starts first, creating a new group in the home.
            const QString out = runCli(home, locale, {"new", home + "/Neu.r04"}, &exitCode);
            QVERIFY2(exitCode == 0, qPrintable(out));
        }
        QVERIFY(pointsToCopy());
        const store::IniFile ini(settings);
        QCOMPARE(ini.readString("Verzeichnis", "DatenSpeichern"), documents);
        QCOMPARE(ini.readString("Verzeichnis", "MeldeCSVDatei"), documents + "Meldedaten-Import/");
        QCOMPARE(ini.readString("Verzeichnis", "StammLesen"), documents + "SegStamm/");
        QVERIFY(QFileInfo(documents + "Meldedaten-Import").isDir());
        QVERIFY(QFileInfo(documents + "SegStamm").isDir());
        // Neither start added, removed or renamed anything in the installation.
        QCOMPARE(folderListing(prefix_), installed_);

        // The copy opens, is scored and saved, and lists with the comma.
        const QString regatta = documents + "Beispiel-Regatta.r04";
        QString out =
            runCli(home, locale, {"score", regatta, "--class", "1", "--races", "all"}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(out));
        // The single non-empty WiedgutPkt value of the scored example is stored as "3,5", with a
        // comma.
        QCOMPARE(queryTexts(documents + "Beispiel-Regatta.E04",
                            "SELECT WiedgutPkt FROM Ergeb WHERE WiedgutPkt <> ''"),
                 QStringList{"3,5"});
        const QStringList totals = queryTexts(documents + "Beispiel-Regatta.S04",
                                              "SELECT GesamtPk FROM Segler WHERE PKl = '1'");
        QVERIFY(!totals.isEmpty());
        for (const QString& total : totals)
            QVERIFY2(total.contains(QRegularExpression("^ *[0-9]+,[0-9]$")), qPrintable(total));
        const QString list = documents + "Ergebnisse.txt";
        out = runCli(home, locale,
                     {"list", regatta, "--type", "246", "--class", "1", "--text", list}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(out));
        QFile text(list);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Read as Latin-1; the checks only look at digits, tabs, commas and periods.
        const QString printed = QString::fromLatin1(text.readAll());
        // A number between tabs must carry a comma, and no number between tabs may carry a period.
        QVERIFY(printed.contains(QRegularExpression("\t[0-9]+,[0-9]\t")));
        QVERIFY(!printed.contains(QRegularExpression("\t[0-9]+\\.[0-9]+\t")));
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
