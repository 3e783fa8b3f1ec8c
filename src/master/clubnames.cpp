#include "master/clubnames.h"

#include "master/serials.h"
#include "store/table.h"

namespace master {

namespace {
const QString clubField = QStringLiteral("Club");
} // namespace

QString clubNameIn(const store::Table& clubs, const QString& abbreviation, const QString& number) {
    if (abbreviation.trimmed().isEmpty())
        return {};
    const int numberIndex = clubs.layout().fieldIndex(QStringLiteral("DSVNr"));
    const int nameIndex = clubs.layout().fieldIndex(QStringLiteral("ClubName"));
    const QString upperNumber = number.toUpper();
    for (store::RowId id : recordsNamed(clubs, clubField, abbreviation)) {
        if (clubs.row(id)[numberIndex].toString().toUpper() == upperNumber)
            return clubs.row(id)[nameIndex].toString();
    }
    return {};
}

bool hasClubIn(const store::Table& clubs, const QString& abbreviation) {
    return !abbreviation.trimmed().isEmpty() &&
           !recordsNamed(clubs, clubField, abbreviation).empty();
}

} // namespace master
