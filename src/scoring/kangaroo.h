#pragma once

#include "scoring/timetext.h"

#include <QString>

#include <vector>

namespace store {
class ClassTable;
class View;
} // namespace store

namespace scoring {

// The planned race duration of a kangaroo start, typed as "hh:mm".
struct KangarooDuration {
    enum class Check { Valid, Empty, MinutesTooLarge };
    Check check = Check::Empty;
    QString text; // "hh:mm", only when valid
    int seconds = 0;
};

// Reads a typed duration by the positions of the mask "99:99" (a blank
// digit counts as 0). Empty: nothing typed, or 00:00. A minute value of 60
// or more is refused.
KangarooDuration checkKangarooDuration(const QString& typed);

// One boat of the kangaroo class as the entries hold it.
struct KangarooBoat {
    QString sailNumber;
    QString yachtName;
    QString boatType;
    QString helmsman;   // already in the regatta's name order
    QString yardstick;  // Ystck
    QString correction; // YstckK
};

// One line of the start list.
struct KangarooLine {
    int yardstick = 0;
    TimeText delay;
    QString sailNumber;
    QString yachtName;
    QString boatType;
    QString helmsman;
    // The first line of a start group: its yardstick differs from the line
    // before. The printed list shows it in bold.
    bool newGroup = false;
};

struct KangarooList {
    std::vector<KangarooLine> lines;
    int maxYardstick = 0; // the zero boat's
    // Every boat had a usable yardstick; only then is the list printed.
    bool complete = true;
};

// The yardstick a boat starts with: `Ystck`, plus `YstckK` when individual
// corrections apply and it is not empty. 0 when there is none that can be
// used: empty, not a whole number, or 0 and below after the correction.
int kangarooYardstick(const KangarooBoat& boat, bool individualCorrection);

// The start list: the boats by descending yardstick, then by sail number
// (right-aligned), yacht name, boat type and helmsman; each delayed by
// (Ymax - Y) * D / Ymax seconds, rounded halves to even. Boats without a
// usable yardstick are left out and make the list incomplete.
KangarooList kangarooStartList(const std::vector<KangarooBoat>& boats, bool individualCorrection,
                               int durationSeconds);

// A line as the list box and the command line show it, fields joined by
// tabs: yardstick as at least three digits, delay, sail number, yacht name
// (only with `withYachtName`), boat type (at most 21 characters), helmsman.
QString kangarooLineText(const KangarooLine& line, bool withYachtName);

// The lowest-numbered class of scoring kind "Känguruh-Start", 0 when none.
int kangarooClass(const store::ClassTable& classes);

// The boats whose primary class is `classNumber`, read from the table of the
// entries view through a view of its own (the shown view stays as it is),
// the helmsman in the name order `nameStructure`.
std::vector<KangarooBoat> kangarooBoats(const store::View& entries, int classNumber,
                                        int nameStructure);

} // namespace scoring
