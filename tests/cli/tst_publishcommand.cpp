/*
 * Drives the command line's publish command against a local SFTP test server and checks both what
 * it uploads and what it refuses. initTestCase builds the example regatta in a temporary folder,
 * scores every class whose run succeeds, starts the server with its home inside that folder and
 * puts the password in VINDRELLA_PASSWORT; all tests share that folder, that server and that
 * variable. publish() assembles the common arguments, planned() reads the file list of a dry run,
 * and classFolder() finds a class's folder in the server's home, so uploads can be checked on
 * disk. The upload test runs before refused, which sets the password back after each row.
 */
#include "clirun.h"
#include "directsql.h"
#include "testservers.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The files a dry run would upload.
QStringList planned(const QString& out) {
    // Only lines beginning with "hochladen: " name a file; mid(11) drops exactly that 11-character
    // prefix, so "hochladen: 1-opti-a/index.html" yields "1-opti-a/index.html". Other output, such
    // as the summary, is ignored.
    QStringList files;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("hochladen: ")))
            files << line.mid(11);
    return files;
}

} // namespace

class TestPublishCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Regatta file of the example group; every publish run below works on it.
    QString regatta_;
    std::unique_ptr<SftpServer> server_;
    // Numbers of the classes whose score run exited with 0, in KlNr order; the upload test
    // rescores the first and restricts a run to the last.
    QList<int> scored_;

    // Host, port, user and key file come from the running server, and the target folder is given
    // relative to the user's home; options in more are appended after these fixed ones.
    QStringList publish(const QStringList& more = {}) const {
        return QStringList{"publish", regatta_, "--host", "127.0.0.1", "--port",
                           QString::number(server_->port()), "--user", server_->user(),
                           "--key", server_->keyFile(), "--folder", "verein/ergebnisse"} +
               more;
    }
    // The site's folder of a class on the server ("1-opti-a").
    QString classFolder(int number) const {
        // The server's home is dir_/home, so the published folder lies at home/verein/ergebnisse
        // on disk. The pattern "N-*" needs the dash, so class 1 matches "1-opti-a" but not a
        // folder starting with "10-"; value(0) gives an empty string when nothing matches, which
        // the caller checks.
        const QStringList found =
            QDir(dir_.filePath("home/verein/ergebnisse"))
                .entryList({QStringLiteral("%1-*").arg(number)}, QDir::Dirs);
        return found.value(0);
    }

private Q_SLOTS:
    void initTestCase() {
        // A failure to write the example group here leaves every later test without data.
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
        // Each class number is read straight from the class table and scored over all races;
        // classes whose run fails are left out of scored_ rather than failing setup, and at least
        // two must remain for the rescoring and --class checks.
        for (const QString& number : queryTexts(dir_.filePath("Beispiel-Regatta.K04"),
                                                "SELECT KlNr FROM Klassen ORDER BY KlNr"))
            if (runCli({"score", regatta_, "--class", number, "--races", "all"}).exitCode == 0)
                scored_ << number.toInt();
        QVERIFY(scored_.size() >= 2);
        // The server serves this folder as the user's home, so uploaded files land under dir_/home
        // and can be read back with QDir.
        QDir().mkpath(dir_.filePath("home"));
        server_ = std::make_unique<SftpServer>(dir_.filePath("home"), QStringLiteral("geheim"));
        // publish reads the password from this variable; refused swaps it for one row and then
        // restores it.
        qputenv("VINDRELLA_PASSWORT", "geheim");
    }

    // The first run puts the whole site up; after one class is scored
    // again its pages go up and those of the site over all classes, never
    // what scoring does not touch (entry lists, the style sheet).
    void rescoredClassUploadsItsFiles() {
        // When the server cannot be started, missing() says why and the test is skipped instead of
        // failing.
        if (!server_->missing().isEmpty())
            QSKIP(qPrintable(server_->missing()));
        CliResult result = runCli(publish({"--yes"}));
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QRegularExpression summary(QStringLiteral("^(\\d+) Dateien hochgeladen"));
        // The summary line, such as "42 Dateien hochgeladen", gives the count for the whole site;
        // if the line is missing, nothing is captured, all becomes 0 and the next check fails.
        const int all = summary.match(result.out).captured(1).toInt();
        QVERIFY2(all > 10, qPrintable(result.out));
        QVERIFY(result.out.contains("Die Ergebnisse stehen unter sftp://127.0.0.1:"));

        // Scoring only race 1 changes this class's results, so its pages no longer match what is
        // on the server.
        const int rescored = scored_.first();
        QCOMPARE(runCli({"score", regatta_, "--class", QString::number(rescored), "--races", "1"})
                     .exitCode,
                 0);
        result = runCli(publish({"--dry-run"}));
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList files = planned(result.out);
        const QString folder = classFolder(rescored);
        QVERIFY(!folder.isEmpty());
        for (const char* page : {"/index.html", "/results.json", "/wettfahrten.html"})
            QVERIFY2(files.contains(folder + page), qPrintable(result.out));
        // A partial upload must stay well under the full one: with 42 files first, at most 20 may
        // be planned.
        QVERIFY2(files.size() < all / 2, qPrintable(result.out));
        for (const QString& file : files)
            QVERIFY2(!file.endsWith("meldeliste.html") && file != "ergebnisse.css",
                     qPrintable(file));

        // --class: the other class's pages stay as they are.
        const CliResult other =
            runCli(publish({"--dry-run", "--class", QString::number(scored_.last())}));
        QVERIFY2(other.exitCode == 0, qPrintable(other.err));
        for (const QString& file : planned(other.out))
            QVERIFY2(!file.startsWith(folder + "/"), qPrintable(file));

        // A real run with neither --yes nor --dry-run must report exactly as many uploaded files
        // as the dry run planned.
        result = runCli(publish());
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(summary.match(result.out).captured(1).toInt(), files.size());
        // Once uploaded, nothing is left to do: a further dry run plans no index.html of any
        // class.
        QCOMPARE(planned(runCli(publish({"--dry-run"})).out).filter("/index.html"), QStringList());
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("outside") << QStringList{"--folder", "../fremd"} << 1
                                 << "Fehler: Der Ordner auf dem Server \"../fremd\" liegt nicht "
                                    "im eigenen Ordner des Benutzers";
        QTest::newRow("absolute") << QStringList{"--folder", "/var/www"} << 1
                                  << "Fehler: Der Ordner auf dem Server \"/var/www\" liegt nicht";
        QTest::newRow("protocol") << QStringList{"--protocol", "scp"} << 2
                                  << "Fehler: \"scp\" ist kein Protokoll (sftp, ftps, ftp oder "
                                     "webdav).";
        // An empty argument list is the marker that refused uses to swap in a wrong password.
        QTest::newRow("wrong passphrase") << QStringList{} << 1
                                          << "Fehler: Der Server hat die Anmeldung von";
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        if (!server_->missing().isEmpty())
            QSKIP(qPrintable(server_->missing()));
        const bool wrong = arguments.isEmpty();
        if (wrong)
            qputenv("VINDRELLA_PASSWORT", "Xq7-nicht-das-Kennwort");
        const CliResult result = runCli(publish(arguments + QStringList{"--yes"}));
        // Restored before the checks, so a failing comparison cannot leave the wrong password for
        // later tests.
        qputenv("VINDRELLA_PASSWORT", "geheim");
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // The wrong password must not be echoed on either stream; "Xq7" is its distinctive start.
        QVERIFY(!result.err.contains("Xq7") && !result.out.contains("Xq7"));
    }
};

QTEST_GUILESS_MAIN(TestPublishCommand)
#include "tst_publishcommand.moc"
