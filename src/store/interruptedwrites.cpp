/*
 * Finishes SQLite writes that were cut off, and fingerprints a group's saved files so that a
 * reader copying them without the lock can tell whether a save ran meanwhile.
 */
#include "store/interruptedwrites.h"

#include "store/groupfiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

namespace store {

QString sqliteJournalName(const QString& path) {
    return path + QStringLiteral("-journal");
}

bool rollBackInterruptedWrite(const QString& path) {
    const QString journal = sqliteJournalName(path);
    // No journal means nothing to roll back, even when the database itself is missing.
    if (!QFileInfo(journal).isFile())
        return true;
    // Only a file with the SQLite header is opened; a journal beside anything else stays, and the
    // result depends on its size alone.
    if (QFileInfo(path).isFile() && hasSqliteHeader(path)) {
        sqlite3* db = nullptr;
        // Reading the schema makes SQLite apply the journal.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK)
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // An emptied journal is no hot one; SQLite leaves it in some modes.
    return !QFileInfo(journal).isFile() || QFileInfo(journal).size() == 0;
}

QByteArray savedGroupState(const QString& base) {
    QByteArray state;
    // Each letter adds one part ending in ";", which is empty when stat finds no file, so the
    // parts keep their positions.
    for (const char* letter : {"R", "K", "S", "E", "W", "C"}) {
        struct stat info {};
        const QString file = findSavedFile(base, QLatin1String(letter));
        // Inode, size and nanosecond time together: a rename into place changes the inode even
        // when size and time match.
        if (::stat(QFile::encodeName(file).constData(), &info) == 0)
            state += QByteArray::number(qulonglong(info.st_ino)) + ' ' +
                     QByteArray::number(qlonglong(info.st_size)) + ' ' +
                     QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                     QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
        state += ';';
    }
    if (QFileInfo::exists(journalFileName(base)))
        state += "journal";
    return state;
}

} // namespace store
