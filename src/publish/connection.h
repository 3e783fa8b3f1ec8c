#pragma once

#include "publish/target.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace publish {

// What made an operation of a connection fail, where the caller acts on it.
enum class Failure {
    None,
    HostKey,     // the SFTP server's key is not the one remembered (or none is)
    Certificate, // the TLS server's key is not the one remembered
    Cancelled,
    Other,
};

// One connection to the club's server through libcurl: the handle is kept
// for every operation of a run, so FTP, SFTP and HTTPS log in once. Paths
// are inside the target's folder, "/" between folders. Every operation
// returns an empty string when it worked, else the German reason.
//
// Nothing secret goes into an address, a message or a log: the password is
// handed to libcurl as an option of its own.
class Connection {
public:
    // `secret`: the password, or the passphrase of the SFTP key file.
    // `pin`: the remembered key of the server ("SHA256:..." of an SSH host
    // key, "sha256//..." of a TLS server's public key); empty: none yet,
    // and an SFTP server's key is refused (seenHostKey tells it).
    Connection(const Target& target, const QString& secret, const QString& pin);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The file's bytes; *missing (and no error) when the server has none.
    QString download(const QString& path, QByteArray& bytes, bool* missing);
    // Uploads under a temporary name beside the file and renames it into
    // place, so a reader never gets half a file.
    QString upload(const QString& path, const QByteArray& bytes);
    // Removes a file; one that is gone already is no fault.
    QString remove(const QString& path);
    // Makes a folder and those above it (inside the target's folder, which
    // is made too); folders that exist are no fault.
    QString makeFolder(const QString& folder);

    Failure failure() const { return failure_; }
    // The fingerprint of the SFTP server's key as the last connection saw it.
    QString seenHostKey() const { return seenHostKey_; }

    // Told the bytes of the current file sent so far; false cancels.
    std::function<bool(qint64 sent)> progress;

    // The temporary name a file is uploaded under.
    static QString temporaryName(const QString& path);

private:
    struct Request;
    QString perform(Request& request, const QString& what);
    int performPolled(void* easy);
    QString renameInto(const QString& from, const QString& to);

    QByteArray url(const QString& path) const;
    QByteArray urlOf(const QString& fullPath) const;
    QByteArray commandUrl() const;
    QByteArray quotePath(const QString& path) const;
    QString fullPath(const QString& path) const;

    Target target_;
    QByteArray secret_;
    QByteArray pin_;
    QString seenHostKey_;
    Failure failure_ = Failure::None;
    int code_ = 0; // libcurl's code of the last operation
    void* curl_ = nullptr;
    void* multi_ = nullptr;
};

} // namespace publish
