/*
 * Writes program files so that a failure never damages the old one. A SafeWriter first checks its
 * target by kind, then creates a uniquely named hidden temporary file beside it. The bytes arrive
 * either as unbuffered QIODevice writes or from a library that writes the temporary by name.
 * commit syncs and closes the temporary, stamps its time if one was set and hard-links the old
 * file as a backup. It then renames the temporary over the target and syncs the folder. The
 * refusal functions judge the name, the file type and, for SQLite files, the tables inside. Only
 * the first failure is kept, turned into German text from its errno, and a static hook lets tests
 * fail any disk step.
 */
#include "store/safewriter.h"

#include "store/groupfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// A function-local static, so one hook serves every writer and exists before its first use.
SafeWriter::FaultHook& hook() {
    static SafeWriter::FaultHook instance;
    return instance;
}

// The errno a test's hook wants this step to fail with, 0 to run it.
int injected(const char* step, const QString& target) {
    // With no hook set the result is 0, and the real step runs.
    return hook() ? hook()(QString::fromLatin1(step), target) : 0;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

const QStringList& groupTables() {
    static const QStringList names{"Regatta", "Klassen", "Segler", "Ergeb", "Wf", "Crew"};
    return names;
}
const QStringList& masterTables() {
    static const QStringList names{"Clubs", "Boote", "Stamm"};
    return names;
}

// The tables of a database file, read without changing it; empty when it
// cannot be read.
QStringList tableNames(const QString& path) {
    QStringList names;
    // sqlite3_close is called even when opening failed, because sqlite3_open_v2 can return a
    // handle on error; finalizing a null statement is harmless.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(encoded(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Views count as well as tables, and the read-only open leaves the file unchanged.
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view')",
                               -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}

// Matching ignores case, so "segler" counts as "Segler".
bool containsAny(const QStringList& names, const QStringList& wanted) {
    for (const QString& name : names)
        if (wanted.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

QString refusal(const QString& file, const QString& what) {
    return QStringLiteral("Die Datei \"%1\" %2 und wird nicht überschrieben.\rBitte einen "
                          "anderen Namen wählen.")
        .arg(shown(file), what);
}

// The refusals every target shares: its name, its kind of file.
QString refusedByName(const QString& file) {
    const QFileInfo info(file);
    // The pattern matches names ending in one of the letters r, k, s, e, w or c followed by 04,
    // such as "x.s04". It also matches their .tmp or .old names with a hex tail, such as
    // "x.k04.old1f", and hidden journal and lock files.
    static const QRegularExpression groupName(
        QStringLiteral("\\.[rksewc]04$|\\.[rksewc]04\\.(tmp|old)[0-9a-f]+$|^\\..*\\.(journal|lock|"
                       "lock\\.rmlock)$"),
        QRegularExpression::CaseInsensitiveOption);
    // The link test comes first because isDir and isFile follow links; a link to a folder is
    // therefore reported as a link.
    if (info.isSymLink())
        return refusal(file, QStringLiteral("ist eine Verknüpfung (symbolischer Link)"));
    if (info.isDir())
        return QStringLiteral("\"%1\" ist ein Ordner und kann nicht überschrieben werden.")
            .arg(shown(file));
    if (groupName.match(info.fileName()).hasMatch())
        return refusal(file, QStringLiteral("gehört zu einer Regatta-Datei-Gruppe"));
    // Folders have already returned above, so anything that exists but is not a plain file here is
    // a pipe, a device or similar.
    if (info.exists() && !info.isFile())
        return refusal(file, QStringLiteral("ist keine gewöhnliche Datei (eine Pipe oder ein "
                                            "Gerät)"));
    // An ini name is refused only when such a file already exists.
    if (info.exists() && info.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0)
        return refusal(file, QStringLiteral("ist eine Einstellungs-Datei"));
    return {};
}

const QString databaseWhat =
    QStringLiteral("ist eine Datenbank (Tabelle einer Datei-Gruppe, Arbeitskopie oder Stammdaten)");

} // namespace

bool isMasterDatabase(const QString& path) {
    const QStringList names = tableNames(path);
    // A file that holds master tables and also a group table counts as a group file, not a master
    // file.
    return containsAny(names, masterTables()) && !containsAny(names, groupTables());
}

QString refusedOutputTarget(const QString& file) {
    if (QString refused = refusedByName(file); !refused.isEmpty())
        return refused;
    // The name checks run first. The SQLite header is checked only on existing plain files.
    if (QFileInfo(file).isFile() && hasSqliteHeader(file))
        return refusal(file, databaseWhat);
    return {};
}

QString refusedGroupTarget(const QString& rFile) {
    // The R file is paired with "Regatta". Each letter K, S, E, W and C is paired with the next
    // name in groupTables, giving K with Klassen, S with Segler, E with Ergeb, W with Wf and C
    // with Crew.
    const QString base = groupBase(QFileInfo(rFile).absoluteFilePath());
    // Each file the save replaces, with the table it holds.
    QList<std::pair<QString, QString>> files{{rFile, groupTables().at(0)}};
    const char* letters[] = {"K", "S", "E", "W", "C"};
    for (int i = 0; i < 5; ++i)
        files.append({findSavedFile(base, QLatin1String(letters[i])), groupTables().at(i + 1)});
    for (const auto& [file, table] : files) {
        const QFileInfo info(file);
        if (info.isSymLink())
            return refusal(file, QStringLiteral("ist eine Verknüpfung (symbolischer Link)"));
        if (info.exists() && !info.isFile())
            return refusal(file, QStringLiteral("ist keine gewöhnliche Datei (ein Ordner, eine "
                                                "Pipe oder ein Gerät)"));
        // Missing files and files that are not SQLite databases pass, since the save may create or
        // replace them.
        if (!info.isFile() || !hasSqliteHeader(file))
            continue;
        const QStringList names = tableNames(file);
        if (containsAny(names, masterTables()))
            return refusal(file, QStringLiteral("ist eine Stammdatei"));
        // A database whose tables cannot be read gives an empty list and passes; a readable one
        // must hold its own table.
        if (!names.isEmpty() && !containsAny(names, {table}))
            return refusal(file, QStringLiteral("ist keine Tabelle \"%1\" einer "
                                                "Regatta-Datei-Gruppe")
                                     .arg(table));
    }
    return {};
}

QString refusedMasterTarget(const QString& file) {
    if (QString refused = refusedByName(file); !refused.isEmpty())
        return refused;
    // Non-database files pass. A database must hold a master table and no group table.
    if (QFileInfo(file).isFile() && hasSqliteHeader(file)) {
        const QStringList names = tableNames(file);
        if (containsAny(names, groupTables()))
            return refusal(file, QStringLiteral("ist eine Tabelle einer Regatta-Datei-Gruppe"));
        if (!containsAny(names, masterTables()))
            return refusal(file, QStringLiteral("ist eine Datenbank, aber keine Stammdatei"));
    }
    return {};
}

QString systemFailureText(int errnum, const QString& path) {
    const QString folder = shown(QFileInfo(path).absolutePath());
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr (Ordner \"%1\").")
            .arg(folder);
    case ENOENT:
        // ENOENT has two meanings here: a missing parent folder, or the temporary file
        // disappearing while it was being written.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(folder);
        return QStringLiteral("Die Datei wurde während des Schreibens entfernt.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades \"%1\" ist kein Ordner.").arg(folder);
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Schreiben im Ordner \"%1\".").arg(folder);
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt (Ordner \"%1\").").arg(folder);
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Schreibfehler (Ordner \"%1\").")
            .arg(folder);
    case EFBIG:
        return QStringLiteral("Die Datei wird zu groß für den Datenträger.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien gleichzeitig geöffnet.");
    case EISDIR:
        return QStringLiteral("Unter diesem Namen gibt es einen Ordner.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt.");
    default:
        // Unlisted errors show the symbolic errno name, or "?" when the system knows none.
        return QStringLiteral("Das Betriebssystem hat den Vorgang abgelehnt (Fehlerkennung %1).")
            .arg(QString::fromLatin1(strerrorname_np(errnum) ? strerrorname_np(errnum) : "?"));
    }
}

