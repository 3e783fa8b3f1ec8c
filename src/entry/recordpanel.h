#pragma once

#include "entry/formtab.h"

#include <QString>

#include <functional>

namespace store {
class ClassFormChecks;
class EntryFormChecks;
class FileGroup;
class GroupRules;
class ProtocolFormChecks;
class ResultFormChecks;
class Ui;
class View;
struct RegattaViews;
} // namespace store

namespace entry {

// The record mechanics every table tab shares: the regatta it works on (file
// group, record rules, UI port) with the tab's checks registered with the
// rules, the view that its panel and grid show, the field still being
// typed, the post with its one guard, the
// navigator's commands and the choice of a grid row. The presenter keeps
// its own rules and hands them in as steps.
//
// The moving-row rule: a record whose key moves its row (a renumbered class
// or race, a changed sail number, a renamed club) is posted once. While it
// is written the grid follows the row to its new place; that is no choice
// of the user and no reason to post the record a second time.
class RecordPanel {
public:
    struct Steps {
        // Checks the field still being typed before its record moves on;
        // false refuses the post (told, the focus back in the field).
        std::function<bool(const QString& field, const QString& text)> leaveField;
        // The tab's own checks before the record is written (the class
        // number, the crew record); false refuses the post.
        std::function<bool()> beforePost;
        // Writes the record; by default the view's post.
        std::function<bool()> write;
        // After a record in edit was written or refused.
        std::function<void(bool posted)> afterPost;
    };

    // What a tab of the open regatta works with.
    struct Regatta {
        store::FileGroup& group;
        store::GroupRules& rules;
        store::Ui& ui;
    };

    // A panel of the open regatta: the tab's checks are the record rules'
    // while the panel lives.
    RecordPanel(const Regatta& regatta, store::View& view, store::ClassFormChecks* checks,
                Steps steps);
    RecordPanel(const Regatta& regatta, store::View& view, store::EntryFormChecks* checks,
                Steps steps);
    RecordPanel(const Regatta& regatta, store::View& view, store::ResultFormChecks* checks,
                Steps steps);
    RecordPanel(const Regatta& regatta, store::View& view, store::ProtocolFormChecks* checks,
                Steps steps);
    // A panel of a master file, which has no record rules of the regatta.
    RecordPanel(store::View& view, Steps steps);
    ~RecordPanel();
    RecordPanel(const RecordPanel&) = delete;
    RecordPanel& operator=(const RecordPanel&) = delete;

    // The regatta of a regatta tab's panel.
    store::FileGroup& group() const { return *group_; }
    store::GroupRules& rules() const { return *rules_; }
    store::RegattaViews& views() const;
    store::Ui& ui() const { return *ui_; }

    store::View& view() const { return view_; }
    // A record is being written: the grid following its row is no choice.
    bool isPosting() const { return posting_; }

    // --- the field typed and not yet left ---
    void typePending(const QString& field, const QString& text);
    // The field was left (its check runs elsewhere): it is pending no more.
    void leftField(const QString& field);
    void clearPending();
    const QString& pendingField() const { return pendingField_; }
    const QString& pendingText() const { return pendingText_; }
    // Checks the pending field, if any, through Steps::leaveField.
    bool leavePending();

    // Posts the record in edit: the pending field and the tab's checks
    // first. True when nothing was in edit.
    bool post();

    // The navigator's command on the view: a move posts first, insert posts
    // and starts a new record, delete drops the edit and removes the record
    // in front, cancel drops the edit and the pending field. False when
    // refused or when there was nothing to do.
    bool run(NavigatorCommand command);

    // A row of the grid was chosen.
    enum class RowChoice {
        Ignored, // the grid followed the record (moving row, same row, no row)
        Moved,   // the record in edit was posted and the view moved there
        Refused, // the record in edit could not be posted: the view stays
    };
    RowChoice selectRow(int position);

private:
    RecordPanel(const Regatta& regatta, store::View& view, Steps steps,
                std::function<void(store::GroupRules&, bool)> checks);

    store::FileGroup* group_ = nullptr;
    store::GroupRules* rules_ = nullptr;
    store::Ui* ui_ = nullptr;
    // Registers the tab's checks with the rules (true) or takes them back.
    std::function<void(store::GroupRules&, bool)> checks_;
    store::View& view_;
    Steps steps_;
    QString pendingField_;
    QString pendingText_;
    bool posting_ = false;
};

} // namespace entry
