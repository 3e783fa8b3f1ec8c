/*
 * Drives the scoring of one class: selectClass checks the typed number, loads the class into
 * scoring_ and fills races_ (races to score) and fixed_ (races fixed) from the stored marks. The
 * box setters and unfix keep the two arrays consistent for group-scored and final classes and ask
 * before undoing a fix the program made. start turns the arrays into RaceMarks, scores the group
 * primaries or the final classes first when writing back requires them, runs the class and
 * refreshes the stored marks and the grid. Every change emits stateChanged; written data emits
 * regattaChanged; the grid follows resultsChanged and gridCleared.
 */
#include "entry/scoringpresenter.h"

#include "entry/classnumber.h"

#include "store/classcount.h"
#include "store/errorbox.h"
#include "store/finalparams.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

#include <optional>
#include <set>

namespace entry {

using scoring::MaxRaces;
using scoring::RaceMarks;
using scoring::ScoreOutcome;
using scoring::ViewDetail;
using store::Buttons;
using store::Icon;

ScoringPresenter::ScoringPresenter(store::RegattaViews& views, store::Ui& ui, QObject* parent)
    : QObject(parent), views_(views), ui_(ui), scoring_(views, ui) {}

bool ScoringPresenter::selectClass(const QString& typed) {
    // Blanks are dropped, so "1 2" is read as "12".
    const QString text = QString(typed).remove(QLatin1Char(' '));
    // Cleared before checking, so any refused selection leaves no class selected.
    clearClass();
    const int number = parseClassNumber(text);
    if (number == 0) {
        ui_.message(Icon::Error,
                    text + QStringLiteral("  ist keine gültige Klassen-Nr.! ") + "\r" +
                        QStringLiteral("Gültige Klassennummern sind 1 bis 15 "),
                    Buttons::Ok);
        Q_EMIT stateChanged();
        return false;
    }
    // Reloaded so that the slot reflects the current class table before it is checked.
    scoring_.reloadSettings(currentFactor_, rules_ ? rules_->qualificationClass : 0);
    const store::ClassSlot& slot = scoring_.settings()[number];
    if (!slot.exists) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die Klassen-Nr. ") + text +
                        QStringLiteral("  existiert nicht!"),
                    Buttons::Ok);
        Q_EMIT stateChanged();
        return false;
    }

    const scoring::ClassLoad& load = scoring_.load(number);
    classNote_ = load.note;
    const int highest = scoring_.workingSet().highestRaceWithResults;
    // A class without any results is refused with a warning; classNumber_ stays 0.
    if (highest == 0) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Für die Klassen-Nr. ") + text +
                        QStringLiteral("  wurden bisher keine Ergebnisse eingegeben!"),
                    Buttons::Ok);
        Q_EMIT stateChanged();
        return false;
    }

    classNumber_ = number;
    classNumberText_ = text;
    className_ = slot.name;
    highestRace_ = highest;
    // A fleet final that was not sailed has no results to reach its race.
    if (slot.finalRole == store::FinalRole::FleetFinalGroup)
        highestRace_ = qMax(highest, finalParams().race);
    // Both the program's marks and the stored fixed marks are kept, so fixedByProgram can later
    // ask about races that the boxes have changed.
    const RaceMarks stored = scoring::storedMarks(views_, number);
    stored_ = stored;
    for (int race = 1; race <= MaxRaces; ++race) {
        // Stored marks beyond the highest race are dropped; for example, with results up to race
        // 4, a stored mark on race 6 leaves its box unticked.
        races_[race - 1] = race <= highestRace_ && stored.marked(race);
        fixed_[race - 1] = race <= highestRace_ && stored.fixed(race);
    }
    using store::FinalRole;
    // The fixed row is offered to group-scored classes and to the final, the fleet-final groups
    // and the fleet overall.
    fixedRowVisible_ = slot.groupScored || slot.finalRole == FinalRole::Final ||
                       slot.finalRole == FinalRole::FleetFinalGroup ||
                       slot.finalRole == FinalRole::FleetOverall;
    discards_ = slot.anzStrei;
    takeOverVisible_ = load.takeOverOffered();
    // The stored primWert sets take-over only when take-over is offered.
    takeOver_ = takeOverVisible_ && slot.primWert;
    details_ = storedDetails(number);
    focus_ = Focus::FirstRace;
    Q_EMIT stateChanged();
    return true;
}

