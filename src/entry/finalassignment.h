#pragma once

#include "store/finalparams.h"

#include <QString>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace entry {

// The boats and races of a final as the tab "Finale" deals them out, on
// the tables. Each step is one transaction: a failure shows the general
// error box and leaves the tables as they were.

// The marks the classes of the final take over before their races: the
// qualification's scored races fixed. Fifteen marks keep every other mark;
// a shorter text is not to be trusted race by race, so every race before
// the final is fixed.
QString derivedFinalMarks(const QString& qualification, int finalRace);

// The boats of the qualification class (and, when the final was planned
// before, those of its classes then) by their rank: the best into the
// final class, the others into the fleet groups in meander order, or,
// without a fleet final, back into the qualification class; each gets the
// overall secondary class.
bool assignFinalBoats(store::RegattaViews& views, store::Ui& ui, int qualification,
                      const store::FinalParams& previous, const store::FinalParams& params);

// The boats of the final's classes go back into the qualification class;
// the secondary classes the assignment gave them are taken away again.
bool undoFinalAssignment(store::RegattaViews& views, store::Ui& ui, int qualification,
                         const store::FinalParams& previous);

// Every class of the final (roles 3 to 5) takes the derived marks and the
// qualification's discards; without a fleet final the qualification class
// takes the derived marks too.
bool takeOverFinalMarks(store::RegattaViews& views, store::Ui& ui, int qualification,
                        const store::FinalParams& params, const QString& derived);

} // namespace entry
