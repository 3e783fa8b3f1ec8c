#pragma once

#include "publish/manifest.h"
#include "publish/target.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace store {
class Ui;
}

namespace publish {

class Credentials;

// What a run publishes: the files of a local results web site (paths
// inside its folder, as the site writer returned them) to the target.
struct PublishRequest {
    Target target;
    QString siteFolder;
    QStringList files;
    // Only these paths may be uploaded or removed (a path or a folder
    // followed by "/"); empty: all. The rest of the server's site stays as
    // it was, and so does its line in the manifest.
    QStringList scope;
    bool dryRun = false;    // the plan only: nothing is sent
    QString serverKeysFile; // the accepted keys (ServerKeys)
    // The SFTP or TLS server's key may be accepted when it changed (the
    // window asks; the command line only when told so).
    bool mayAcceptChangedKey = true;
};

struct PublishProgress {
    int filesDone = 0, filesTotal = 0;
    qint64 bytesDone = 0, bytesTotal = 0;
    QString current; // the file being sent
};

struct PublishResult {
    bool ok = false;
    bool cancelled = false;
    QStringList uploaded, removed; // dry run: what would be
    qint64 bytes = 0;
    QString message; // German: why it failed
};

// Publishes a local results web site: downloads the manifest the last run
// left on the server, uploads only the new and changed files (pages after
// the files they link to, each under a temporary name first), removes the
// files of the old site that the manifest names and nothing else, and
// uploads the new manifest last. A run cut off anywhere leaves the last
// good site readable, and the next run completes it.
//
// The user is asked, through the UI port, to accept a server's key the
// first time and whenever it changed; a plain FTP run is warned about.
class Publisher {
public:
    Publisher(store::Ui& ui, Credentials& credentials) : ui_(ui), credentials_(credentials) {}

    PublishResult run(const PublishRequest& request);

    // Told before each file and as its bytes go; false cancels the run.
    std::function<bool(const PublishProgress&)> progress;

private:
    bool acceptServerKey(const PublishRequest& request, const QString& seen, const QString& known,
                         const QString& details, QString* error);
    QString certificatePin(const PublishRequest& request, QString* error);

    store::Ui& ui_;
    Credentials& credentials_;
};

// The closing message of a run ("3 Dateien hochgeladen ...").
QString publishSummary(const PublishResult& result, const QString& address);

} // namespace publish
