#pragma once

// Small working sets for the points and series tests: class 1, entries
// "E1", "E2", ... in load order, results written as short texts.

#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "scoring/scoringrun.h"
#include "scoring/workingset.h"

#include <QStringList>

namespace fixture {

using namespace scoring;

inline WorkingSet makeSet(const QString& pointsSystem, int entries, const QString& marks = "1",
                          const QString& scoringKind = "K", const QString& resultKind = "R") {
    WorkingSet set;
    set.classNumber = 1;
    store::ClassSlot& settings = set.settings[1];
    settings.exists = true;
    settings.pktSystem = pointsSystem;
    settings.wertArt = scoringKind;
    settings.ergArt = resultKind;
    set.marks = RaceMarks::fromText(marks);
    for (int i = 1; i <= entries; ++i) {
        ScoringEntry entry;
        entry.key = QStringLiteral("E%1").arg(i);
        entry.primaryClass = 1;
        set.entries.push_back(entry);
    }
    return set;
}

// "5": sailed rank 5; "DNF": a code; "RDG 6 2.5": code, sailed rank and
// redress points; "RDG - 2.5": no sailed rank; "ZFP 3 2": ZFP, sailed rank
// 3, two penalties; "t 3600": sailed and corrected time.
inline void setResult(RaceSlot& slot, const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    if (parts[0] == QLatin1String("t")) {
        slot.sailedTime = slot.correctedTime = parts.value(1).toInt();
        return;
    }
    int next = 0;
    if (!parts[0].at(0).isDigit())
        slot.code = parts[next++];
    if (next < parts.size() && parts[next] != QLatin1String("-"))
        slot.sailedRank = qint16(parts[next].toInt());
    ++next;
    if (next < parts.size()) {
        if (slot.code == QLatin1String("ZFP"))
            slot.zfpCount = qint16(parts[next].toInt());
        else
            slot.redressPoints = parts[next].toFloat();
    }
}

inline void setRace(WorkingSet& set, int race, const QStringList& results) {
    for (int i = 0; i < results.size() && i < int(set.entries.size()); ++i)
        setResult(set.entries[i].race(race), results[i]);
}

// Entries with a result in a marked race without code or with RDG, SCP,
// ZFP or DPL.
inline int classifiedCount(const WorkingSet& set) {
    int count = 0;
    for (const ScoringEntry& entry : set.entries) {
        for (int race = 1; race <= MaxRaces; ++race) {
            const ResultCode code = classifyCode(entry.race(race).code);
            if (set.marks.marked(race) &&
                (code == ResultCode::None || code == ResultCode::RDG || code == ResultCode::SCP ||
                 code == ResultCode::ZFP || code == ResultCode::DPL)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Counts, orders and scores every marked race, as the run does.
inline void scoreRaces(WorkingSet& set) {
    set.classifiedCount = classifiedCount(set);
    set.markedRaces = set.marks.count();
    for (int race = 1; race <= MaxRaces; ++race) {
        if (!set.marks.marked(race))
            continue;
        countRace(set, race);
        if (set.marks.computed(race)) {
            orderRace(set, race, orderingKind(set.scoredClass()));
            scoreRace(set, race);
        } else {
            takeOverFixedRace(set, race);
        }
    }
}

inline const ScoringEntry& entry(const WorkingSet& set, const QString& key) {
    for (const ScoringEntry& e : set.entries)
        if (e.key == key)
            return e;
    static const ScoringEntry none;
    return none;
}

inline QStringList keys(const WorkingSet& set) {
    QStringList list;
    for (const ScoringEntry& e : set.entries)
        list << e.key;
    return list;
}

} // namespace fixture
