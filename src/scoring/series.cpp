/*
 * Runs the series steps that follow race scoring. discardRaces drops each entry's worst
 * discardable races from its total, and orderByTotals sorts entries by total (or by one race's
 * points). breakTies then orders equal totals by best places and after that by the last races.
 * putFinalistsFirst, assignOverallRanks and computeRankingListPoints finish the order, ranks and
 * ranking-list points. During the tie break, rankingListPoints, tieKey and tieGroup are borrowed
 * as markers, and assignOverallRanks resets them to 0, so these steps must run in this order.
 * scoreLegend and the two take-over functions serve the run around them.
 */
#include "series.h"

#include "entryorder.h"
#include "resultcode.h"
#include "rounding.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace scoring {

namespace {

// Tie markers are below this value (e.g. -1003), so "< NotTied" tests whether an entry is still
// tied.
constexpr float NotTied = -1.0f;

bool countsForSeries(char mark) {
    // Marks '1' and '2' count for the series. These tests apply to discards and ranking-list
    // results, while placeProfile takes every marked race.
    return mark == '1' || mark == '2';
}

// The places an entry's counted races give, ascending; only places that
// the comparison of best places looks at (1 to registered + 2).
struct PlaceProfile {
    std::array<int, MaxRaces> places{};
    int size = 0;
};

// Places below 1 (e.g. rank 0) and above registered + 2 are dropped. Bounded by MaxRaces races,
// the fixed array cannot overflow.
PlaceProfile placeProfile(const ScoringEntry& entry, const RaceMarks& marks, int registered,
                          bool bonus) {
    PlaceProfile profile;
    for (int race = 1; race <= MaxRaces; ++race) {
        const RaceSlot& slot = entry.race(race);
        if (!marks.marked(race) || slot.discarded)
            continue;
        const int place = tieBreakPlace(slot, registered, bonus);
        if (place >= 1 && place <= registered + 2)
            profile.places[profile.size++] = place;
    }
    std::sort(profile.places.begin(), profile.places.begin() + profile.size);
    return profile;
}

// Whoever has more first places is ahead, then more second places, and so
// on. On sorted places that is the first difference, where running out of
// places counts as worse than any place.
int compareProfiles(const PlaceProfile& a, const PlaceProfile& b) {
    // Example: {1,1,3} beats {1,2,2} at k = 1. {1,2} loses to {1,2,5} because it runs out of
    // places at k = 2.
    for (int k = 0; k < a.size || k < b.size; ++k) {
        if (k >= a.size)
            return 1;
        if (k >= b.size)
            return -1;
        if (a.places[k] != b.places[k])
            return a.places[k] < b.places[k] ? -1 : 1;
    }
    return 0;
}

int bonusPointsToPlace(int points) {
    // Maps rounded bonus points back to a place: 0 to 2 give 1, 3 to 5 give 2, 12 gives 6, and
    // from 13 on the place is points - 6 (e.g. 20 gives 14).
    switch (points) {
    case 0:
    case 1:
    case 2:
        return 1;
    case 3:
    case 4:
    case 5:
        return 2;
    case 6:
    case 7:
        return 3;
    case 8:
    case 9:
        return 4;
    case 10:
    case 11:
        return 5;
    case 12:
        return 6;
    default:
        return points - 6;
    }
}

bool isBonusPoint(const store::ClassSlot& settings) {
    return settings.pktSystem == QLatin1String("BPS");
}

// Stage one: within each run of equal totals, most best places first.
// Equal profiles keep their order; the markers follow from one pass over
// the result, as the repeated passes of the rule would leave them.
void breakTiesByPlaces(WorkingSet& set) {
    std::vector<ScoringEntry>& entries = set.entries;
    const int n = int(entries.size());
    const bool bonus = isBonusPoint(set.scoredClass());
    std::vector<int> totals(n);
    std::vector<PlaceProfile> profiles(n);
    for (int i = 0; i < n; ++i) {
        // Totals are compared in hundredths, rounded half to even, so float noise below a
        // hundredth cannot split a tie.
        totals[i] = roundHalfEven(double(entries[i].totalPoints) * 100.0);
        // The entry count serves as the registered figure, so non-finishers place at n + 1 and
        // not-arrived at n + 2.
        profiles[i] = placeProfile(entries[i], set.marks, n, bonus);
    }

    // Where the championship breaks ties by the final race, that race
    // decides first between two boats that both sailed it.
    const int tieRace = set.finalSeries.tieRace;
    auto compare = [&](int a, int b) {
        if (tieRace != 0) {
            // Absolute values are compared, and only when both are nonzero and differ; fewer
            // points win. Otherwise the place profiles decide.
            const float pa = std::fabs(entries[a].race(tieRace).racePoints);
            const float pb = std::fabs(entries[b].race(tieRace).racePoints);
            if (pa > 0.0f && pb > 0.0f && pa != pb)
                return pa < pb ? -1 : 1;
        }
        return compareProfiles(profiles[a], profiles[b]);
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Relies on orderByTotals having sorted the entries: each run of equal totals is contiguous
    // and is sorted only within itself.
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && totals[end] == totals[first])
            ++end;
        if (end - first > 1)
            std::stable_sort(order.begin() + first, order.begin() + end,
                             [&](int a, int b) { return compare(a, b) < 0; });
        first = end;
    }
    // After the reorder, position i holds the entry whose old index is order[i]. That is why
    // totals and compare still take old indices below.
    reorder(entries, order);

