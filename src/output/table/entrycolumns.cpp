/*
 * Decides which columns an entry list of a class has, in order, and what text each cell shows.
 * Three presets fill EntryTableOptions for the printed list, the web page and the text file.
 * entryColumns combines the regatta's and class's column switches, the extra column the user chose
 * and these options into a vector of EntryColumn. entryCellText maps each column to a trimmed
 * field of the entry, leaving the number, the persons and the club names to the caller.
 */
#include "output/table/entrycolumns.h"

#include "output/entrydata.h"
#include "output/table/textfilelines.h"
#include "store/classtable.h"

#include <algorithm>

namespace output {

// Printed list: boat name under the sail number, group right after the boat, class assignments
// only where room is left, and at most five secondary scorings.
EntryTableOptions printedEntryTable() {
    EntryTableOptions o;
    o.boatNameUnderSailNumber = true;
    o.groupAfterBoat = true;
    o.classesWhereRoom = true;
    o.secondaryLimit = true;
    return o;
}

// The web page differs from the defaults only in leaving out the class assignments and the
// check-in mark.
EntryTableOptions htmlEntryTable() {
    EntryTableOptions o;
    o.classColumns = false;
    return o;
}

// Text file: club names after each person, the correction bringing boat type and plain yardstick
// after the class assignments, and a factor of 0 written out.
EntryTableOptions textEntryTable() {
    EntryTableOptions o;
    o.clubNameColumn = false;
    o.boatColumnsWithCorrection = false;
    o.zeroFactorsBlank = false;
    return o;
}

std::vector<EntryColumn> entryColumns(const store::ClassSlot& slot,
                                      const RegattaListOptions& regatta, EntryColumns chosen,
                                      const EntryTableOptions& o) {
    const ColumnSwitches s = columnSwitches(regatta, slot);
    const store::ScoringKind kind = slot.scoringKind();
    // A class without boat columns is treated as scored by class.
    const bool byClass = !s.boatColumns;
    const bool grouped = slot.groupScored && regatta.groupKind == 2;
    const bool clubNames = chosen == EntryColumns::ClubNames;
    // Choosing ORC factors for a class that is not scored by ORC time on distance still counts as
    // choosing the boat type below, just without the PLT and PLD columns.
    const bool orc =
        chosen == EntryColumns::OrcFactors && kind == store::ScoringKind::OrcTimeOnDistance;
    const bool correction =
        chosen == EntryColumns::YardstickReason && (store::isYardstick(kind) || slot.kangaroo);
    const bool boatTypeChosen =
        chosen == EntryColumns::BoatType || chosen == EntryColumns::OrcFactors;
    // With boatColumnsWithCorrection the boat columns stand unless club names are chosen;
    // otherwise only when boat type or ORC factors are chosen. Text file with YardstickReason
    // chosen: boat is false and the trailing block adds the boat type instead.
    const bool boat = s.boatColumns && (o.boatColumnsWithCorrection ? !clubNames : boatTypeChosen);
    bool classes = false;
    // Example for the printed list: a yardstick class with YardstickReason chosen has byClass
    // false, so the class assignments give way to the correction. Without classesWhereRoom they
    // follow the boat type choice.
    if (o.classColumns)
        classes = o.classesWhereRoom
                      ? !clubNames && !orc && (byClass || chosen != EntryColumns::YardstickReason)
                      : boatTypeChosen;
    const bool earlyGroup = o.groupAfterBoat && byClass && grouped;

    // The running number is always the first column and the persons always follow the sail number,
    // boat name and early group.
    std::vector<EntryColumn> c{{EntryCell::Number}};
    if (s.country)
        c.push_back({EntryCell::Country});
    if (s.sailNumber)
        c.push_back({EntryCell::SailNumber});
    if (s.boatName && (!o.boatNameUnderSailNumber || regatta.boatNameAlone()))
        c.push_back({EntryCell::BoatName});
    if (earlyGroup)
        c.push_back({EntryCell::Group});
    c.push_back({EntryCell::Persons});
    if (clubNames && o.clubNameColumn)
        c.push_back({EntryCell::ClubName});
    if (boat) {
        c.push_back({EntryCell::BoatType});
        c.push_back({EntryCell::Handicap});
        if (orc) {
            c.push_back({EntryCell::Plt});
            c.push_back({EntryCell::Pld});
        }
    }
    if (correction && o.boatColumnsWithCorrection) {
        c.push_back({EntryCell::YardstickClass});
        c.push_back({EntryCell::YardstickReason});
    }
    if (classes) {
        // With groupAfterBoat the group never stands here: it is either the early column or
        // absent.
        if (!o.groupAfterBoat && grouped)
            c.push_back({EntryCell::Group});
        c.push_back({EntryCell::PrimaryClass});
        // The DSV number leaves its place to a birth date.
        const bool dsv = s.dsv && !(s.birthYears && regatta.longBirthDate);
        for (int k = 1; k <= regatta.secondaryScorings; ++k) {
            // Example: six secondary scorings with the early group and the DSV number on the line
            // give S1 to S4; without both, S1 to S5.
            if (o.secondaryLimit && (k > 5 || (k == 5 && earlyGroup && dsv)))
                break;
            c.push_back({EntryCell::SecondaryClass, k});
        }
        // The check-in mark only appears together with the class assignments.
        if (regatta.checkInMarks)
            c.push_back({EntryCell::CheckIn});
    }
    // In this layout the correction comes last, with the boat type and the yardstick as entered.
    if (correction && !o.boatColumnsWithCorrection) {
        c.push_back({EntryCell::BoatType});
        c.push_back({EntryCell::Yardstick});
        c.push_back({EntryCell::YardstickClass});
        c.push_back({EntryCell::YardstickReason});
    }
    return c;
}

bool hasColumn(const std::vector<EntryColumn>& columns, EntryCell cell) {
    return std::any_of(columns.begin(), columns.end(),
                       [cell](const EntryColumn& c) { return c.cell == cell; });
}

QString entryCellText(const EntryData& data, const EntryColumn& column,
                      const store::ClassSlot& slot, const RegattaListOptions& regatta,
                      const EntryTableOptions& options) {
    // Every text field is trimmed, so a field of spaces yields an empty cell.
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
    // With zeroFactorsBlank a factor of exactly 0 gives an empty cell instead of a number.
    auto factor = [&](const char* name, int decimals) {
        const double value = data.number(QLatin1String(name));
        return value == 0.0 && options.zeroFactorsBlank ? QString() : decimalText(value, decimals);
    };
    switch (column.cell) {
    case EntryCell::Country:
        return field("Nat");
    case EntryCell::SailNumber:
        return field("SNr");
    case EntryCell::BoatName:
        // The same column reads the yacht name or the other name field, according to the regatta's
        // and class's switches.
        return columnSwitches(regatta, slot).boatNameIsYacht ? field("YachtName")
                                                             : field("Sonstiges");
    case EntryCell::Group:
        return field("Gruppe");
    case EntryCell::BoatType:
        return field("Boot");
    case EntryCell::Handicap: {
        // The heading chosen for the class's scoring picks the source: TMF reads ILC with four
        // decimals, GPH reads GPH with one, anything else goes to handicapValue.
        const QString heading = handicapHeading(slot.scoringKind(), slot.kangaroo);
        if (heading == QLatin1String("TMF"))
            return factor("ILC", 4);
        if (heading == QLatin1String("GPH"))
            return factor("GPH", 1);
        return handicapValue(data, slot.scoringKind(), slot.kangaroo,
                             regatta.individualYardstick);
    }
    case EntryCell::Plt:
        return factor("PLT", 3);
    case EntryCell::Pld:
        return factor("PLD", 1);
    case EntryCell::PrimaryClass:
        return field("PKl");
    case EntryCell::SecondaryClass:
        // The column's index picks the field, so index 3 reads "SK3".
        return data.text(QStringLiteral("SK%1").arg(column.index)).trimmed();
    case EntryCell::CheckIn:
        return data.flag(QStringLiteral("CheckIn")) ? QStringLiteral("Ja") : QString();
    case EntryCell::Yardstick:
        return field("Ystck");
    case EntryCell::YardstickClass:
        return field("YstckK");
    case EntryCell::YardstickReason:
        return field("YKGrund");
    // These cells come back empty; each output renders them itself.
    case EntryCell::Number:
    case EntryCell::Persons:
    case EntryCell::ClubName:
        break;
    }
    return QString();
}

} // namespace output
