/*
 * Carries out the results tab's commands on ResultsPresenter, as well as entering and leaving the
 * tab and the re-scoring of a race sailed in an earlier grouping. Most commands first post or drop
 * an open edit of the results view, and they do nothing until a race view is built. Bulk writes
 * run with adjusting_ set through QScopedValueRollback, so the flag returns to its old value when
 * the scope ends. While rescoring_ is set, the re-scoring runs when the class or race field is
 * entered or when the tab is left. Afterwards the grouping is restored and the view is emptied.
 */
#include "entry/resultspresenter.h"

#include "entry/classnumber.h"
#include "entry/controlgroup.h"
#include "entry/resultsrows.h"
#include "scoring/classscoring.h"
#include "scoring/resultcode.h"
#include "scoring/times.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/regattaviews.h"
#include "store/resultcount.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

#include <algorithm>

// The results tab's commands: codes for the unfinished, finishing order,
// deleting results, sorting, start times, and re-scoring a race of an
// earlier grouping.
namespace entry {

using namespace resultsrows;
using store::Buttons;
using store::Icon;
using store::Row;
using store::RowId;
using store::Table;

namespace {

const QString rescoredText =
    QStringLiteral("Danach wurde die aktuelle Gruppeneinteilung wieder hergestellt!");
const QString deleteAllText = QStringLiteral("Wollen Sie die Ergebnisse dieser Wettfahrt \rder "
                                             "hier angezeigten Klasse(n) wirklich löschen?");

} // namespace

// --- commands ------------------------------------------------------------------------

QStringList ResultsPresenter::codeList() const {
    // The edition comes from the class of the current row, so with several classes shown it
    // follows whichever row is current; with no built view the program's own edition is used.
    const bool classShown = built_ && !view().isEmpty();
    return scoring::codePickList(classShown ? classOf(view()).rules.edition
                                            : store::RulesEdition::Program);
}

QStringList ResultsPresenter::hiddenTimeColumns() const {
    QStringList hidden;
    if (!columns_.start)
        hidden << QStringLiteral("StartZt");
    if (!columns_.times)
        hidden << QStringLiteral("GestopZt") << QStringLiteral("GesegZt");
    return hidden;
}

bool ResultsPresenter::chooseCode(const QString& line) {
    if (!built_ || view().isEmpty())
        return false;
    // The pick line is reduced to its code, typed into the DNF field of the current row and
    // posted, so the result checks decide whether the code sticks.
    typeCode(scoring::codeOfPickLine(line));
    return post();
}

void ResultsPresenter::assignToUnfinished(const QString& code) {
    store::View& seg = view();
    // An open edit that cannot be posted stops the whole command.
    if (!built_ || seg.isEmpty() || (seg.isEditing() && !post()))
        return;
    const RowId current = seg.currentRowId();
    for (const RowId id : seg.rowIds()) {
        seg.moveToRow(id);
        // Rows that already have a rank, a stopped time or a code count as finished and are left
        // alone.
        if (!seg.text("GesegRg").trimmed().isEmpty() ||
            !scoring::isEmptyTime(seg.text("GestopZt")) || !seg.text("DNF").trimmed().isEmpty())
            continue;
        typeCode(code);
        // The first refused post ends the loop; rows after it keep their empty results.
        if (!post())
            break;
    }
    // The row that was current before the loop is made current again.
    seg.moveToRow(current);
    Q_EMIT changed();
}

void ResultsPresenter::setMode(Mode mode) {
    // An edit that cannot be posted is dropped, so switching modes cannot be blocked by a refused
    // row.
    if (view().isEditing() && !post())
        cancel();
    mode_ = mode;
    // A search of the other mode no longer decides where Enter goes.
    cameFromSearch_ = false;
    setControlGroup(ResultsLowerGroup, true);
    // The finish list is narrowed by CountFinishList, the Count that buildView gives to rows
    // without a result in finishing order.
    if (mode == Mode::FinishingOrder)
        store::narrowFinishEntryList(finishList(), store::CountFinishList, 0);
    // With a race already open, it is loaded and ordered again for the new mode.
    if (built_)
        openRace();
    Q_EMIT changed();
    // Sail numbers are called as the boats cross: the search field is ready.
    if (mode == Mode::FinishingOrder)
        focus(QStringLiteral("EdESNr"));
}

bool ResultsPresenter::recordFinisher(int position) {
    store::View& seg = view();
    store::View& list = finishList();
    // position indexes the finish list, not the results view.
    if (!built_ || mode_ != Mode::FinishingOrder || position < 0 || position >= list.count())
        return false;
    const RowId id = list.rowIdAt(position);
    // A refused post keeps the boat unrecorded only when timeRefused_ is set; any other pending
    // edit is dropped just below.
    if (seg.isEditing() && !post() && timeRefused_)
        return false;
    if (seg.isEditing())
        cancel();
    try {
        store::StepGuard step(store::StepFinisherRecord);
        list.moveToRow(id);
        list.edit();
        const int classNumber = parseClassNumber(list.text("PKl"));
        // Only classes whose ergArt is R get a place. The class counter is raised first, so with
        // three places already given in that class the boat gets 4.
        if (record_.rules().classTable()[classNumber].ergArt.trimmed().toUpper() ==
            QLatin1String("R"))
            list.setValue(QStringLiteral("GesegRg"),
                          QString::number(++finishCounters_[classNumber]));
        // This Count moves the row from the finish list into the results view. The running number
        // keeps the recording order and continues after the rows buildView numbered.
        list.setValue(QStringLiteral("Count"), store::CountRecorded + runningNumber_++);
        record_.rules().results().setResultChanged(list, true);
        list.post();
        step.set(store::StepFinisherShow);
        // The results view is refreshed and moved to its last row.
        seg.refresh();
        seg.last();
    } catch (const store::StoreError&) {
        // After a store error the error box names the current step, and the panel is still brought
        // up to date below.
        store::showGeneralError(record_.ui(), store::Step::current());
    }
    updateCommands();
    adaptFields();
    Q_EMIT changed();
    return true;
}

bool ResultsPresenter::deleteLast() {
    store::View& seg = view();
    if (!built_ || seg.isEmpty())
        return false;
    if (seg.isEditing())
        cancel();
    // The last row of the view is the one undone.
    seg.last();
    const int classNumber = parseClassNumber(seg.text("PKl"));
    seg.edit();
    for (const char* field : {"GesegRg", "GestopZt", "GesegZt", "DNF", "WiedGutPk"})
        seg.setValue(field, QVariant());
    // The emptied row is posted through the normal checks first. If they refuse, its Count stays
    // as it was and nothing else changes.
    if (!post())
        return false;
    {
        // The Count change is written while adjusting_ is set; the flag is reset when this block
        // ends.
        const QScopedValueRollback<bool> resting(adjusting_, true);
        seg.edit();
        seg.setValue(QStringLiteral("Count"), store::CountFinishList);
        seg.post();
    }
    // For R classes the counter is recomputed from the highest rank still found among the shown
    // rows of the class. For example, ranks 1 to 4 with 4 removed leave the counter at 3, so the
    // next finisher gets 4 again.
    if (record_.rules().classTable()[classNumber].ergArt.trimmed().toUpper() ==
        QLatin1String("R")) {
        int highest = 0;
        for (const RowId id : shownOfClass(classNumber, -1))
            highest = std::max(highest, rankOf(id));
        finishCounters_[classNumber] = highest;
    }
    // The running number steps back by one but never below 1.
    runningNumber_ = std::max(1, runningNumber_ - 1);
    finishList().refresh();
    seg.last();
    updateCommands();
    adaptFieldsForNextFinisher();
    Q_EMIT changed();
    return true;
}

bool ResultsPresenter::deleteAll() {
    store::View& seg = view();
    if (!built_ || seg.isEmpty())
        return false;
    // Nothing is deleted unless the warning is answered Yes.
    if (record_.ui().message(Icon::Warning, deleteAllText, Buttons::YesNo) != store::Answer::Yes)
        return false;
    if (seg.isEditing())
        cancel();
    {
        const QScopedValueRollback<bool> resting(adjusting_, true);
        for (const RowId id : seg.rowIds()) {
            seg.moveToRow(id);
            seg.edit();
            for (const char* field : {"GesegRg", "GestopZt", "GesegZt", "DNF", "WiedGutPk"})
                seg.setValue(field, QVariant());
            // Only individually started classes lose their start time here; class starts stay as
            // they were loaded.
            if (kindOf(seg) == store::ResultKind::IndividualStart)
                seg.setValue(QStringLiteral("StartZt"), QVariant());
            seg.setValue(QStringLiteral("ReserveS"), 0);
            record_.rules().results().setResultChanged(seg, true);
            seg.post();
        }
    }
    Table* klassen = record_.group().table(store::TableId::Klassen);
    // marks stays -1 without a Klassen table, and the loop then does not run.
    const int marks = klassen ? Fields{*klassen}("Gewert_Wf") : -1;
    for (int k = 1; klassen && k < store::ClassTable::Slots; ++k) {
        const RowId id = isChosen(k) ? klassen->findByKey({k}) : -1;
        if (id < 0)
            continue;
        Row row = klassen->row(id);
        // The marks text is cut or padded with '0' to fifteen characters before the race's place
        // is cleared. With race 2, "11" becomes "110000000000000" and then "100000000000000".
        QString text = row.at(marks).toString().leftJustified(15, QLatin1Char('0'), true);
        text[race_ - 1] = QLatin1Char('0');
        row[marks] = text;
        klassen->updateRow(id, row);
    }
    // This runs after the marks are cleared, so deleting the last scored race of every group class
    // resets the grouping.
    resetGroupingWhenUnscored();
    record_.rules().context().markChanged();
    openRace();
    return true;
}

// Group racing counts as not yet started again once no group class has a
// scored race left: the first grouping can then be made anew.
void ResultsPresenter::resetGroupingWhenUnscored() {
    Table* klassen = record_.group().table(store::TableId::Klassen);
    Table* regatta = record_.group().table(store::TableId::Regatta);
    if (!klassen || !regatta)
        return;
    const int marks = Fields{*klassen}("Gewert_Wf");
    const store::ClassTable& classes = record_.rules().classTable();
    for (int k = 1; k < store::ClassTable::Slots; ++k) {
        if (!classes[k].exists || !classes[k].isPrimary() || !classes[k].groupScored)
            continue;
        const RowId id = klassen->findByKey({k});
        const QString text = id < 0 ? QString() : klassen->row(id).at(marks).toString();
        // Any group class whose marks still contain a 1 or a 2 keeps the grouping as it is.
        if (text.contains(QLatin1Char('1')) || text.contains(QLatin1Char('2')))
            return;
    }
    // Every regatta row with GrupWfn set has it cleared.
    const int scored = Fields{*regatta}("GrupWfn");
    for (const RowId id : regatta->rowIds()) {
        Row row = regatta->row(id);
        if (!row.at(scored).toBool())
            continue;
        row[scored] = false;
        regatta->updateRow(id, row);
    }
}

void ResultsPresenter::headerClicked(const QString& field) {
    if (!built_ || (view().isEditing() && !post()))
        return;
    if (mode_ == Mode::EntryList) {
        // Sail-number columns and result columns are the two kinds; in the entry list, clicks on
        // any other column do nothing.
        const bool bySail = field.compare(QLatin1String("SNr"), Qt::CaseInsensitive) == 0 ||
                            field.compare(QLatin1String("SSNr"), Qt::CaseInsensitive) == 0;
        const bool byResult =
            QStringList{"GesegRg", "GestopZt", "GesegZt", "DNF", "WiedGutPk"}.contains(
                field, Qt::CaseInsensitive);
        // SNr and SSNr count as one kind, so the clicks SNr, SSNr, GesegRg sort ascending, then
        // descending, then ascending.
        if (!bySail && !byResult)
            return;
        // The first click sorts ascending, each further one on the same
        // kind of column turns the direction.
        descending_ = headerSorted_ && bySail == sortBySail_ ? !descending_ : false;
        sortBySail_ = bySail;
        headerSorted_ = true;
    }
    // In finishing order the header is not examined and the view is simply built again.
    buildView();
}

void ResultsPresenter::finishHeaderClicked(const QString& field) {
    if (field.compare(QLatin1String("SNr"), Qt::CaseInsensitive) != 0 || !finishList().isOpen())
        return;
    // The first click after the list was built sorts ascending by SSNr, and each further click
    // turns the direction. Only the SNr header reacts.
    finishDescending_ = finishSorted_ && !finishDescending_;
    finishSorted_ = true;
    finishList().setOrderFields({QStringLiteral("SSNr")}, finishDescending_);
    Q_EMIT changed();
}

void ResultsPresenter::startTimesChanged() {
    if (!built_)
        return;
    // The negative-time message is armed again, so it can show during this pass.
    scoring::setNegativeTimeMessageArmed(true);
    store::View& seg = view();
    if (seg.isEditing() && !post())
        cancel();
    const QScopedValueRollback<bool> resting(adjusting_, true);
    const RowId current = seg.currentRowId();
    for (const RowId id : seg.rowIds()) {
        seg.moveToRow(id);
        // Only rows of classes that start together take the class start; individual starts keep
        // their own start time.
        if (!store::startsWithClass(kindOf(seg)))
            continue;
        // classStart may write out the class's full start-time text as a side effect.
        const QString start = classStart(parseClassNumber(seg.text("PKl")));
        seg.edit();
        seg.setValue(QStringLiteral("StartZt"), start);
        if (!scoring::isEmptyTime(seg.text("GestopZt")))
            seg.setValue(QStringLiteral("GesegZt"),
                         textValue(elapsed(start, seg.text("GestopZt"))));
        record_.rules().results().setResultChanged(seg, true);
        seg.post();
    }
    seg.moveToRow(current);
    adaptFields();
}

// --- group racing ----------------------------------------------------------------------

namespace {

// The re-scored race keeps the class's stored marks and discards; its
// non-finishers score by the largest group of the division it was sailed in
// (the boats stand in that division while it is scored).
struct RescoringHooks : scoring::FinalSeriesHooks {
    using FinalSeriesHooks::FinalSeriesHooks;
    bool keepStoredMarks(const scoring::WorkingSet&) override { return true; }
};

} // namespace

void ResultsPresenter::rescoreGroupRace() {
    // Does nothing unless leaveRace found the race sailed in another grouping and the user went
    // on.
    if (!rescoring_)
        return;
    if (view().isEditing() && !post())
        cancel();
    try {
        // The step number tells the error box whether the scoring or the restoring failed.
        store::StepGuard step(store::StepGroupRaceScore);
        scoreChosenClassesInRace();
        step.set(store::StepGroupRaceRestore);
        restoreCurrentGroups();
    } catch (const store::StoreError&) {
        store::showGeneralError(record_.ui(), store::Step::current());
    }
    record_.rules().context().markChanged();
    // Whatever happened above, the re-scoring state, the class and the view are cleared, so the
    // class must be chosen again.
    rescoring_ = false;
    classText_.clear();
    className_.clear();
    setControlGroup(ResultsRaceGroup, false);
    setControlGroup(ResultsGridGroup, false);
    emptyView();
    record_.ui().message(
        Icon::Information,
        QStringLiteral("Die Wettfahrt  ") + QString::number(race_) +
            QStringLiteral("  wurde in der ursprünglichen Gruppeneinteilung erneut "
                           "gewertet!\r") +
            rescoredText +
            QStringLiteral("\r\rBitte werten Sie jetzt die Gruppen und die Gesamtwertung "
                           "erneut: Ihre gespeicherten Ergebnisse enthalten die geänderte "
                           "Wettfahrt noch nicht."),
        Buttons::Ok);
    Q_EMIT changed();
}

// Each chosen class scored for the race alone, without discards and
// ranking-list points, its stored marks and discards left as they are.
void ResultsPresenter::scoreChosenClassesInRace() {
    scoring::ClassScoring scoring(views(), record_.ui());
    scoring.reloadSettings(currentFactor_, record_.rules().context().qualificationClass);
    RescoringHooks hooks(views());
    scoring.setHooks(&hooks);
    // Only the race's own mark is 1; for race 3 the text is "001000000000000".
    QString marks(15, QLatin1Char('0'));
    marks[race_ - 1] = QLatin1Char('1');
    scoring::RunRequest request;
    request.marks = scoring::RaceMarks::fromText(marks);
    request.withoutRankingList = true;
    // bulkUpdate stays true for all classes and returns to its old value when the method ends.
    const QScopedValueRollback<bool> bulk(record_.rules().flags().bulkUpdate, true);
    for (int k = 1; k < store::ClassTable::Slots; ++k) {
        if (!isChosen(k))
            continue;
        scoring.load(k);
        // A class is run only if loading it made it the working set's class.
        if (scoring.workingSet().classNumber == k)
            scoring.run(request, false);
    }
}

// Every boat moved for the re-scoring goes back into its current group.
void ResultsPresenter::restoreCurrentGroups() {
    Table& segler = *record_.group().table(store::TableId::Segler);
    const Fields s{segler};
    Table::Transaction transaction(segler);
    for (const RowId id : segler.rowIds()) {
        Row row = segler.row(id);
        // Rows without a saved class parse to 0 and are skipped, as are rows whose saved class is
        // not group-scored.
        const int current = parseClassNumber(text(row, s("SavePKl")).trimmed());
        if (current == 0 || !record_.rules().classTable()[current].groupScored)
            continue;
        row[s("PKl")] = text(row, s("SavePKl"));
        row[s("SavePKl")] = QVariant();
        segler.updateRow(id, row);
    }
    // All row updates are committed together.
    transaction.commit();
}

// --- the tab ---------------------------------------------------------------------------

void ResultsPresenter::enterClassField() {
    if (view().isEditing() && !post())
        cancel();
    // Entering the class field ends any pending re-scoring first.
    rescoreGroupRace();
}

void ResultsPresenter::enterRaceField() {
    // Entering the race field behaves exactly as entering the class field.
    enterClassField();
}

// Entering the tab: the race is read anew; the class field waits without
// one, the sail-number search in finishing order.
void ResultsPresenter::enter() {
    if (built_) {
        // reentering_ stays true for this block, so leaveRace does not ask the other-division
        // question again.
        const QScopedValueRollback<bool> again(reentering_, true);
        // A single class runs the class and race checks again through leaveClass. With several
        // classes the race is only reopened, so the selection dialog does not come up again.
        const bool several = classText_.trimmed() == QLatin1String("M");
        if (!several)
            classModified_ = true, leaveClass();
        else
            openRace();
    }
    if (!built_)
        focus(QStringLiteral("EdEKlNr"));
    else if (mode_ == Mode::FinishingOrder)
        focus(QStringLiteral("EdESNr"));
}

void ResultsPresenter::leave() {
    if (view().isEditing() && !post())
        cancel();
    // Leaving the tab runs any pending re-scoring.
    rescoreGroupRace();
}

void ResultsPresenter::groupClosed() {
    // Closing the group clears the class, race, mode and panel state, and turns results entry off.
    classText_.clear();
    className_.clear();
    raceText_.clear();
    race_ = 0;
    rescoring_ = false;
    setControlGroup(ResultsRaceGroup, false);
    setControlGroup(ResultsGridGroup, false);
    panelGroupEnabled_ = false;
    built_ = false;
    gridEnabled_ = false;
    mode_ = Mode::EntryList;
    modified_.clear();
    record_.rules().results().setResultsEntryActive(false);
    updateCommands();
    panel_ = Panel();
    Q_EMIT changed();
}

QString pointsLabel(const QString& code) {
    // Penalty-points codes get Straf-Pkt and every other code gets the redress label. The caption
    // differs from the label only by lacking the & mnemonic.
    return scoring::codeHas(code, scoring::PenaltyPoints) ? QStringLiteral("Straf-Pkt")
                                                          : QStringLiteral("W´&GutPkt");
}

QString pointsCaption(const QString& code) {
    return scoring::codeHas(code, scoring::PenaltyPoints) ? QStringLiteral("Straf-Pkt")
                                                          : QStringLiteral("W´GutPkt");
}

} // namespace entry
