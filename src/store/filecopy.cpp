#include "store/filecopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {

QString writeFailureReason(const QString& path, const QString& systemReason) {
    const QString folder = QFileInfo(path).absolutePath();
    // Measured at once, before a failed write's temporaries are cleared.
    QStorageInfo disk(folder);
    const bool full = systemReason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) ||
                      systemReason.contains(QLatin1String("disk is full")) ||
                      (disk.isValid() && disk.isReady() && disk.bytesAvailable() < 64 * 1024);
    if (full)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr (Ordner \"%1\").")
            .arg(QDir::toNativeSeparators(folder));
    return systemReason;
}

QString createFailureReason(const QString& path, const QString& systemReason) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Der Ordner \"%1\" existiert nicht.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return writeFailureReason(path, systemReason);
}

bool copyFile(const QString& from, const QString& to, bool keepModificationTime, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    QSaveFile target(to);
    // Unbuffered: a buffered QSaveFile loses the error of its last flush
    // (a full disk) and commits a short file as if all were well.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(createFailureReason(to, target.errorString()));
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(source.errorString());
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            return fail(writeFailureReason(to, target.errorString()));
    }
    if (!target.commit())
        return fail(writeFailureReason(to, target.errorString()));
    if (keepModificationTime) {
        const QDateTime time = QFileInfo(from).lastModified();
        QFile copied(to);
        if (!copied.open(QIODevice::ReadWrite) ||
            !copied.setFileTime(time, QFileDevice::FileModificationTime))
            return fail(copied.errorString());
    }
    return true;
}

namespace {

bool syncPath(const QString& path, const QString& what, QString* error) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            failure = errno;
        ::close(fd);
    }
    if (failure != 0 && error)
        *error = QStringLiteral("%1 \"%2\" kann nicht auf den Datenträger geschrieben werden: %3")
                     .arg(what, path,
                          writeFailureReason(path, QString::fromLocal8Bit(std::strerror(failure))));
    return failure == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(what);
    Q_UNUSED(error);
    return true;
#endif
}

} // namespace

bool syncFile(const QString& path, QString* error) {
    return syncPath(path, QStringLiteral("Die Datei"), error);
}

bool syncFolder(const QString& folder, QString* error) {
    return syncPath(folder, QStringLiteral("Der Ordner"), error);
}

} // namespace store