void ScoringPresenter::setRaceChecked(int race, bool checked) {
    if (!raceEnabled(race))
        return;
    // Unticking a race whose stored mark is '2' in a group or final class needs confirmation; on
    // Cancel nothing changes and the view redraws the old state.
    const bool unfixing = !checked && races_[race - 1] && fixedByProgram(race);
    if (unfixing && !confirmUnfixing(race)) {
        Q_EMIT stateChanged(); // the box is checked again
        return;
    }
    races_[race - 1] = checked;
    // The overall class of group racing takes every race it scores over
    // from the groups: its two boxes of a race go together.
    if (groupSecondary() || unfixing)
        fixed_[race - 1] = checked;
    // In the classes of a final the secondary classes take every race over,
    // the final and the fleet final score it.
    if (finalClass())
        fixed_[race - 1] = checked && finalOverall();
    Q_EMIT stateChanged();
}

void ScoringPresenter::setFixedChecked(int race, bool checked) {
    if (!raceEnabled(race) || !fixedRowVisible_)
        return;
    // The same confirmation as for the race box, asked only when a fixed race the program fixed is
    // unticked.
    if (!checked && fixed_[race - 1] && fixedByProgram(race) && !confirmUnfixing(race)) {
        Q_EMIT stateChanged();
        return;
    }
    fixed_[race - 1] = checked;
    if (groupSecondary())
        races_[race - 1] = checked;
    // The final and the fleet final cannot fix a race by hand: the click
    // ticks the race to be scored instead.
    if (finalClass()) {
        // Both values are overwritten, so in the final and the fleet final the click only ticks
        // the race, and fixed_ stays false.
        races_[race - 1] = checked;
        fixed_[race - 1] = checked && finalOverall();
    }
    Q_EMIT stateChanged();
}

bool ScoringPresenter::finalClass() const {
    return classNumber_ != 0 && scoring_.settings()[classNumber_].finalSeries;
}

bool ScoringPresenter::finalOverall() const {
    return finalClass() &&
           scoring_.settings()[classNumber_].finalRole == store::FinalRole::FleetOverall;
}

store::FinalParams ScoringPresenter::finalParams() const {
    const store::Table* regatta = views_.regatta.table();
    return regatta ? store::readFinalParams(*regatta, 0) : store::FinalParams();
}

// False when no class is selected.
bool ScoringPresenter::groupSecondary() const {
    const store::ClassSlot& slot = scoring_.settings()[classNumber_];
    return classNumber_ != 0 && slot.groupScored && !slot.isPrimary();
}

// stored_ is indexed by the race number itself, unlike races_ and fixed_, which start at race 1 in
// slot 0.
bool ScoringPresenter::fixedByProgram(int race) const {
    if (classNumber_ == 0 || race < 1 || race > MaxRaces || stored_[race] != '2')
        return false;
    const store::ClassSlot& slot = scoring_.settings()[classNumber_];
    return slot.groupScored || slot.finalSeries;
}

// Clears both boxes of the race; returns false when the race is not enabled, not fixed, or the
// user declines.
bool ScoringPresenter::unfix(int race) {
    if (!raceEnabled(race) || !fixed_[race - 1])
        return false;
    if (fixedByProgram(race) && !confirmUnfixing(race))
        return false;
    races_[race - 1] = false;
    fixed_[race - 1] = false;
    Q_EMIT stateChanged();
    return true;
}

