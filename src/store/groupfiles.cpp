#include "store/groupfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>

namespace store {

QString groupBase(const QString& rFile) {
    return rFile.left(rFile.size() - 4);
}

bool hasGroupExtension(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".r04"), Qt::CaseInsensitive);
}

QString savedFileName(const QString& base, const QString& letter) {
    return base + QLatin1Char('.') + letter + QStringLiteral("04");
}

QString findSavedFile(const QString& base, const QString& letter) {
    const QString canonical = savedFileName(base, letter);
    if (QFileInfo::exists(canonical))
        return canonical;
    const QFileInfo info(canonical);
    const QString baseName = QFileInfo(base).fileName();
    const QString wanted = info.fileName();
    const QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.startsWith(baseName) && name.size() == wanted.size() &&
            name.compare(wanted, Qt::CaseInsensitive) == 0)
            return QFileInfo(base).path() + QLatin1Char('/') + name;
    }
    return canonical;
}

bool isOtherThanFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

QString notAFileReason() {
    return QStringLiteral(
        "Die Datei ist keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät).");
}

bool groupFileExists(const QString& rFile) {
    const QFileInfo info(rFile);
    return info.isFile() ||
           (hasGroupExtension(rFile) &&
            QFileInfo(journalFileName(groupBase(info.absoluteFilePath()))).isFile());
}

bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

void removeWorkingFile(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString name = path + QLatin1String(suffix);
        if (QFileInfo(name).isFile()) {
            QFile file(name);
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
            file.remove();
        }
    }
}

bool copyModificationTime(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (!source.exists())
        return false;
    // Only the time changes: the file is not opened for writing.
    const qint64 ms = source.lastModified().toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000;
    return ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0) == 0;
}

QString journalFileName(const QString& base) {
    const QFileInfo info(base);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".journal");
}

QString lockFileName(const QString& base) {
    const QFileInfo info(base);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

void removeStaleSideFiles(const QString& base) {
    const QFileInfo info(base);
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[a-z]04\\.(tmp|old)[0-9a-f]+$")
                                         .arg(QRegularExpression::escape(info.fileName())),
                                     QRegularExpression::CaseInsensitiveOption);
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (name.startsWith(QLatin1Char('.') + info.fileName()) && pattern.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

} // namespace store
