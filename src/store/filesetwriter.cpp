#include "store/filesetwriter.h"

#include "store/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace store {

namespace {

// The journal: a head line, one line per file (temporary, target and backup
// as names in the journal's folder, separated by tabs; no temporary for a
// file that goes, no backup where there was no old file), and an end line.
// A journal without its end line was cut off while it was written, before
// anything was renamed. A commit that has to go back appends "undo".
const QByteArray journalHead = "Vindrella-Speicherjournal 1";
const QByteArray journalEnd = "Ende";
const QByteArray journalUndo = "undo";

FileSetWriter::Probe& probe() {
    static FileSetWriter::Probe instance;
    return instance;
}

bool probed(const char* step, const QString& file, QString* error) {
    if (!probe() || probe()(QString::fromLatin1(step), file))
        return true;
    *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Testfehler (%2)")
                 .arg(file, QString::fromLatin1(step));
    return false;
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

bool renameFile(const QString& from, const QString& to, QString* error) {
    std::error_code code;
    std::filesystem::rename(fsPath(from), fsPath(to), code);
    if (code && error)
        *error = QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2")
                     .arg(to, QString::fromStdString(code.message()));
    return !code;
}

bool removeFile(const QString& path, QString* error) {
    if (!exists(path) || QFile::remove(path))
        return true;
    if (error)
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden.").arg(path);
    return false;
}

// A name beside target that no other file uses, hidden from the file dialogs.
QString sideName(const QString& target, const QString& kind) {
    const QFileInfo info(target);
    for (;;) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QLatin1Char('.') + kind +
                             QString::number(QRandomGenerator::global()->generate(), 16);
        if (!exists(name))
            return name;
    }
}

// A name of the journal's folder, or empty when it names anything else.
QString nameInFolder(const QByteArray& field) {
    const QString name = QString::fromUtf8(field);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

// A temporary needs no temporary of its own, as copyFile() makes: it is
// written directly and synced by the caller.
bool writeTemporary(const QString& source, const QString& temporary, bool keepTime,
                    QString* error) {
    QFile in(source);
    QFile out(temporary);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = writeFailureReason(temporary, out.errorString());
        return false;
    }
    char buffer[64 * 1024];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) != 0;) {
        if (n < 0 || out.write(buffer, n) != n) {
            *error = n < 0 ? in.errorString() : writeFailureReason(temporary, out.errorString());
            return false;
        }
    }
    if (!out.flush() || (keepTime && !out.setFileTime(QFileInfo(source).lastModified(),
                                                      QFileDevice::FileModificationTime))) {
        *error = writeFailureReason(temporary, out.errorString());
        return false;
    }
    return true;
}

struct JournalEntry {
    QString temporary;
    QString target;
    QString backup;
};

struct Journal {
    bool complete = false;
    bool undo = false;
    QList<JournalEntry> entries;
};

// false when the journal cannot be read or names files outside its folder.
bool readJournal(const QString& path, Journal& journal) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDir folder = QFileInfo(path).absoluteDir();
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.value(0) != journalHead)
        return true; // cut off before its head: nothing of it was begun
    // Only a journal cut off while it was written may end in half a line.
    bool malformed = false;
    for (const QByteArray& line : lines.mid(1)) {
        if (line == journalEnd) {
            journal.complete = true;
        } else if (line == journalUndo) {
            journal.undo = true;
        } else if (!line.isEmpty() && !journal.complete) {
            const QList<QByteArray> fields = line.split('\t');
            JournalEntry entry;
            for (auto [field, name] : {std::pair{0, &entry.temporary}, std::pair{1, &entry.target},
                                       std::pair{2, &entry.backup}}) {
                const QString local = nameInFolder(fields.value(field));
                malformed = malformed || (local.isEmpty() && !fields.value(field).isEmpty());
                *name = local.isEmpty() ? QString() : folder.filePath(local);
            }
            malformed = malformed || fields.size() != 3 || entry.target.isEmpty();
            journal.entries << entry;
        }
    }
    return !journal.complete || !malformed;
}

// A journal still being written names temporaries only: they go.
bool dropTemporaries(const Journal& journal, QString* error) {
    for (const JournalEntry& entry : journal.entries)
        if (!entry.temporary.isEmpty() &&
            (!probed("drop", entry.temporary, error) || !removeFile(entry.temporary, error)))
            return false;
    return true;
}

// Every temporary was whole before the first rename, so finishing is always
// possible: what is not in place yet goes there, what goes is removed.
bool completeJournal(const Journal& journal, const QString& folder, QString* error) {
    for (const JournalEntry& entry : journal.entries) {
        if (entry.temporary.isEmpty()) {
            if (!probed("remove", entry.target, error) || !removeFile(entry.target, error))
                return false;
        } else if (exists(entry.temporary) && (!probed("place", entry.target, error) ||
                                               !renameFile(entry.temporary, entry.target, error))) {
            return false;
        }
    }
    if (!probed("sync folder", folder, error) || !syncFolder(folder, error))
        return false;
    QString ignored;
    for (const JournalEntry& entry : journal.entries)
        if (!entry.backup.isEmpty() && probed("finish", entry.backup, &ignored))
            removeFile(entry.backup, nullptr);
    return true;
}

