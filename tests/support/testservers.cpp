#include "testservers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

// Debian's own Python, which has the packages, before any other on PATH.
QString debianPython() {
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // Empty when python3 is found nowhere, which the FtpServer constructor reports as missing.
    return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

// Port 0 lets the system pick a free port, and the probe closes on return so sshd can bind it; a
// failed listen yields 0.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Up to 100 tries, each waiting 200 ms to connect plus a 50 ms pause, so a silent server fails
// after about 25 seconds.
bool accepts(int port) {
    for (int i = 0; i < 100; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Terminates, kills after 5 seconds without exit, then resets the pointer; a null pointer returns
// at once, so a second call does nothing.
void stop(std::unique_ptr<QProcess>& process) {
    if (!process)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
    process.reset();
}

} // namespace

FtpServer::FtpServer(const QString& root, const QString& user, const QString& password, bool tls)
    : root_(root), user_(user), password_(password), tls_(tls) {
    const QString python = debianPython();
    QProcess check;
    check.start(python, {QStringLiteral("-c"), tls ? QStringLiteral("import pyftpdlib, OpenSSL")
                                                   : QStringLiteral("import pyftpdlib")});
    // An empty python path, a check running past 30 seconds or a non-zero exit all set missing_
    // and skip start().
    if (python.isEmpty() || !check.waitForFinished(30000) || check.exitCode() != 0) {
        missing_ = QStringLiteral("pyftpdlib (python3-pyftpdlib, python3-openssl) is missing");
        return;
    }
    if (!start())
        missing_ = QStringLiteral("the FTP server did not start");
}

FtpServer::~FtpServer() {
    stop(process_);
}

bool FtpServer::start() {
    process_ = std::make_unique<QProcess>();
    // The server logs every command on standard error: quiet here.
    process_->setStandardErrorFile(QProcess::nullDevice());
    // port_ is 0 on the first start and afterwards the port the script reported, so a restart
    // reuses that port.
    QStringList arguments{qEnvironmentVariable("VINDRELLA_TESTDATA") +
                              QStringLiteral("/servers/ftpserver.py"),
                          root_, user_, password_, QString::number(port_)};
    if (tls_) {
        // A new certificate for each start.
        QFile::remove(work_.filePath(QStringLiteral("server.pem")));
        arguments << work_.path();
    }
    process_->start(debianPython(), arguments);
    // Waits for a whole first line, up to 30 seconds per chunk; a line such as "PORT 40123" gives
    // port_ 40123 through mid(5).
    while (!process_->canReadLine())
        if (!process_->waitForReadyRead(30000))
            return false;
    const QByteArray line = process_->readLine().trimmed();
    if (!line.startsWith("PORT "))
        return false;
    port_ = line.mid(5).toInt();
    return accepts(port_);
}

bool FtpServer::restart() {
    stop(process_);
    return start();
}

SftpServer::SftpServer(const QString& home, const QString& passphrase) : home_(home) {
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/sshd")) ||
        QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty()) {
        missing_ = QStringLiteral("sshd or ssh-keygen (openssh-server) is missing");
        return;
    }
    // Run as root, sshd wants its privilege separation folder, which the
    // package's service would make.
    if (geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    if (!makeKey(QStringLiteral("user_key"), passphrase)) {
        missing_ = QStringLiteral("ssh-keygen failed");
        return;
    }
    QFile::copy(keyFile() + QStringLiteral(".pub"),
                work_.filePath(QStringLiteral("authorized_keys")));
    port_ = freePort();
    if (!start())
        missing_ = QStringLiteral("sshd did not start");
}

SftpServer::~SftpServer() {
    stop(process_);
}

QString SftpServer::user() const {
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

bool SftpServer::makeKey(const QString& name, const QString& passphrase) {
    // Removing both halves first lets ssh-keygen write without meeting an existing file; an empty
    // passphrase, as for the host key, leaves the key unencrypted.
    const QString path = work_.filePath(name);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                  QStringLiteral("-N"), passphrase, QStringLiteral("-f"), path});
    return keygen.waitForFinished(30000) && keygen.exitCode() == 0;
}

QString SftpServer::hostKeyFingerprint() const {
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-f"),
                                                work_.filePath(QStringLiteral("host_key.pub"))});
    keygen.waitForFinished(30000);
    // Takes the second space-separated field of the output; if ssh-keygen fails or times out, the
    // result is empty.
    return QString::fromLatin1(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
}

bool SftpServer::start() {
    if (!makeKey(QStringLiteral("host_key"), QString()))
        return false;
    const QString config = work_.filePath(QStringLiteral("sshd_config"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString w = work_.path();
    // After %1 takes port_, every %2 becomes the work folder and %3 becomes home_; only key logins
    // are allowed, and SFTP sessions start in home_.
    file.write(QStringLiteral("Port %1\n"
                              "ListenAddress 127.0.0.1\n"
                              "HostKey %2/host_key\n"
                              "PidFile %2/sshd.pid\n"
                              "AuthorizedKeysFile %2/authorized_keys\n"
                              "PasswordAuthentication no\n"
                              "KbdInteractiveAuthentication no\n"
                              "UsePAM no\n"
                              "StrictModes no\n"
                              "PermitRootLogin prohibit-password\n"
                              "Subsystem sftp internal-sftp -d \"%3\"\n")
                   .arg(port_)
                   .arg(w, home_)
                   .toUtf8());
    file.close();
    process_ = std::make_unique<QProcess>();
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(work_.filePath(QStringLiteral("sshd.log")));
    // -D keeps sshd in the foreground as this child, so stop() can end it, and -e sends its log to
    // sshd.log.
    process_->start(QStringLiteral("/usr/sbin/sshd"),
                    {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config});
    return process_->waitForStarted(10000) && accepts(port_);
}

bool SftpServer::restart() {
    stop(process_);
    return start();
}
