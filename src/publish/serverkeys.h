#pragma once

#include <QString>

namespace publish {

// The keys of the servers the user accepted, one per server and port
// ("Server-Schluessel.ini" in the ini folder, section "Server"): a server
// whose key is new or changed is shown to the user, and published to only
// once its key was accepted.
class ServerKeys {
public:
    explicit ServerKeys(QString file) : file_(std::move(file)) {}

    static const QString fileName;

    // The accepted key of the server of an account, empty when none.
    QString key(const QString& server) const;
    // Empty, or why it could not be kept (German).
    QString accept(const QString& server, const QString& key);

private:
    QString file_;
};

// The certificate a TLS server shows (FTPS after "AUTH TLS", HTTPS), read
// before anything is sent to it.
struct ServerCertificate {
    QString pin;         // "sha256//..." of its public key, as libcurl checks it
    QString fingerprint; // SHA-256 of the certificate, hex in pairs
    QString subject, issuer;
    QString validUntil;   // dd.MM.yyyy
    bool trusted = false; // a certificate authority of the system vouches for it
    QString error;        // why it could not be read (German)
};
ServerCertificate readServerCertificate(const QString& host, int port, bool explicitFtp);

} // namespace publish
