#pragma once

#include "store/racingrules.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace store {

class View;
class Table;

// The scoring kind of a class, stored as its letter in `Wert_Art`.
enum class ScoringKind {
    Class,             // "K", also the kangaroo start
    Yardstick,         // "Y"
    YardstickCurrent,  // "S", yardstick with current
    OrcTimeOnTime,     // "I"
    OrcTimeOnDistance, // "G"
    Unknown,           // any other letter, e.g. from a file written elsewhere
};

// The result kind of a class, stored as its letter in `Erg_Art`.
enum class ResultKind {
    Places,          // "R"
    StoppedTime,     // "Z"
    ClockTime,       // "U"
    IndividualStart, // "S"
    Unknown,
};

// The role of a class in a final series. The numbers are those of the race
// marks the roles give ("3", "4", "5").
enum class FinalRole : qint16 {
    None = 0,
    Qualification = 1,
    Final = 3,
    FleetFinalGroup = 4,
    FleetOverall = 5, // also every flagged secondary class
};

// Letters are compared after trimming, without regard to case.
ScoringKind scoringKindOf(const QString& letter);
ResultKind resultKindOf(const QString& letter);

// Results taken as times: stopped, by the clock or from an own start.
inline bool isTimed(ResultKind kind) {
    return kind == ResultKind::StoppedTime || kind == ResultKind::ClockTime ||
           kind == ResultKind::IndividualStart;
}
// Timed from the class's start (stopped or by the clock).
inline bool startsWithClass(ResultKind kind) {
    return kind == ResultKind::StoppedTime || kind == ResultKind::ClockTime;
}
// Handicap scoring: a yardstick or the ORC's time allowance.
inline bool isYardstick(ScoringKind kind) {
    return kind == ScoringKind::Yardstick || kind == ScoringKind::YardstickCurrent;
}

// What the program keeps in memory about one class number, so that the
// tabs, the rules and the scoring run need not read the class record each
// time. Letters are held trimmed and in upper case.
struct ClassSlot {
    bool exists = false;
    QString name;          // KlName
    QString wertArt;       // scoring kind letter
    bool kangaroo = false; // W_Art = "Känguruh-Start"
    QString ergArt;        // result kind letter
    QString pktSystem;     // "LPS" or "BPS"
    bool rlWert = false;
    double qFakt = 0; // ranking-list factor, 0 = none
    int crewSize = 0; // Msch_St
    bool jahrgang = false;
    int entryCount = 0;    // Anz_Segler
    QString klArt;         // "P" primary, "S" secondary
    bool primWert = false; // default of the take-over choice
    int anzStrei = 0;      // discards
    bool team = false;
    bool groupScored = false;
    bool finalSeries = false;              // MO-F
    FinalRole finalRole = FinalRole::None; // given by the final parameters
    bool scored = false;                   // Gewert_Ok = "J" when loaded; set by a run
    RacingRules rules;                     // the option "Wettfahrtregeln"
    // Chosen in the class selection of the results, print and protocol tabs.
    bool chosenForResults = false;
    bool chosenForPrint = false;
    bool chosenForProtocol = false;

    bool isPrimary() const { return klArt.compare(QLatin1String("S"), Qt::CaseInsensitive) != 0; }
    ScoringKind scoringKind() const { return scoringKindOf(wertArt); }
    ResultKind resultKind() const { return resultKindOf(ergArt); }
};

// The sixteen class slots; slot 0 stays unused, classes are 1 to 15.
class ClassTable {
public:
    static constexpr int Slots = 16;
    static constexpr int NoClass = 16; // "none" where a class number is remembered

    static bool isClassNumber(int n) { return n >= 1 && n < Slots; }

    ClassSlot& operator[](int n);
    const ClassSlot& operator[](int n) const;

    void clear(int n);
    void clearAll();
    // Empties every slot and fills it again from all class records of the
    // view's table. The view itself (order, filter, current record) is not
    // touched.
    void reload(const View& klass);
    void reload(const Table& klassen);
    // The largest crew size of all classes (0 without classes).
    int largestCrewSize() const;

    // Every slot by class number, slot 0 unused.
    const std::array<ClassSlot, Slots>& all() const { return slots_; }

private:
    std::array<ClassSlot, Slots> slots_{};
    ClassSlot none_; // handed out for numbers outside 1 to 15
};

// The kangaroo start is told by the shown scoring kind alone.
bool isKangarooKind(const QString& wArt);

} // namespace store
