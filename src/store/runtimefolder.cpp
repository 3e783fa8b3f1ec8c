/*
 * Sets XDG_RUNTIME_DIR to a per-user folder, "runtime-" plus the user id under the temp path, but
 * only when the variable is unset and the folder exists, is a real directory owned by the current
 * user and has been limited to owner-only permissions; any failing step leaves the environment
 * unchanged.
 */
#include "store/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace store {

void provideRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString path =
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    if (!QDir().mkpath(path))
        return;
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != ::getuid())
        return;
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

} // namespace store
