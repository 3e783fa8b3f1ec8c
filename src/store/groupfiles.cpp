#include "store/groupfiles.h"

#include "store/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {

namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A name beside target that no other file uses, hidden from the file dialogs.
QString sideName(const QString& target, const QString& kind) {
    const QFileInfo info(target);
    for (;;) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QLatin1Char('.') + kind +
                             QString::number(QRandomGenerator::global()->generate(), 16);
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool renameFile(const QString& from, const QString& to, QString* error) {
    std::error_code code;
    std::filesystem::rename(fsPath(from), fsPath(to), code);
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

QString cannotWrite(const QString& file, const QString& reason) {
    return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(file, reason);
}

} // namespace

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
    QFile file(to);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

void FileSetWriter::copy(const QString& source, const QString& target, bool keepTime) {
    Item item;
    item.source = source;
    item.target = target;
    item.keepTime = keepTime;
    items_.append(item);
}

void FileSetWriter::remove(const QString& target) {
    Item item;
    item.target = target;
    removals_.append(item);
}

bool FileSetWriter::commit(QString* error) {
    QString reason;
    if (!writeTemporaries(&reason) || !moveAsideOldTargets(&reason) || !placeTemporaries(&reason)) {
        rollBack();
        removeTemporaries();
        if (error)
            *error = reason;
        return false;
    }
    QStringList folders;
    for (const Item& item : items_)
        folders << QFileInfo(item.target).absolutePath();
    folders.removeDuplicates();
    for (const QString& folder : folders)
        syncFolder(folder);
    removeBackups();
    return true;
}

bool FileSetWriter::writeTemporaries(QString* error) {
    for (Item& item : items_) {
        item.temporary = sideName(item.target, QStringLiteral("tmp"));
        QString reason;
        if (!copyFile(item.source, item.temporary, item.keepTime, &reason)) {
            item.temporary.clear();
            *error = cannotWrite(item.target, reason);
            return false;
        }
    }
    return true;
}

bool FileSetWriter::moveAsideOldTargets(QString* error) {
    auto moveAside = [error](Item& item) {
        if (!QFileInfo(item.target).isFile())
            return true;
        const QString backup = sideName(item.target, QStringLiteral("old"));
        QString reason;
        if (!renameFile(item.target, backup, &reason)) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2")
                         .arg(item.target, reason);
            return false;
        }
        item.backup = backup;
        return true;
    };
    for (Item& item : items_)
        if (!moveAside(item))
            return false;
    for (Item& item : removals_)
        if (!moveAside(item))
            return false;
    return true;
}

bool FileSetWriter::placeTemporaries(QString* error) {
    for (Item& item : items_) {
        QString reason;
        if (!renameFile(item.temporary, item.target, &reason)) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2")
                         .arg(item.target, reason);
            return false;
        }
        item.placed = true;
        item.temporary.clear();
    }
    return true;
}

void FileSetWriter::rollBack() {
    for (Item& item : items_) {
        if (item.placed)
            QFile::remove(item.target);
        if (!item.backup.isEmpty())
            renameFile(item.backup, item.target, nullptr);
        item.placed = false;
        item.backup.clear();
    }
    for (Item& item : removals_) {
        if (!item.backup.isEmpty())
            renameFile(item.backup, item.target, nullptr);
        item.backup.clear();
    }
}

void FileSetWriter::removeTemporaries() {
    for (Item& item : items_) {
        if (!item.temporary.isEmpty())
            QFile::remove(item.temporary);
        item.temporary.clear();
    }
}

void FileSetWriter::removeBackups() {
    for (QList<Item>* list : {&items_, &removals_}) {
        for (Item& item : *list) {
            if (!item.backup.isEmpty())
                QFile::remove(item.backup);
            item.backup.clear();
        }
    }
}

} // namespace store