// Back to the old files: each backup to its target; a target that had no
// old file loses the new one once it was put in place.
bool undoJournal(const Journal& journal, const QString& folder, QString* error) {
    for (const JournalEntry& entry : journal.entries) {
        if (!entry.backup.isEmpty()) {
            if (exists(entry.backup) && (!probed("restore", entry.target, error) ||
                                         !renameFile(entry.backup, entry.target, error)))
                return false;
        } else if (!entry.temporary.isEmpty() && !exists(entry.temporary)) {
            if (!probed("remove", entry.target, error) || !removeFile(entry.target, error))
                return false;
        }
        if (!entry.temporary.isEmpty() &&
            (!probed("drop", entry.temporary, error) || !removeFile(entry.temporary, error)))
            return false;
    }
    return probed("sync folder", folder, error) && syncFolder(folder, error);
}

} // namespace

FileSetWriter::FileSetWriter(QString journal) : journal_(std::move(journal)) {}

void FileSetWriter::setProbe(Probe newProbe) {
    probe() = std::move(newProbe);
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
    items_.append(item);
}

bool FileSetWriter::commit(QString* error) {
    QString reason;
    if (!writeTemporaries(&reason) || !writeJournal(&reason)) {
        abandon();
        if (error)
            *error = reason;
        return false;
    }
    if (!replaceTargets(&reason)) {
        // Past the first rename the journal leads the way back, here or,
        // should this be cut off too, at the next open.
        QFile file(journal_);
        if (file.open(QIODevice::Append)) {
            file.write(journalUndo + '\n');
            file.flush();
            file.close();
            syncFile(journal_, nullptr);
        }
        Journal journal;
        QString undoError;
        const QString folder = QFileInfo(journal_).absolutePath();
        if (readJournal(journal_, journal) && undoJournal(journal, folder, &undoError))
            QFile::remove(journal_);
        else
            reason += QStringLiteral("\rDie vorigen Dateien werden beim nächsten Öffnen "
                                     "wiederhergestellt.");
        if (error)
            *error = reason;
        return false;
    }
    QString ignored;
    for (const Item& item : items_)
        if (!item.backup.isEmpty() && probed("finish", item.backup, &ignored))
            QFile::remove(item.backup);
    if (probed("finish", journal_, &ignored))
        QFile::remove(journal_);
    syncFolder(QFileInfo(journal_).absolutePath(), nullptr);
    return true;
}

bool FileSetWriter::writeTemporaries(QString* error) {
    for (Item& item : items_) {
        if (QFileInfo(item.target).isFile())
            item.backup = sideName(item.target, QStringLiteral("old"));
        if (item.source.isEmpty())
            continue;
        item.temporary = sideName(item.target, QStringLiteral("tmp"));
        QString reason;
        if (!probed("write", item.temporary, error))
            return false;
        if (!writeTemporary(item.source, item.temporary, item.keepTime, &reason)) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(item.target, reason);
            return false;
        }
        if (!probed("sync", item.temporary, error) || !syncFile(item.temporary, error))
            return false;
    }
    return true;
}

bool FileSetWriter::writeJournal(QString* error) {
    const QDir folder = QFileInfo(journal_).absoluteDir();
    QByteArray text = journalHead + '\n';
    for (const Item& item : items_) {
        auto local = [&folder](const QString& path) {
            return path.isEmpty() ? QByteArray() : folder.relativeFilePath(path).toUtf8();
        };
        text +=
            local(item.temporary) + '\t' + local(item.target) + '\t' + local(item.backup) + '\n';
    }
    text += journalEnd + '\n';
    QFile file(journal_);
    if (!probed("journal", journal_, error))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(text) != text.size() ||
        !file.flush()) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                     .arg(journal_, writeFailureReason(journal_, file.errorString()));
        return false;
    }
    file.close();
    return probed("sync", journal_, error) && syncFile(journal_, error) &&
           probed("sync folder", folder.path(), error) && syncFolder(folder.path(), error);
}

bool FileSetWriter::replaceTargets(QString* error) {
    for (const Item& item : items_)
        if (!item.backup.isEmpty() && (!probed("move aside", item.target, error) ||
                                       !renameFile(item.target, item.backup, error)))
            return false;
    for (const Item& item : items_)
        if (!item.temporary.isEmpty() && (!probed("place", item.target, error) ||
                                          !renameFile(item.temporary, item.target, error)))
            return false;
    const QString folder = QFileInfo(journal_).absolutePath();
    return probed("sync folder", folder, error) && syncFolder(folder, error);
}

// Nothing was renamed yet: the temporaries and the journal go.
void FileSetWriter::abandon() {
    for (Item& item : items_) {
        if (!item.temporary.isEmpty())
            QFile::remove(item.temporary);
        item.temporary.clear();
        item.backup.clear();
    }
    QFile::remove(journal_);
}

FileSetWriter::Recovery FileSetWriter::recover(const QString& journalPath, QString* error) {
    if (!QFileInfo(journalPath).isFile())
        return Recovery::Nothing;
    Journal journal;
    if (!readJournal(journalPath, journal)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist unlesbar.").arg(journalPath);
        return Recovery::Failed;
    }
    const QString folder = QFileInfo(journalPath).absolutePath();
    QString reason;
    Recovery outcome = Recovery::Undone;
    bool ok = false;
    if (!journal.complete)
        ok = dropTemporaries(journal, &reason);
    else if (journal.undo)
        ok = undoJournal(journal, folder, &reason);
    else {
        ok = completeJournal(journal, folder, &reason);
        outcome = Recovery::Completed;
    }
    if (!ok || !probed("finish", journalPath, &reason) || !removeFile(journalPath, &reason)) {
        if (error)
            *error = reason;
        return Recovery::Failed;
    }
    syncFolder(folder, nullptr);
    return outcome;
}

} // namespace store
