#pragma once

#include <QString>

namespace store {

// A person's name in the regatta's name structure (`NamenStrukt`): 1 (or
// anything else) "Hans Mustermann", 2 "Mustermann Hans", 3 "Mustermann,
// Hans", or the one part that is not empty. Leading blanks of both parts
// are dropped, and so is a blank left over at either end.
QString personName(const QString& familyName, const QString& firstName, int structure);

} // namespace store