    // The counter rises at every break between neighbours, so each run of still-tied neighbours
    // shares one marker (e.g. -1003) and different runs never share one.
    int counter = 1000;
    for (ScoringEntry& entry : entries)
        entry.rankingListPoints = NotTied;
    for (int i = 0; i + 1 < n; ++i) {
        const int a = order[i];
        const int b = order[i + 1];
        if (totals[a] != totals[b] || compare(a, b) != 0) {
            ++counter;
            continue;
        }
        entries[i].rankingListPoints = -float(counter);
        entries[i + 1].rankingListPoints = -float(counter);
    }
}

// Gives each chain of tied neighbours its own group number.
void numberTieGroups(std::vector<ScoringEntry>& entries, int& lastGroup) {
    // Only entries marked below NotTied get a group. Neighbours with the same marker share it, and
    // lastGroup keeps numbers unique across later calls.
    for (size_t i = 0; i < entries.size(); ++i) {
        const float marker = entries[i].rankingListPoints;
        if (!(marker < NotTied)) {
            entries[i].tieGroup = 0;
            continue;
        }
        const bool sameAsPrevious = i > 0 && entries[i - 1].rankingListPoints == marker;
        entries[i].tieGroup = sameAsPrevious ? entries[i - 1].tieGroup : ++lastGroup;
    }
}

// Within each tied group: fewer points in the race first; equal points stay
// tied and form a new, smaller group.
void compareInRace(WorkingSet& set, int race, int& lastGroup) {
    std::vector<ScoringEntry>& entries = set.entries;
    const size_t n = entries.size();
    for (size_t first = 0; first < n;) {
        const float marker = entries[first].rankingListPoints;
        const qint32 group = entries[first].tieGroup;
        size_t end = first + 1;
        // A run spans neighbours with the same marker and group; an untied entry is a run of one
        // and is skipped.
        if (marker < NotTied)
            while (end < n && entries[end].rankingListPoints == marker &&
                   entries[end].tieGroup == group)
                ++end;
        if (end - first < 2) {
            first = end;
            continue;
        }
        auto points = [race](const ScoringEntry& e) { return e.race(race).racePoints; };
        std::stable_sort(
            entries.begin() + first, entries.begin() + end,
            [&](const ScoringEntry& a, const ScoringEntry& b) { return points(a) < points(b); });
        // Entries that still tie in this race get the positive marker |marker| and a new shared
        // group, telling the caller to carry them on. The first race that ties them also sets
        // tieKey to 2000 plus the points. Entries split off keep their negative marker and are
        // released in the next round.
        for (size_t i = first; i < end; ++i) {
            const bool tiedWithPrevious = i > first && points(entries[i - 1]) == points(entries[i]);
            entries[i].tieGroup = tiedWithPrevious ? entries[i - 1].tieGroup : ++lastGroup;
            const bool tiedWithNext = i + 1 < end && points(entries[i + 1]) == points(entries[i]);
            if (tiedWithPrevious || tiedWithNext) {
                entries[i].rankingListPoints = std::fabs(marker);
                if (entries[i].tieKey == NotTied)
                    entries[i].tieKey = 2000.0f + points(entries[i]);
            }
        }
        first = end;
    }
}

