// The checks of a typed result, run by the record rules before the results
// view posts a record: code, points, rank, individual start time, stopped
// time, each only when its field was typed into since the last post.

#include "entry/classnumber.h"
#include "entry/resultspresenter.h"
#include "entry/timerules.h"
#include "scoring/resultcode.h"
#include "scoring/times.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QHash>
#include <QScopedValueRollback>

#include <set>

namespace entry {

using store::Buttons;
using store::Icon;
using store::Row;
using store::RowId;
using store::Table;

namespace {

// Shown when points are typed while the code field holds no code with TakesRedressPoints;
// checkPoints refuses the post with it.
const QString pointsRefusedText =
    QStringLiteral("Hier können nur Werte eingegeben werden, wenn das linke Nachbar-Feld\r"
                   "              \"RDG\" (Wiedergutmachung) oder\r"
                   "              \"SCP\" (Wertungsstrafe) oder\r"
                   "              \"DPL\" (Discretionary Penalty) enthält.");
// Asked when the typed rank is larger than the class's entry count; Yes keeps the rank.
const QString rankTooHighText =
    QStringLiteral("Der eingegebene Rangplatz ist grösser als die Zahl der Segler in dieser "
                   "Klasse!\rMöchten Sie diesen Rang trotzdem eingeben?");
// Asked first when another shown boat of the class holds the typed rank; only a No here leads to
// insertRankText.
const QString deadHeatText =
    QStringLiteral("Der eingegebene Rangplatz existiert in dieser Klasse "
                   "schon! \rSoll dies als Totes Rennen gewertet werden? ");
const QString insertRankText =
    QStringLiteral("Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dieser "
                   "Rangplatz eingefügt werden? \r(Die nachfolgenden Ränge werden dann um jeweils "
                   "einen Platz erhöht)");
// Asked when a rank is emptied; only Yes closes the gap, while a code with NoFinish closes it in
// checkCode without asking.
const QString closeGapText =
    QStringLiteral("Sie haben den Rang gelöscht!\rSoll die dadurch entstandene Lücke geschlossen "
                   "werden? \r(Die höheren Ränge werden dann um jeweils einen Platz verkleinert)");
// Asked once when another shown boat of the class has the same stopped time; No refuses the time
// with no further message.
const QString sameTimeText =
    QStringLiteral("Die eingegebene Zeit existiert in dieser Klasse "
                   "schon! \rSoll dies als Totes Rennen gewertet werden? ");

// Names the codes the rules of the class offer.
QString invalidCodeText(const QString& value, store::RulesEdition edition) {
    // The list of valid codes depends on the edition of the racing rules, so two classes can get
    // different lists.
    return QStringLiteral("Der eingegebener Wert \"") + value +
           QStringLiteral("\" ist ungültig! \r\rGültige Werte sind:\r") +
           scoring::validCodesText(edition) +
           QStringLiteral(" oder Leereingabe.\r\rMit Doppelklick auf das Feld \"DNF..\" "
                          "erhalten Sie eine Auswahlliste.");
}

// code is the code already stored in the record, and consequence says what that code rules out.
QString alreadyCodedText(const QString& code, const QString& consequence) {
    return QStringLiteral("Für diese Wettfahrt wurde bereits  \"") + code +
           QStringLiteral("\"  als Ergebnis eingegeben!\r") + consequence;
}

QString invalidRankText(const QString& typed) {
    return QLatin1Char('"') + typed +
           QStringLiteral("\"  ist kein gültiger Rang!\rBitte den gesegelten Rang in Ziffern "
                          "eingeben!");
}

QString clockStartMissingText(int classNumber) {
    return QStringLiteral("Für die Klasse ") + QString::number(classNumber) +
           QStringLiteral(" wurde als Ergebnisart \"Uhrzeit\" definiert!\rBitte geben Sie die "
                          "Startzeit für diese Klasse und Wettfahrt ein.\r(Menü \"Bearbeiten / "
                          "Startzeit eingeben\")");
}

// Accepts only ASCII digits: "12" passes, while "+3", " 3" and "3a" fail; the empty text fails as
// well because the loop never runs.
bool isDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

} // namespace

// What was typed into a field: a text longer than the field holds is
// checked as typed, never as the record cut it. A field a check has
// emptied since is empty.
QString ResultsPresenter::typedText(const store::View& seg, const QString& field) const {
    // Example: the record holds "12345" after cutting a typed "1234567", which is returned. A
    // typed "99" does not begin with the held text, so "12345" is returned. A field emptied by a
    // check returns empty.
    const QString held = seg.text(field);
    const auto typed = modified_.constFind(field);
    if (typed == modified_.cend() || held.isEmpty() || typed->size() <= held.size() ||
        !typed->startsWith(held))
        return held;
    return *typed;
}

// Only a Yes answer counts as consent; closing the box any other way reads as No.
bool ResultsPresenter::ask(const QString& text) {
    return record_.ui().message(Icon::Warning, text, Buttons::YesNo) == store::Answer::Yes;
}

void ResultsPresenter::refuse(const QString& text, bool warning) {
    record_.ui().message(warning ? Icon::Warning : Icon::Error, text, Buttons::Ok);
}

// Each field leaves modified_ only when its check passes, so a refused field is checked again on
// the next post.
bool ResultsPresenter::checkPendingResultFields(store::View& seg) {
    // Ranks moved by a check, and the commands of the tab, post unchecked.
    if (&seg != &view() || adjusting_)
        return true;
    // The rank the record held before this edit. The code check and the rank check use it to close
    // or shift the ranks of the other boats.
    const QString oldRank = record_.rules().resultsGrid().oldRank().trimmed();
    try {
        // The code goes first because the later checks read the DNF field it writes in upper case.
        // It may also drop GesegRg and GestopZt from modified_, which skips their checks.
        if (modified_.contains(QStringLiteral("DNF"))) {
            if (!checkCode(seg, oldRank))
                return false;
            modified_.remove(QStringLiteral("DNF"));
        }
        if (modified_.contains(QStringLiteral("WiedGutPk"))) {
            if (!checkPoints(seg))
                return false;
            modified_.remove(QStringLiteral("WiedGutPk"));
        }
        if (modified_.contains(QStringLiteral("GesegRg"))) {
            if (!checkRank(seg, oldRank))
                return false;
            modified_.remove(QStringLiteral("GesegRg"));
        }
        if (modified_.contains(QStringLiteral("StartZt"))) {
            if (!checkStartTime(seg))
                return false;
            modified_.remove(QStringLiteral("StartZt"));
        }
        if (modified_.contains(QStringLiteral("GestopZt"))) {
            if (!checkStoppedTime(seg))
                return false;
            modified_.remove(QStringLiteral("GestopZt"));
        }
    } catch (const store::StoreError&) {
        // Step::current names the step last set by a StepGuard when the store failed, so the
        // message says which part of the check broke.
        store::showGeneralError(record_.ui(), store::Step::current());
        cancelAfterRefusal_ = true;
        return false;
    }
    return true;
}

bool ResultsPresenter::checkCode(store::View& seg, const QString& oldRank) {
    const QString typed = typedText(seg, QStringLiteral("DNF")).trimmed();
    const QString code = typed.toUpper();
    // The editions of the racing rules offer codes of their own.
    const store::RulesEdition edition = classOf(seg).rules.edition;
    if (!code.isEmpty() && !scoring::isOfferedCode(code, edition)) {
        refuse(invalidCodeText(typed, edition));
        // A refused code empties the code and the points. DNF stays pending with an empty typed
        // text, so the next post sees the emptied field and accepts it.
        seg.setValue("DNF", QVariant());
        seg.setValue("WiedGutPk", QVariant());
        modified_.insert(QStringLiteral("DNF"), QString());
        panel_.pointsEnabled = false;
        refusedControl_ = QStringLiteral("EdEDNF");
        return false;
    }
    // The code is stored in upper case, or as null when nothing was typed.
    seg.setValue("DNF", code.isEmpty() ? QVariant() : QVariant(code));
    if (!scoring::codeHas(code, scoring::TakesRedressPoints))
        seg.setValue("WiedGutPk", QVariant());
    // Only a stored 0 is replaced, so a count already in ReserveS is kept.
    if (scoring::codeHas(code, scoring::PenaltyCount) && seg.integer("ReserveS") == 0)
        seg.setValue("ReserveS", 1);
    // An individual-start boat without a start loses its start and elapsed time. In the other
    // result kinds, a boat without a finish loses its stopped time, elapsed time and rank. Their
    // entries in modified_ are dropped, so their checks do not run on fields just emptied.
    if (kindOf(seg) == store::ResultKind::IndividualStart) {
        if (scoring::codeHas(code, scoring::NoStart)) {
            seg.setValue("StartZt", QVariant());
            seg.setValue("GesegZt", QVariant());
        }
    } else if (scoring::codeHas(code, scoring::NoFinish)) {
        seg.setValue("GestopZt", QVariant());
        seg.setValue("GesegZt", QVariant());
        modified_.remove(QStringLiteral("GestopZt"));
        // Example: the old rank is 3 and the others hold 1, 2, 4 and 6; they become 1, 2, 3 and 5.
        // The gap stays open when another boat also holds 3 in a dead heat.
        if (!seg.text("GesegRg").trimmed().isEmpty() || !oldRank.isEmpty()) {
            seg.setValue("GesegRg", QVariant());
            modified_.remove(QStringLiteral("GesegRg"));
            // A boat that did not finish leaves its place to those behind.
            const int classNumber = parseClassNumber(seg.text("PKl"));
            const int rank = oldRank.toInt();
            if (rank > 0 && !rankHeldByOther(classNumber, rank, seg.currentRowId()))
                closeGap(classNumber, rank, seg.currentRowId());
        }
    }
    // The points field, its label and the ZFP display follow the stored code, including an empty
    // code.
    panel_.pointsEnabled = scoring::codeHas(code, scoring::TakesRedressPoints);
    panel_.pointsLabel = pointsLabel(code);
    panel_.zfpShown = scoring::codeHas(code, scoring::PenaltyCount);
    return true;
}

bool ResultsPresenter::checkPoints(store::View& seg) {
    const QString typed = typedText(seg, QStringLiteral("WiedGutPk")).trimmed();
    if (typed.isEmpty())
        return true;
    // refusedControl_ is set before the checks and cleared only on success, so every refusal below
    // points at the points field.
    refusedControl_ = QStringLiteral("EdEWiedGut");
    if (!scoring::codeHas(seg.text("DNF"), scoring::TakesRedressPoints)) {
        refuse(pointsRefusedText);
        return false;
    }
    // A negative result refuses the post; this method shows no message of its own for it.
    const double points = store::parseDecimal(typed, 3, record_.ui());
    if (points < 0)
        return false;
    refusedControl_.clear();
    seg.setValue("WiedGutPk", store::formatNumber(points, 4, 1));
    return true;
}

bool ResultsPresenter::checkRank(store::View& seg, const QString& oldRank) {
    // The guard's step, advanced by step.set below, is what the store-error handler reports.
    store::StepGuard step(store::StepRankCheck);
    const QString typed = typedText(seg, QStringLiteral("GesegRg")).trimmed();
    const int classNumber = parseClassNumber(seg.text("PKl"));
    const RowId own = seg.currentRowId();
    const int previous = oldRank.toInt();
    // An emptied rank is always accepted; only the gap question depends on the user.
    if (typed.isEmpty()) {
        if (previous > 0 && !rankHeldByOther(classNumber, previous, own) && ask(closeGapText))
            closeGap(classNumber, previous, own);
        return true;
    }
    auto refuseEdit = [&](const QString& message) {
        refuse(message);
        cancelAfterRefusal_ = true;
        refusedControl_ = QStringLiteral("EdERang");
        return false;
    };
    // Rank 0 would read as no rank at all when the race is scored, and the
    // record holds three digits.
    if (!isDigits(typed) || typed.toInt() == 0 || typed.toInt() > 999)
        return refuseEdit(invalidRankText(typed));
    const QString code = seg.text("DNF").trimmed().toUpper();
    if (scoring::codeHas(code, scoring::NoRank))
        return refuseEdit(alreadyCodedText(
            code, QStringLiteral("Ein Rang kann nicht eingegeben werden, da kein Zieldurchgang "
                                 "vorliegt!")));
    // Leading zeros are dropped: "007" is stored as "7".
    const int rank = typed.toInt();
    seg.setValue("GesegRg", QString::number(rank));
    // Example: old rank "7" and typed "007" give 7 == 7, so no question is asked again.
    if (rank == previous)
        return true;
    step.set(store::StepRankTooHigh);
    auto cancelEdit = [&] {
        cancelAfterRefusal_ = true;
        refusedControl_ = QStringLiteral("EdERang");
        return false;
    };
    // cancelEdit shows nothing more, since the user has just answered No.
    if (record_.rules().classTable()[classNumber].entryCount < rank && !ask(rankTooHighText))
        return cancelEdit();
    step.set(store::StepRankDeadHeat);
    // Yes to the dead heat keeps both boats on the same rank. No to both questions cancels the
    // edit.
    if (rankHeldByOther(classNumber, rank, own) && !ask(deadHeatText)) {
        if (!ask(insertRankText))
            return cancelEdit();
        step.set(store::StepRankInsert);
        insertRank(classNumber, rank, previous, own);
    }
    return true;
}

bool ResultsPresenter::checkStartTime(store::View& seg) {
    // Other result kinds accept any start-time edit and leave the fields alone.
    if (kindOf(seg) != store::ResultKind::IndividualStart)
        return true;
    store::StepGuard step(store::StepStartTimeCheck);
    // timeRefused_ describes only the latest time check, so it is reset before each one.
    timeRefused_ = false;
    scoring::setNegativeTimeMessageArmed(true);
    const QString start = seg.text("StartZt");
    auto clear = [&] {
        seg.setValue("StartZt", QVariant());
        seg.setValue("GesegZt", QVariant());
    };
    if (scoring::isEmptyTime(start)) {
        clear();
        return true;
    }
    auto refuseTime = [&](const QString& message, bool warning) {
        refuse(message, warning);
        clear();
        timeRefused_ = true;
        refusedControl_ = QStringLiteral("EdEIndStartZt");
        return false;
    };
    const QString code = seg.text("DNF").trimmed().toUpper();
    if (scoring::codeHas(code, scoring::NoStart))
        return refuseTime(alreadyCodedText(code, QStringLiteral("Eine Startzeit kann nicht "
                                                                "eingegeben werden, da dies Boot "
                                                                "nicht gestartet ist!")),
                          false);
    // A start blocked by the code gets an error icon; a start breaking the time rules only a
    // warning.
    if (const QString message = timeRuleMessage(start, true, startHourText); !message.isEmpty())
        return refuseTime(message, true);
    step.set(store::StepStartTimeWrite);
    seg.setValue("GesegZt", elapsed(start, seg.text("GestopZt")));
    return true;
}

bool ResultsPresenter::checkStoppedTime(store::View& seg) {
    store::StepGuard step(store::StepStoppedTimeCheck);
    timeRefused_ = false;
    scoring::setNegativeTimeMessageArmed(true);
    const QString stop = seg.text("GestopZt");
    auto clear = [&] {
        seg.setValue("GestopZt", QVariant());
        seg.setValue("GesegZt", QVariant());
    };
    if (scoring::isEmptyTime(stop)) {
        clear();
        return true;
    }
    auto refuseTime = [&](const QString& message, bool warning) {
        if (!message.isEmpty())
            refuse(message, warning);
        clear();
        timeRefused_ = true;
        refusedControl_ = QStringLiteral("EdEGestZt");
        return false;
    };
    const QString code = seg.text("DNF").trimmed().toUpper();
    if (scoring::codeHas(code, scoring::NoFinish))
        return refuseTime(alreadyCodedText(code, QStringLiteral("Eine Gestoppte Zeit kann nicht "
                                                                "eingegeben werden, da kein "
                                                                "Zieldurchgang vorliegt!")),
                          false);
    const store::ResultKind kind = kindOf(seg);
    // An individual start is measured against the clock as well, so its stopped time follows the
    // clock-time rules.
    const bool clockTime =
        kind == store::ResultKind::ClockTime || kind == store::ResultKind::IndividualStart;
    if (const QString message = timeRuleMessage(stop, clockTime, clockHourText); !message.isEmpty())
        return refuseTime(message, true);
    step.set(store::StepStoppedTimeWrite);
    const int classNumber = parseClassNumber(seg.text("PKl"));
    QString start;
    if (kind == store::ResultKind::IndividualStart) {
        start = seg.text("StartZt");
    } else {
        start = classStart(classNumber);
        // Only ClockTime classes with a start of "00:00:00" warn, and only while
        // startWarningArmed_ is set, so the warning shows at most once until it is armed again.
        // The time is still accepted.
        if (kind == store::ResultKind::ClockTime && start == QLatin1String("00:00:00") &&
            startWarningArmed_) {
            startWarningArmed_ = false;
            refuse(clockStartMissingText(classNumber), true);
        }
    }
    // Only the first boat found with the same stopped time leads to a question; after a Yes the
    // others are not asked about.
    if (store::startsWithClass(kind)) {
        const Table& segler = *seg.table();
        const int field = segler.layout().fieldIndex(QStringLiteral("GestopZt"));
        for (const RowId id : shownOfClass(classNumber, seg.currentRowId())) {
            // The stored text must match the typed one exactly, so an equal time written in
            // another form is not seen as the same.
            if (segler.row(id).at(field).toString() != stop)
                continue;
            if (!ask(sameTimeText))
                return refuseTime({}, false);
            break;
        }
    }
    seg.setValue("GesegZt", elapsed(start, stop));
    return true;
}

// --- ranks of the other boats of a class -----------------------------------------------

std::vector<RowId> ResultsPresenter::shownOfClass(int classNumber, RowId except) const {
    // Only rows the view shows are counted, so boats filtered out of the view neither hold ranks
    // nor get moved.
    std::vector<RowId> ids;
    const store::View& seg = view();
    const Table* segler = seg.table();
    if (!segler)
        return ids;
    const int pkl = segler->layout().fieldIndex(QStringLiteral("PKl"));
    for (const RowId id : seg.rowIds())
        if (id != except && parseClassNumber(segler->row(id).at(pkl).toString()) == classNumber)
            ids.push_back(id);
    return ids;
}

// An empty or non-numeric rank reads as 0, which no typed rank can equal.
int ResultsPresenter::rankOf(RowId id) const {
    const Table& segler = *view().table();
    return segler.row(id)
        .at(segler.layout().fieldIndex(QStringLiteral("GesegRg")))
        .toString()
        .trimmed()
        .toInt();
}

bool ResultsPresenter::rankHeldByOther(int classNumber, int rank, RowId except) const {
    for (const RowId id : shownOfClass(classNumber, except))
        if (rankOf(id) == rank)
            return true;
    return false;
}

// Example: rank 3 is freed and the others hold 1, 2, 4 and 6; 4 moves to 3 and 6 moves to 5.
void ResultsPresenter::closeGap(int classNumber, int rank, RowId except) {
    store::StepGuard step(store::StepRankCloseGap);
    std::vector<std::pair<RowId, int>> moves;
    for (const RowId id : shownOfClass(classNumber, except))
        if (const int r = rankOf(id); r > rank)
            moves.emplace_back(id, r - 1);
    moveRanks(moves);
    // The finishing-order counter of the class goes down by one but never below 0.
    if (mode_ == Mode::FinishingOrder && finishCounters_[classNumber] > 0)
        --finishCounters_[classNumber];
}

void ResultsPresenter::insertRank(int classNumber, int rank, int ownOldRank, RowId except) {
    const std::vector<RowId> others = shownOfClass(classNumber, except);
    std::set<int> held;
    for (const RowId id : others)
        held.insert(rankOf(id));
    // The boat's own old rank counts as held even though it is being changed.
    if (ownOldRank > 0)
        held.insert(ownOldRank);
    // The search for a free rank stops past the larger of the highest held rank and the entry
    // count.
    const int highest = std::max(held.empty() ? 0 : *held.rbegin(),
                                 record_.rules().classTable()[classNumber].entryCount);
    // Example: the typed rank is 3, the others hold 1, 2, 3, 4 and 6, there is no old rank and 6
    // entries. 3 and 4 are held, so gap is 5; 3 moves to 4 and 4 moves to 5, while 6 stays.
    int gap = rank;
    while (gap <= highest && held.count(gap))
        ++gap;
    std::vector<std::pair<RowId, int>> moves;
    for (const RowId id : others)
        if (const int r = rankOf(id); r >= rank && r < gap)
            moves.emplace_back(id, r + 1);
    moveRanks(moves);
}

// Gives other boats their new ranks, in their entries and at once in their
// result records of the race, each table in one transaction.
void ResultsPresenter::moveRanks(const std::vector<std::pair<RowId, int>>& moves) {
    // No moves means no transactions and no change mark.
    if (moves.empty())
        return;
    Table& segler = *record_.group().table(store::TableId::Segler);
    Table& ergeb = *record_.group().table(store::TableId::Ergeb);
    const int rankField = segler.layout().fieldIndex(QStringLiteral("GesegRg"));
    const int keyField = segler.layout().fieldIndex(QStringLiteral("SSNr"));
    const int storedRank = ergeb.layout().fieldIndex(QStringLiteral("GesegRang"));
    // Both transactions stay open until every move is written, so entries and results are
    // committed together.
    Table::Transaction entries(segler);
    Table::Transaction results(ergeb);
    for (const auto& [id, rank] : moves) {
        const QString text = QString::number(rank);
        segler.updateFields(id, {{rankField, text}});
        // A result record is found by sail number and race; when the race has no result record for
        // the boat, only the entry changes.
        const RowId result = ergeb.findByKey({segler.row(id).at(keyField), race_});
        if (result >= 0)
            ergeb.updateFields(result, {{storedRank, text}});
    }
    entries.commit();
    results.commit();
    // The change is marked only after both commits.
    record_.rules().context().markChanged();
}

} // namespace entry
