#pragma once

#include <QString>

namespace store {

// A value the user gave, as a message quotes it: in double quotes, and a
// long one (an imported field can be a megabyte) by its first 60
// characters and its length, so that the message stays readable.
QString quotedValue(const QString& value);

// The message for a file to be read that is not there as a file: notFound
// ("... wurde nicht gefunden!") only when nothing has the name; a folder, a
// pipe or a device under it is named for what it is.
QString missingFileText(const QString& path, const QString& notFound);

} // namespace store
