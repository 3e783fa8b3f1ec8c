#pragma once

#include <QString>

#include <array>

namespace store {
class View;
}

namespace output {

// The language of the headings of every list, file and page: the option
// "Listenkopf in ..." (`Sprache`), read each time a list starts.
enum class ListLanguage { German = 1, English = 2 };

// German for anything but "Englisch" in the regatta record.
ListLanguage listLanguage(store::View& regatta);

// The headings by name, in the order of the table (the number of each is
// its place there, as label and heading tables elsewhere still count).
enum class Heading : int {
    TotalShort,                // 0: "Ges"
    Pos,                       // 1: "Pl"
    Country,                   // 2: "Land"
    SailNumber,                // 3: "Segel-Nr."
    Race,                      // 4: "Wettfahrt"
    BoatName,                  // 5: "Yachtname"
    Helmsperson,               // 6: "Steuermann/frau"
    Helmsman,                  // 7: "Steuermann"
    Crew,                      // 8: "Vorschoter"
    FirstName,                 // 9: "Vorname"
    YearOfBirth,               // 10: "JG"
    BirthTop,                  // 11: "Geburts-"
    DateLabel,                 // 12: "Datum: "
    Race1Short,                // 13: "1. Wettf."
    Race2Short,                // 14: "2. Wettf."
    Race3Short,                // 15: "3. Wettf."
    Race4Short,                // 16: "4. Wettf."
    RaceShort,                 // 17: "Wf"
    ElapsedShort,              // 18: "Geseg."
    CorrectedShort,            // 19: "Berechn."
    Place,                     // 20: "Platz"
    Rank,                      // 21: "Rang"
    Points,                    // 22: "Pkt"
    TotalPoints,               // 23: "Ges Pk"
    RaceOfficerLabel,          // 24: "Wf-Ltr: "
    ScoringSystemLabel,        // 25: "Punktsystem: "
    ScoringLabel,              // 26: "Wertung: "
    PreliminaryResults,        // 27: "Vorläufiges Zwischenergebnis:  "
    IntermediateResults,       // 28: "Zwischenergebnis:  "
    FinalResults,              // 29: "Ergebnis:  "
    ClassScoring,              // 30: "Klassen-Wertung"
    YardstickScoring,          // 31: "Yardstick-Wertung"
    YardstickCurrentScoring,   // 32: "Yardstick/Strom-Wertung"
    OrcTimeOnTime,             // 33: "ORC Club  Zeit/Zeit"
    OrcTimeOnDistance,         // 34: "ORC Club  Zeit/Distanz"
    GroupScoring,              // 35: "Gruppen-Wertung"
    ScoringWithFactorLabel,    // 36: "Wertung / RL-F: "
    Total,                     // 37: "Ges"
    PageLabel,                 // 38: "Seite: "
    RaceDate,                  // 39: "Wettfahrtdatum"
    RaceStart,                 // 40: "Wettfahrtstart"
    FirstFinish,               // 41: "Zieleinlauf des Ersten"
    RaceEnd,                   // 42: "Wettfahrtende"
    WindDirection,             // 43: "Windrichtung"
    WindStrength,              // 44: "Windstärke (Bft)"
    CourseLength,              // 45: "Bahnlänge (sm)"
    AverageSpeed,              // 46: "Mittl. Geschwindigkeit (kn)"
    Current,                   // 47: "Stromstärke (km/h)"
    RemarksLabel,              // 48: "Hinweis:"
    RacingAreaLabel,           // 49: "Revier:"
    Legend1,                   // 50: ""
    RedressLegend,             // 51: "w = Wiedergutmachung"
    Legend3,                   // 52: ""
    Legend4,                   // 53: ""
    ProducedLabel,             // 54: "Stand:  "
    HelmsmanCrewShort,         // 55: "Steuermann/Vorsch."
    HelmsmanCrew,              // 56: "Steuermann/Crew"
    BoatType,                  // 57: "Bootstyp"
    RankingPoints,             // 58: "RL-Pkt"
    SailNumberFile,            // 59: "Segel_Nr"
    RaceResultsTitle,          // 60: "Ergebnis Wettfahrt "
    SeaMiles,                  // 61: " sm"
    PointsPerRace,             // 62: "Punkte pro Wettfahrt"
    Race1,                     // 63: "W 1"
    Race2,                     // 64: "W 2"
    Race3,                     // 65: "W 3"
    Race4,                     // 66: "W 4"
    Race5,                     // 67: "W 5"
    Race6,                     // 68: "W 6"
    Race7,                     // 69: "W 7"
    Race8,                     // 70: "W 8"
    Race9,                     // 71: "W 9"
    Race10,                    // 72: "W 10"
    Race11,                    // 73: "W 11"
    Race12,                    // 74: "W 12"
    CodePoints,                // 75: "Punkte für DNC, DNS, DNF, DSQ.."
    DnaPoints,                 // 76: "Punkte für DNA (nicht angereist)"
    OrganizerLabel,            // 77: "Veranstalter:"
    Sailor,                    // 78: "Segler"
    HelmsmanClub,              // 79: "Stm-Club"
    Race1Long,                 // 80: "1. Wettfahrt"
    Race2Long,                 // 81: "2. Wettfahrt"
    Race3Long,                 // 82: "3. Wettfahrt"
    Race4Long,                 // 83: "4. Wettfahrt"
    Time,                      // 84: "Zeit"
    ElapsedAbbrev,             // 85: "Ges."
    CorrectedAbbrev,           // 86: "Ber."
    EntryListTitle,            // 87: "Meldeliste:  "
    Group,                     // 88: "Gruppe"
    BirthTopEntries,           // 89: "Geburts-"
    Date,                      // 90: "Datum"
    SailingClub,               // 91: "Segel-Club"
    Classes,                   // 92: "Klassen"
    RunningTop,                // 93: "Lfd "
    Number,                    // 94: "Nr"
    EventLabel,                // 95: "Veranstaltung: "
    ClassLabel,                // 96: "Klasse: "
    RacePrefix,                // 97: "W"
    Elapsed,                   // 98: "Gesegelt"
    Corrected,                 // 99: "Berechnet"
    TotalPointsShort,          // 100: "Ges.Pkt"
    ThirdCrew,                 // 101: "3.Mann/Frau"
    JuryLabel,                 // 102: "Schiedsr: "
    HelmsmanTop,               // 103: "Stm-"
    KangarooStart,             // 104: "Känguruh-Start"
    Final,                     // 105: "Finale"
    PointsLong,                // 106: "Punkte"
    HomeTown,                  // 107: "Heimatort"
    CheckOut,                  // 108: "Auslaufen"
    CheckIn,                   // 109: "Rückkehr"
    HelmsmanSignature,         // 110: "Unterschrift Steuermann/frau"
    CourseLabel,               // 111: "Bahn:"
    CheckOutInTitle,           // 112: "Boote Check-Out / Check-In"
    RaceLabel,                 // 113: "Wettfahrt:"
    Sailed,                    // 114: "Gesegelt"
    RedressPenalty,            // 115: "W´gutm./Strafe"
    CorrectedRank,             // 116: "Berech.Rang"
    TeamPointsTitle,           // 117: "Gesamtpunkte pro Boot und Team"
    TeamResultsTitle,          // 118: "Team-Ergebnis:  "
};

// The 119 headings (0 to 118) of the lists in German and English. Texts are
// used as they are, trailing blanks included.
class ListVocabulary {
public:
    static constexpr int Size = 119;

    // The headings as the program starts.
    ListVocabulary();
    // The headings with the units of the regatta's options (`Wind`, `Bahn`).
    static ListVocabulary forRegatta(store::View& regatta);

    // Entry 44 by the wind unit (1 m/s, 2 Beaufort, 3 knots; anything else
    // counts as 3) and entry 45 by the course-length unit (1 km, 2 sea
    // miles; anything else counts as 2).
    void setUnits(int windUnit, int courseUnit);

    // Entry n (0 to 118) in a language; empty outside that range.
    QString text(ListLanguage language, int entry) const;
    QString text(ListLanguage language, Heading heading) const {
        return text(language, int(heading));
    }
    // Printed list labels numbered 101 to 219 take entry (label - 101).
    QString labelText(ListLanguage language, int label) const {
        return text(language, label - 101);
    }

private:
    struct Entry {
        QString german;
        QString english;
    };
    std::array<Entry, Size> entries_;
};

} // namespace output
