#pragma once

#include "store/classtable.h"
#include "store/formchecks.h"

#include <functional>

namespace store {

class Ui;
struct RegattaViews;

// The changed flag of the open group as the rules use it. A file group
// hands in its own: ChangedFlag::of(group).
struct ChangedFlag {
    std::function<bool()> isChanged;
    std::function<void()> markChanged;

    template <typename Group> static ChangedFlag of(Group& group) {
        return {[&group] { return group.isChanged(); }, [&group] { group.markChanged(); }};
    }
};

// Switches that other parts of the program set around their work; set
// them with QScopedValueRollback so that a failure cannot leave one on.
struct RuleFlags {
    // The scoring run rewrites class and result records.
    bool bulkUpdate = false;
    // A routine of the program posts the regatta record (options, remark,
    // finals parameters, group forming, a new group): that marks a change.
    bool programPost = false;
    // A regatta file is being imported: entry and protocol checks rest.
    bool import = false;
    // Several entries are deleted at once: renumbering waits until the end.
    bool multiDelete = false;
    // The protocol tab writes the protocols of several classes at once.
    bool protocolMultiWrite = false;
};

// What all rule objects of one group share.
struct RuleContext {
    RegattaViews& views;
    Ui& ui;
    ChangedFlag changed;
    ClassTable classes;
    RuleFlags flags;
    // The tabs' form checks; a null one is answered by its stand-in.
    FormChecks checks;
    // The qualification class of a final, from the settings of the group.
    int qualificationClass = 0;

    RuleContext(RegattaViews& v, Ui& u, ChangedFlag c) : views(v), ui(u), changed(std::move(c)) {}
    RuleContext(const RuleContext&) = delete;
    RuleContext& operator=(const RuleContext&) = delete;

    ClassFormChecks& classForm() { return checks.classes ? *checks.classes : classStandIn_; }
    EntryFormChecks& entryForm() { return checks.entries ? *checks.entries : entryStandIn_; }
    ResultFormChecks& resultForm() { return checks.results ? *checks.results : resultStandIn_; }
    ProtocolFormChecks& protocolForm() {
        return checks.protocol ? *checks.protocol : protocolStandIn_;
    }
    void markChanged() {
        if (changed.markChanged)
            changed.markChanged();
    }
    bool isChanged() const { return changed.isChanged && changed.isChanged(); }

private:
    ClassFormChecks classStandIn_;
    EntryFormChecks entryStandIn_;
    ResultFormChecks resultStandIn_;
    ProtocolFormChecks protocolStandIn_;
};

} // namespace store
