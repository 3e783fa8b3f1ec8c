#pragma once

#include "output/listvocabulary.h"

#include <QString>
#include <QStringList>

namespace store {
struct ClassSlot;
}

// The texts that head a results list of one class: the status title, the
// scoring kind (`ScoringKindText`), the scoring system and the ranking-list
// factor. Text files, HTML pages and printed lists all take them from here.
namespace output {

// `Erg_Status`: 0 preliminary intermediate, 1 intermediate, 2 final.
// Any other stored value counts as 0.
int resultStatus(int stored);
// The items of the result status box, index = status.
const QStringList& resultStatusItems();

// The status word (entry 29 for status 2, 28 for 1, 27 otherwise) and the
// class name; for the single-race list entry 60, the race and ":  ".
QString statusTitle(const ListVocabulary& vocabulary, ListLanguage language, int listType,
                    int status, const QString& className, int race = 0);

// What scoring heads the list: group scoring, "MO-Finale", or by the kind
// (kangaroo start, class, yardstick, yardstick with current, ORC Club
// time-on-time or time-on-distance). For the single-race list of a
// time-on-distance class the race's course length follows.
QString scoringKindText(const ListVocabulary& vocabulary, ListLanguage language,
                        const store::ClassSlot& slot, int listType = 0,
                        const QString& courseLength = QString());

// The label of the scoring kind: entry 36 "Wertung / RL-F: " for a
// ranking-list class, entry 26 "Wertung: " otherwise.
QString scoringKindLabel(const ListVocabulary& vocabulary, ListLanguage language,
                         const store::ClassSlot& slot);
// The ranking-list factor `Q_Fakt` with two decimals ("-1" for -1).
QString rankingListFactorText(double factor);
// The scoring kind with " / " and the ranking-list factor for a ranking-list
// class, the scoring kind alone otherwise.
QString scoringKindWithFactor(const ListVocabulary& vocabulary, ListLanguage language,
                              const store::ClassSlot& slot, int listType = 0,
                              const QString& courseLength = QString());

// "Bonuspunkt-System" for "BPS", "Low-Point-System" otherwise (in both
// languages); it follows entry 25 "Punktsystem: ".
QString scoringSystemText(const QString& pointsSystem);

} // namespace output