bool ScoringPresenter::confirmUnfixing(int race) {
    const QString number = QString::number(race);
    const bool inGroups = scoring_.settings()[classNumber_].groupScored;
    // A class not scored in groups gets the final's text; the secondary class of groups gets the
    // group text; a primary group class is told that the race was sailed in another group
    // division.
    const QString text =
        !inGroups
            ? QStringLiteral("Vorsicht! Die Ergebnisse der Wettfahrt ") + number +
                  QStringLiteral(" wurden aus der Qualifikation in die Klassen des Finales "
                                 "übernommen und fixiert!\rEine Änderung der Wertung dieser "
                                 "Wettfahrt führt zu falschen Ergebnissen im\rEndergebnis der "
                                 "Meisterschaft.")
        : groupSecondary()
            ? QStringLiteral("Vorsicht! Die Ergebnisse der Wettfahrt ") + number +
                  QStringLiteral(" wurden im Rahmen der Gruppen-Wertung fixiert!\rEine Änderung "
                                 "der Wertung dieser Wettfahrt führt zu falschen Ergebnissen "
                                 "im\rEndergebnis der Gruppen-Wertung.")
            : QStringLiteral("Vorsicht! Die Ergebnisse der Wettfahrt ") + number +
                  QStringLiteral(" wurden im Rahmen der Gruppen-Wertung fixiert,\rda diese "
                                 "Wettfahrt in einer anderen Gruppen-Aufteilung gesegelt "
                                 "wurde.\rEine Änderung der Wertung dieser Wettfahrt führt zu "
                                 "falschen Ergebnissen!");
    // Only OK confirms; any other answer keeps the fix.
    return ui_.message(Icon::Warning,
                       text + QStringLiteral("\r\rSoll die Wettfahrt trotzdem aus der Wertung "
                                             "genommen werden?"),
                       Buttons::OkCancel) == store::Answer::Ok;
}

void ScoringPresenter::setDiscards(int discards) {
    // Clamped, so -1 becomes 0 and values above scoring::MaxDiscards become MaxDiscards.
    discards_ = qBound(0, discards, scoring::MaxDiscards);
    Q_EMIT stateChanged();
}

void ScoringPresenter::setTakeOver(bool takeOver) {
    // A take-over that is not offered stays off whatever is passed.
    takeOver_ = takeOverVisible_ && takeOver;
    Q_EMIT stateChanged();
}

RaceMarks ScoringPresenter::marks() const {
    RaceMarks marks;
    const store::ClassSlot& slot = scoring_.settings()[classNumber_];
    // Only group-scored or final classes write '2'; any other class sends '1' for ticked races
    // only.
    const bool fixedRow = slot.groupScored || slot.finalSeries;
    for (int race = 1; race <= MaxRaces; ++race) {
        if (races_[race - 1])
            marks.set(race, '1');
        // '2' replaces '1', so a race with both boxes ticked, or only the fixed box, is sent as
        // fixed; races with neither box are left unmarked.
        if (fixedRow && fixed_[race - 1])
            marks.set(race, '2');
    }
    return marks;
}

ScoreOutcome ScoringPresenter::start(bool writeBack) {
    // Without a selected class nothing is run.
    if (classNumber_ == 0)
        return ScoreOutcome::Aborted;
    scoring::RunRequest request;
    request.marks = marks();
    request.discards = discards_;
    // With no race marked the grid is cleared and the run still goes ahead, skipping the counts
    // and the class scorings below.
    if (request.marks.count() == 0) {
        clearView();
        return scoring_.run(request, takeOver_, writeBack);
    }
    // Reread so that the grid uses the details stored for the class.
    details_ = storedDetails(classNumber_);
    // A failed count update stops before any class is scored.
    if (rules_ && !store::updateClassCounts(*rules_))
        return ScoreOutcome::Failed;

    const int classNumber = classNumber_;
    const store::ClassSlot& slot = scoring_.settings()[classNumber];
    // Only when writing back: a secondary group class needs the totals of its primary classes, so
    // they are scored first.
    if (writeBack && !slot.isPrimary() && slot.groupScored) {
        scoreGroupPrimaries(classNumber);
        // scoring_ served other classes in between, so this class is loaded again before its own
        // run.
        scoring_.load(classNumber);
    }
    // The secondary classes of a final keep their stored ranks: read anew,
    // after the final's classes when they take the final over from them.
    if (slot.finalSeries && slot.finalRole == store::FinalRole::FleetOverall) {
        // The fleet overall scores the final's classes first only when it writes back and is not
        // primary, but is reloaded in both cases.
        if (writeBack && !slot.isPrimary())
            scoreFinalClasses();
        scoring_.load(classNumber);
    }

    ScoreOutcome outcome;
    {
        // The bulk flag is set for the run only; the rollback restores its old value when the
        // block ends.
        std::optional<QScopedValueRollback<bool>> bulk;
        if (rules_)
            bulk.emplace(rules_->flags.bulkUpdate, true);
        outcome = scoring_.run(request, takeOver_, writeBack);
    }
    // An aborted run frees the loaded class and clears the form.
    if (outcome == ScoreOutcome::Aborted) {
        abort();
        return outcome;
    }
    // After a write the stored marks are reread, so later unfix confirmations see the marks just
    // written.
    if (outcome == ScoreOutcome::Written) {
        stored_ = scoring::storedMarks(views_, classNumber);
        if (rules_)
            rules_->markChanged();
        Q_EMIT regattaChanged();
    }
    // A failed run leaves the grid as it was.
    if (outcome == ScoreOutcome::Written || outcome == ScoreOutcome::Computed)
        showResults();
    return outcome;
}

