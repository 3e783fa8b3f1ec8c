/*
 * Finds boats by sail number for the results tab and hands a match to the ResultsPresenter. search
 * compares the trimmed number, ignoring case, with the "SNr" of each row of the finish list in
 * finishing order or of the results view in the entry list. One match is recorded at once. Several
 * are kept as pick lines with their row ids until pick or cancel. No match shows a message. record
 * either records the boat as the next finisher or selects its row, and leaves in focus_ the
 * control that should get the focus next.
 */
#include "entry/sailnumbersearch.h"

#include "entry/classnumber.h"
#include "entry/resultspresenter.h"
#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/stepnumbers.h"
#include "store/ui.h"
#include "store/view.h"

namespace entry {

using store::Buttons;
using store::Icon;
using Mode = ResultsPresenter::Mode;

namespace {

const QString alreadyRecordedText =
    QStringLiteral("Diese Segel-Nr. wurde im Hauptfenster gefunden und hat bereits Ergebnisse!");
const QString nowhereText =
    QStringLiteral("Diese Segel-Nr. wurde  w e d e r  im Zieleinlauf-Fenster  n o c h  im "
                   "Hauptfenster gefunden!");
const QString notInClassText =
    QStringLiteral("Diese Segel-Nr. wurde in der ausgewählten Klasse  n i c h t  gefunden!");

// Only the row's value is trimmed here; the caller passes an already trimmed number.
bool sameSailNumber(const store::View& view, int position, const QString& sailNumber) {
    return view.valueAt(position, QStringLiteral("SNr"))
               .toString()
               .trimmed()
               .compare(sailNumber, Qt::CaseInsensitive) == 0;
}

// The field a result is typed into next, as the lower panel offers it.
QString resultField(const ResultsPresenter::Panel& panel) {
    // The order of preference is rank, then individual start, then stopped time; the code field is
    // the fallback when none of these is enabled.
    if (panel.rankEnabled)
        return QStringLiteral("EdERang");
    if (panel.startEnabled)
        return QStringLiteral("EdEIndStartZt");
    if (panel.stopEnabled)
        return QStringLiteral("EdEGestZt");
    return QStringLiteral("EdEDNF");
}

} // namespace

SailNumberSearch::SailNumberSearch(ResultsPresenter& results, const store::ClassTable& classes,
                                   store::Ui& ui)
    : results_(results), classes_(classes), ui_(ui) {}

// Finishing order searches the boats still to finish, the entry list the
// boats of the results list.
store::View& SailNumberSearch::searched() const {
    return results_.mode() == Mode::FinishingOrder ? results_.finishList() : results_.view();
}

SailNumberSearch::Outcome SailNumberSearch::search(const QString& sailNumber) {
    // Lines, rows and focus from an earlier search are dropped first, so a refused or empty search
    // leaves none of them behind.
    lines_.clear();
    rows_.clear();
    focus_.clear();
    const QString wanted = sailNumber.trimmed();
    // Returns before setCameFromSearch, so an empty number or an unbuilt view leaves that flag as
    // it was.
    if (wanted.isEmpty() || !results_.isBuilt())
        return Outcome::Nothing;
    results_.setCameFromSearch(true);
    const bool finishing = results_.mode() == Mode::FinishingOrder;
    const store::View& view = searched();
    // With several classes chosen ("M"), each line also carries the class name, since boats of
    // different classes may share a sail number.
    const bool several = results_.classText().trimmed() == QLatin1String("M");
    try {
        // The guard marks the current step, which showGeneralError reports if the loop throws a
        // StoreError.
        store::StepGuard step(finishing ? store::StepSearchFinishing : store::StepSearchEntryList);
        for (int i = 0; i < view.rowCount(); ++i) {
            if (!sameSailNumber(view, i, wanted))
                continue;
            const QString classNumber = view.valueAt(i, QStringLiteral("PKl")).toString().trimmed();
            // Each line is tab-separated: nation, sail number and class number, plus the class
            // name for "M", each followed by a tab.
            QString line = view.valueAt(i, QStringLiteral("Nat")).toString().trimmed() +
                           QLatin1Char('\t') +
                           view.valueAt(i, QStringLiteral("SNr")).toString().trimmed() +
                           QLatin1Char('\t') + classNumber + QLatin1Char('\t');
            if (several)
                line += classes_[parseClassNumber(classNumber)].name + QLatin1Char('\t');
            lines_ << line;
            // rows_ holds the row id at the same index as its line, which is how pick maps a line
            // back to its boat.
            rows_.push_back(view.rowIdAt(i));
        }
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
        focus_ = QStringLiteral("EdESNr");
        return Outcome::Refused;
    }
    if (rows_.size() > 1)
        return Outcome::Matches;
    if (rows_.size() == 1)
        return record(rows_.front());
    if (!finishing) {
        ui_.message(Icon::Error, notInClassText, Buttons::Ok);
    } else {
        // In finishing order, a boat missing from the finish list may already be in the results
        // view, which gives a warning instead of an error.
        const store::View& seg = results_.view();
        bool recorded = false;
        for (int i = 0; i < seg.rowCount() && !recorded; ++i)
            recorded = sameSailNumber(seg, i, wanted);
        if (recorded)
            ui_.message(Icon::Warning, alreadyRecordedText, Buttons::Ok);
        else
            ui_.message(Icon::Error, nowhereText, Buttons::Ok);
    }
    focus_ = QStringLiteral("EdESNr");
    return Outcome::Refused;
}

SailNumberSearch::Outcome SailNumberSearch::pick(int line) {
    if (line < 0 || line >= int(rows_.size()))
        return Outcome::Nothing;
    // The id is copied before rows_ is cleared, because clearing would invalidate the reference.
    const store::RowId id = rows_[line];
    lines_.clear();
    rows_.clear();
    store::StepGuard step(store::StepSearchPick);
    return record(id);
}

void SailNumberSearch::cancel() {
    lines_.clear();
    rows_.clear();
    results_.setCameFromSearch(false);
    focus_ = QStringLiteral("EdESNr");
}

// Finishing order records the boat as the next finisher; the entry list
// moves to it, so that its result is typed next.
SailNumberSearch::Outcome SailNumberSearch::record(store::RowId id) {
    // The position is looked up by id when record runs; a position below zero means the boat is
    // not in the searched view, and the search is refused.
    const int position = searched().positionOf(id);
    if (results_.mode() == Mode::FinishingOrder) {
        if (position < 0 || !results_.recordFinisher(position)) {
            focus_ = QStringLiteral("EdESNr");
            return Outcome::Refused;
        }
        // After a finisher is recorded, the focus goes to the stopped time when the panel offers
        // it, and otherwise back to the search field for the next boat.
        focus_ =
            results_.panel().stopEnabled ? QStringLiteral("EdEGestZt") : QStringLiteral("EdESNr");
        return Outcome::Recorded;
    }
    if (position < 0 || !results_.selectRow(position)) {
        focus_ = QStringLiteral("EdESNr");
        return Outcome::Refused;
    }
    focus_ = resultField(results_.panel());
    return Outcome::Moved;
}

} // namespace entry
