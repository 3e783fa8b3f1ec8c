/*
 * Runs one scoring pass over a loaded working set. It first copies the request's marks, discards
 * and ranking-list settings into the set, optionally starts a take-over, clears the per-run state
 * and runs the checks. Each marked race is then counted and either scored from its own results or
 * taken over as fixed. The series steps follow in a fixed order: discards, ordering by totals, tie
 * breaks, finalists first, overall ranks, ranking-list points and the legend. A failed check or an
 * abort flag set during the races ends the run early.
 */
#include "scoring/scoringrun.h"

#include "scoring/numbertexts.h"
#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "scoring/scoringchecks.h"
#include "scoring/series.h"
#include "scoring/times.h"
#include "store/ui.h"

#include <optional>

namespace scoring {

namespace {

// These four kinds are ordered by corrected time, so scoreComputedRace corrects the times before
// it orders the race.
bool isHandicapKind(store::ScoringKind kind) {
    using store::ScoringKind;
    return kind == ScoringKind::Yardstick || kind == ScoringKind::YardstickCurrent ||
           kind == ScoringKind::OrcTimeOnTime || kind == ScoringKind::OrcTimeOnDistance;
}

// Clears what a run accumulates, so that a second run on the same set starts from nothing. It runs
// before the checks, which may set the abort flag again.
void resetForRun(WorkingSet& set) {
    set.aborted = false;
    set.counts = {};
    set.codeFlags = CodeFlags();
    set.legend = LegendFlags();
    set.scoreLegend.clear();
    set.groupMaxEntries = 0;
}

void resetResults(WorkingSet& set) {
    // In a FleetOverall class, the overall ranks found before the run survive the reset.
    const bool keepRanks = set.scoredClass().finalRole == store::FinalRole::FleetOverall;
    for (ScoringEntry& entry : set.entries) {
        for (int race = 1; race <= MaxRaces; ++race) {
            // Only computed races are wiped. Slots of the other marked races keep their stored
            // values.
            if (!set.marks.computed(race))
                continue;
            RaceSlot& slot = entry.race(race);
            slot.racePoints = 0.0f;
            slot.computedRank = 0;
            slot.correctedTime = 0;
        }
        // Discard flags are cleared in every race because discardRaces sets them afresh from the
        // new points.
        for (RaceSlot& slot : entry.races)
            slot.discarded = false;
        entry.totalPoints = 0.0f;
        entry.rankingListPoints = 0.0f;
        if (!keepRanks)
            entry.overallRank = 0;
    }
}

// Only the kinds that correct times read the course; an empty course text
// of another kind is no fault and must not be reported.
Course courseOf(const WorkingSet& set, int race, const RegattaScoringOptions& options,
                store::Ui& ui) {
    Course course;
    course.currentFactor = options.currentFactor;
    const store::ScoringKind kind = set.scoredClass().scoringKind();
    if (kind == store::ScoringKind::YardstickCurrent) {
        course.length = readNumber(set.course(race).courseLength, ui);
        course.current = readNumber(set.course(race).currentSpeed, ui);
    } else if (kind == store::ScoringKind::OrcTimeOnDistance) {
        course.length = readNumber(set.course(race).courseLength, ui);
    }
    return course;
}

// The course is read once per race. Each entry's handicap is then built from its own yardstick,
// its correction and its ORC factors.
void correctTimes(WorkingSet& set, int race, const RegattaScoringOptions& options, store::Ui& ui) {
    const store::ScoringKind kind = set.scoredClass().scoringKind();
    const Course course = courseOf(set, race, options, ui);
    for (ScoringEntry& entry : set.entries) {
        RaceSlot& slot = entry.race(race);
        Handicap handicap;
        handicap.yardstick = effectiveYardstick(entry.yardstick, entry.yardstickCorrection,
                                                options.individualYardstick);
        handicap.tmf = entry.tmf;
        handicap.plt = entry.plt;
        handicap.pld = entry.pld;
        slot.correctedTime =
            correctedTime(slot.sailedTime, kind, handicap, course, race, entry.sailNumber, ui);
    }
}

// Handicap kinds are ordered by the corrected times just computed; the other kinds use the class's
// own ordering. scoreRace follows in both cases.
void scoreComputedRace(WorkingSet& set, int race, const RegattaScoringOptions& options,
                       store::Ui& ui) {
    const store::ClassSlot& slot = set.scoredClass();
    if (isHandicapKind(slot.scoringKind())) {
        correctTimes(set, race, options, ui);
        orderRace(set, race, OrderingKind::CorrectedTime);
    } else {
        orderRace(set, race, orderingKind(slot));
    }
    scoreRace(set, race);
}

// The series settings of the request: the class asked for lends its
// ranking-list settings to the class scored for it.
void takeRequest(WorkingSet& set, const RunRequest& request) {
    set.marks = request.marks;
    set.discards = request.discards;
    const store::ClassSlot& asked =
        set.settings[request.takeOverFor != 0 ? request.takeOverFor : set.classNumber];
    set.rankingList = asked.rlWert && !request.withoutRankingList;
    set.qualityFactor = asked.qFakt;
}

} // namespace

// Entries without a code count as timed. A code counted TimedWhenPlaced counts as timed only with
// a rank or time; otherwise it counts as started. NotStarted codes count only as registered.
// Example: 10 entries, 7 without code, 2 not arrived, 1 started only: timed 7, started 8, not
// arrived 2, eligible 8.
void countRace(WorkingSet& set, int race) {
    RaceCounts& counts = set.raceCounts(race);
    // Starting from zero keeps a recount of the same race from adding to the old figures.
    counts = RaceCounts();
    int startedOnly = 0;
    for (const ScoringEntry& entry : set.entries) {
        const RaceSlot& slot = entry.race(race);
        const ResultCode code = classifyCode(slot.code);
        if (code == ResultCode::None) {
            ++counts.timed;
            continue;
        }
        switch (codeInfo(code).count) {
        case RaceCount::TimedWhenPlaced:
            if (slot.sailedRank > 0 || slot.sailedTime > 0)
                ++counts.timed;
            else
                ++startedOnly;
            break;
        case RaceCount::NotArrived:
            ++counts.notArrived;
            break;
        case RaceCount::NotStarted:
            break;
        case RaceCount::Started: // and codes outside the list
            ++startedOnly;
            break;
        }
    }
    counts.registered = int(set.entries.size());
    counts.started = startedOnly + counts.timed;
    counts.eligible = counts.registered - counts.notArrived;
}

bool runScoring(WorkingSet& set, const RunRequest& request, const RegattaScoringOptions& options,
                store::Ui& ui, RunHooks* hooks) {
    // The wait cursor stays up until the run returns on either path.
    store::WaitCursor wait(ui);
    takeRequest(set, request);
    std::optional<TakeOver> takeOver;
    // The working set's class number stays the one being scored. The take-over remembers the
    // secondary class, so the set can be handed back under that number.
    if (request.takeOverFor != 0)
        takeOver = startTakeOver(set, request.takeOverFor, set.classNumber);
    set.finalSeries.fleetFinalNotHeld = options.fleetFinalNotHeld;
    // prepare runs before the reset and the checks, so what it sets in the final series is already
    // in place when they run.
    if (hooks)
        hooks->prepare(set);
    resetForRun(set);
    // These legend flags are set after resetForRun, because the reset replaces the whole legend.
    set.legend.tiesByFinalRace = set.finalSeries.tieRace != 0;
    set.legend.openingSeriesKept = set.finalSeries.openingSeriesKept;

    // On failure the set is left under the secondary class's number, just as finishTakeOver leaves
    // it on success.
    if (!checkBeforeScoring(set, options, ui)) {
        if (takeOver)
            set.classNumber = takeOver->secondaryClass;
        return false;
    }
    // Results are wiped only after the checks pass, so an aborted run leaves the stored race
    // values untouched.
    resetResults(set);
    // The editions change the low points only.
    if (set.scoredClass().pktSystem == QLatin1String("LPS"))
        set.legend.rules = set.scoredClass().rules;

    // The loop also ends as soon as any step sets set.aborted.
    for (int race = 1; race <= MaxRaces && !set.aborted; ++race) {
        if (!set.marks.marked(race))
            continue;
        countRace(set, race);
        if (set.marks.computed(race)) {
            // A group maximum is fetched only for a race marked '1' in a group-scored class with
            // hooks. Otherwise it stays 0 from resetForRun.
            if (set.marks[race] == '1' && set.scoredClass().groupScored && hooks)
                set.groupMaxEntries = hooks->groupMaxEntries(set, race);
            scoreComputedRace(set, race, options, ui);
        } else {
            takeOverFixedRace(set, race);
        }
    }

    if (set.discards >= 1)
        discardRaces(set);
    // A single-race list passes its race, so the order follows that race's points. Every other
    // list passes 0 and is ordered by totals.
    orderByTotals(set, request.listType == SingleRaceListType ? request.singleRace : 0);
    breakTies(set);
    if (set.finalSeries.finalistsFirst != 0)
        putFinalistsFirst(set, set.finalSeries.finalistsFirst);
    assignOverallRanks(set);
    // Cleared here so that entries skipped by computeRankingListPoints hold 0.
    for (ScoringEntry& entry : set.entries)
        entry.rankingListPoints = 0.0f;
    computeRankingListPoints(set);
    set.scoreLegend = scoreLegend(set.legend, options.english);
    // finishTakeOver drops the entries outside the secondary class and renumbers the ranks of
    // those left.
    if (takeOver)
        finishTakeOver(set, *takeOver);
    return true;
}

} // namespace scoring
