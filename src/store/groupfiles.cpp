#include "store/groupfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

QString refusedOutputTarget(const QString& file) {
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    auto refusal = [&shown](const QString& what) {
        return QStringLiteral("Die Datei \"%1\" %2 und wird nicht überschrieben.\rBitte einen "
                              "anderen Namen wählen.")
            .arg(shown, what);
    };
    static const QRegularExpression groupName(
        QStringLiteral("\\.[rksewc]04$|\\.[rksewc]04\\.(tmp|old)[0-9a-f]+$|^\\..*\\.(journal|lock|"
                       "lock\\.rmlock)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (info.isSymLink())
        return refusal(QStringLiteral("ist eine Verknüpfung (symbolischer Link)"));
    if (info.isDir())
        return QStringLiteral("\"%1\" ist ein Ordner und kann nicht überschrieben werden.")
            .arg(shown);
    if (groupName.match(info.fileName()).hasMatch())
        return refusal(QStringLiteral("gehört zu einer Regatta-Datei-Gruppe"));
    if (!info.exists())
        return {};
    if (!info.isFile())
        return refusal(QStringLiteral("ist keine gewöhnliche Datei"));
    if (hasSqliteHeader(file))
        return refusal(QStringLiteral("ist eine Datenbank (Tabelle einer Datei-Gruppe, "
                                      "Arbeitskopie oder Stammdaten)"));
    if (info.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0)
        return refusal(QStringLiteral("ist eine Einstellungs-Datei"));
    return {};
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
