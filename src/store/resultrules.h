#pragma once

#include "store/view.h"

#include <map>

namespace store {

struct RuleContext;

extern const QString updateErgebMismatchText;

// The values UpdateErgeb writes into a result record, as fixed-width texts.
struct SyncBuffer {
    QString ssnr;
    int race = 0;
    QString gesegRang;
    QString zielZeit;
    QString gestopZeit;
    QString gesegZeit;
    QString wiedgutPkt;
    QString dnf;
    int reserveS = 0;
    QString pklGr;

    // None of the six result fields holds anything: no record is kept.
    bool resultEmpty() const;
    void clear() { *this = SyncBuffer(); }
};

// Keeps the per-race result records (Ergeb) in step with the working copies
// of the results in the entry records: after a row of Seg, SegZE or SegDr
// was posted with a changed result, its values go into the record of the
// entry in the current race.
class ResultSync {
public:
    explicit ResultSync(RuleContext& context) : ctx_(context) {}

    // The race chosen in results entry, and whether results entry is active.
    void setCurrentRace(int race) { currentRace_ = race; }
    int currentRace() const { return currentRace_; }
    void setResultsEntryActive(bool active) { active_ = active; }
    bool resultsEntryActive() const { return active_; }

    // Set by results entry and the finish-entry window when a result field
    // of the view's current row changed; cleared once the row was written.
    void setResultChanged(const View& view, bool changed) { marks_[&view] = changed; }
    bool resultChanged(const View& view) const;

    SyncBuffer& buffer() { return buffer_; }
    // Fills the buffer from the row the view shows. Seg carries the whole
    // result; the finish-entry and list views give their start time as the
    // record's ZielZeit.
    void fillBuffer(const View& row, bool resultsView);

    // Writes the buffer into the record of key in race: a result with all
    // fields empty removes the record. Refuses (with a message) when key or
    // race differ from the buffer's. The buffer is empty afterwards.
    bool updateErgeb(const QString& key, int race);

    // Posts the row of Seg that is being edited, as a changed result.
    bool postResultsRow();

    // After a post through one of the three views.
    void rowPosted(View& view, bool resultsView);

private:
    RuleContext& ctx_;
    int currentRace_ = 0;
    bool active_ = false;
    std::map<const View*, bool> marks_;
    SyncBuffer buffer_;
};

// The results-entry grid (view Seg): it never creates entries, runs the
// result checks before a post and writes the result after it.
class SegRules : public RecordRules {
public:
    SegRules(RuleContext& context, ResultSync& sync) : ctx_(context), sync_(sync) {}

    bool beforeInsert(View&) override { return false; }
    bool beforeEdit(View&) override;
    bool beforePost(View&) override;
    void afterPost(View&) override;
    bool beforeDelete(View&) override;
    void afterDelete(View&) override;
    void afterScroll(View&) override;

    // The sailed rank the row held when its edit began.
    const QString& oldRank() const { return oldRank_; }

private:
    RuleContext& ctx_;
    ResultSync& sync_;
    QString oldRank_;
    QString deletedKey_;
};

// The finish-entry window's view (SegZE) and the list view (SegDr).
class ResultCopyRules : public RecordRules {
public:
    explicit ResultCopyRules(ResultSync& sync) : sync_(sync) {}
    void afterPost(View& view) override { sync_.rowPosted(view, false); }

private:
    ResultSync& sync_;
};

} // namespace store
