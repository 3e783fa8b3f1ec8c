#pragma once

#include "output/listtype.h"
#include "store/classtable.h"

namespace scoring {
class ClassScoring;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// `ListPreparation`: a class is scored again in list mode before a results
// output of it is produced. Nothing is written back; afterwards the
// scoring's working set is the class result list the writers read.
struct PreparationRequest {
    int classNumber = 0;
    int listType = 0;
    int race = 0; // the race of the single-race list (131)
    Output output = Output::Preview;
};

// True when the class is ready to be produced. False skips it: the class
// has no results (after the warning), its scoring run ended with an error,
// or the user declined a printed list too small for its races.
bool prepareClass(scoring::ClassScoring& scoring, store::RegattaViews& views, store::Ui& ui,
                  const PreparationRequest& request);

// The highest race marked "1" to "5" in a class's marks (0 when none).
int lastScoredRace(const QString& marks);

} // namespace output
