/*
 * Drives the scoring of one class. `reloadSettings` fills the class settings and regatta options,
 * `load` fills the working set and its ClassLoad, and `run` scores through the hooks and may write
 * the result back to the tables. `used_` records that the working set was scored since its load,
 * so the next `run` reloads the class first. A take-over swaps in the class's single primary class
 * and scores it on the secondary class's behalf. The free functions read stored marks, build
 * single-race marks and size the largest group.
 */
#include "scoring/classscoring.h"

#include "store/classcount.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <algorithm>

namespace scoring {

// `hooks_` starts on the member `seriesHooks_`, which is built from the same views.
ClassScoring::ClassScoring(store::RegattaViews& views, store::Ui& ui)
    : views_(views), ui_(ui), seriesHooks_(views) {}

void ClassScoring::reloadSettings(const QString& currentFactor, int qualificationClass) {
    settings_ = loadClassSettings(views_, qualificationClass);
    options_ = loadRegattaOptions(views_.regatta, currentFactor);
}

const ClassLoad& ClassScoring::load(int classNumber) {
    used_ = false;
    // While the guard lives, the step is recorded, and the error box names it.
    store::StepGuard step(store::StepScoringLoad);
    try {
        load_ = loadWorkingSet(set_, views_, classNumber, settings_, ui_);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, step.current());
        free();
    }
    return load_;
}

void ClassScoring::free() {
    used_ = false;
    set_ = WorkingSet();
    load_ = ClassLoad();
}

ScoreOutcome ClassScoring::run(RunRequest request, bool takeOver, bool writeBack) {
    // Reset first, so `lastWriteBack` never reports an earlier run.
    writeBack_ = WriteBackResult();
    // The check runs before any reload, so a refused run leaves the working set untouched.
    if (request.marks.count() == 0) {
        ui_.message(store::Icon::Warning,
                    QStringLiteral("Es wurden keine Wettfahrten zur Wertung markiert!"),
                    store::Buttons::Ok);
        return ScoreOutcome::NoRaceMarked;
    }
    // A run leaves its results in the working set and, after a take-over,
    // only the secondary class's entries: a further start scores the class
    // as it is stored, as a fresh selection would.
    if (used_) {
        load(set_.classNumber);
        if (set_.classNumber == 0)
            return ScoreOutcome::Failed; // the general error box was shown
    }
    const int classNumber = set_.classNumber;
    // When a take-over is offered the caller decides. Otherwise the class's stored `primWert`
    // decides.
    const bool offered = load_.takeOverOffered();
    const bool primaryTakeOver = offered ? takeOver : settings_[classNumber].primWert;
    if (offered && takeOver) {
        // The secondary load is copied because `load` overwrites `load_`. For example, class 5
        // whose primary is 2 loads class 2, keeps class 5's note, and scores with `takeOverFor` 5.
        const ClassLoad secondary = load_;
        load(secondary.singlePrimaryClass);
        load_.singlePrimaryClass = secondary.singlePrimaryClass;
        load_.note = secondary.note;
        request.takeOverFor = classNumber;
    } else {
        request.takeOverFor = 0;
    }

    // Set before scoring, so even an aborted run forces a reload next time.
    used_ = true;
    if (!runScoring(set_, request, options_, ui_, hooks_))
        return ScoreOutcome::Aborted;
    // The run may change the settings, so they are taken back from the set.
    settings_ = set_.settings;
    if (!writeBack || request.listType == SingleRaceListType)
        return ScoreOutcome::Computed;

    WriteBackOptions options;
    options.highestRaceKey = load_.highestRaceKey;
    options.primaryTakeOver = primaryTakeOver;
    // The hooks decide whether the stored race marks are kept.
    options.keepStoredMarks = hooks_->keepStoredMarks(set_);
    writeBack_ = scoring::writeBack(views_, set_, options, ui_);
    settings_ = set_.settings;
    // The `written` hook is told only after a successful write-back.
    if (writeBack_.written)
        hooks_->written(set_);
    return writeBack_.written ? ScoreOutcome::Written : ScoreOutcome::Failed;
}

RunRequest ClassScoring::listRequest(int classNumber, int listType, int race) {
    RunRequest request;
    request.listType = listType;
    const RaceMarks stored = storedMarks(views_, classNumber);
    // The single-race list scores its race alone and sets no discards. Other lists use the stored
    // marks and the class's `anzStrei`.
    if (listType == SingleRaceListType) {
        request.marks = singleRaceMarks(stored, race, settings_[classNumber].finalRole);
        request.singleRace = race;
    } else {
        request.marks = stored;
        request.discards = settings_[classNumber].anzStrei;
    }
    return request;
}

ScoreOutcome ClassScoring::runListMode(int classNumber, int listType, int race, bool writeBack) {
    // `takeOver` comes from the class's stored `primWert`, as no user is asked.
    load(classNumber);
    return run(listRequest(classNumber, listType, race), settings_[classNumber].primWert,
               writeBack);
}

RaceMarks storedMarks(store::RegattaViews& views, int classNumber) {
    const store::Table* klassen = views.klass.table();
    // A missing table or class row gives empty marks.
    if (!klassen)
        return RaceMarks();
    const store::RowId id = klassen->findByKey({classNumber});
    if (id < 0)
        return RaceMarks();
    const int field = klassen->layout().fieldIndex(QStringLiteral("Gewert_Wf"));
    return RaceMarks::fromText(klassen->row(id).at(field).toString());
}

RaceMarks singleRaceMarks(const RaceMarks& stored, int race, store::FinalRole finalRole) {
    using store::FinalRole;
    RaceMarks marks;
    // A race outside 1..MaxRaces gives marks with nothing set.
    if (race >= 1 && race <= MaxRaces) {
        // In a final role the race is marked with the role's digit ('0' plus its enum value), not
        // with its stored mark.
        const bool final = finalRole == FinalRole::Final ||
                           finalRole == FinalRole::FleetFinalGroup ||
                           finalRole == FinalRole::FleetOverall;
        marks.set(race, final ? char('0' + int(finalRole)) : stored[race]);
    }
    return marks;
}

int largestGroupSize(const store::View& entries, const ClassSettings& settings) {
    const std::array<int, 16> counts = store::countEntriesPerClass(entries);
    int largest = 0;
    int groups = 0;
    // At most four group-scored primary classes are counted, lowest class number first. With
    // classes 1 and 3 at 12 and 15 entries, the result is 15.
    for (int k = 1; k <= MaxClasses && groups < 4; ++k) {
        const store::ClassSlot& slot = settings[k];
        if (!slot.exists || !slot.isPrimary() || !slot.groupScored)
            continue;
        ++groups;
        largest = std::max(largest, counts[k]);
    }
    return largest;
}

} // namespace scoring
