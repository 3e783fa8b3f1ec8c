#include "scriptedui.h"
#include "testfiles.h"
#include "testservers.h"

#include "publish/credentials.h"
#include "publish/manifest.h"
#include "publish/publisher.h"
#include "publish/serverkeys.h"

#include <QDir>
#include <QDirIterator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace publish;

namespace {

// This is the remote target folder below the user's root; remote() reads the files under it.
const QString folder = QStringLiteral("web/ergebnisse");

// A small site: the index links into the classes' folders, each page uses
// the style sheet and its class's results.
const QMap<QString, QByteArray> site{
    {"index.html", "<a href=\"1-opti/index.html\">Opti</a><a href=\"2-jolle/index.html\">"},
    {"ergebnisse.css", "body { margin: 0 }"},
    {"1-opti/index.html", "<link href=\"../ergebnisse.css\">Opti"},
    {"1-opti/results.json", "{\"boats\": 12}"},
    {"2-jolle/index.html", "<link href=\"../ergebnisse.css\">Jolle"},
    {"2-jolle/results.json", "{\"boats\": 7}"},
};

// Every file below a folder, hidden ones too, by its path inside it.
QMap<QString, QByteArray> filesBelow(const QString& root) {
    // QDir::Hidden includes files whose names start with a dot. relativeFilePath gives keys with
    // forward slashes, matching the keys of the site map.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), readBytes(path));
    }
    return files;
}

// One server of the protocol of a row, serving a folder of the test, and
// the request that publishes to it.
struct Server {
    // dir is declared first, so it is built before the servers and removed only after they are
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<FtpServer> ftp;
    std::unique_ptr<SftpServer> sftp;
    PublishRequest request;
    QString remoteRoot; // what the server's user sees as their own folder

    // Both server kinds pick their own port, so the port is read back from them. SFTP also
    // supplies its own user and key file, while FTP and FTPS use a fixed user. Both take the same
    // password that publish() sends by default.
    explicit Server(Protocol protocol) {
        remoteRoot = dir.filePath(QStringLiteral("server"));
        QDir().mkpath(remoteRoot);
        request.target.protocol = protocol;
        request.target.host = QStringLiteral("127.0.0.1");
        request.target.folder = folder;
        request.siteFolder = dir.filePath(QStringLiteral("site"));
        request.serverKeysFile = dir.filePath(ServerKeys::fileName);
        if (protocol == Protocol::Sftp) {
            sftp = std::make_unique<SftpServer>(remoteRoot, QStringLiteral("geheim"));
            request.target.port = sftp->port();
            request.target.user = sftp->user();
            request.target.keyFile = sftp->keyFile();
        } else {
            ftp = std::make_unique<FtpServer>(remoteRoot, QStringLiteral("anna"),
                                              QStringLiteral("geheim"), protocol == Protocol::Ftps);
            request.target.port = ftp->port();
            request.target.user = QStringLiteral("anna");
        }
        // Writing the site last fills request.files, which the constructor leaves empty.
        writeSite(site);
    }
    // A non-empty text means this protocol's server cannot run here, and the caller skips the row.
    QString missing() const { return sftp ? sftp->missing() : ftp->missing(); }
    bool restart() { return sftp ? sftp->restart() : ftp->restart(); }

    void writeSite(const QMap<QString, QByteArray>& files) {
        // Removing the old site first means files left out of the new map also disappear locally.
        // request.files always lists exactly the map's keys.
        QDir(request.siteFolder).removeRecursively();
        request.files.clear();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString path = QDir(request.siteFolder).filePath(it.key());
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(writeBytes(path, *it));
            request.files << it.key();
        }
    }
    // The result includes the manifest; withoutManifest strips it out before the site is compared.
    QMap<QString, QByteArray> remote() const {
        return filesBelow(QDir(remoteRoot).filePath(folder));
    }
    // Each call builds a fresh Publisher, so each run starts only from the request, the files on
    // disk and the server.
    PublishResult publish(ScriptedUi& ui, const QString& password = QStringLiteral("geheim")) {
        GivenCredentials credentials(password);
        Publisher publisher(ui, credentials);
        return publisher.run(request);
    }
};

// The remote site without its manifest.
QMap<QString, QByteArray> withoutManifest(QMap<QString, QByteArray> files) {
    files.remove(Manifest::fileName);
    return files;
}

} // namespace

class TestPublisher : public QObject {
    Q_OBJECT