int previousMarkedRace(const RaceMarks& marks, int race) {
    // Returns 0 when no marked race precedes, which ends the caller's loop.
    for (int r = race - 1; r >= 1; --r)
        if (marks.marked(r))
            return r;
    return 0;
}

// Stage two: the last race decides, then the next-to-last, and so on;
// discarded races count with their points.
void breakTiesByLastRaces(WorkingSet& set) {
    std::vector<ScoringEntry>& entries = set.entries;
    int lastGroup = 0;
    numberTieGroups(entries, lastGroup);
    for (ScoringEntry& entry : entries)
        entry.tieKey = NotTied;
    // Starts with the last marked race; breakTies calls this only when one exists.
    int race = set.marks.last();
    compareInRace(set, race, lastGroup);
    while ((race = previousMarkedRace(set.marks, race)) != 0) {
        bool stillTied = false;
        for (ScoringEntry& entry : entries) {
            // Negative markers mean this entry's tie was resolved in the race just compared, so it
            // is released. Positive markers are renewed as -(race × 1000 + tieKey), e.g. -(6000 +
            // 2003) = -8003, and compared in the next earlier race.
            if (entry.rankingListPoints < NotTied) {
                entry.rankingListPoints = NotTied;
                entry.tieKey = NotTied;
                entry.tieGroup = 0;
            } else if (entry.rankingListPoints >= 0.0f) {
                entry.rankingListPoints = -(float(race) * 1000.0f + entry.tieKey);
                entry.tieKey = NotTied;
                stillTied = true;
            }
        }
        if (!stillTied)
            break;
        compareInRace(set, race, lastGroup);
    }
    // Entries still tied after the last race compared keep their group, and their tieKey becomes
    // the marker; all others lose their group.
    for (ScoringEntry& entry : entries) {
        if (entry.tieKey != NotTied)
            entry.rankingListPoints = entry.tieKey;
        else
            entry.tieGroup = 0;
    }
}

// A result that earns ranking-list points or places a boat in the field.
bool hasClassifyingResult(const ScoringEntry& entry, const RaceMarks& marks, bool withDpl) {
    for (int race = 1; race <= MaxRaces; ++race) {
        // Only races marked '1' or '2' count. Any such race without a code qualifies at once; a
        // coded race needs the Classified flag (with withDpl) or the RankingListResult flag.
        if (!countsForSeries(marks[race]))
            continue;
        const ResultCode code = classifyCode(entry.race(race).code);
        if (code == ResultCode::None)
            return true;
        const CodeInfo& info = codeInfo(code);
        if (info.has(withDpl ? Classified : RankingListResult))
            return true;
    }
    return false;
}

} // namespace

void discardRaces(WorkingSet& set) {
    // Each round takes the highest positive points among races that count, are not yet discarded
    // and have a discardable code. A strict > keeps the earliest of equal races. Example: points
    // 3, 7, 7, 2 with two discards drop races 2 and 3 and take 14 off the total. Zero or negative
    // points are never discarded, and rounds end early when no candidate remains.
    const int discards = set.discards;
    for (ScoringEntry& entry : set.entries) {
        for (int round = 0; round < discards; ++round) {
            float worst = 0.0f;
            int candidate = 0;
            for (int race = 1; race <= MaxRaces; ++race) {
                const RaceSlot& slot = entry.race(race);
                if (countsForSeries(set.marks[race]) && !slot.discarded &&
                    slot.racePoints > worst && discardable(classifyCode(slot.code))) {
                    worst = slot.racePoints;
                    candidate = race;
                }
            }
            if (candidate == 0)
                break;
            entry.totalPoints -= worst;
            entry.race(candidate).discarded = true;
            set.legend.discards = true;
        }
    }
}

