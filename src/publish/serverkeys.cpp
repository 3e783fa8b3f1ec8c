/*
 * Keeps the server keys the user accepted in an ini file, one entry per server string under a
 * single section, and reads a TLS server's certificate without trusting it so the user can judge
 * it. `key` reads an entry and `accept` overwrites it and saves. `readServerCertificate` first
 * does, for explicit FTPS, the plain FTP greeting and `AUTH TLS` exchange, then the TLS handshake.
 * From the certificate it derives a public-key pin, a colon-separated fingerprint, names and an
 * expiry date, and it closes the connection at once.
 */
#include "publish/serverkeys.h"

#include "store/inifile.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace publish {

namespace {

// Shared by `key` and `accept`, so both use the same entries.
const QString section = QStringLiteral("Server");

// Reads one reply of an FTP server (its last line starts "NNN ").
QByteArray ftpReply(QSslSocket& socket) {
    QByteArray line;
    // Each wait lasts up to 10 s and lines already buffered are read first. It returns an empty
    // reply on timeout or close, which never matches an expected code, so the caller fails.
    while (socket.waitForReadyRead(10000) || socket.canReadLine()) {
        while (socket.canReadLine()) {
            line = socket.readLine();
            // Only the last line of a reply has a space after the code: "220-Willkommen" is
            // skipped and "220 Bereit" returns "220".
            if (line.size() >= 4 && line[3] == ' ')
                return line.left(3);
        }
    }
    return {};
}

QString names(const QStringList& parts) {
    return parts.join(QStringLiteral(", "));
}

} // namespace

const QString ServerKeys::fileName = QStringLiteral("Server-Schluessel.ini");

QString ServerKeys::key(const QString& server) const {
    return store::IniFile(file_).readString(section, server);
}

// A second accept for the same server replaces its key. The result is empty on success, otherwise
// the ini file's error text.
QString ServerKeys::accept(const QString& server, const QString& key) {
    store::IniFile ini(file_);
    ini.writeString(section, server, key);
    if (!ini.save())
        return ini.errorString();
    return {};
}

ServerCertificate readServerCertificate(const QString& host, int port, bool explicitFtp) {
    ServerCertificate result;
    QSslSocket socket;
    bool verified = true;
    // Errors are ignored so the handshake completes and the certificate can still be read;
    // `trusted` then reports false.
    QObject::connect(&socket, &QSslSocket::sslErrors, [&](const QList<QSslError>&) {
        // Looked at, not trusted: the user decides on what is shown.
        verified = false;
        socket.ignoreSslErrors();
    });
    const QString failed =
        QStringLiteral("Der Server \"%1\" zeigt auf Port %2 kein Zertifikat.").arg(host).arg(port);
    // Explicit FTPS starts in plain text: it expects the 220 greeting and a 234 reply to AUTH TLS,
    // then switches to TLS on the same socket. Other servers speak TLS from the first byte.
    if (explicitFtp) {
        socket.connectToHost(host, quint16(port));
        if (!socket.waitForConnected(20000)) {
            result.error =
                QStringLiteral("Der Server \"%1\" nimmt auf Port %2 keine Verbindung an.")
                    .arg(host)
                    .arg(port);
            return result;
        }
        if (ftpReply(socket) != "220") {
            result.error = failed;
            return result;
        }
        socket.write("AUTH TLS\r\n");
        if (ftpReply(socket) != "234") {
            result.error = QStringLiteral("Der Server \"%1\" bietet keine verschlüsselte "
                                          "Verbindung (FTPS) an.")
                               .arg(host);
            return result;
        }
        // The certificate's name is checked against the host the user entered.
        socket.setPeerVerifyName(host);
        socket.startClientEncryption();
    } else {
        socket.connectToHostEncrypted(host, quint16(port));
    }
    // A handshake that does not finish within 20 s, or one that finished without a certificate,
    // counts as no certificate.
    if (!socket.waitForEncrypted(20000) || socket.peerCertificate().isNull()) {
        result.error = failed;
        return result;
    }
    const QSslCertificate certificate = socket.peerCertificate();
    // Only the public key is hashed, so a renewed certificate with the same key keeps the same
    // pin.
    result.pin = QStringLiteral("sha256//") +
                 QString::fromLatin1(QCryptographicHash::hash(certificate.publicKey().toDer(),
                                                              QCryptographicHash::Sha256)
                                         .toBase64());
    // The whole certificate is hashed and the hex is split into pairs: "AB12CD" becomes
    // "AB:12:CD".
    const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    for (qsizetype i = 0; i < digest.size(); i += 2)
        result.fingerprint +=
            (i ? QStringLiteral(":") : QString()) + QLatin1String(digest.mid(i, 2));
    // Several common names are joined with ", ".
    result.subject = names(certificate.subjectInfo(QSslCertificate::CommonName));
    result.issuer = names(certificate.issuerInfo(QSslCertificate::CommonName)) +
                    QStringLiteral(" ") +
                    names(certificate.issuerInfo(QSslCertificate::Organization));
    // Trimming removes the stray space when the common name or the organization is missing.
    result.issuer = result.issuer.trimmed();
    result.validUntil = certificate.expiryDate().toString(QStringLiteral("dd.MM.yyyy"));
    result.trusted = verified;
    // Closes at once: nothing beyond the handshake is sent.
    socket.abort();
    return result;
}

} // namespace publish