    void protocols(bool withKeys = false) {
        QTest::addColumn<Protocol>("protocol");
        if (!withKeys)
            QTest::newRow("ftp") << Protocol::Ftp;
        QTest::newRow("ftps") << Protocol::Ftps;
        QTest::newRow("sftp") << Protocol::Sftp;
    }

private Q_SLOTS:
    // A first run uploads the site and its manifest; the next uploads only
    // what changed, the files before the pages, and removes only what the
    // manifest names: a file someone else put there stays.
    void publishesOnlyWhatChanged_data() { protocols(); }
    void publishesOnlyWhatChanged() {
        QFETCH(Protocol, protocol);
        Server server(protocol);
        if (!server.missing().isEmpty())
            QSKIP(qPrintable(server.missing()));
        ScriptedUi ui;
        PublishResult result = server.publish(ui);
        QVERIFY2(result.ok, qPrintable(result.message));
        // The manifest is not counted, so the upload list has exactly as many entries as the site
        // has files.
        QCOMPARE(result.uploaded.size(), site.size());
        // The index last, each folder's page after its folder's files.
        QCOMPARE(result.uploaded.last(), QStringLiteral("index.html"));
        QVERIFY(result.uploaded.indexOf("1-opti/results.json") <
                result.uploaded.indexOf("1-opti/index.html"));
        QCOMPARE(withoutManifest(server.remote()), site);
        // This file is put on the server outside publishing, so the manifest never names it.
        const QString foreign = QDir(server.remoteRoot).filePath(folder + "/impressum.html");
        QVERIFY(writeBytes(foreign, "Impressum"));

        QMap<QString, QByteArray> changed = site;
        changed["1-opti/results.json"] = "{\"boats\": 13}";
        changed["index.html"] = "<a href=\"1-opti/index.html\">Opti</a>";
        // Dropping the whole second class means its two files must be removed from the server.
        changed.remove("2-jolle/index.html");
        changed.remove("2-jolle/results.json");
        server.writeSite(changed);
        // A dry run reports the same uploads and removals but leaves the server unchanged, as the
        // old index shows.
        server.request.dryRun = true;
        result = server.publish(ui);
        QVERIFY(result.ok);
        const QStringList uploads{"1-opti/results.json", "index.html"};
        const QStringList removals{"2-jolle/index.html", "2-jolle/results.json"};
        QCOMPARE(result.uploaded, uploads);
        QCOMPARE(result.removed, removals);
        QCOMPARE(readBytes(QDir(server.remoteRoot).filePath(folder + "/index.html")),
                 site["index.html"]);

        server.request.dryRun = false;
        result = server.publish(ui);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.uploaded, uploads);
        QCOMPARE(result.removed, removals);
        QMap<QString, QByteArray> expected = changed;
        expected.insert("impressum.html", "Impressum");
        // The foreign file survives because removals come only from the previous manifest.
        QCOMPARE(withoutManifest(server.remote()), expected);
        Manifest remote, local;
        QVERIFY(Manifest::parse(server.remote().value(Manifest::fileName), remote));
        QCOMPARE(Manifest::ofFolder(server.request.siteFolder, server.request.files, local),
                 QString());
        // The manifest stored on the server must describe exactly the local files just published.
        QCOMPARE(remote.files, local.files);