// A secondary class scored in groups needs the totals of every group first:
// each primary class of its entries is scored with its stored marks.
void ScoringPresenter::scoreGroupPrimaries(int classNumber) {
    // A std::set keeps each primary class once and in ascending order; this class itself and
    // numbers outside 1 to scoring::MaxClasses are skipped.
    std::set<int> primaries;
    for (const scoring::ScoringEntry& entry : scoring_.workingSet().entries)
        if (entry.primaryClass >= 1 && entry.primaryClass <= scoring::MaxClasses &&
            entry.primaryClass != classNumber)
            primaries.insert(entry.primaryClass);
    std::optional<QScopedValueRollback<bool>> bulk;
    if (rules_)
        bulk.emplace(rules_->flags.bulkUpdate, true);
    // Each primary is scored with its own stored marks while the bulk flag is set.
    for (int primary : primaries)
        scoring_.runListMode(primary);
}

// The final and its fleet-final groups, each with its stored marks.
void ScoringPresenter::scoreFinalClasses() {
    // The final and the fleet-final group classes, each once and in ascending order; numbers out
    // of range or of classes that do not exist are skipped.
    const store::FinalParams params = finalParams();
    std::set<int> classes = {params.finalClass};
    classes.insert(params.fleetGroupClasses.begin(), params.fleetGroupClasses.end());
    std::optional<QScopedValueRollback<bool>> bulk;
    if (rules_)
        bulk.emplace(rules_->flags.bulkUpdate, true);
    for (int classNumber : classes)
        if (classNumber >= 1 && classNumber <= scoring::MaxClasses &&
            scoring_.settings()[classNumber].exists)
            scoring_.runListMode(classNumber);
}

// Frees the loaded set and resets the form.
void ScoringPresenter::abort() {
    scoring_.free();
    clearClass();
    Q_EMIT stateChanged();
}

void ScoringPresenter::classTyped(const QString& text) {
    // Any edit after a class was selected or results were shown drops that class, but the typed
    // text stays.
    if (classNumber_ != 0 || resultsShown_) {
        scoring_.free();
        clearClass();
    }
    classNumberText_ = text;
    Q_EMIT stateChanged();
}

// Class input is possible only while the class view is open.
bool ScoringPresenter::classFieldEnabled() const {
    return views_.klass.isOpen();
}

// One line per existing class, "number\tname", read anew from the class settings on each call.
QStringList ScoringPresenter::classList() {
    QStringList lines;
    if (!views_.klass.isOpen())
        return lines;
    const scoring::ClassSettings classes = scoring::loadClassSettings(views_);
    for (int n = 1; n <= scoring::MaxClasses; ++n)
        if (classes[n].exists)
            lines << QString::number(n) + QLatin1Char('\t') + classes[n].name.trimmed();
    return lines;
}

bool ScoringPresenter::detailEnabled(ViewDetail detail) const {
    if (classNumber_ == 0)
        return false;
    const store::ClassSlot& slot = scoring_.settings()[classNumber_];
    switch (detail) {
    case scoring::SailedTimeDetail:
        // Sailed times make no sense when the class is scored by places only.
        return slot.resultKind() != store::ResultKind::Places;
    case scoring::CorrectedTimeDetail:
        // Corrected times are offered neither to a kangaroo class nor to a class scored by its
        // class kind.
        return !slot.kangaroo && slot.scoringKind() != store::ScoringKind::Class;
    default:
        return true;
    }
}

