#pragma once

#include <QString>

namespace store {

// Copies a file over any file of the target name. The target is written
// under a temporary name and renamed into place, so an interrupted copy
// never leaves half a file. With keepModificationTime the copy carries the
// source's modification time, as a copied backup should.
// False, with *error (when given) saying why, when the copy failed.
bool copyFile(const QString& from, const QString& to, bool keepModificationTime,
              QString* error = nullptr);

// Why writing a file failed, from what the system said, in German: a full
// disk is said so, with the folder, as the system's own text may not; the
// reasons systemFailureText() knows in its words.
QString writeFailureReason(const QString& path, const QString& systemReason);
// Why a file cannot be made at all: its folder is missing, or the system's
// reason as writeFailureReason() puts it.
QString createFailureReason(const QString& path, const QString& systemReason);

// Hands a written file, or the names of a folder, to the disk and waits
// until it is there. False, with *error (German, names the file), when the
// system reports that it could not.
bool syncFile(const QString& path, QString* error);
bool syncFolder(const QString& folder, QString* error);

} // namespace store
