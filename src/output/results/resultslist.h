#pragma once

#include "output/engine/reportgraphics.h"
#include "output/listvocabulary.h"

#include "scoring/teamresult.h"
#include "store/classtable.h"

#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace output {

// One person of a boat as the lists print it: the name already built in the
// regatta's name structure.
struct ListPerson {
    QString name;
    QString birthYear;
    QString club;
    QString dsv;
};

// A boat's result in one race, as the scoring run left it.
struct ListRaceResult {
    QString code;       // result code, empty when none
    int rank = 0;       // race rank, 0 when none
    float points = 0;
    float penalty = -1; // redress or penalty value, -1 when none
    int sailedRank = 0; // rank by elapsed time
    int elapsed = 0;    // seconds
    int corrected = 0;  // seconds
    bool discarded = false;
};

struct ListBoat {
    int rank = 0; // GesamtRg
    QString country;
    QString sailNumber;
    QString boatName; // yacht name or hull number, as the options say
    ListPerson helmsman;
    std::array<ListPerson, 5> crew; // crew 2 to 6
    QString boatType;
    QString handicap; // yardstick (with correction), TMF or GPH as printed
    QString plt, pld; // ORC Club time-on-distance factors
    std::array<ListRaceResult, 15> races{};
    float total = 0;              // GesamtPk
    float rankingListPoints = 0;  // RLPk
    QString fullClubName;         // from the club database (249, 250)
    QString homeTown;             // the helmsman's town (250)
    scoring::TeamBoatResult team; // the boat's team and whether it counts (240)
    bool entered = true;          // found in the entries (a text file leaves it out otherwise)

    const ListRaceResult& race(int number) const { return races[size_t(number - 1)]; }
    ListRaceResult& race(int number) { return races[size_t(number - 1)]; }
};

// The figures of one race from its protocol, as printed under the list.
struct ListRaceData {
    QString date, start, firstFinish, end;
    QString windDirection, windStrength, courseLength, averageSpeed, current;
    bool recorded = false; // the race has a protocol
    QString fullDate;      // StartDatum as typed (date keeps the day and month)
    QString status;        // WfArt
};

// Where the yacht name (or hull number) goes: nowhere, under country and
// sail number in the crew-2 line, or in their place.
enum class BoatNamePlace { None, CrewLine, Alone };

// Everything a printed results list shows of one class.
struct ResultsList {
    int listType = 235;
    QStringList headings; // the 119 vocabulary entries in the list language
    bool english = false;

    // Page header.
    QString regattaName, title, timestamp;
    QString regattaDate, raceOfficer, juryChairman;
    bool juryInUse = false;
    QString organizerAbbreviation, organizerName, organizerStreet, organizerPlace, organizerPhone,
        racingArea;
    QString scoringSystem;    // "Low-Point-System", "Bonuspunkt-System"
    QString scoringKindLabel; // entry 26 or 36
    QString scoringKind;      // ScoringKindText, with the ranking-list factor
    int status = 0;           // Erg_Status: 2 final
    QImage logo;              // null: none
    LogoShape logoShape = LogoShape::Square;
    QImage footer;            // the advertising graphic; null: no footer
    QMarginsF extraMarginsMm; // enlarged top and bottom margins
    // Where the results are published ("HTML", "WebAdresse"): the page
    // footer shows it with its QR code; empty: neither.
    QString webAddress;

    // The class.
    QString className;
    store::ScoringKind scoredAs = store::ScoringKind::Class; // the class's scoring kind
    bool kangaroo = false;
    bool medalFinal = false;
    int finalRace = 0;           // the final race of a medal-race final, 0 when none
    bool rankingList = false;    // RL_Wert
    int crewSize = 1;            // 1 to 6
    bool crewSideBySide = false; // NamenNeben: the text file's persons side by side
    bool birthYears = false;
    bool dsvSuppressed = false;
    bool countryInUse = true;
    BoatNamePlace boatNamePlace = BoatNamePlace::None;
    QString boatNameHeading; // entry 5 or "Rumpf-Nr"
    std::vector<int> races;  // the scored races the list prints, ascending
    int singleRace = 0;      // 131: the race of the list

    // Summary.
    QString legend; // lines separated by "\r"; empty: no code occurred
    bool raceTimes = false, windData = false, notes = false;
    QString classNotes;
    std::array<ListRaceData, 15> raceData{};

    // Prize-giving and press lists.
    int prizeBoats = 0; // boats printed
    bool withoutClub = false;
    bool homeTown = false;

    // Team list (240).
    scoring::TeamResult teams;
    int teamDiscards = 0;

    std::vector<ListBoat> boats; // in order of overall rank

    QString heading(int entry) const { return headings.value(entry); }
    QString heading(Heading entry) const { return headings.value(int(entry)); }
    bool scoredByClass() const { return scoredAs == store::ScoringKind::Class && !kangaroo; }
};

} // namespace output