// Bitwise OR of the details currently allowed for the class, used to mask both the stored and the
// shown details.
int ScoringPresenter::enabledDetails() const {
    int enabled = 0;
    for (ViewDetail d : {scoring::ClubDetail, scoring::BoatDetail, scoring::SailedTimeDetail,
                         scoring::CorrectedTimeDetail})
        if (detailEnabled(d))
            enabled |= d;
    return enabled;
}

void ScoringPresenter::setDetailChecked(ViewDetail detail, bool checked) {
    if (classNumber_ == 0)
        return;
    // The boxes that are switched off lose their tick first.
    details_ = (checked ? details_ | detail : details_ & ~detail) & enabledDetails();
    // Written at once to the class row, not only when scoring; the grid is rebuilt if results are
    // shown.
    writeClassField(QStringLiteral("WeDetails"), details_);
    if (resultsShown_)
        showResults();
    Q_EMIT stateChanged();
}

void ScoringPresenter::setClassNote(const QString& note) {
    if (classNumber_ == 0)
        return;
    // Cut to 250 characters; an unchanged note causes no write.
    const QString text = note.left(250);
    if (text == classNote_)
        return;
    classNote_ = text;
    writeClassField(QStringLiteral("KlHinweis"), text);
}

int ScoringPresenter::storedDetails(int classNumber) const {
    const store::Table* klassen = views_.klass.table();
    const store::RowId id = klassen ? klassen->findByKey({classNumber}) : -1;
    // Zero when the class table is missing or has no row for the class.
    if (id < 0)
        return 0;
    const int field = klassen->layout().fieldIndex(QStringLiteral("WeDetails"));
    return klassen->row(id).at(field).toInt() & scoring::AllViewDetails;
}

// Updates one field of the selected class's row in the class table.
void ScoringPresenter::writeClassField(const QString& field, const QVariant& value) {
    store::Table* klassen = views_.klass.table();
    const store::RowId id = klassen ? klassen->findByKey({classNumber_}) : -1;
    if (id < 0)
        return;
    store::Row row = klassen->row(id);
    const int index = klassen->layout().fieldIndex(field);
    // Equal values skip the write, so no change is marked and no signal is sent.
    if (row.at(index) == value)
        return;
    row[index] = value;
    store::StepGuard step(store::StepScoringClassField);
    try {
        klassen->updateRow(id, row);
    } catch (const store::StoreError&) {
        // On failure the box shows the step, and the regatta is not marked changed.
        store::showGeneralError(ui_, store::StepScoringClassField);
        return;
    }
    if (rules_)
        rules_->markChanged();
    Q_EMIT regattaChanged();
}

void ScoringPresenter::clearView() {
    resultsShown_ = false;
    // The grid data is replaced by an empty view before gridCleared is sent.
    view_ = scoring::emptyScoringView();
    Q_EMIT gridCleared();
}

void ScoringPresenter::showResults() {
    scoring::ScoringViewOptions options;
    options.details = details_ & enabledDetails();
    store::View& regatta = views_.regatta;
    if (regatta.isOpen() && !regatta.isEmpty()) {
        // The guard keeps the regatta view's position while its first row is read for the column
        // options.
        store::ViewStateGuard guard(regatta);
        regatta.first();
        options.country = regatta.boolean(QStringLiteral("Land"));
        options.yachtName = regatta.boolean(QStringLiteral("YachtNa_SNr"));
        options.individualYardstick = regatta.boolean(QStringLiteral("IndYstK"));
    }
    // The grid is built only while it is shown, but resultsShown_ is set anyway so that detail
    // changes refresh it.
    if (gridShown_)
        view_ = scoring::buildScoringView(scoring_.workingSet(), options);
    resultsShown_ = true;
    Q_EMIT resultsChanged();
}

// Resets every per-class field and clears the grid; focus goes back to the class number field.
void ScoringPresenter::clearClass() {
    classNumber_ = 0;
    classNumberText_.clear();
    className_.clear();
    classNote_.clear();
    highestRace_ = 0;
    races_.fill(false);
    fixed_.fill(false);
    stored_ = RaceMarks();
    fixedRowVisible_ = false;
    discards_ = 0;
    takeOverVisible_ = false;
    takeOver_ = false;
    focus_ = Focus::ClassNumber;
    clearView(); // it showed the results of a set that is freed now
}

} // namespace entry
