#pragma once

#include <QString>

#include <array>

namespace store {
struct ClassSlot;
class Table;
class View;
} // namespace store

// What the text files and HTML pages read of the regatta record, and the
// column switches they compute from it once per file.
namespace output {

struct RegattaListOptions {
    bool hasRecord = false;
    QString regName, regDatum, wfLeiter, schiedsrName;
    bool country = false;             // Land
    bool yachtName = false;           // YachtNa_SNr
    bool yachtNameOnly = false;       // YNameListe
    bool hullNumber = false;          // ResB5 (hull number in `Sonstiges`)
    bool hullNumberOnly = false;      // ResB6
    bool dsvSuppressed = false;       // DSV
    bool jury = false;                // Schiedsrichter
    bool individualYardstick = false; // IndYstK
    bool longBirthDate = false;       // JGLang
    bool crewSideBySide = false;      // NamenNeben
    int secondaryScorings = 0;        // KombiWert, 0 to 5
    bool checkInMarks = false;        // CheckIn
    bool entryCards = false;          // MeldeKarte
    bool instructions = false;        // SegelAnw
    int nameStructure = 1;            // NamenStrukt: 1, 2 or 3 (see personName)
    int groupKind = 0;                // GrupArt
    bool htmlExtendedHeading = false; // HTM_KopfErweit
    // The items of the extended page heading, in order: HTM_Club,
    // HTM_Veranst, HTM_ErgKl, ResB1, HTM_PktSyst, HTM_WertArt, HTM_WFLTR,
    // HTM_Jury, ResB2.
    std::array<bool, 9> htmlItems{};

    // Only yacht names or only hull numbers stand for the boats.
    bool boatNameAlone() const {
        return (yachtName && yachtNameOnly) || (hullNumber && hullNumberOnly);
    }
};

RegattaListOptions readRegattaListOptions(store::View& regatta);

// Which columns a list of one class has.
struct ColumnSwitches {
    bool country = false;
    bool sailNumber = false;
    bool boatName = false;        // YachtName, or the hull number
    bool boatNameIsYacht = false; // the name-of-boat column holds YachtName
    bool birthYears = false;      // Jahrgang of the class
    bool dsv = false;
    bool boatColumns = false; // not scored by class, or kangaroo start
    int crewSize = 1;
};

ColumnSwitches columnSwitches(const RegattaListOptions& options, const store::ClassSlot& slot);

} // namespace output
