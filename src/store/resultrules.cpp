/*
 * Keeps each entry's per-race result record (Ergeb) in step with the result fields edited in the
 * results grid (Seg) and the finish-entry views. After a post, a view's rules call rowPosted. When
 * that row is marked changed, fillBuffer copies its fields into the shared buffer, and updateErgeb
 * then removes, edits or inserts the Ergeb record of that key and race. updateErgeb narrows Ergeb
 * to the race and restores it on every way out. SegRules records the rank when an edit begins and
 * the key before a delete. afterDelete can then remove the entry's dependants, and afterScroll
 * shows the row in the results form while results entry is active.
 */
#include "store/resultrules.h"

#include "store/entryrules.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/ui.h"

namespace store {

const QString updateErgebMismatchText =
    QStringLiteral("Fehler bei UpdateErgeb!\rSSNr oder EWfNr stimmen mit Er-Record nicht überein.");

// Only the six result texts count, after trimming. The race, ReserveS and PKlGr are ignored, so a
// row holding only a penalty count is empty, and updateErgeb removes its record.
bool SyncBuffer::resultEmpty() const {
    return gesegRang.trimmed().isEmpty() && zielZeit.trimmed().isEmpty() &&
           gestopZeit.trimmed().isEmpty() && gesegZeit.trimmed().isEmpty() &&
           wiedgutPkt.trimmed().isEmpty() && dnf.trimmed().isEmpty();
}

bool ResultSync::resultChanged(const View& view) const {
    // A view that was never marked counts as unchanged.
    const auto it = marks_.find(&view);
    return it != marks_.end() && it->second;
}

void ResultSync::fillBuffer(const View& row, bool resultsView) {
    // The class number read from PKl selects the class slot, which supplies the result kind and
    // whether the class is scored in groups.
    const int pkl = classNumber(row.text("PKl"));
    const ClassSlot& slot = ctx_.classes[pkl];
    buffer_.ssnr = row.text("SSNr");
    buffer_.race = currentRace_;
    buffer_.gesegRang = row.text("GesegRg");
    buffer_.gestopZeit = row.text("GestopZt");
    buffer_.gesegZeit = row.text("GesegZt");
    buffer_.wiedgutPkt = row.text("WiedGutPk");
    buffer_.dnf = row.text("DNF");
    // Every view here carries the penalty count, so none loses it.
    buffer_.reserveS = row.integer("ReserveS");
    // ZielZeit always takes StartZt from the finish-entry and list views. From the results grid it
    // takes StartZt only when the class's ergArt is "S" (case ignored); otherwise it is left
    // empty.
    const bool individualStart = slot.ergArt.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    buffer_.zielZeit = (!resultsView || individualStart) ? row.text("StartZt") : QString();
    // PKlGr is filled, trimmed, only for group-scored classes, so other classes store an empty
    // field.
    buffer_.pklGr = slot.groupScored ? row.text("PKl").trimmed() : QString();
}

namespace {

// Empty texts are stored as empty fields, as everywhere in the tables.
QVariant textValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void writeResult(View& ergeb, const SyncBuffer& b) {
    ergeb.setValue("GesegRang", textValue(b.gesegRang));
    ergeb.setValue("ZielZeit", textValue(b.zielZeit));
    ergeb.setValue("GestopZeit", textValue(b.gestopZeit));
    ergeb.setValue("GesegZeit", textValue(b.gesegZeit));
    ergeb.setValue("WiedgutPkt", textValue(b.wiedgutPkt));
    ergeb.setValue("DNF", textValue(b.dnf));
    ergeb.setValue("ReserveS", b.reserveS);
    ergeb.setValue("PKlGr", textValue(b.pklGr));
}

} // namespace

bool ResultSync::updateErgeb(const QString& key, int race) {
    // The buffer is copied and cleared before any check, so every return, the mismatch refusal
    // included, leaves it empty.
    const SyncBuffer b = buffer_;
    buffer_.clear();
    // The key is compared without regard to case, while the race must match exactly.
    if (key.compare(b.ssnr, Qt::CaseInsensitive) != 0 || race != b.race) {
        ctx_.ui.message(Icon::Error, updateErgebMismatchText, Buttons::Ok);
        return false;
    }
    View& ergeb = ctx_.views.ergeb;
    if (!ergeb.isOpen())
        return false;
    // A pending edit of another result must not take this one's values.
    if (ergeb.isEditing() && !ergeb.post())
        ergeb.cancel();
    // Whatever path the method leaves by, including a StoreError thrown by locate or post, this
    // guard cancels a leftover edit, refreshes Ergeb and lifts the race filter.
    struct Unnarrow {
        View& v;
        ~Unnarrow() {
            try {
                if (v.isEditing())
                    v.cancel();
                v.refresh();
                v.clearFilter();
            } catch (const StoreError&) {
                // The table went away meanwhile; nothing left to put back.
            }
        }
    } unnarrow{ergeb};
    narrowResultsOfRace(ergeb, race);
    const bool found = ergeb.locate({"SSNr"}, {key}, true);
    // Four cases: found and empty removes the record; found with values edits it; not found with
    // values inserts it; not found and empty writes nothing.
    if (found && b.resultEmpty()) {
        ergeb.remove();
    } else if (found) {
        ergeb.edit();
        writeResult(ergeb, b);
        ergeb.post();
    } else if (!b.resultEmpty()) {
        // A new record gets the key, the race in both Wf and Wfx, and the sail number and country
        // taken from the key, before the result fields.
        ergeb.insert();
        ergeb.setValue("SSNr", key);
        ergeb.setValue("Wf", race);
        ergeb.setValue("Wfx", race);
        ergeb.setValue("SNr", sailNumberOfKey(key));
        ergeb.setValue("Nat", countryOfKey(key));
        writeResult(ergeb, b);
        ergeb.post();
    }
    // True once the key and race matched and Ergeb was open, whichever of the four cases applied.
    return true;
}

bool ResultSync::postResultsRow() {
    View& seg = ctx_.views.seg;
    // With no edit pending there is nothing to post, and that counts as success.
    if (!seg.isOpen() || !seg.isEditing())
        return true;
    // The mark is set before posting so that afterPost, through rowPosted, finds it and writes the
    // Ergeb record.
    setResultChanged(seg, true);
    return seg.post();
}

void ResultSync::rowPosted(View& view, bool resultsView) {
    // Outside results entry nothing is synced. A bulk update silences only the results grid; the
    // finish-entry and list views still sync.
    if (!active_ || (resultsView && ctx_.flags.bulkUpdate))
        return;
    // Every post marks the group changed, whether or not a result field changed.
    ctx_.markChanged();
    if (!resultChanged(view))
        return;
    fillBuffer(view, resultsView);
    // The mark is cleared before the record is written, and the key is read from the posted row
    // itself.
    setResultChanged(view, false);
    updateErgeb(view.text("SSNr"), currentRace_);
}

bool SegRules::beforeEdit(View& seg) {
    // Kept for oldRank(), so that the sailed rank from before the edit can be compared after it.
    oldRank_ = seg.text("GesegRg");
    return true;
}

bool SegRules::beforePost(View& seg) {
    if (ctx_.flags.bulkUpdate)
        return true;
    // The results form's checks decide the post only outside bulk updates; false stops the post.
    return ctx_.resultForm().checkPendingResultFields(seg);
}

void SegRules::afterPost(View& seg) {
    sync_.rowPosted(seg, true);
}

bool SegRules::beforeDelete(View& seg) {
    // The key is taken now because the row is gone by the time afterDelete runs.
    deletedKey_ = seg.text("SSNr");
    return true;
}

// An entry deleted from the results grid takes its results and crew record
// along, as one deleted on the entries tab does.
void SegRules::afterDelete(View&) {
    removeEntryDependants(ctx_.views, ctx_.ui, deletedKey_);
    // Cleared so that a later delete cannot reuse this key.
    deletedKey_.clear();
    if (!ctx_.flags.bulkUpdate)
        ctx_.markChanged();
}

void SegRules::afterScroll(View& seg) {
    if (sync_.resultsEntryActive())
        ctx_.resultForm().showResultsRow(seg);
}

} // namespace store
