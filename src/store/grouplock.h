#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace store {

// One writer at a time: while a program has a group open for work, or
// writes one, a lock file beside its R file names that program, its host and
// its process. A lock left by a process that no longer runs on this host is
// taken over; one held elsewhere is never broken.
class GroupLock {
public:
    GroupLock();
    ~GroupLock();
    GroupLock(GroupLock&&) noexcept;
    GroupLock& operator=(GroupLock&&) noexcept;

    // Takes the lock of the group with this base ("shown" names the group in
    // messages). False when another program holds it: refusal() says who.
    // A folder where no lock file can be made (a read-only medium) is no
    // refusal; nothing is held then, and writing there fails on its own.
    bool acquire(const QString& base, const QString& shown);
    void release();
    bool isHeld() const { return file_ != nullptr; }
    const QString& base() const { return base_; }
    // Who has the group, after a refused acquire (German, several lines).
    const QString& refusal() const { return refusal_; }

private:
    std::unique_ptr<QLockFile> file_;
    QString base_;
    QString refusal_;
};

// A lock file is created first and its holder written into it right after,
// without a sync. One that still names nobody was left by a program killed
// between the two steps, or by a power cut before the holder reached the
// disk. A running program's holder is in the file at once on its own
// computer; in a shared folder other computers see it once the writing
// computer hands the file to the server, which it does within half a
// minute. So a lock that names nobody is taken over once it is a minute old.
constexpr int unreadableLockSeconds = 60;

enum class LockAttempt {
    Taken,
    Held,       // by a program that may still run; getLockInfo() names it
    Unreadable, // names nobody and is younger than unreadableLockSeconds,
                // or is something that is not ours to remove
    Impossible, // no lock file can be made there
};
// One try at a lock file, taking over a lock whose holder cannot be running:
// a process that is gone from this host (QLockFile's own rule, also when a
// killed takeover left its ".rmlock"), or a lock that names nobody and is
// older than unreadableLockSeconds.
LockAttempt tryTakeLock(QLockFile& lock, const QString& path);

} // namespace store
