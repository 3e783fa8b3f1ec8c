/*
 * Keeps one record view's editing in step with the tab's rules. A regatta panel stores a callback
 * in checks_ that registers the tab's checks with the record rules when it is built and takes them
 * back in the destructor. typePending, leftField and clearPending track the one field still being
 * typed. post checks that field, runs the tab's beforePost, writes with posting_ set, then reports
 * through afterPost. run and selectRow both go through post, and selectRow does nothing while
 * posting_ is set, so a row moved by its own write is not posted twice.
 */
#include "entry/recordpanel.h"

#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/view.h"

#include <QScopedValueRollback>

namespace entry {

// A master-file panel leaves group_, rules_ and ui_ null and checks_ empty, so group(), rules(),
// views() and ui() must not be called on it, and the destructor registers nothing back.
RecordPanel::RecordPanel(store::View& view, Steps steps) : view_(view), steps_(std::move(steps)) {}

RecordPanel::RecordPanel(const Regatta& regatta, store::View& view, Steps steps,
                         std::function<void(store::GroupRules&, bool)> checks)
    : group_(&regatta.group), rules_(&regatta.rules), ui_(&regatta.ui), checks_(std::move(checks)),
      view_(view), steps_(std::move(steps)) {
    // Registration runs once, here; the destructor makes the matching call with false.
    checks_(*rules_, true);
}

RecordPanel::RecordPanel(const Regatta& regatta, store::View& view, store::ClassFormChecks* checks,
                         Steps steps)
    : RecordPanel(regatta, view, std::move(steps), [checks](store::GroupRules& rules, bool on) {
          // Taking the checks back sets the rules' slot to nullptr, whatever the slot held by
          // then; the three constructors below work the same way for their own kind of checks.
          rules.setClassFormChecks(on ? checks : nullptr);
      }) {}

RecordPanel::RecordPanel(const Regatta& regatta, store::View& view, store::EntryFormChecks* checks,
                         Steps steps)
    : RecordPanel(regatta, view, std::move(steps), [checks](store::GroupRules& rules, bool on) {
          rules.setEntryFormChecks(on ? checks : nullptr);
      }) {}

RecordPanel::RecordPanel(const Regatta& regatta, store::View& view, store::ResultFormChecks* checks,
                         Steps steps)
    : RecordPanel(regatta, view, std::move(steps), [checks](store::GroupRules& rules, bool on) {
          rules.setResultFormChecks(on ? checks : nullptr);
      }) {}

RecordPanel::RecordPanel(const Regatta& regatta, store::View& view,
                         store::ProtocolFormChecks* checks, Steps steps)
    : RecordPanel(regatta, view, std::move(steps), [checks](store::GroupRules& rules, bool on) {
          rules.setProtocolFormChecks(on ? checks : nullptr);
      }) {}

RecordPanel::~RecordPanel() {
    // Empty only for a master-file panel, whose rules_ is null.
    if (checks_)
        checks_(*rules_, false);
}

store::RegattaViews& RecordPanel::views() const {
    return group_->views();
}

void RecordPanel::typePending(const QString& field, const QString& text) {
    pendingField_ = field;
    pendingText_ = text;
}

void RecordPanel::leftField(const QString& field) {
    if (field == pendingField_)
        pendingField_.clear();
}

void RecordPanel::clearPending() {
    pendingField_.clear();
}

bool RecordPanel::leavePending() {
    if (pendingField_.isEmpty() || !steps_.leaveField)
        return true;
    // The local copy keeps the name handed to leaveField unchanged even if the callback clears or
    // sets the pending field while it runs.
    const QString field = pendingField_;
    return steps_.leaveField(field, pendingText_);
}

bool RecordPanel::post() {
    if (!leavePending())
        return false;
    if (steps_.beforePost && !steps_.beforePost())
        return false;
    // Nothing in edit gives true without write or afterPost, but only after the pending field and
    // beforePost have passed.
    if (!view_.isOpen() || !view_.isEditing())
        return true;
    bool posted = false;
    {
        // The rollback puts posting_ back when the block ends, even if the write throws; afterPost
        // therefore runs with posting_ already reset.
        const QScopedValueRollback posting(posting_, true);
        posted = steps_.write ? steps_.write() : view_.post();
    }
    if (steps_.afterPost)
        steps_.afterPost(posted);
    return posted;
}

bool RecordPanel::run(NavigatorCommand command) {
    if (!view_.isOpen())
        return false;
    switch (command) {
    case NavigatorCommand::First:
    case NavigatorCommand::Prior:
    case NavigatorCommand::Next:
    case NavigatorCommand::Last:
        // A move hands the panel's own post to postThenMove, so moving runs the same checks as the
        // Post command.
        return postThenMove(view_, command, [this] { return post(); });
    case NavigatorCommand::Insert:
        return post() && view_.insert();
    case NavigatorCommand::Delete:
        // Delete neither checks nor posts the edit: it drops the pending field and the edit, and
        // returns false on an empty view.
        clearPending();
        if (view_.isEditing())
            view_.cancel();
        return !view_.isEmpty() && view_.remove();
    case NavigatorCommand::Post:
        return post();
    case NavigatorCommand::Cancel:
        clearPending();
        view_.cancel();
        return true;
    }
    // Reached only for a value outside the enum's named commands.
    return false;
}

RecordPanel::RowChoice RecordPanel::selectRow(int position) {
    // Choosing the current row while not editing, a negative position, or any choice made during a
    // write is ignored; the current row while editing still posts.
    if (posting_ || !view_.isOpen() || position < 0 ||
        (position == view_.position() && !view_.isEditing()))
        return RowChoice::Ignored;
    if (!post())
        return RowChoice::Refused;
    view_.moveTo(position);
    return RowChoice::Moved;
}

} // namespace entry
