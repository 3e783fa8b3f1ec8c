#pragma once

#include "scoring/timetext.h"
#include "store/classtable.h"

#include <QString>

namespace store {
class Ui;
}

namespace scoring {

// The negative-time message is shown at most once per batch: results entry
// and the start-time dialog arm it before they recalculate a batch, and the
// first negative elapsed time disarms it. Loading a class for scoring does
// not arm it, but shows it while it is still armed.
void setNegativeTimeMessageArmed(bool armed);
bool negativeTimeMessageArmed();

// The start time of race 1 to 15 in a class's `StartZeit` (15 TimeTexts
// side by side); a short text reads as padded with "00:00:00".
TimeText classStartTime(const QString& startTimes, int race);

// The start an elapsed time is measured from, by the result kind (`Erg_Art`)
// of the entry's primary class: the class start of the race for "Z"
// (stopwatch offset) and "U" (clock time), the entry's own start for "S";
// none for "R", whose sailed time is 0.
TimeText startTimeFor(store::ResultKind resultKind, const QString& classStartTimes, int race,
                      const TimeText& ownStart);

// Stop minus start; empty when either is empty. A negative difference
// becomes 00:00:00, with the message while it is armed.
TimeText elapsedTime(const TimeText& start, const TimeText& stop, store::Ui& ui);

// Yardstick of an entry: `Ystck`, plus `YstckK` when the regatta applies
// individual corrections (`IndYstK`).
int effectiveYardstick(int yardstick, int correction, bool individualCorrection);

// What a corrected time depends on besides the elapsed time.
struct Handicap {
    int yardstick = 0; // effective yardstick ("Y", "S")
    float tmf = 0.0f;  // ORC Club time-on-time factor ("I")
    float plt = 0.0f;  // ORC Club time-on-distance: time factor ("G")
    float pld = 0.0f;  // and distance factor ("G")
};

struct Course {
    float length = 0.0f;        // km for "S", nautical miles for "G"
    float current = 0.0f;       // km/h ("S")
    float currentFactor = 1.0f; // the regatta's "StromFaktor" ("S")
};

// The corrected time in seconds for scoring kind (`Wert_Art`) "Y", "S", "I"
// or "G"; 0 for "K" (and any other), which orders by elapsed time. Computed in single
// precision and rounded half to even. A time over 99:59:59 is capped to it
// with a warning naming the race and the sail number.
int correctedTime(int elapsed, store::ScoringKind scoringKind, const Handicap& handicap,
                  const Course& course, int race, const QString& sailNumber, store::Ui& ui);

} // namespace scoring
