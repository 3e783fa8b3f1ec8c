#pragma once

#include <QByteArray>
#include <QString>

namespace store {

// Reading files that a write of another program, or one cut off, may have
// left half done.

// A database edited in place (a master file) whose write was cut off keeps
// SQLite's journal beside it ("-journal"), which rolls the file back at its
// next open for writing; a read-only look would see the half-written file.
// This rolls it back now, where the file may be written. True when no such
// journal is left.
bool rollBackInterruptedWrite(const QString& path);
// The journal SQLite keeps beside a database while it writes it.
QString sqliteJournalName(const QString& path);

// What identifies the saved state of a group on disk: each saved file's
// identity, size and time, and whether a save is under way (its journal).
// A reader that copies the files one by one without the lock compares it
// before and after: a save in between renames new files into place.
QByteArray savedGroupState(const QString& base);

} // namespace store
