#pragma once

#include "output/listvocabulary.h"
#include "output/table/listcolumns.h"
#include "store/classtable.h"

#include <QStringList>

namespace output {

class PlainTextFields;
struct ListJob;
struct Person;

// Building blocks of the text files: a data or heading line carries a tab
// after every field, the last one included.
QString tabbed(const QStringList& fields);

// A number with a fixed count of decimals in the system's number format.
QString decimalText(double value, int decimals);

// The heading block: the banner, the regatta and class lines (when the
// regatta record exists) and two empty lines.
QStringList textHeadingBlock(const ListJob& job, const RegattaListOptions& regatta,
                             const QString& banner, const QString& courseLength,
                             PlainTextFields& plain);

// The columns of one person: name, birth year (with the class's birth
// years), "Club", "DSV-Nr" (unless suppressed) and, when asked, the full
// club name.
QStringList personHeading(const QString& nameHeading, const ColumnSwitches& switches,
                          const ListVocabulary& vocabulary, ListLanguage language,
                          bool clubNames = false);
QStringList personFields(const Person& person, int nameStructure, const ColumnSwitches& switches,
                         PlainTextFields& plain, const QString* clubName = nullptr);

// The handicap column of the boat columns: "Yst", "TMF" or "GPH" (empty
// for a class scored by class without kangaroo start).
QString handicapHeading(store::ScoringKind kind, bool kangaroo);
// Its value: `Ystck` (with `YstckK` appended under the individual
// yardstick correction), `ILC` with four decimals or `GPH` with one.
class EntryData;
QString handicapValue(const EntryData& entry, store::ScoringKind kind, bool kangaroo,
                      bool individualYardstick);

} // namespace output
