#include "scoring/finalserieshooks.h"

#include "store/finalparams.h"
#include "store/regattaviews.h"
#include "store/table.h"

namespace scoring {

namespace {

using store::FinalRole;

// Fleet-final classes rank behind the final boats: the single fleet group,
// or the overall class of a fleet final sailed in groups. The overall class
// of final and fleet final ranks by position alone.
void setRankRule(WorkingSet& set, const store::FinalParams& params) {
    const int classNumber = set.classNumber;
    const FinalRole role = set.scoredClass().finalRole;
    const bool behindFinal = (role == FinalRole::FleetFinalGroup && params.fleetGroups <= 1 &&
                              classNumber == params.fleetGroupClasses[0]) ||
                             (role == FinalRole::FleetOverall && params.fleetGroups > 1 &&
                              classNumber == params.fleetSecondaryClass);
    if (behindFinal) {
        set.rankRule.plainPosition = true;
        set.rankRule.rankOffset = params.boats;
    } else if (role == FinalRole::FleetOverall && classNumber == params.overallSecondaryClass) {
        set.rankRule.plainPosition = true;
        set.rankRule.rankOffset = 0;
    } else if (role == FinalRole::Qualification && params.noFleetFinal && params.planned) {
        // Without a fleet final the boats outside the final stay in the
        // qualification class and rank after the finalists.
        set.rankRule.rankOffset = params.boats;
    }
}

// The championship's own rules: ties broken by the final race first, and
// no fleet final.
void setChampionshipRules(WorkingSet& set, const store::FinalParams& params) {
    const FinalRole role = set.scoredClass().finalRole;
    const int race = params.race;
    const bool finalMarked =
        race >= 1 && race <= MaxRaces && (set.marks[race] == '3' || set.marks[race] == '5');
    if (params.tiesByFinalRace && finalMarked)
        set.finalSeries.tieRace = race;
    if (!params.noFleetFinal || !params.planned)
        return;
    set.finalSeries.noFleetFinal = true;
    if (role == FinalRole::FleetOverall && set.classNumber == params.overallSecondaryClass) {
        set.finalSeries.finalistsFirst = params.finalClass;
        set.finalSeries.openingSeriesKept = true;
    } else if (role == FinalRole::Qualification) {
        set.finalSeries.openingSeriesKept = true;
    }
}

} // namespace

char finalRaceMark(FinalRole role) {
    switch (role) {
    case FinalRole::Final:
    case FinalRole::FleetFinalGroup:
    case FinalRole::FleetOverall:
        return char('0' + int(role));
    default:
        return 0;
    }
}

void FinalSeriesHooks::prepare(WorkingSet& set) {
    GroupRacingHooks::prepare(set);
    set.finalSeries.finalScored = false;
    set.finalSeries.tieRace = 0;
    set.finalSeries.noFleetFinal = false;
    set.finalSeries.finalistsFirst = 0;
    set.finalSeries.openingSeriesKept = false;
    const store::Table* regatta = views_.regatta.table();
    if (!regatta)
        return;
    const store::FinalParams params = store::readFinalParams(*regatta, 0);
    set.finalSeries.pointsFactor = float(params.factor);
    const store::ClassSlot& slot = set.scoredClass();
    if (!slot.finalSeries)
        return;
    const char mark = finalRaceMark(slot.finalRole);
    const int race = params.race;
    if (mark != 0 && race >= 1 && race <= MaxRaces &&
        (set.marks[race] == '1' || set.marks[race] == '2'))
        set.marks.set(race, mark);
    setRankRule(set, params);
    setChampionshipRules(set, params);
}

void FinalSeriesHooks::written(WorkingSet& set) {
    GroupRacingHooks::written(set);
    const store::Table* regatta = views_.regatta.table();
    if (!regatta || !set.finalSeries.finalScored)
        return;
    store::FinalParams params = store::readFinalParams(*regatta, 0);
    if (params.scored)
        return;
    params.scored = true;
    store::writeFinalParams(regattaViews_.regatta, params);
}

} // namespace scoring
