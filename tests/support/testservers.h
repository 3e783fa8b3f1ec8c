#pragma once

// Real servers for the publishing tests, started on a free port of
// 127.0.0.1 and stopped with the object. Each says what is missing when
// its program is not installed (the test then skips).
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An FTP server (pyftpdlib) for one user in one folder; with TLS it speaks
// explicit TLS only (FTPS) with a self-signed certificate of its own.
class FtpServer {
public:
    FtpServer(const QString& root, const QString& user, const QString& password, bool tls);
    ~FtpServer();
    QString missing() const { return missing_; }
    int port() const { return port_; }
    // Started again on the same port; with TLS, with a new certificate.
    bool restart();

private:
    bool start();
    QString root_, user_, password_;
    bool tls_;
    QTemporaryDir work_;
    std::unique_ptr<QProcess> process_;
    QString missing_;
    int port_ = 0;
};

// OpenSSH's sshd with a throw-away host key, for the test's own user, who
// logs in with a key file (its passphrase is the "password") and starts in
// the given folder.
class SftpServer {
public:
    SftpServer(const QString& home, const QString& passphrase);
    ~SftpServer();
    QString missing() const { return missing_; }
    int port() const { return port_; }
    QString user() const;
    QString keyFile() const { return work_.filePath(QStringLiteral("user_key")); }
    // The host key's fingerprint as ssh-keygen shows it ("SHA256:...").
    QString hostKeyFingerprint() const;
    // Started again on the same port with a new host key.
    bool restart();

private:
    bool start();
    bool makeKey(const QString& name, const QString& passphrase);
    QString home_;
    QTemporaryDir work_;
    std::unique_ptr<QProcess> process_;
    QString missing_;
    int port_ = 0;
};
