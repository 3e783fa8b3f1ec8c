/*
 * Builds the column list of the sailor grids from static tables holding field name, header,
 * chooser text and default visibility. The chooser title and the default-shown columns are derived
 * from that list. The entries grid gets the same list minus the three regatta columns, so both
 * grids share the order and texts of every other column.
 */
#include "master/sailorcolumns.h"

namespace master {

QList<SailorColumn> sailorColumns(SailorGrid grid) {
    // Plain char pointers keep the tables as static constant data. They are turned into QStrings
    // again on each call.
    struct Item {
        const char* field;
        const char* caption;
        const char* chooserItem;
        bool shown;
    };
    // The name columns have an empty chooser text because the chooser does not offer them.
    static const Item names[] = {{"StmName", "Name", "", true}, {"StmVName", "Vorname", "", true}};
    static const Item boat[] = {{"Nat", "Land", "Land", true},
                                {"SNr", "Segel-Nr", "Segel-Nr.", true},
                                {"YachtName", "Name der Yacht", "Name der Yacht", false},
                                {"StmJG", "1. JG", "Stm Geburtsjahr", false},
                                {"StmJGL", "1. Geb-D", "Stm Geburtsdatum", false},
                                {"StmClub", "1. Club", "Stm Club", true},
                                {"StmDSV", "1. DSV", "Stm DSV-Nr.", false},
                                {"StmStrasse", "St´mann-Strasse", "Stm Strasse", false},
                                {"StmPLZOrt", "PLZ Ort", "Stm PLZ/Ort", false},
                                {"StmTel", "Telefon", "Stm Telefon", false},
                                {"StmEMail", "E-Mail", "Stm eMail", false},
                                {"Sonstiges", "Sonstiges", "Stm Sonstiges", false},
                                {"Boot", "Bootstyp", "Bootstyp", true},
                                {"Ystck", "Yst", "Yardstick", false},
                                {"YstckK", "YK", "Yardstick-Korrektur", false},
                                {"YKGrund", "YK-Grund", "Grund für Yardstick-Korrektur", false},
                                {"ILC", "ILC", "ILC für ORC-Club-Wertung", false},
                                {"GPH", "GPH", "GPH für ORC-Club-Wertung", false}};
    // Added only to the master grid, between the boat and crew blocks.
    static const Item regatta[] = {
        {"RegName", "Regatta-Veranstaltung", "Regatta-Veranstaltung", true},
        {"RegDatum", "Regatta-Datum", "Regatta-Datum", false},
        {"KlName", "Wertungsklasse", "Wertungsklasse", true}};
    static const Item crew[] = {{"VschName", "2. Crew Name", "2. Crew Name", false},
                                {"VschVName", "2. Vorname", "2. Crew Vorname", false},
                                {"VschJG", "2. JG", "2. Crew Geburtsjahr", false},
                                {"VschJGL", "2. Geb-D", "2. Crew Geburtsdatum", false},
                                {"VschClub", "2. Club", "2. Crew Club", false},
                                {"VschDSV", "2. DSV", "2. Crew DSV-Nr.", false},
                                {"Vsch2Name", "3. Crew Name", "3. Crew Name", false},
                                {"Vsch2VName", "3. Vorname", "3. Crew Vorname", false},
                                {"Vsch2JG", "3. JG", "3. Crew Geburtsjahr", false},
                                {"Vsch2JGL", "3. Geb-D", "3. Crew Geburtsdatum", false},
                                {"Vsch2Club", "3. Club", "3. Crew Club", false},
                                {"Vsch2DSV", "3. DSV", "3. Crew DSV-Nr.", false}};

    // Order is names, boat, regatta (master only), crew. That makes 2 + 18 + 3 + 12 = 35 columns
    // for Master and 32 for Entries.
    QList<SailorColumn> columns;
    // The generic lambda accepts each array with its own length. fromUtf8 is needed because
    // headers such as "St´mann-Strasse" and chooser texts with "für" hold non-ASCII characters.
    auto add = [&](const auto& items) {
        for (const Item& item : items)
            columns.append({QString::fromUtf8(item.field), QString::fromUtf8(item.caption),
                            QString::fromUtf8(item.chooserItem), item.shown});
    };
    add(names);
    add(boat);
    if (grid == SailorGrid::Master)
        add(regatta);
    add(crew);
    return columns;
}

QString chooserTitle(SailorGrid grid) {
    return grid == SailorGrid::Master ? QStringLiteral("Stamm-Datenbank...")
                                      : QStringLiteral("Aktuelle Segler-Datei");
}

// Rebuilds the full list and keeps only the shownByDefault columns in list order. For Master these
// are StmName, StmVName, Nat, SNr, StmClub, Boot, RegName and KlName (8 columns); Entries gets the
// first 6 of them.
QList<GridColumn> defaultShownColumns(SailorGrid grid) {
    QList<GridColumn> shown;
    for (const SailorColumn& column : sailorColumns(grid))
        if (column.shownByDefault)
            shown.append({column.field, column.caption});
    return shown;
}

} // namespace master
