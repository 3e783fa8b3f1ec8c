#include "store/grouplock.h"

#include "store/groupfiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

namespace store {

namespace {

constexpr int unreadableLockMs = unreadableLockSeconds * 1000;
// QLockFile's removal lock is made only by a takeover on the lock holder's
// own computer and held for a moment; one older than this was left by a
// takeover that was killed.
constexpr int removalLockMs = 5000;
// How long a lock that names nobody is watched for its holder to appear:
// on this computer that takes microseconds.
constexpr int holderWaitMs = 2000;

// "vindrella-cli (Prozess 4711) auf dem Rechner "boot-office" seit 12.05.2026, 09:14 Uhr"
QString holderText(const QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program))
        return {};
    const QDateTime since = QFileInfo(path).lastModified();
    return (program.isEmpty() ? QStringLiteral("einem anderen Programm") : program) +
           QStringLiteral(" (Prozess %1) auf dem Rechner \"%2\" seit %3 Uhr")
               .arg(pid)
               .arg(host, since.toString(QStringLiteral("dd.MM.yyyy, hh:mm")));
}

bool isOtherHost(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString program;
    return lock.getLockInfo(&pid, &host, &program) && host != QSysInfo::machineHostName();
}

bool namesHolder(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString program;
    return lock.getLockInfo(&pid, &host, &program);
}

bool isYoung(const QFileInfo& info) {
    return info.lastModified().msecsTo(QDateTime::currentDateTime()) < unreadableLockMs;
}

// QLockFile removes a stale lock only while it holds "<lock>.rmlock", which
// it treats as its own lock. One left empty by a kill would block every
// takeover for half a minute; once it is older than the bound it goes.
bool clearStaleRemovalLock(const QString& path) {
    const QString name = path + QStringLiteral(".rmlock");
    if (!QFileInfo::exists(name))
        return false;
    QLockFile removal(name);
    removal.setStaleLockTime(removalLockMs);
    if (!removal.tryLock(0))
        return false;
    removal.unlock();
    return true;
}

} // namespace

LockAttempt tryTakeLock(QLockFile& lock, const QString& path) {
    // Age says nothing about a lock that names its holder: a race office
    // keeps a group open all day.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return LockAttempt::Taken;
    if (lock.error() != QLockFile::LockFailedError)
        return LockAttempt::Impossible;
    if (namesHolder(lock))
        return clearStaleRemovalLock(path) && lock.tryLock(0) ? LockAttempt::Taken
                                                              : LockAttempt::Held;
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        // Only an empty folder goes; one with contents is not ours.
        if (QDir().rmdir(path) && lock.tryLock(0))
            return LockAttempt::Taken;
        return LockAttempt::Unreadable;
    }
    if (!info.isFile() || isYoung(info))
        return LockAttempt::Unreadable;
    clearStaleRemovalLock(path);
    // QLockFile's age rule now applies to this lock only: a lock that was
    // put in its place meanwhile is young and stays.
    lock.setStaleLockTime(unreadableLockMs);
    const bool taken = lock.tryLock(0);
    lock.setStaleLockTime(0);
    return taken ? LockAttempt::Taken : LockAttempt::Unreadable;
}

GroupLock::GroupLock() = default;

GroupLock::~GroupLock() = default;

GroupLock::GroupLock(GroupLock&&) noexcept = default;

GroupLock& GroupLock::operator=(GroupLock&&) noexcept = default;

bool GroupLock::acquire(const QString& base, const QString& shown) {
    release();
    refusal_.clear();
    const QString path = lockFileName(base);
    auto lock = std::make_unique<QLockFile>(path);
    QElapsedTimer waited;
    waited.start();
    LockAttempt attempt = tryTakeLock(*lock, path);
    // A lock that names nobody may be one being made this moment, and a
    // removal lock one held for a moment: wait a little for either.
    auto mayChange = [&](LockAttempt attempt) {
        if (attempt == LockAttempt::Unreadable && QFileInfo(path).isFile())
            return waited.elapsed() < holderWaitMs;
        if (attempt == LockAttempt::Held && QFileInfo::exists(path + QStringLiteral(".rmlock")))
            return waited.elapsed() < removalLockMs + 1000;
        return false;
    };
    while (mayChange(attempt)) {
        QThread::msleep(100);
        attempt = tryTakeLock(*lock, path);
    }
    if (attempt == LockAttempt::Impossible)
        return true;
    if (attempt == LockAttempt::Taken) {
        file_ = std::move(lock);
        base_ = base;
        return true;
    }
    if (attempt == LockAttempt::Unreadable && QFileInfo(path).isFile()) {
        refusal_ = QStringLiteral("Die Datei-Gruppe \"%1\" ist gesperrt, aber die Sperrdatei\r"
                                  "\"%2\"\rnennt noch kein Programm (angelegt um %3 Uhr).\r\r"
                                  "Wurde das Programm, das sie angelegt hat, abgebrochen, kann die "
                                  "Datei-Gruppe eine Minute danach wieder bearbeitet werden.")
                       .arg(shown, QDir::toNativeSeparators(path),
                            QFileInfo(path).lastModified().toString(QStringLiteral("hh:mm:ss")));
        return false;
    }
    if (attempt == LockAttempt::Unreadable) {
        refusal_ = QStringLiteral("Die Datei-Gruppe \"%1\" ist gesperrt, aber die Sperrdatei\r"
                                  "\"%2\"\rnennt kein Programm (sie ist leer, unlesbar oder ein "
                                  "Ordner mit Inhalt).\r\rArbeitet kein Programm mehr mit der "
                                  "Datei-Gruppe, kann sie gelöscht werden.")
                       .arg(shown, QDir::toNativeSeparators(path));
        return false;
    }
    refusal_ = QStringLiteral("Die Datei-Gruppe \"%1\" wird bereits bearbeitet:\r").arg(shown) +
               holderText(*lock, path) +
               QStringLiteral(".\r\rSie kann erst bearbeitet werden, wenn sie dort geschlossen "
                              "wurde.");
    if (isOtherHost(*lock))
        refusal_ += QStringLiteral("\rLäuft das Programm dort nicht mehr, kann die "
                                   "Sperrdatei\r\"%1\" gelöscht werden.")
                        .arg(path);
    return false;
}

void GroupLock::release() {
    file_.reset(); // unlocks and removes the lock file
    base_.clear();
}

} // namespace store