void orderByTotals(WorkingSet& set, int singleRace) {
    for (ScoringEntry& entry : set.entries) {
        // The single-race list scores without discards; should its race
        // still arrive discarded, it counts with its points.
        const float points = singleRace > 0 ? entry.race(singleRace).racePoints : entry.totalPoints;
        // Keys are in tenths, rounded half to even, so equal totals get equal keys for the sort.
        entry.sortKey = roundHalfEven(double(points) * 10.0);
    }
    sortBySortKey(set.entries);
}

int tieBreakPlace(const RaceSlot& slot, int registered, bool bonusPoints) {
    // Plain results use the computed rank. Redress and penalty codes use their redress points as
    // the place, mapped back through the bonus table under the bonus-point system, unless those
    // points are -1 or lower. Z-flag codes do the same with the race points. With 10 registered, a
    // non-finisher places 11 and a not-arrived boat 12.
    switch (codeGroup(classifyCode(slot.code))) {
    case CodeGroup::None:
        return slot.computedRank;
    case CodeGroup::Redress:
    case CodeGroup::ScoringPenalty:
    case CodeGroup::DiscretionaryPenalty:
        if (slot.redressPoints <= -1.0f)
            return slot.computedRank;
        return bonusPoints ? bonusPointsToPlace(roundHalfEven(slot.redressPoints))
                           : roundHalfEven(slot.redressPoints);
    case CodeGroup::ZFlagPenalty:
        return bonusPoints ? bonusPointsToPlace(roundHalfEven(slot.racePoints))
                           : roundHalfEven(slot.racePoints);
    case CodeGroup::NotArrived:
        return registered + 2;
    case CodeGroup::NonFinisher:
        break;
    }
    return registered + 1;
}

void breakTies(WorkingSet& set) {
    // Groups are cleared first, because stage two numbers them from scratch.
    for (ScoringEntry& entry : set.entries)
        entry.tieGroup = 0;
    breakTiesByPlaces(set);
    const bool anyTied =
        std::any_of(set.entries.begin(), set.entries.end(),
                    [](const ScoringEntry& e) { return e.rankingListPoints < NotTied; });
    // Stage two runs only when stage one left any tie and a marked race exists to compare.
    if (anyTied && set.marks.last() != 0)
        breakTiesByLastRaces(set);
}

void putFinalistsFirst(WorkingSet& set, int finalClass) {
    // stable_partition keeps the order inside the finalists and inside the others.
    std::stable_partition(
        set.entries.begin(), set.entries.end(),
        [finalClass](const ScoringEntry& e) { return e.primaryClass == finalClass; });
}

void assignOverallRanks(WorkingSet& set) {
    std::vector<ScoringEntry>& entries = set.entries;
    const int n = int(entries.size());
    const int classified = set.classifiedCount;
    for (int p = 1; p <= n; ++p) {
        // rankOffset is added to every rank. Without plainPosition, positions past the classified
        // count share classified + 1. Example: 8 entries, 6 classified, offset 0 give 1 to 6, then
        // 7, 7.
        const int rank = set.rankRule.rankOffset +
                         (set.rankRule.plainPosition ? p : (p <= classified ? p : classified + 1));
        entries[p - 1].overallRank = qint16(rank);
    }
    // Only boats still tied after every race share a place.
    if (set.scoredClass().finalRole == store::FinalRole::Qualification) {
        for (int first = 0; first < n;) {
            int end = first + 1;
            const qint32 group = entries[first].tieGroup;
            while (group != 0 && end < n && entries[end].tieGroup == group)
                ++end;
            for (int i = first + 1; i < end; ++i)
                entries[i].overallRank = entries[first].overallRank;
            first = end;
        }
    }
    // Ends the borrowing of both fields, so computeRankingListPoints starts from 0 and skipped
    // entries keep 0.
    for (ScoringEntry& entry : entries) {
        entry.rankingListPoints = 0.0f;
        entry.tieGroup = 0;
    }
}

