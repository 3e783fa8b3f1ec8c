#pragma once

#include "scoring/workingset.h"

#include <QList>
#include <QPair>
#include <QString>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace scoring {

struct WriteBackOptions {
    int highestRaceKey = 0;       // from the load: result keys 1 to this are looked up
    bool primaryTakeOver = false; // the take-over choice, stored as PrimWert
    // A race is being re-scored in an earlier group assignment: the class
    // keeps its stored marks and discards.
    bool keepStoredMarks = false;
};

// What the protocol tab's list of protocol keys must learn.
struct WriteBackResult {
    bool written = false;
    QList<QPair<QString, QString>> renamedProtocols; // old key, new "G1" key
    QStringList addedProtocols;
};

// Writes the result of a run into the tables: ranks, totals and
// ranking-list points of the entries, the results of the marked races, the
// class's marks, discards and scored state (every other class sharing an
// entry becomes not scored), and the counts of the race protocols. All four
// tables change or none: an unexpected failure rolls every one back and
// shows the general error box.
WriteBackResult writeBack(store::RegattaViews& views, WorkingSet& set,
                          const WriteBackOptions& options, store::Ui& ui);

} // namespace scoring
