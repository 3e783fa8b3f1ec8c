/*
 * Turns start and finish texts into elapsed times and corrected times by scoring kind.
 * messageArmed is shared state: elapsedTime shows the negative-time message only while it is set
 * and always clears it, so callers must arm it before each batch. correctedTime picks one of four
 * single-precision formulas, each rounded with nearbyint. A NaN becomes 0, and anything above
 * MaxTimeSeconds is capped with a warning.
 */
#include "scoring/times.h"
#include "store/ui.h"

#include <cmath>

namespace scoring {

namespace {

// Starts unarmed, so no message appears until a caller arms it.
bool messageArmed = false;

// Also supplies the tail that pads a short class start text.
const QString zeroTime = QStringLiteral("00:00:00");

void showNegativeTimeMessage(store::Ui& ui) {
    ui.message(store::Icon::Error,
               QStringLiteral("Die errechnete gesegelte Zeit hat einen negativen Wert!\r"
                              "Die gesegelte Zeit wurde deshalb auf 00:00:00 gesetzt!\r\r"
                              "Bitte überprüfen Sie die eingegebene Zielzeit des Seglers und\r"
                              "die Startzeit bzw. den Zeitversatz für diese Klasse und Wettfahrt."),
               store::Buttons::Ok);
}

void showCapWarning(float seconds, int race, const QString& sailNumber, store::Ui& ui) {
    ui.message(
        store::Icon::Warning,
        QStringLiteral("Die Berechnete Zeit von  ") + QString::number(seconds, 'f', 0) +
            QStringLiteral("  Sekunden ") + QStringLiteral("in der WF  ") + QString::number(race) +
            QStringLiteral("  der Segel-Nr  ") + sailNumber +
            QStringLiteral("  ergibt mehr als 99 Stunden. ") + "\r" +
            QStringLiteral("Die Stundenzahl der Berechneten Zeit darf nicht dreistellig sein!") +
            "\r" +
            QStringLiteral(
                "Die Berechnete Zeit vergrößert sich u. a. durch eine Yardstickzahl < 100.") +
            "\r" + "\r" +
            QStringLiteral("Achtung, die Berechnete Zeit wird auf  99:59:59  begrenzt!"),
        store::Buttons::Ok);
}

// Every intermediate is kept in a float, so that corrected times agree to the
// second with single-precision scoring; nearbyint rounds halves to even.
float yardstickTime(int elapsed, int yardstick) {
    // Elapsed 3600 with yardstick 120 gives 30 × 100 = 3000 s; a yardstick below 100 lengthens the
    // time.
    const float ratio = float(elapsed) / float(yardstick);
    const float corrected = ratio * 100.0f;
    return std::nearbyint(corrected);
}

// Schabrod: the current weighs in proportion to the time a boat spends on
// each kilometre of the course.
float currentTime(int elapsed, int yardstick, const Course& course) {
    const int s = qMax(elapsed, 0);
    // Hours, minutes and seconds are summed separately as floats: 5400 s gives 1 + 0.5 + 0 = 1.5
    // hours.
    const float hours = float(s / 3600) + float(s % 3600 / 60) / 60.0f + float(s % 60) / 3600.0f;
    const float weighted = hours * course.currentFactor;
    const float perLength = weighted / course.length;
    const float drift = perLength * course.current;
    // With 1.5 hours, factor 1, length 10 km and current 2: drift 0.3 and factor 0.7. Yardstick
    // 100 then gives 150 / 70 ≈ 2.142857 h, which is 7714 s.
    const float factor = 1.0f - drift;
    const float numerator = hours * 100.0f;
    const float denominator = float(yardstick) * factor;
    const float correctedHours = numerator / denominator;
    const float corrected = correctedHours * 3600.0f;
    return std::nearbyint(corrected);
}

float timeOnTime(int elapsed, float tmf) {
    return std::nearbyint(float(elapsed) * tmf);
}

float timeOnDistance(int elapsed, float plt, float pld, float distance) {
    // Elapsed 3600 with plt 1, distance 10 and pld 60 gives 3600 − 600 = 3000 s; a large allowance
    // makes it negative.
    const float time = float(elapsed) * plt;
    const float allowance = distance * pld;
    const float corrected = time - allowance;
    return std::nearbyint(corrected);
}

} // namespace

void setNegativeTimeMessageArmed(bool armed) {
    messageArmed = armed;
}

bool negativeTimeMessageArmed() {
    return messageArmed;
}

TimeText classStartTime(const QString& startTimes, int race) {
    // Each race takes 8 characters, so race 2 reads characters 8 to 15. A short text such as
    // "12:3" is completed from zeroTime as "12:30:00", and an empty one becomes "00:00:00".
    const TimeText time = startTimes.mid(8 * (race - 1), 8);
    return time + zeroTime.mid(time.size());
}

TimeText startTimeFor(store::ResultKind resultKind, const QString& classStartTimes, int race,
                      const TimeText& ownStart) {
    switch (resultKind) {
    case store::ResultKind::StoppedTime:
    case store::ResultKind::ClockTime:
        return classStartTime(classStartTimes, race);
    case store::ResultKind::IndividualStart:
        return ownStart;
    // "R" and any other kind get an empty start, which elapsedTime turns into an empty elapsed
    // time.
    default:
        return TimeText();
    }
}

TimeText elapsedTime(const TimeText& start, const TimeText& stop, store::Ui& ui) {
    if (isEmptyTime(start) || isEmptyTime(stop))
        return TimeText();
    // Start "10:00:00" and stop "11:30:15" give 5415 s.
    const int elapsed = toSeconds(stop) - toSeconds(start);
    if (elapsed >= 0)
        return toTimeText(elapsed);
    if (messageArmed)
        showNegativeTimeMessage(ui);
    // The flag is cleared even when the message was not shown, so only the first negative time of
    // a batch can show it.
    messageArmed = false;
    return zeroTime;
}

int effectiveYardstick(int yardstick, int correction, bool individualCorrection) {
    return individualCorrection ? yardstick + correction : yardstick;
}

int correctedTime(int elapsed, store::ScoringKind scoringKind, const Handicap& handicap,
                  const Course& course, int race, const QString& sailNumber, store::Ui& ui) {
    using store::ScoringKind;
    // Kinds not handled below keep 0, which is returned as the corrected time.
    float corrected = 0.0f;
    if (scoringKind == ScoringKind::Yardstick)
        corrected = yardstickTime(elapsed, handicap.yardstick);
    else if (scoringKind == ScoringKind::YardstickCurrent)
        corrected = currentTime(elapsed, handicap.yardstick, course);
    else if (scoringKind == ScoringKind::OrcTimeOnTime)
        corrected = timeOnTime(elapsed, handicap.tmf);
    else if (scoringKind == ScoringKind::OrcTimeOnDistance)
        corrected = timeOnDistance(elapsed, handicap.plt, handicap.pld, course.length);
    // 0/0 from a zero course length and a zero time: there is nothing to correct.
    if (std::isnan(corrected))
        return 0;
    // The warning shows the uncapped seconds rounded to a whole number; the result becomes
    // 99:59:59.
    if (corrected > float(MaxTimeSeconds)) {
        showCapWarning(corrected, race, sailNumber, ui);
        return MaxTimeSeconds;
    }
    // Only absurd factors get here below the range; keep the value an int.
    return int(qMax(corrected, -float(MaxTimeSeconds)));
}

} // namespace scoring
