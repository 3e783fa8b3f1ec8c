/*
 * Builds parts of user messages: a quoted value shortened for display, and a wording for a path
 * that is not a regular file.
 */
#include "store/messageparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace store {

QString quotedValue(const QString& value) {
    constexpr qsizetype shown = 60;
    if (value.size() <= shown)
        return QLatin1Char('"') + value + QLatin1Char('"');
    // Never half of a character outside the basic plane.
    const qsizetype cut = value.at(shown - 1).isHighSurrogate() ? shown - 1 : shown;
    // A value of 100 characters shows its first 60, "…" and "(100 Zeichen lang)"; the length
    // counts UTF-16 units.
    return QStringLiteral("\"%1…\" (%2 Zeichen lang)")
        .arg(value.left(cut), QString::number(value.size()));
}

QString missingFileText(const QString& path, const QString& notFound) {
    const QFileInfo info(path);
    // A regular file also gets notFound, so the caller's own wording stays in use.
    if (!info.exists() || info.isFile())
        return notFound;
    QString what = QStringLiteral("etwas anderes (keine gewöhnliche Datei)");
    struct stat status {};
    // When stat fails, only the folder test applies, and other kinds keep the general wording.
    const bool known = ::stat(QFile::encodeName(path).constData(), &status) == 0;
    if (info.isDir())
        what = QStringLiteral("einen Ordner");
    else if (known && S_ISFIFO(status.st_mode))
        what = QStringLiteral("eine Pipe");
    else if (known && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)))
        what = QStringLiteral("ein Gerät");
    return QStringLiteral("Unter dem Namen \"%1\" gibt es keine Datei, sondern %2.")
        .arg(QDir::toNativeSeparators(path), what);
}

} // namespace store
