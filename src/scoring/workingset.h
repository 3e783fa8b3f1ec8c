#pragma once

#include "store/classtable.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace scoring {

constexpr int MaxRaces = 15;
constexpr int MaxClasses = 15;
// The most races a class may discard.
constexpr int MaxDiscards = 6;

// Flags of the scored class, set by a run whenever an entry carries a code
// of the group; reset at the start of every run.
struct CodeFlags {
    bool redress = false;        // RDG
    bool scoringPenalty = false; // SCP or DPL
    bool zFlagPenalty = false;   // ZFP
    bool nonFinisher = false;    // DNF ... DGM
    bool notArrived = false;     // DNA
};

// Sixteen slots indexed by class number, as the class table holds them;
// slot 0 is not used. A run works on its own copy.
using ClassSettings = std::array<store::ClassSlot, MaxClasses + 1>;
static_assert(MaxClasses + 1 == store::ClassTable::Slots);

// The result of one entry in one race. (Members ordered by size: the run
// walks these for every entry and race.)
struct RaceSlot {
    QString code;                // ResultCode text (field DNF), empty when none
    qint32 sailedTime = 0;       // elapsed seconds, 0 when none
    qint32 correctedTime = 0;    // seconds (BerechZeit)
    float redressPoints = -1.0f; // WiedgutPkt, -1 when empty
    float racePoints = 0.0f;     // WfPkt
    qint16 sailedRank = 0;       // GesegRang, 0 when empty
    qint16 computedRank = 0;     // BerechRang
    qint16 zfpCount = 0;         // ReserveS: Z-flag penalties in this race
    bool discarded = false;      // its points do not count in the total
};

struct ScoringEntry {
    // What every race and every ordering touches comes first, within one
    // cache line. The slots live on the heap so that the orderings, which
    // move whole entries, move a pointer instead of fifteen slots.
    std::vector<RaceSlot> races = std::vector<RaceSlot>(MaxRaces);
    float totalPoints = 0.0f;       // GesamtPk
    float rankingListPoints = 0.0f; // RLPk; tie marker during the run
    float tieKey = 0.0f;            // work field of the tie-break
    qint32 sortKey = 0;             // work field of the orderings
    // Work field of the tie-break: the tied group the entry still belongs
    // to (0: none). Keeps neighbouring groups apart whose markers happen to
    // be equal.
    qint32 tieGroup = 0;
    qint16 overallRank = 0;  // GesamtRg
    qint16 primaryClass = 0; // PKl
    // SK1 to SK5: needed by the take-over reduction and the write-back.
    std::array<qint16, 5> secondaryClasses{};
    qint16 yardstick = 0;           // Ystck
    qint16 yardstickCorrection = 0; // YstckK
    float tmf = 0.0f;               // ILC
    float gph = 0.0f;               // GPH
    float plt = 0.0f;               // PLT
    float pld = 0.0f;               // PLD
    QString key;                    // SSNr, 22
    QString country;                // Nat, 3
    QString sailNumber;             // SNr, 10
    QString yachtName;              // YachtName, 16
    QString displayName;            // StmName [+ "  " + initial + "."], 20
    QString club;                   // StmClub, 8
    QString boatType;               // Boot, first 15

    // Races are numbered 1 to 15.
    RaceSlot& race(int number) { return races[number - 1]; }
    const RaceSlot& race(int number) const { return races[number - 1]; }
    bool inClass(int classNumber) const;
};

// Course data of one race from the race protocol (`Wf`).
struct CourseData {
    QString courseLength; // BahnL (km) for "S", BahnLaenge (sm) for "G"
    QString currentSpeed; // StromG (km/h) for "S"
};

// Per-race counts of one run; registered, started and timed go to `Wf`.
struct RaceCounts {
    int registered = 0;
    int started = 0;
    int timed = 0;
    int notArrived = 0;
    int eligible = 0;
    float nonFinisherPoints = 0.0f; // PkDnf
    float notArrivedPoints = 0.0f;  // PkDna
};

