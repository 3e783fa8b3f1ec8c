#pragma once

#include "store/groupfiles.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>

namespace store {

// refusedOutputTarget() (declared in groupfiles.h, made here with the
// writer): why an output must not be written under a name; also pipes and
// devices, and databases whatever their names.

// The same for a master file (clubs, boat types, sailors) that is made or
// replaced: an existing master file may be replaced, any other database (a
// table of a regatta group, whatever its name) may not.
QString refusedMasterTarget(const QString& file);

// Why a group must not be saved under this R file's name (German), or empty
// when it may: one of its files is a symbolic link, no plain file, a master
// file or a database holding another table than its own (a group save
// replaces each file whole).
QString refusedGroupTarget(const QString& rFile);

// Whether a database file holds a master table ("Clubs", "Boote", "Stamm")
// and nothing of a regatta group, by its contents.
bool isMasterDatabase(const QString& path);

// The one way a file the program produces reaches the disk. The target is
// checked first (refusedOutputTarget() or refusedMasterTarget()); the bytes go
// to a temporary file beside it, every write and the flush are checked, the
// file is synced and renamed into place, and the folder synced. On any
// failure the old file stays as it was (or no file is there) and error()
// says why, in German, naming the file.
//
// Written as a device (QPdfWriter, a stream) or by a library that writes
// under a name of its own (temporaryPath(), e.g. a workbook): commit() then
// puts it in place.
class SafeWriter : public QIODevice {
public:
    // What the target is checked for. Output: refusedOutputTarget(). MasterFile:
    // refusedMasterTarget(). Settings: an ini file, never a group's file or a
    // database; a link is followed to the settings file it names. Copy: the
    // store's own copies (working files, backups), refused only when the
    // name is a link, a folder, a pipe or a device.
    enum class Kind { Output, MasterFile, Settings, Copy };
    explicit SafeWriter(QString target, Kind kind = Kind::Output);
    // An uncommitted temporary goes.
    ~SafeWriter() override;

    // Checks the target and makes the temporary. False with error() when the
    // target is refused (refused() is then true) or cannot be made.
    bool begin();
    // Syncs the written file and puts it in place; false with error() when
    // anything failed (a write before included): the old file stays.
    bool commit();
    // Drops what was written; the old file stays.
    void cancel();
    // The file is put in place with this modification time (a copied backup
    // keeps the original's).
    void setModificationTime(const QDateTime& time) { time_ = time; }

    const QString& target() const { return target_; }
    // The temporary file, for a library that writes by file name; it exists
    // (empty) after begin().
    const QString& temporaryPath() const { return temporary_; }
    // Why the file was not written, empty while all is well: the whole
    // message (German, names the file and says that an old file stays), or
    // the reason alone for a caller that names the file itself. A refusal
    // is the same in both.
    QString error() const;
    const QString& reason() const { return reason_; }
    // Whether the target itself was refused (then error() is the refusal).
    bool refused() const { return refused_; }
    // A library that wrote the temporary by name failed, for this reason
    // (German): commit() then refuses.
    void fail(const QString& reason);

    bool isSequential() const override { return true; }

    // The whole file at once. False with *error (when given) as error() says.
    static bool writeFile(const QString& target, const QByteArray& bytes, QString* error,
                          Kind kind = Kind::Output);

    // Tests make a write fail at every step: the hook is asked before each
    // step that touches the disk ("create", "write", "sync", "close",
    // "backup", "rename", "sync folder") with the target; a nonzero errno
    // makes the step fail as if the system had said so (a "write" then
    // writes half its bytes first, as a nearly full disk does). An empty hook
    // lets every step run.
    using FaultHook = std::function<int(const QString& step, const QString& target)>;
    static void setFaultHook(FaultHook hook);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool failWith(int errnum, const char* what);
    void removeTemporary();

    QString target_;
    Kind kind_;
    QString temporary_;
    QString reason_;
    QDateTime time_;
    int fd_ = -1;
    bool refused_ = false;
    bool committed_ = false;
};

// What a failing call of the system meant, in German (never its English
// text): a full disk with its folder, a missing folder, no permission, ...
QString systemFailureText(int errnum, const QString& path);

} // namespace store
