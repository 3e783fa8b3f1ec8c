#include "cli/scratchfolder.h"

#include "store/grouplock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace cli {

namespace {

const QString prefix = QStringLiteral("vindrella-cli-");
const QString lockName = QStringLiteral(".lock");

QString folderTemplate() {
    return QDir::temp().filePath(prefix + QStringLiteral("XXXXXX"));
}

} // namespace

ScratchFolder::ScratchFolder() : dir_(folderTemplate()) {
    removeStale();
    if (!dir_.isValid())
        return;
    lock_ = std::make_unique<QLockFile>(QDir(dir_.path()).filePath(lockName));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

ScratchFolder::~ScratchFolder() {
    lock_.reset();
}

void ScratchFolder::removeStale() {
    const QDir temp = QDir::temp();
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& info :
         temp.entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir folder(info.absoluteFilePath());
        const QString lockPath = folder.filePath(lockName);
        bool stale = false;
        if (QFileInfo::exists(lockPath)) {
            // Only when its command is gone, also one killed before its lock
            // named it.
            QLockFile lock(lockPath);
            stale = store::tryTakeLock(lock, lockPath) == store::LockAttempt::Taken;
            if (stale)
                lock.unlock();
        } else {
            // A folder still being set up has no lock for a moment.
            stale = info.lastModified() < aMinuteAgo;
        }
        if (stale)
            folder.removeRecursively();
    }
}

} // namespace cli
