#pragma once

#include "output/printoptions.h"
#include "output/table/listcolumns.h"

#include <vector>

namespace store {
struct ClassSlot;
}

// The one table of an entry list: which columns it has beside the persons
// and in what order. The printed list, the web page and the text file all
// render it; what differs between them is a named option of
// `EntryTableOptions`, never a decision of their own.
namespace output {

class EntryData;

// What a column of an entry list shows.
enum class EntryCell {
    Number,     // the running number
    Country,    // Nat
    SailNumber, // SNr
    BoatName,   // the yacht name or the hull number
    Group,      // Gruppe
    Persons,    // the helmsman and the crew, as the output sets them
    ClubName,   // the full club names of the persons
    BoatType,   // Boot
    Handicap,   // the yardstick, TMF or GPH of the class's scoring
    Plt,
    Pld,
    PrimaryClass,    // PKl, "P"
    SecondaryClass,  // SK1 to SK5, "S1" ...
    CheckIn,         // "Ja" when checked in
    Yardstick,       // Ystck as entered
    YardstickClass,  // YstckK, the correction
    YardstickReason, // YKGrund
};

// What an output shows of the entry list beyond what every output shows.
struct EntryTableOptions {
    // The yacht name or hull number in a column of its own only when it
    // stands alone for the boat; otherwise in the line under the sail
    // number (the printed list). Without it the column stands whenever the
    // regatta uses names of boats.
    bool boatNameUnderSailNumber = false;
    // The group of a class scored by class in groups right after the boat,
    // whatever the extra columns (the printed list); otherwise with the
    // class assignments.
    bool groupAfterBoat = false;
    // The full club names in a column of their own after the persons;
    // otherwise after each person's club (the text file, where they are
    // left out when the crew stands side by side).
    bool clubNameColumn = true;
    // Boat type and handicap stand beside the yardstick correction too;
    // otherwise the correction brings the boat type and the plain
    // yardstick along after the class assignments (the text file).
    bool boatColumnsWithCorrection = true;
    // The class assignments (P, S1 ...) and the check-in mark.
    bool classColumns = true;
    // Paper has room for the class assignments only where the chosen
    // columns leave it: not beside the ORC factors, but in place of a
    // yardstick correction a class scored by class does not have.
    bool classesWhereRoom = false;
    // At most five secondary scorings, four when the group and the DSV
    // number share the line.
    bool secondaryLimit = false;
    // A handicap factor of 0 stands for none and is left empty.
    bool zeroFactorsBlank = true;
};

EntryTableOptions printedEntryTable();
EntryTableOptions htmlEntryTable();
EntryTableOptions textEntryTable();

struct EntryColumn {
    EntryCell cell = EntryCell::Number;
    int index = 0; // SecondaryClass: the scoring, 1 to 5
};

// The columns of the entry list of a class, in order.
std::vector<EntryColumn> entryColumns(const store::ClassSlot& slot,
                                      const RegattaListOptions& regatta, EntryColumns chosen,
                                      const EntryTableOptions& options);
bool hasColumn(const std::vector<EntryColumn>& columns, EntryCell cell);

// The text of an entry's cell (not the number, the persons or the club
// names), the same in every output.
QString entryCellText(const EntryData& data, const EntryColumn& column,
                      const store::ClassSlot& slot, const RegattaListOptions& regatta,
                      const EntryTableOptions& options);

} // namespace output
