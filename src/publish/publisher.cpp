/*
 * Carries out one publish run. It checks the target and the local files, gets the secret, settles
 * the server's key, reads the server's manifest through one Connection, then makes folders,
 * uploads, removes and finally writes the new manifest. A scope narrows the run: only entries
 * inside it are compared, while the server's entries outside it pass unchanged into the new
 * manifest. An unknown or changed server key is put to the user through ui_ before ServerKeys
 * stores it. Every failure comes back as a PublishResult carrying a German message.
 */
#include "publish/publisher.h"

#include "publish/connection.h"
#include "publish/credentials.h"
#include "publish/serverkeys.h"
#include "store/ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

#include <memory>

namespace publish {

namespace {

// An empty scope takes every path; an entry ending in "/" takes everything below that folder, any
// other entry only that exact path: {"a/"} takes "a/x.html" but not "a.html".
bool inScope(const QString& path, const QStringList& scope) {
    if (scope.isEmpty())
        return true;
    for (const QString& s : scope)
        if (path == s || (s.endsWith(QLatin1Char('/')) && path.startsWith(s)))
            return true;
    return false;
}

// inside picks the side: true keeps the paths in scope, false the rest, so the two calls split a
// manifest with no overlap.
Manifest scoped(const Manifest& manifest, const QStringList& scope, bool inside) {
    Manifest part;
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it)
        if (inScope(it.key(), scope) == inside)
            part.files.insert(it.key(), *it);
    return part;
}

// Everything before the last "/"; a top-level file gives an empty name.
QString folderOf(const QString& path) {
    return path.section(QLatin1Char('/'), 0, -2);
}

// The folders the uploads go into that the server may not have yet.
QStringList newFolders(const QStringList& uploads, const Manifest& remote) {
    // Folders known from the whole remote manifest, not just its scoped part.
    QSet<QString> known;
    for (auto it = remote.files.cbegin(); it != remote.files.cend(); ++it)
        known.insert(folderOf(it.key()));
    QStringList folders;
    for (const QString& path : uploads) {
        const QString folder = folderOf(path);
        // Each folder once, in order of its first upload; naming only the file's own folder is
        // enough, as makeFolder also makes those above it.
        if (!known.contains(folder) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

// Reads the file again at upload time and checks it against what ofFolder recorded, so the bytes
// sent are exactly those the new manifest describes.
QString readChecked(const QString& folder, const QString& path, const ManifestEntry& entry,
                    QByteArray& bytes) {
    QFile file(QDir(folder).filePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(path);
    bytes = file.readAll();
    if (bytes.size() != entry.size ||
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != entry.sha256)
        return QStringLiteral("Die Datei \"%1\" hat sich während des Veröffentlichens geändert.")
            .arg(path);
    return {};
}

} // namespace

// Returns true only on a Yes. An empty known means a first meeting and asks for confirmation; a
// non-empty one means a change, refused outright unless the request allows changed keys. Every
// false return sets *error.
bool Publisher::acceptServerKey(const PublishRequest& request, const QString& seen,
                                const QString& known, const QString& details, QString* error) {
    const Target& target = request.target;
    QString question;
    if (known.isEmpty()) {
        question = QStringLiteral("Der Server \"%1\" ist noch unbekannt. Sein Schlüssel:\r%2\r%3\r"
                                  "Ist das der Schlüssel des Servers (beim Anbieter des Servers "
                                  "nachzulesen)? Nur dann mit \"Ja\" annehmen.")
                       .arg(target.host, seen, details);
    } else {
        if (!request.mayAcceptChangedKey) {
            *error = QStringLiteral("Der Schlüssel des Servers \"%1\" hat sich geändert (bisher "
                                    "%2, jetzt %3): es wurde nichts veröffentlicht. Nur wenn der "
                                    "Anbieter den Schlüssel gewechselt hat, ist der neue "
                                    "anzunehmen.")
                         .arg(target.host, known, seen);
            return false;
        }
        question = QStringLiteral("Achtung: Der Schlüssel des Servers \"%1\" hat sich geändert!\r"
                                  "Bisher: %2\rJetzt: %3\r%4\r"
                                  "Das kann ein Angriff sein. Nur wenn der Anbieter den Schlüssel "
                                  "wirklich gewechselt hat, mit \"Ja\" annehmen.")
                       .arg(target.host, known, seen, details);
    }
    if (ui_.message(known.isEmpty() ? store::Icon::Confirmation : store::Icon::Warning, question,
                    store::Buttons::YesNo) != store::Answer::Yes) {
        *error = QStringLiteral("Der Schlüssel des Servers \"%1\" wurde nicht angenommen: es wurde "
                                "nichts veröffentlicht.")
                     .arg(target.host);
        return false;
    }
    return true;
}

// Reads the TLS server's certificate itself. A pin equal to the stored one comes back unchanged;
// otherwise the user is asked and the new pin is stored. An empty return means failure, with
// *error set.
QString Publisher::certificatePin(const PublishRequest& request, QString* error) {
    const Target& target = request.target;
    const ServerCertificate certificate = readServerCertificate(target.host, target.effectivePort(),
                                                                target.protocol == Protocol::Ftps);
    if (!certificate.error.isEmpty()) {
        *error = certificate.error;
        return {};
    }
    ServerKeys keys(request.serverKeysFile);
    const QString known = keys.key(target.server());
    if (known == certificate.pin)
        return known;
    const QString details =
        QStringLiteral("Zertifikat für \"%1\", ausgestellt von \"%2\", gültig bis %3; %4\r")
            .arg(certificate.subject, certificate.issuer, certificate.validUntil,
                 certificate.trusted ? QStringLiteral("eine Zertifizierungsstelle bürgt dafür.")
                                     : QStringLiteral("keine Zertifizierungsstelle bürgt dafür."));
    // acceptServerKey only shows known and tests whether it is empty, so the old certificate is
    // named in words while emptiness still chooses first meeting or change.
    if (!acceptServerKey(request, QStringLiteral("SHA-256 ") + certificate.fingerprint,
                         known.isEmpty() ? QString() : QStringLiteral("ein anderes Zertifikat"),
                         details, error))
        return {};
    // A pin that cannot be stored stops the run rather than going on unremembered.
    if (const QString failed = keys.accept(target.server(), certificate.pin); !failed.isEmpty()) {
        *error = failed;
        return {};
    }
    return certificate.pin;
}

PublishResult Publisher::run(const PublishRequest& request) {
    PublishResult result;
    const Target& target = request.target;
    if (result.message = refusedTarget(target); !result.message.isEmpty())
        return result;
    Manifest local;
    if (result.message = Manifest::ofFolder(request.siteFolder, request.files, local);
        !result.message.isEmpty())
        return result;
    // The manifest's name is taken on the server by the list uploaded last, so a site file of that
    // name is refused.
    if (local.files.contains(Manifest::fileName)) {
        result.message =
            QStringLiteral("Die Datei \"%1\" gehört nicht zur Webseite.").arg(Manifest::fileName);
        return result;
    }
    const std::optional<QString> secret = credentials_.secret(target.account());
    // A key file may log in without a secret, so only a target without one is refused; otherwise
    // the connection gets an empty secret.
    if (!secret && target.keyFile.isEmpty()) {
        result.message = QStringLiteral("Für \"%1\" auf \"%2\" ist kein Passwort gespeichert.")
                             .arg(target.user, target.host);
        return result;
    }
    if (target.protocol == Protocol::Ftp && !request.dryRun)
        ui_.message(store::Icon::Warning,
                    QStringLiteral("FTP ohne Verschlüsselung: das Passwort geht lesbar über das "
                                   "Netz. Besser SFTP oder FTPS, wenn der Server es kann."),
                    store::Buttons::Ok);

    ServerKeys keys(request.serverKeysFile);
    QString pin = keys.key(target.server());
    const bool tls = target.protocol == Protocol::Ftps || target.protocol == Protocol::WebDav;
    // TLS targets without a stored pin get one before connecting; SFTP host keys are met instead
    // by the first connection's failure.
    if (tls && pin.isEmpty() && (pin = certificatePin(request, &result.message)).isEmpty())
        return result;

    // The first operation meets the server's key; a new or changed one is
    // shown, and once accepted the connection is made again with it.
    std::unique_ptr<Connection> connection;
    QByteArray remoteText;
    bool missing = false;
    // At most two attempts: the first may fail on an unknown or changed key, which is then
    // accepted, stored and used for a new connection. Any other failure, or any failure of the
    // second attempt, ends the run.
    for (int attempt = 0;; ++attempt) {
        connection = std::make_unique<Connection>(target, secret.value_or(QString()), pin);
        const QString error = connection->download(Manifest::fileName, remoteText, &missing);
        if (error.isEmpty())
            break;
        result.message = error;
        if (attempt > 0)
            return result;
        if (connection->failure() == Failure::HostKey) {
            const QString seen = connection->seenHostKey();
            if (!acceptServerKey(request, seen, pin, QString(), &result.message))
                return result;
            if (result.message = keys.accept(target.server(), seen); !result.message.isEmpty())
                return result;
            // The next Connection is built with the key just accepted.
            pin = seen;
        } else if (connection->failure() == Failure::Certificate) {
            if ((pin = certificatePin(request, &result.message)).isEmpty())
                return result;
        } else {
            return result;
        }
    }
    // Drops the first attempt's error once the second attempt worked.
    result.message.clear();

    Manifest remote;
    // A missing manifest means a fresh folder: remote stays empty, so every wanted file is
    // uploaded and nothing removed.
    if (!missing && !Manifest::parse(remoteText, remote)) {
        result.message = QStringLiteral("Die Datei \"%1\" auf dem Server stammt nicht von "
                                        "Vindrella: es wurde nichts veröffentlicht.")
                             .arg(Manifest::fileName);
        return result;
    }
    const Manifest wanted = scoped(local, request.scope, true);
    // Both sides are cut to the scope, so files outside it are neither uploaded nor removed.
    const Plan plan = planPublish(wanted, scoped(remote, request.scope, true));
    result.uploaded = plan.uploads;
    result.removed = plan.removals;
    // A dry run reports the plan without touching the server; bytes stays 0.
    if (request.dryRun) {
        result.ok = true;
        return result;
    }
    // The manifest to write: the server's entries outside the scope as they were, plus every
    // wanted file, so removed files drop out.
    Manifest next = scoped(remote, request.scope, false);
    for (auto it = wanted.files.cbegin(); it != wanted.files.cend(); ++it)
        next.files.insert(it.key(), *it);
    // With nothing to change the server is left alone, except that a missing manifest is still
    // written so the next run finds one.
    if (plan.uploads.isEmpty() && plan.removals.isEmpty() && !missing) {
        result.ok = true;
        return result;
    }

    PublishProgress progress{0, int(plan.uploads.size()), 0, plan.uploadBytes, {}};
    // The connection reports bytes of the current file only; adding the bytes of finished files
    // gives the run's count, e.g. 40,000 done plus 1,000 sent reports 41,000. Without a callback a
    // transfer is never cancelled.
    connection->progress = [&](qint64 sent) {
        PublishProgress now = progress;
        now.bytesDone += sent;
        return !this->progress || this->progress(now);
    };
    // A cancel inside a transfer shows as the connection's failure; uploaded shrinks to the files
    // actually sent and removed is emptied.
    auto fail = [&](const QString& message) {
        result.cancelled = connection->failure() == Failure::Cancelled;
        result.message = message;
        result.uploaded = result.uploaded.mid(0, progress.filesDone);
        result.removed.clear();
        return result;
    };
    for (const QString& folder : newFolders(plan.uploads, remote))
        if (const QString error = connection->makeFolder(folder); !error.isEmpty())
            return fail(error);
    for (const QString& path : plan.uploads) {
        progress.current = path;
        // Checked before each file is read, so a cancel between files sends nothing more.
        if (this->progress && !this->progress(progress)) {
            result.cancelled = true;
            result.message = QStringLiteral("Abgebrochen.");
            result.uploaded = result.uploaded.mid(0, progress.filesDone);
            result.removed.clear();
            return result;
        }
        QByteArray bytes;
        // path comes from wanted, a part of local, so the lookup finds the recorded entry.
        if (const QString error = readChecked(request.siteFolder, path, local.files[path], bytes);
            !error.isEmpty())
            return fail(error);
        if (const QString error = connection->upload(path, bytes); !error.isEmpty())
            return fail(error);
        // Counted only after the upload succeeded, so fail() keeps just the files that arrived.
        ++progress.filesDone;
        progress.bytesDone += bytes.size();
        result.bytes += bytes.size();
    }
    // Removals follow all uploads, so old files stay until the new pages are up.
    for (const QString& path : plan.removals)
        if (const QString error = connection->remove(path); !error.isEmpty())
            return fail(error);
    // The point where the new site is whole: until here the old manifest
    // stands, and the next run uploads again what it does not know.
    if (const QString error = connection->upload(Manifest::fileName, next.text()); !error.isEmpty())
        return fail(error);
    result.ok = true;
    return result;
}

// Kilobytes round up: 1 byte gives 1, 2048 gives 2, 2049 gives 3.
QString publishSummary(const PublishResult& result, const QString& address) {
    QString text;
    if (result.uploaded.isEmpty() && result.removed.isEmpty())
        text = QStringLiteral("Auf dem Server war schon alles aktuell.");
    else
        text = QStringLiteral("%1 Dateien hochgeladen (%2 KB), %3 entfernt.")
                   .arg(result.uploaded.size())
                   .arg((result.bytes + 1023) / 1024)
                   .arg(result.removed.size());
    // The address is added only when the caller has one.
    if (!address.isEmpty())
        text += QStringLiteral(" Die Ergebnisse stehen unter %1.").arg(address);
    return text;
}

} // namespace publish
