#pragma once

#include <QString>

#include <optional>

namespace publish {

// How the files reach the club's server.
enum class Protocol { Sftp, Ftps, Ftp, WebDav };

// The server and the folder the results web site is published to. No
// password here: it lives in the keyring (Credentials).
struct Target {
    Protocol protocol = Protocol::Sftp;
    QString host;
    int port = 0; // 0: the protocol's own
    QString user;
    QString folder;  // inside the user's own folder on the server
    QString keyFile; // SFTP: a private key instead of a password

    int effectivePort() const;
    // "sftp://user@host:22": the name of the password in the keyring and
    // of the remembered host key; never holds a secret.
    QString account() const;
    // "sftp://host:22": whose key ServerKeys keeps.
    QString server() const;
    // The folder's address as the user reads it ("sftp://host/ergebnisse/").
    QString displayAddress() const;
};

// "sftp", "ftps", "ftp", "webdav" (any case).
std::optional<Protocol> protocolNamed(const QString& name);
QString protocolName(Protocol protocol);

// Why the target cannot be used (German), empty when it can: no host or
// user, a host that is no host name, a folder that leaves the user's own
// ("..", an absolute path, a drive) or holds control characters.
QString refusedTarget(const Target& target);

} // namespace publish