void SafeWriter::setFaultHook(FaultHook newHook) {
    hook() = std::move(newHook);
}

SafeWriter::SafeWriter(QString target, Kind kind) : target_(std::move(target)), kind_(kind) {}

SafeWriter::~SafeWriter() {
    // An uncommitted writer always drops its temporary, so an early return by a caller leaves no
    // file behind.
    if (!committed_)
        cancel();
}

QString SafeWriter::error() const {
    // A refusal already names the file and asks for another name, so it is returned as it is; any
    // other reason is wrapped with the file name and the note that the old file stays.
    if (reason_.isEmpty() || refused_)
        return reason_;
    return QStringLiteral("Die Datei \"%1\" wurde nicht geschrieben: %2\rEine bisherige Datei "
                          "dieses Namens bleibt unverändert.")
        .arg(shown(target_), reason_);
}

bool SafeWriter::failWith(int errnum, const char*) {
    // Only the first failure is recorded, so errors during cleanup do not hide the cause.
    if (reason_.isEmpty())
        reason_ = systemFailureText(errnum, target_);
    return false;
}

void SafeWriter::fail(const QString& reason) {
    if (reason_.isEmpty())
        reason_ = reason;
}

// Leftovers of writers of this file that were killed: backups whenever the
// file is there, temporaries once nobody can still be writing them.
static void removeLeftovers(const QString& target) {
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString prefix = QLatin1Char('.') + info.fileName();
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    for (const QString& name :
         folder.entryList({prefix + QStringLiteral(".*-??????")}, QDir::Files | QDir::Hidden)) {
        const QString path = folder.filePath(name);
        const QString kind = name.mid(prefix.size() + 1, 4);
        if ((kind == QLatin1String("alt-") && info.isFile()) ||
            (kind == QLatin1String("neu-") && QFileInfo(path).lastModified() < old))
            QFile::remove(path);
    }
}

