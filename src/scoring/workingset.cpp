/*
 * Answers two kinds of question: which classes an entry belongs to, and what the fifteen race
 * marks say. The marks are stored as the characters '0' to '5' and read through the 1-based
 * operator[], so the predicates below only sort each character into a group.
 */
#include "workingset.h"

#include <algorithm>

namespace scoring {

// Unused secondary slots hold 0, so asking for class 0 matches any entry that has a free slot.
bool ScoringEntry::inClass(int classNumber) const {
    return primaryClass == classNumber ||
           std::find(secondaryClasses.begin(), secondaryClasses.end(), classNumber) !=
               secondaryClasses.end();
}

RaceMarks RaceMarks::fromText(const QString& text) {
    RaceMarks marks;
    // Only the first fifteen characters count. For example, "13" marks race 1 as scored now and
    // race 2 as final, and races 3 to 15 stay '0'.
    for (int i = 0; i < MaxRaces && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
            marks.marks_[i] = c.toLatin1();
    }
    return marks;
}

QString RaceMarks::text() const {
    return QString::fromLatin1(marks_.data(), MaxRaces);
}

bool RaceMarks::marked(int race) const {
    const char m = (*this)[race];
    return m >= '1' && m <= '5';
}

bool RaceMarks::computed(int race) const {
    const char m = (*this)[race];
    return m == '1' || m == '3' || m == '4';
}

bool RaceMarks::fixed(int race) const {
    const char m = (*this)[race];
    return m == '2' || m == '5';
}

int RaceMarks::count() const {
    int n = 0;
    for (int race = 1; race <= MaxRaces; ++race)
        n += marked(race) ? 1 : 0;
    return n;
}

int RaceMarks::last() const {
    // Scans downward, so marks "0100" give 2.
    for (int race = MaxRaces; race >= 1; --race)
        if (marked(race))
            return race;
    return 0;
}

} // namespace scoring
