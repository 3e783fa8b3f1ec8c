#pragma once

#include <QString>

namespace store {
class Table;
}

namespace master {

// The full name of the club with this abbreviation and federation number
// in a club table (both without regard to case): the first such record in
// key order. Empty when there is none.
QString clubNameIn(const store::Table& clubs, const QString& abbreviation, const QString& number);

// Whether the club table has a club with this abbreviation, whatever its
// number.
bool hasClubIn(const store::Table& clubs, const QString& abbreviation);

} // namespace master
