#pragma once

#include "scoring/finalserieshooks.h"
#include "scoring/scoringrun.h"
#include "scoring/workingset.h"
#include "scoring/workingsetloader.h"
#include "scoring/writeback.h"

namespace store {
struct RegattaViews;
class View;
class Ui;
} // namespace store

namespace scoring {

enum class ScoreOutcome {
    Written,      // scored and written back
    Computed,     // scored, nothing written (single-race list, dry run)
    NoRaceMarked, // refused with the warning
    Aborted,      // a check or the user ended the run
    Failed        // the write-back failed (the general error box was shown)
};

// One class scored from the tables and back: load, run, write-back. Holds
// the working set between the selection of a class and the next load; after
// a run it is the class result list that the lists read.
class ClassScoring {
public:
    ClassScoring(store::RegattaViews& views, store::Ui& ui);

    // The class table and the regatta's options as the run sees them; the
    // owner refreshes them when classes or options change.
    ClassSettings& settings() { return settings_; }
    const ClassSettings& settings() const { return settings_; }
    void reloadSettings(const QString& currentFactor = QString(), int qualificationClass = 0);
    RegattaScoringOptions& options() { return options_; }
    // Every run goes through the hooks of group racing and the final series
    // unless others are set (nullptr returns to them).
    void setHooks(RunHooks* hooks) { hooks_ = hooks ? hooks : &seriesHooks_; }

    const ClassLoad& load(int classNumber);
    const ClassLoad& loaded() const { return load_; }
    WorkingSet& workingSet() { return set_; }
    void free();

    // Scores the loaded class. With takeOver (and a class that offers it)
    // its only primary class is loaded and scored for it. writeBack false
    // scores without touching the tables.
    ScoreOutcome run(RunRequest request, bool takeOver, bool writeBack = true);
    const WriteBackResult& lastWriteBack() const { return writeBack_; }

    // What a class is scored with for a list or on behalf of another
    // function: its stored marks and discards. The single-race list scores
    // its race alone (singleRaceMarks) and discards nothing.
    RunRequest listRequest(int classNumber, int listType = 0, int race = 0);
    // Loads the class and scores it with that request. The single-race list
    // writes nothing back, nor does any run with writeBack false.
    ScoreOutcome runListMode(int classNumber, int listType = 0, int race = 0,
                             bool writeBack = true);

private:
    store::RegattaViews& views_;
    store::Ui& ui_;
    ClassSettings settings_;
    RegattaScoringOptions options_;
    FinalSeriesHooks seriesHooks_;
    RunHooks* hooks_ = &seriesHooks_;
    WorkingSet set_;
    ClassLoad load_;
    bool used_ = false; // the working set has been run since its load
    WriteBackResult writeBack_;
};

// The stored marks of a class (`Gewert_Wf`, padded with "0").
RaceMarks storedMarks(store::RegattaViews& views, int classNumber);

// The race marks the single-race list scores with: only the chosen race
// keeps its stored mark, or "3", "4", "5" in a final-series class of that
// role.
RaceMarks singleRaceMarks(const RaceMarks& stored, int race, store::FinalRole finalRole);

// Group racing: the entries of the largest group, counted as the boats sail
// now, among the (up to four, lowest-numbered first) group primary classes.
// A boat that did not finish scores this plus one in every group.
int largestGroupSize(const store::View& entries, const ClassSettings& settings);

} // namespace scoring