void computeRankingListPoints(WorkingSet& set) {
    const int n = set.classifiedCount;
    // Nothing is computed without a ranking list, with no race left after discards, or with nobody
    // classified.
    if (!set.rankingList || set.marks.count() - set.discards < 1 || n < 1)
        return;
    const float qualityFactor = float(set.qualityFactor); // single precision, as stored
    int counted = 0;
    for (ScoringEntry& entry : set.entries) {
        if (!hasClassifyingResult(entry, set.marks, false))
            continue;
        ++counted;
        // A rank beyond n, such as the shared classified + 1, falls back to the running count of
        // qualifying entries.
        const int place = entry.overallRank <= n ? entry.overallRank : counted;
        // Example with n = 10: place 1 gives 100 and place 10 gives 10. A nonzero quality factor
        // then scales the result.
        float points = float(n + 1 - place) * 100.0f / float(n);
        if (qualityFactor != 0.0f)
            points *= qualityFactor;
        entry.rankingListPoints = points;
    }
}

namespace {

// A code of the group occurred in the run.
bool noted(const LegendFlags& flags, ResultCode code) {
    // Codes without a group are never noted.
    switch (codeGroup(code)) {
    case CodeGroup::Redress:
        return flags.redress;
    case CodeGroup::ZFlagPenalty:
        return flags.zFlagPenalty;
    case CodeGroup::ScoringPenalty:
        return flags.scoringPenalty;
    case CodeGroup::DiscretionaryPenalty:
        return flags.discretionaryPenalty;
    case CodeGroup::NonFinisher:
        return flags.nonFinisher;
    case CodeGroup::NotArrived:
        return flags.notArrived;
    case CodeGroup::None:
        break;
    }
    return false;
}

} // namespace

QString scoreLegend(const LegendFlags& flags, bool english) {
    // Lines come in a fixed order: discards, the noted codes (a code is left out when its
    // legendUnless code is also noted), the tie and opening-series notes, then the edition. They
    // are joined with carriage returns.
    QStringList lines;
    if (flags.discards)
        lines << discardLegendLine(english);
    for (const CodeInfo* info : legendCodes())
        if (noted(flags, info->code) &&
            (info->legendUnless == ResultCode::None || !noted(flags, info->legendUnless)))
            lines << legendLine(*info, english);
    if (flags.tiesByFinalRace)
        lines << (english ? QStringLiteral("Ties on points: the final race first")
                          : QStringLiteral("Bei Punktgleichheit entscheidet zuerst die "
                                           "Finalwettfahrt"));
    if (flags.openingSeriesKept)
        lines << (english ? QStringLiteral("Not in the final: opening series points, ranked "
                                           "after the finalists")
                          : QStringLiteral("Nicht im Finale: Punkte der Qualifikation, Rang nach "
                                           "den Finalteilnehmern"));
    if (flags.rules.byEdition())
        lines << store::editionLegend(flags.rules, english);
    return lines.join(QLatin1Char('\r'));
}

TakeOver startTakeOver(WorkingSet& set, int secondaryClass, int primaryClass) {
    // The set is scored under the primary class from here on. The pair lets finishTakeOver return
    // it to the secondary class.
    set.classNumber = primaryClass;
    return {secondaryClass, primaryClass};
}

void finishTakeOver(WorkingSet& set, const TakeOver& takeOver) {
    std::vector<ScoringEntry>& entries = set.entries;
    // Only entries that list the secondary class stay. Their order, already ranked, is kept.
    std::erase_if(entries, [&](const ScoringEntry& e) {
        return std::find(e.secondaryClasses.begin(), e.secondaryClasses.end(),
                         takeOver.secondaryClass) == e.secondaryClasses.end();
    });
    int classified = 0;
    for (const ScoringEntry& entry : entries)
        classified += hasClassifyingResult(entry, set.marks, true) ? 1 : 0;
    // Ranks are renumbered from 1 without rankOffset. Entries past the classified count share
    // classified + 1, where classified now counts Classified results.
    for (int p = 1; p <= int(entries.size()); ++p)
        entries[p - 1].overallRank = qint16(p <= classified ? p : classified + 1);

    set.classNumber = takeOver.secondaryClass;
}

} // namespace scoring
