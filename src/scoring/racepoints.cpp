#include "racepoints.h"

#include "entryorder.h"
#include "numbertexts.h"
#include "rounding.h"

#include <QStringBuilder>

#include <cmath>

namespace scoring {

namespace {

// Coded entries without a finishing place sort after every finisher.
constexpr qint32 CodedKeyBase = 999980;

bool isLowPoint(const store::ClassSlot& settings) {
    return settings.pktSystem == QLatin1String("LPS");
}

bool isBonusPoint(const store::ClassSlot& settings) {
    return settings.pktSystem == QLatin1String("BPS");
}

qint32 orderingValue(const RaceSlot& slot, OrderingKind kind) {
    switch (kind) {
    case OrderingKind::CorrectedTime:
        return slot.correctedTime;
    case OrderingKind::SailedTime:
        return slot.sailedTime;
    case OrderingKind::SailedRank:
        return slot.sailedRank;
    }
    return 0;
}

// The class flag and legend flag of a code, and the race's points for
// non-finishers and DNA (the last such entry wins).
void noteCode(WorkingSet& set, int race, ResultCode code, float points) {
    if (code == ResultCode::None || code == ResultCode::Unknown)
        return;
    CodeFlags& flags = set.codeFlags;
    switch (codeGroup(code)) {
    case CodeGroup::Redress:
        flags.redress = true;
        set.legend.redress = true;
        break;
    case CodeGroup::ZFlagPenalty:
        flags.zFlagPenalty = true;
        set.legend.zFlagPenalty = true;
        break;
    case CodeGroup::ScoringPenalty:
        flags.scoringPenalty = true;
        set.legend.scoringPenalty = true;
        break;
    case CodeGroup::DiscretionaryPenalty:
        flags.scoringPenalty = true;
        set.legend.discretionaryPenalty = true;
        break;
    case CodeGroup::NonFinisher:
        flags.nonFinisher = true;
        set.legend.nonFinisher = true;
        set.raceCounts(race).nonFinisherPoints = points;
        break;
    case CodeGroup::NotArrived:
        flags.notArrived = true;
        set.legend.notArrived = true;
        set.raceCounts(race).notArrivedPoints = points;
        break;
    case CodeGroup::None:
        break;
    }
}

// A ZFP is at least one penalty: results entry sets the count to 1, but
// imported or older results may carry the code without a count, and such
// a boat must not go unpenalised while its points show the "z".
int zfpPenalties(const RaceSlot& slot) {
    return slot.zfpCount < 1 ? 1 : slot.zfpCount;
}

// The code of a slot as the rules of the class read it.
ResultCode codeOf(const WorkingSet& set, const RaceSlot& slot) {
    return classifyCode(slot.code, set.scoredClass().rules.edition);
}

// The boats that came to the starting area (rule A5.3): every entry of the
// race but those that did not come (DNC) or did not arrive (DNA).
int cameToStartingArea(const WorkingSet& set, int race) {
    int count = 0;
    for (const ScoringEntry& entry : set.entries) {
        if (!codeInfo(codeOf(set, entry.race(race))).has(AwayFromStart))
            ++count;
    }
    return count;
}

// The score of a non-finisher under an edition of the racing rules: the
// largest group + 1 in group racing, else with A5.3 the boats that came to
// the starting area + 1 for all but DNC, else the entries + 1.
int editionNonFinisherScore(const WorkingSet& set, int race, ResultCode code) {
    if (set.groupMaxEntries != 0)
        return set.groupMaxEntries + 1;
    if (set.scoredClass().rules.a53 && !codeInfo(code).has(AwayFromStart))
        return cameToStartingArea(set, race) + 1;
    return set.raceCounts(race).eligible + 1;
}

// Rule 44.3(c): the penalty is the percentage of the score for DNF, in
// tenths of a point; 2021-2024 rounds it to whole points, 2025-2028 to
// tenths, halves upward both. Repeated Z-flag penalties add up before the
// rounding. Worked in whole numbers so that no half is lost to binary
// fractions.
int penaltyTenths(const store::RacingRules& rules, int dnfScore, int penalties) {
    const int hundredths = rules.penaltyPercent * dnfScore * penalties;
    if (rules.edition == store::RulesEdition::Rrs2021)
        return (hundredths + 50) / 100 * 10;
    return (hundredths + 5) / 10;
}

// A finishing place made worse by the penalty, never worse than DNF.
void penalisePlace(const WorkingSet& set, int race, RaceSlot& slot, int position, int penalties) {
    const int dnfScore = editionNonFinisherScore(set, race, ResultCode::DNF);
    const int tenths = position * 10 + penaltyTenths(set.scoredClass().rules, dnfScore, penalties);
    slot.racePoints = tenths > dnfScore * 10 ? float(dnfScore) : float(tenths) / 10.0f;
    slot.computedRank = qint16(roundHalfEven(slot.racePoints));
}

// Low points under an edition of the racing rules. Typed points of a
// scoring penalty win over the percentage (step D).
void editionLowPoints(const WorkingSet& set, int race, RaceSlot& slot, ResultCode code,
                      int position, bool placed) {
    switch (codeGroup(code)) {
    case CodeGroup::ZFlagPenalty:
        penalisePlace(set, race, slot, position, zfpPenalties(slot));
        break;
    case CodeGroup::ScoringPenalty:
        if (placed && slot.redressPoints <= -1.0f)
            penalisePlace(set, race, slot, position, 1);
        break;
    case CodeGroup::NonFinisher:
        slot.racePoints = float(editionNonFinisherScore(set, race, code));
        break;
    default:
        break;
    }
}

// Low points by the program's own rules.
void programLowPoints(const WorkingSet& set, int race, RaceSlot& slot, ResultCode code,
                      int position) {
    const RaceCounts& counts = set.raceCounts(race);
    switch (codeGroup(code)) {
    case CodeGroup::None:
        slot.racePoints = float(position);
        slot.computedRank = qint16(position);
        break;
    case CodeGroup::ZFlagPenalty: {
        const int base = set.groupMaxEntries != 0 ? set.groupMaxEntries : counts.eligible;
        float points = float(position + roundHalfEven(base * 0.2 * zfpPenalties(slot)));
        if (points > float(base + 1))
            points = float(base + 1);
        slot.racePoints = points;
        slot.computedRank = qint16(roundHalfEven(points));
        break;
    }
    case CodeGroup::NonFinisher:
        // Codes outside the list are scored like non-finishers too: points
        // of 0 would put such a boat ahead of the winner.
        slot.racePoints =
            float(set.groupMaxEntries != 0 ? set.groupMaxEntries + 1 : counts.eligible + 1);
        break;
    case CodeGroup::NotArrived:
        slot.racePoints = float(counts.registered + 1);
        break;
    case CodeGroup::Redress:
    case CodeGroup::ScoringPenalty:
    case CodeGroup::DiscretionaryPenalty:
        break; // from the redress points, later
    }
}

void lowPoints(const WorkingSet& set, int race, RaceSlot& slot, ResultCode code, int position,
               bool placed) {
    const CodeGroup group = codeGroup(code);
    const bool byEdition = group == CodeGroup::ZFlagPenalty || group == CodeGroup::ScoringPenalty ||
                           group == CodeGroup::NonFinisher;
    if (byEdition && set.scoredClass().rules.byEdition())
        editionLowPoints(set, race, slot, code, position, placed);
    else
        programLowPoints(set, race, slot, code, position);

    const char mark = set.marks[race];
    if (mark == '3') {
        slot.racePoints = slot.racePoints * set.finalSeries.pointsFactor;
    } else if (mark == '4') {
        if (set.finalSeries.fleetFinalNotHeld) {
            slot.racePoints = 20.0f;
            slot.computedRank = 0;
        } else {
            slot.racePoints = slot.racePoints * set.finalSeries.pointsFactor + 20.0f;
        }
    }
}

void bonusPointsOf(const WorkingSet& set, int race, RaceSlot& slot, ResultCode code, int position) {
    const RaceCounts& counts = set.raceCounts(race);
    const CodeGroup group = codeGroup(code);
    if (group == CodeGroup::None) {
        slot.racePoints = bonusPoints(position);
        slot.computedRank = qint16(bonusRank(slot.racePoints, slot.computedRank));
        return;
    }
    int place = group == CodeGroup::NotArrived ? counts.registered + 1 : counts.eligible + 1;
    if (group == CodeGroup::ZFlagPenalty) {
        place = position + roundHalfEven(0.2 * counts.eligible * zfpPenalties(slot));
        if (place > counts.eligible + 1)
            place = counts.eligible + 1;
        slot.computedRank = qint16(place);
    }
    slot.racePoints = bonusPoints(place);
}

// Boats with the same result share the mean of their points and the best
// place of the group. Coded entries never tie.
void shareDeadHeats(WorkingSet& set, int race) {
    const store::ClassSlot& settings = set.scoredClass();
    const bool byRank = settings.resultKind() == store::ResultKind::Places;
    const bool bySailedTime = settings.scoringKind() == store::ScoringKind::Class;
    auto tieValue = [&](const RaceSlot& slot, qint32 placeholder) -> qint32 {
        if (classifyCode(slot.code) != ResultCode::None)
            return placeholder;
        if (byRank)
            return slot.sailedRank;
        return bySailedTime ? slot.sailedTime : slot.correctedTime;
    };
    std::vector<ScoringEntry>& entries = set.entries;
    const size_t n = entries.size();
    size_t first = 0;
    while (first < n) {
        size_t last = first;
        while (last + 1 < n && tieValue(entries[last].race(race), 460000) ==
                                   tieValue(entries[last + 1].race(race), 461000))
            ++last;
        if (last > first) {
            double sum = 0.0;
            for (size_t i = first; i <= last; ++i)
                sum += entries[i].race(race).racePoints;
            const float mean = float(sum / double(last - first + 1));
            const qint16 rank = entries[first].race(race).computedRank;
            for (size_t i = first; i <= last; ++i) {
                entries[i].race(race).racePoints = mean;
                entries[i].race(race).computedRank = rank;
            }
        }
        first = last + 1;
    }
}

void applyRedressAndTotals(WorkingSet& set, int race) {
    const bool bonus = isBonusPoint(set.scoredClass());
    for (ScoringEntry& entry : set.entries) {
        RaceSlot& slot = entry.race(race);
        if (slot.redressPoints > -1.0f && takesRedressPoints(classifyCode(slot.code))) {
            slot.racePoints = slot.redressPoints;
            slot.computedRank = qint16(bonus ? bonusRank(slot.racePoints, slot.computedRank)
                                             : roundHalfEven(slot.racePoints));
        }
        entry.totalPoints += slot.racePoints;
    }
}

} // namespace

OrderingKind orderingKind(const store::ClassSlot& settings) {
    if (settings.scoringKind() != store::ScoringKind::Class)
        return OrderingKind::CorrectedTime;
    return settings.resultKind() == store::ResultKind::Places ? OrderingKind::SailedRank
                                                              : OrderingKind::SailedTime;
}

void orderRace(WorkingSet& set, int race, OrderingKind kind) {
    for (ScoringEntry& entry : set.entries) {
        const RaceSlot& slot = entry.race(race);
        const qint32 value = orderingValue(slot, kind);
        const ResultCode code = codeOf(set, slot);
        if (code == ResultCode::None || (keepsFinishingPlace(code) && value != 0))
            entry.sortKey = value;
        else
            entry.sortKey = CodedKeyBase + codeIndex(code);
    }
    sortBySortKey(set.entries);
}

void scoreRace(WorkingSet& set, int race) {
    const store::ClassSlot& settings = set.scoredClass();
    const bool low = isLowPoint(settings);
    const bool bonus = isBonusPoint(settings);
    int position = 0;
    for (ScoringEntry& entry : set.entries) {
        ++position;
        RaceSlot& slot = entry.race(race);
        const ResultCode code = codeOf(set, slot);
        if (low)
            lowPoints(set, race, slot, code, position, entry.sortKey < CodedKeyBase);
        else if (bonus)
            bonusPointsOf(set, race, slot, code, position);
        noteCode(set, race, code, slot.racePoints);
    }
    if (set.marks[race] == '3')
        set.finalSeries.finalScored = true;
    shareDeadHeats(set, race);
    applyRedressAndTotals(set, race);
}

void takeOverFixedRace(WorkingSet& set, int race) {
    for (ScoringEntry& entry : set.entries) {
        const RaceSlot& slot = entry.race(race);
        entry.totalPoints += slot.racePoints;
        noteCode(set, race, codeOf(set, slot), slot.racePoints);
    }
}

float bonusPoints(int place) {
    switch (place) {
    case 1:
        return 0.0f;
    case 2:
        return 3.0f;
    case 3:
        return 5.7f;
    case 4:
        return 8.0f;
    case 5:
        return 10.0f;
    case 6:
        return 11.7f;
    default:
        return float(place + 6);
    }
}

int bonusRank(float points, int fallback) {
    if (points == 0.0f)
        return 1;
    if (points == 3.0f)
        return 2;
    if (points == 5.7f)
        return 3;
    if (points == 8.0f)
        return 4;
    if (points == 10.0f)
        return 5;
    if (points == 11.7f)
        return 6;
    if (points > 11.7f)
        return int(std::trunc(points)) - 6;
    return fallback;
}

QString racePointsText(float points, bool discarded, const QString& code, float redressPoints) {
    const QString number = pointsText(points);
    const QChar marker = pointsMarker(classifyCode(code), redressPoints);
    // Joined in one piece: a run writes and shows thousands of them.
    if (discarded)
        return QLatin1String(" (") % number % QLatin1Char(')') % marker;
    return number % marker;
}

} // namespace scoring