        // Nothing changed: nothing goes up.
        result = server.publish(ui);
        QVERIFY(result.ok);
        QCOMPARE(result.uploaded, QStringList());
        // When nothing was uploaded, the summary says everything was already current and names the
        // given address.
        QCOMPARE(publishSummary(result, "https://club.example/erg/"),
                 QStringLiteral("Auf dem Server war schon alles aktuell. Die Ergebnisse stehen "
                                "unter https://club.example/erg/."));
    }

    // A run cut off after some files leaves the old manifest (so the old
    // site's files are all there) and no temporary file in a page's place;
    // the next run completes the site.
    void interruptedRunIsCompletedByTheNext_data() { protocols(); }
    void interruptedRunIsCompletedByTheNext() {
        QFETCH(Protocol, protocol);
        Server server(protocol);
        if (!server.missing().isEmpty())
            QSKIP(qPrintable(server.missing()));
        ScriptedUi ui;
        const PublishResult first = server.publish(ui);
        QVERIFY2(first.ok, qPrintable(first.message));
        // The first run's manifest is kept so the cut-off run can be shown to have left it
        // untouched.
        const QByteArray oldManifest = server.remote().value(Manifest::fileName);

        QMap<QString, QByteArray> changed = site;
        for (const char* path : {"1-opti/results.json", "2-jolle/results.json", "index.html"})
            changed[path] += " neu";
        server.writeSite(changed);
        GivenCredentials credentials(QStringLiteral("geheim"));
        Publisher publisher(ui, credentials);
        // The callback returns false, which cancels the run, once one file is done and another is
        // named. Trace: with filesDone 0 it continues; results.json goes up; at filesDone 1 the
        // next file is current, so the run stops.
        publisher.progress = [](const PublishProgress& progress) {
            return progress.filesDone < 1 || progress.current.isEmpty();
        };
        const PublishResult cut = publisher.run(server.request);
        QVERIFY(!cut.ok);
        QVERIFY(cut.cancelled);
        QCOMPARE(cut.message, QStringLiteral("Abgebrochen."));
        QCOMPARE(cut.uploaded, QStringList{"1-opti/results.json"});
        const QMap<QString, QByteArray> between = server.remote();
        // The old manifest still lists the old site, so the next run compares against that and
        // sends the rest.
        QCOMPARE(between.value(Manifest::fileName), oldManifest);
        QCOMPARE(between.value("index.html"), site["index.html"]);
        QCOMPARE(between.value("1-opti/results.json"), changed["1-opti/results.json"]);

        const PublishResult rest = server.publish(ui);
        QVERIFY2(rest.ok, qPrintable(rest.message));
        QCOMPARE(withoutManifest(server.remote()), changed);
    }

    void wrongPassword_data() { protocols(); }
    // The wrong password reaches the server, so the failure comes from the login, not from the
    // connection.
    void wrongPassword() {
        QFETCH(Protocol, protocol);
        Server server(protocol);
        if (!server.missing().isEmpty())
            QSKIP(qPrintable(server.missing()));
        ScriptedUi ui;
        const PublishResult result = server.publish(ui, QStringLiteral("falsch"));
        QVERIFY(!result.ok);
        const QString user = server.request.target.user;
        // The SFTP message names the user that the server supplied; the FTP and FTPS message names
        // the fixed user.
        QCOMPARE(result.message,
                 protocol == Protocol::Sftp
                     ? QStringLiteral("Der Server hat die Anmeldung von \"%1\" abgelehnt: der "
                                      "Schlüssel passt nicht, oder sein Kennwort ist falsch.")
                           .arg(user)
                     : QStringLiteral("Der Server hat die Anmeldung von \"anna\" abgelehnt: "
                                      "Benutzer oder Passwort sind falsch."));
        QVERIFY(server.remote().isEmpty());
    }

    // The server's key is shown the first time and kept once accepted; a
    // changed key is refused unless it may be and is accepted again.
    void serverKeyIsCheckedAndRemembered_data() { protocols(true); }
    void serverKeyIsCheckedAndRemembered() {
        QFETCH(Protocol, protocol);
        Server server(protocol);
        if (!server.missing().isEmpty())
            QSKIP(qPrintable(server.missing()));
        ScriptedUi ui;
        // Answering No to the unknown key stops the run before anything is uploaded.
        ui.answers.enqueue(store::Answer::No);
        PublishResult result = server.publish(ui);
        QCOMPARE(result.message, QStringLiteral("Der Schlüssel des Servers \"127.0.0.1\" wurde "
                                                "nicht angenommen: es wurde nichts "
                                                "veröffentlicht."));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith("Der Server \"127.0.0.1\" ist noch unbekannt."));
        // Only the SFTP server exposes a fingerprint to compare with the text shown.
        if (protocol == Protocol::Sftp)
            QVERIFY2(ui.lastText().contains(server.sftp->hostKeyFingerprint()),
                     qPrintable(ui.lastText()));
        QVERIFY(server.remote().isEmpty());

        ui.clear(); // unscripted: "Ja"
        result = server.publish(ui);
        QVERIFY2(result.ok, qPrintable(result.message));
        // The key is still unknown after the refusal, so the question appears again and is
        // accepted this time.
        QCOMPARE(ui.messages.size(), 1);
        ui.clear();
        server.writeSite({{"index.html", "zweite"}});
        QVERIFY(server.publish(ui).ok);
        // The key accepted in the previous run is remembered, so no question is asked now.
        QCOMPARE(ui.messages.size(), 0);

        // After the restart the server presents a different key, which the two runs below rely on.
        QVERIFY(server.restart());
        server.writeSite({{"index.html", "dritte"}});
        server.request.mayAcceptChangedKey = false;
        result = server.publish(ui);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith(
                     "Der Schlüssel des Servers \"127.0.0.1\" hat sich geändert (bisher "),
                 qPrintable(result.message));
        // The refused run uploaded nothing, so the second site's index is still on the server.
        QCOMPARE(server.remote().value("index.html"), QByteArray("zweite"));

        server.request.mayAcceptChangedKey = true;
        result = server.publish(ui);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(ui.messages.size(), 1);
        // With changed keys allowed, the user gets a warning instead of the first-time question,
        // and the default answer accepts it.
        QCOMPARE(ui.messages[0].icon, store::Icon::Warning);
        QVERIFY(ui.lastText().startsWith(
            "Achtung: Der Schlüssel des Servers \"127.0.0.1\" hat sich geändert!"));
        QCOMPARE(server.remote().value("index.html"), QByteArray("dritte"));
    }

    void closedPort() {
        QTemporaryDir dir;
        QTcpServer probe;
        // Listening on port 0 gets a free port from the system; closing the socket right away
        // leaves nothing listening there, so the connection is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const int port = probe.serverPort();
        probe.close();
        QVERIFY(writeBytes(dir.filePath("index.html"), "x"));
        PublishRequest request;
        request.target = {
            Protocol::Sftp, QStringLiteral("127.0.0.1"), port, QStringLiteral("anna"), folder, {}};
        request.siteFolder = dir.path();
        request.files = {QStringLiteral("index.html")};
        request.serverKeysFile = dir.filePath(ServerKeys::fileName);
        ScriptedUi ui;
        GivenCredentials credentials(QStringLiteral("geheim"));
        const PublishResult result = Publisher(ui, credentials).run(request);
        QCOMPARE(result.message,
                 QStringLiteral("Der Server \"127.0.0.1\" nimmt auf Port %1 keine Verbindung an.")
                     .arg(port));
    }
};

QTEST_GUILESS_MAIN(TestPublisher)
#include "tst_publisher.moc"
