#pragma once

#include <QStringList>

namespace output {

// The names of the classes a list covers, in class-number order, as two
// lines of ",  "-separated names: a name fits the first line while nothing
// went to the second one yet and the line (separators included) plus the
// name plus 4 stays within 75 characters; every later name goes to the
// second line. Both lines without their leading separator.
QStringList classNameLines(const QStringList& names);

} // namespace output
