#pragma once

namespace store {

class Table;
class View;

// The group racing configuration as it is kept with the regatta record.
struct GroupConfig {
    // GrupArt: 1 meander groups, 2 fixed groups B/G/R/Y, 3 gold and silver
    // groups; 4 and 5 while a manual meander or fixed grouping is typed.
    int kind = 0;
    int groups = 0;           // GrupZahl, 2 to 4
    int pairing = 0;          // GrupPaare, 1 to 3 (see scoring::pairedClass)
    int goldBoats = 0;        // GrupGoldZahl
    int goldClass = 0;        // GrupGoldKlNr
    int silverClass = 0;      // GrupSilberKlNr
    bool racesSailed = false; // GrupWfn

    bool operator==(const GroupConfig&) const = default;
};

// The configuration of the regatta record (the first record of the table);
// all zero without one.
GroupConfig readGroupConfig(const Table& regatta);

// Writes every field of the configuration into the current regatta record
// and posts it as a routine of the program, so that the group counts as
// changed. False when there is no record or the post was refused; the
// record then keeps what it had.
bool writeGroupConfig(View& regatta, const GroupConfig& config);

} // namespace store
