#pragma once

#include <QString>
#include <QTextStream>

#include <memory>

namespace store {
class Table;
}

namespace cli {

// The club database the program uses (its settings, else the one beside
// the program), read from a copy in the scratch folder: the file itself may
// be read-only or in use. Null when there is none; a file that cannot be
// read is reported as a note.
std::shared_ptr<store::Table> openClubTable(QTextStream& err, const QString& scratchFolder);

} // namespace cli
