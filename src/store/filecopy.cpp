#include "store/filecopy.h"

#include "store/safewriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // The system's text is English: said in German when it is one we know.
    for (int errnum : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EIO, EFBIG, ENAMETOOLONG, EMFILE,
                       ENFILE, EISDIR, EBUSY, ETXTBSY})
        if (systemReason.contains(QString::fromLocal8Bit(std::strerror(errnum))))
            return systemFailureText(errnum, path);
    return QStringLiteral("Die Datei kann im Ordner \"%1\" nicht geschrieben werden (Meldung "
                          "des Betriebssystems: \"%2\").")
        .arg(QDir::toNativeSeparators(folder), systemReason);
}

QString createFailureReason(const QString& path, const QString& systemReason) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Der Ordner \"%1\" existiert nicht.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return writeFailureReason(path, systemReason);
}

bool copyFile(const QString& from, const QString& to, bool keepModificationTime, QString* error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.")
                         .arg(QDir::toNativeSeparators(from));
        return false;
    }
    SafeWriter target(to, SafeWriter::Kind::Copy);
    auto fail = [&] {
        target.cancel();
        if (error)
            *error = target.reason().isEmpty()
                         ? QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.")
                               .arg(QDir::toNativeSeparators(from))
                         : target.reason();
        return false;
    };
    if (!target.begin())
        return fail();
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fail();
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            return fail();
    }
    if (keepModificationTime)
        target.setModificationTime(QFileInfo(from).lastModified());
    return target.commit() || fail();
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
                     .arg(what, QDir::toNativeSeparators(path), systemFailureText(failure, path));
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
