#pragma once

#include <QList>
#include <QString>

namespace store {

// The R file a user picks carries the whole group's name: the base is that
// name without its four-character extension, the other tables sit beside it.
QString groupBase(const QString& rFile);
// Whether a name carries the group extension ".r04", in any letter case.
bool hasGroupExtension(const QString& fileName);
// base + "." + letter + "04": the name the program gives a saved table file.
QString savedFileName(const QString& base, const QString& letter);
// The saved table file of a letter as it exists on disk, whatever the case of
// its extension (".K04" or ".k04"); the name the program would give it when
// none exists. The base itself is taken exactly as given.
QString findSavedFile(const QString& base, const QString& letter);

// A name of the group that is there but is no file: a folder, a pipe or a
// device would be read as an empty table, or its reading would never end.
bool isOtherThanFile(const QString& path);
// Why such a name cannot be read as a table (German).
QString notAFileReason();

// The R file is there, or a save of its group was cut off after moving it
// aside: the next open puts it back from the journal.
bool groupFileExists(const QString& rFile);

// Whether a file begins as every SQLite database does.
bool hasSqliteHeader(const QString& path);

// Why a list, page or other output must not be written under this name
// (German, several lines), or empty when it may. Refused are the names of a
// regatta group's files (its tables, journal, lock and save temporaries),
// every existing database (tables, working copies, master files) and
// settings file, which an output may be reading, folders and symbolic links.
QString refusedOutputTarget(const QString& file);

// Removes an SQLite working file together with the journal files SQLite may
// have left beside it; a stale journal would otherwise be applied to the next
// copy put in its place.
void removeWorkingFile(const QString& path);
// Gives a file the modification time of another.
bool copyModificationTime(const QString& from, const QString& to);

// The commit journal of an interrupted save and the lock of a group, both
// hidden beside its R file.
QString journalFileName(const QString& base);
QString lockFileName(const QString& base);
// Removes the temporaries and backups (".Regatta.K04.tmp…", ".Regatta.K04.old…")
// that a killed save left before its journal was written. Only while the
// group's lock is held and no journal names them.
void removeStaleSideFiles(const QString& base);

} // namespace store