// Every value in [0x100000, 0x1000000) prints as exactly six hex digits, for example 0x1a2b3c
// gives "-1a2b3c", which matches the six ? of removeLeftovers.
static QString sibling(const QString& target, const char* kind) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QLatin1String(kind) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->bounded(0x100000, 0x1000000), 16);
}

// The refusal of a target for a kind of file, empty when it may be written.
static QString refusedTarget(QString& target, SafeWriter::Kind kind) {
    switch (kind) {
    case SafeWriter::Kind::Output:
        return refusedOutputTarget(target);
    case SafeWriter::Kind::MasterFile:
        return refusedMasterTarget(target);
    case SafeWriter::Kind::Settings: {
        const QFileInfo info(target);
        // A link is followed only when it ends at a plain file; otherwise it stays a link and the
        // name checks refuse it.
        if (info.isSymLink() && QFileInfo(info.canonicalFilePath()).isFile())
            target = info.canonicalFilePath();
        // A settings target without the ini suffix gets the output rules.
        if (QFileInfo(target).suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) != 0)
            return refusedOutputTarget(target);
        const QString refused = refusedByName(target);
        // The ini refusal of refusedByName, recognised by its wording, is ignored here because
        // replacing an ini file is the purpose of this kind; every other refusal stands.
        if (!refused.isEmpty() && !refused.contains(QLatin1String("Einstellungs-Datei")))
            return refused;
        if (QFileInfo(target).isFile() && hasSqliteHeader(target))
            return refusal(target, databaseWhat);
        return {};
    }
    case SafeWriter::Kind::Copy: {
        const QFileInfo info(target);
        if (info.isSymLink())
            return refusal(target, QStringLiteral("ist eine Verknüpfung (symbolischer Link)"));
        if (info.exists() && !info.isFile())
            return refusal(target, QStringLiteral("ist keine gewöhnliche Datei (ein Ordner, eine "
                                                  "Pipe oder ein Gerät)"));
        return {};
    }
    }
    return {};
}

bool SafeWriter::begin() {
    // Resetting the state lets begin run again on the same writer.
    reason_.clear();
    refused_ = false;
    const QString refusal = refusedTarget(target_, kind_);
    if (!refusal.isEmpty()) {
        refused_ = true;
        reason_ = refusal;
        return false;
    }
    removeLeftovers(target_);
    struct stat old {};
    // The old file's mode is read before the temporary exists, so that it can be copied onto the
    // temporary.
    const bool replaces = ::stat(encoded(target_).constData(), &old) == 0;
    // O_EXCL makes the open fail on a name that already exists. Each EEXIST draws a fresh random
    // name; attempts 0 to 20 retry and attempt 21 gives up, 22 tries in all. Any other errno fails
    // at once.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = sibling(target_, "neu");
        if (const int e = injected("create", target_))
            return failWith(e, "create");
        fd_ =
            ::open(encoded(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 20)) {
            const int e = errno;
            temporary_.clear();
            return failWith(e, "create");
        }
    }
    // The new file keeps the old one's permission bits. A file with no predecessor keeps 0666 as
    // reduced by the umask.
    if (replaces)
        ::fchmod(fd_, old.st_mode & 07777);
    // Unbuffered, so each write reaches writeData at once and a failure shows on the write that
    // caused it.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 SafeWriter::writeData(const char* data, qint64 size) {
    // Once any failure is recorded, every later write fails as well, and commit refuses.
    if (fd_ < 0 || !reason_.isEmpty())
        return -1;
    qint64 done = 0;
    if (const int e = injected("write", target_)) {
        // As a nearly full disk does: part of it, then no more.
        const ssize_t part = ::write(fd_, data, size_t(size / 2));
        Q_UNUSED(part);
        failWith(e, "write");
        return -1;
    }
    // The loop continues after partial writes and retries on EINTR. A write that returns zero is
    // treated as ENOSPC.
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failWith(n < 0 ? errno : ENOSPC, "write");
            return -1;
        }
        done += n;
    }
    return done;
}