// The fifteen characters of `Gewert_Wf`: "0" not scored, "1" scored now,
// "2" fixed, "3" final, "4" fleet final, "5" final taken over in a
// secondary class.
class RaceMarks {
public:
    RaceMarks() { marks_.fill('0'); }
    // Pads with "0"; anything but "1" to "5" reads as "0".
    static RaceMarks fromText(const QString& text);
    QString text() const;

    char operator[](int race) const { return marks_[race - 1]; }
    void set(int race, char mark) { marks_[race - 1] = mark; }
    bool marked(int race) const;   // "1" to "5"
    bool computed(int race) const; // "1", "3", "4": points computed now
    bool fixed(int race) const;    // "2", "5": stored points taken over
    int count() const;             // R
    int last() const;              // highest marked race, 0 when none

private:
    std::array<char, MaxRaces> marks_;
};

// Markers explained in the legend of the results lists.
struct LegendFlags {
    bool discards = false;
    bool redress = false;
    bool scoringPenalty = false;
    bool zFlagPenalty = false;
    bool nonFinisher = false;
    bool notArrived = false;
    bool discretionaryPenalty = false;
    // The championship's rules of a final series in force in this class.
    bool tiesByFinalRace = false;
    bool openingSeriesKept = false;
    // The edition of the racing rules the points follow; the program's
    // rules are not named.
    store::RacingRules rules;
};

// Values of the final series the run needs (filled by its owner).
struct FinalParameters {
    float pointsFactor = 1.0f;      // multiplier of races marked "3" and "4"
    bool fleetFinalNotHeld = false; // races marked "4" give 20 points, rank 0
    bool finalScored = false;       // set when a race marked "3" is scored
    // Boats tied on points are ordered by this race first (the final race,
    // when the championship breaks ties by it); 0 for the racing rules only.
    int tieRace = 0;
    // No fleet final: the boats outside the final have no final race (its
    // missing results are no fault) and, in the overall class, rank after
    // the boats of this class (the final class); 0 when it does not apply.
    bool noFleetFinal = false;
    int finalistsFirst = 0;
    bool openingSeriesKept = false; // the class holds boats outside the final
};

// How overall ranks are given. Normal classes rank 1..N and share N + 1
// beyond the classified entries; the silver group, the fleet-final classes
// and the overall secondary class of a final series rank offset + p.
struct RankRule {
    bool plainPosition = false; // rank = rankOffset + position
    // Added to the ranks of either kind (the boats behind a final).
    int rankOffset = 0;
};

struct WorkingSet {
    ClassSettings settings;
    int classNumber = 0;               // the class being scored
    std::vector<ScoringEntry> entries; // in the order of the last sort
    std::array<CourseData, MaxRaces> courses{};
    std::array<RaceCounts, MaxRaces> counts{};
    RaceMarks marks;

    // What the series is scored with, from the run's request: the discards
    // asked for and the ranking-list settings of the class asked for (the
    // secondary class of a take-over). The class settings stay as stored.
    int discards = 0;
    bool rankingList = false;  // RL_Wert
    double qualityFactor = 0;  // Q_Fakt

    // Run values.
    int markedRaces = 0;     // R
    int classifiedCount = 0; // N, ClassifiedCount
    int highestRaceWithResults = 0;
    int groupMaxEntries = 0; // GroupMaxEntries
    bool aborted = false;
    LegendFlags legend;
    CodeFlags codeFlags;
    QString scoreLegend; // ScoreLegend
    FinalParameters finalSeries;
    RankRule rankRule;

    store::ClassSlot& scoredClass() { return settings[classNumber]; }
    const store::ClassSlot& scoredClass() const { return settings[classNumber]; }
    RaceCounts& raceCounts(int race) { return counts[race - 1]; }
    const RaceCounts& raceCounts(int race) const { return counts[race - 1]; }
    CourseData& course(int race) { return courses[race - 1]; }
    const CourseData& course(int race) const { return courses[race - 1]; }
};

} // namespace scoring