void SafeWriter::removeTemporary() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty())
        ::unlink(encoded(temporary_).constData());
    temporary_.clear();
}

void SafeWriter::cancel() {
    // The device is closed first so that isOpen() and the descriptor agree.
    if (isOpen())
        QIODevice::close();
    removeTemporary();
}

// Hands a file or folder to the disk: the step's errno, 0 when it worked.
static int syncPath(const QString& path, const char* step, const QString& target) {
    if (const int e = injected(step, target))
        return e;
    // Opening read-only is enough for fsync, and it works for a folder, where the sync makes a
    // rename lasting.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

bool SafeWriter::commit() {
    // Closing the QIODevice leaves fd_ open, so it can still be synced and closed below with
    // checks.
    if (isOpen())
        QIODevice::close();
    auto failed = [this](int e, const char* step) {
        failWith(e, step);
        removeTemporary();
        return false;
    };
    // No temporary means begin was not called or failed before creating the file.
    if (temporary_.isEmpty()) {
        if (reason_.isEmpty())
            reason_ = QStringLiteral("Die Datei wurde nicht angelegt.");
        return false;
    }
    // An earlier write failure, or a library's fail(), drops the temporary and keeps that reason.
    if (!reason_.isEmpty()) {
        removeTemporary();
        return false;
    }
    // The file as written, through whichever name a library used.
    if (const int e = injected("sync", target_))
        return failed(e, "sync");
    if (fd_ >= 0 && ::fsync(fd_) != 0)
        return failed(errno, "sync");
    if (const int e = injected("close", target_))
        return failed(e, "close");
    // fd_ is reset before the result is checked, so removeTemporary cannot close the descriptor
    // twice.
    const int closed = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    if (closed != 0)
        return failed(errno, "close");
    // Both access and modification time become time_; for example, 1500 ms gives 1 s and 500000000
    // ns.
    if (time_.isValid()) {
        const qint64 ms = time_.toMSecsSinceEpoch();
        struct timespec times[2];
        times[0].tv_sec = time_t(ms / 1000);
        times[0].tv_nsec = long(ms % 1000) * 1000000;
        times[1] = times[0];
        ::utimensat(AT_FDCWD, encoded(temporary_).constData(), times, 0);
    }
    if (const int e = syncPath(temporary_, "sync", target_))
        return failed(e, "sync");

    // A second name for the old file, so that it comes back when the rename
    // cannot be made lasting. Where links are not to be had, none.
    QString backup;
    // Whether a file is being replaced is checked again now, not taken from begin.
    const bool replaces = QFileInfo(target_).isFile();
    if (replaces && !injected("backup", target_)) {
        backup = sibling(target_, "alt");
        // Where a hard link cannot be made, the save goes on without a backup.
        if (::link(encoded(target_).constData(), encoded(backup).constData()) != 0)
            backup.clear();
    }
    const int renameFault = injected("rename", target_);
    // The rename replaces the target in one step. If it fails, the target is unchanged, and only
    // the backup link and the temporary are removed.
    if (renameFault ||
        ::rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
        const int e = renameFault ? renameFault : errno;
        if (!backup.isEmpty())
            ::unlink(encoded(backup).constData());
        return failed(e, "rename");
    }
    // The temporary name now is the target, so it is cleared to keep removeTemporary from
    // unlinking it.
    temporary_.clear();
    if (const int e = syncPath(QFileInfo(target_).absolutePath(), "sync folder", target_)) {
        // Without a second name the old file is gone already: the new one
        // stays, its contents are on the disk.
        if (!backup.isEmpty() || !replaces) {
            if (!backup.isEmpty())
                ::rename(encoded(backup).constData(), encoded(target_).constData());
            else
                ::unlink(encoded(target_).constData());
            return failed(e, "sync folder");
        }
    }
    if (!backup.isEmpty())
        ::unlink(encoded(backup).constData());
    // Marked committed so that the destructor leaves the file in place.
    committed_ = true;
    return true;
}

bool SafeWriter::writeFile(const QString& target, const QByteArray& bytes, QString* error,
                           Kind kind) {
    SafeWriter writer(target, kind);
    // The steps short-circuit, and the write must accept every byte or it counts as a failure.
    const bool written = writer.begin() && writer.write(bytes) == bytes.size() && writer.commit();
    if (!written) {
        // The temporary is dropped before the error text is read, and the error is reported only
        // when a pointer was given.
        writer.cancel();
        if (error)
            *error = writer.error();
    }
    return written;
}

} // namespace store
