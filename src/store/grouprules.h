#pragma once

#include "store/classrules.h"
#include "store/entryrules.h"
#include "store/filegroup.h"
#include "store/protocolrules.h"
#include "store/regattarules.h"
#include "store/resultrules.h"
#include "store/rulecontext.h"

namespace store {

// The record rules of one regatta, attached to its views: the regatta
// record, classes, entries, crews, race protocols and results. Create it
// with the group's views, its user interface and its changed flag, then
// install(); the tabs hand in their form checks when they exist. Made for
// a file group, it installs itself and does its part at the group's steps:
// the class table is reset and reloaded, the class counts are updated while
// pending edits are posted. It must not outlive the views or the group.
class GroupRules : public GroupHooks {
public:
    GroupRules(RegattaViews& views, Ui& ui, ChangedFlag changed);
    GroupRules(FileGroup& group, Ui& ui);
    ~GroupRules() override;
    GroupRules(const GroupRules&) = delete;
    GroupRules& operator=(const GroupRules&) = delete;

    void install();
    void uninstall();

    // A tab's presenter attaches its form checks; nullptr returns to the
    // stand-in that accepts everything.
    void setClassFormChecks(ClassFormChecks* checks) { ctx_.checks.classes = checks; }
    void setEntryFormChecks(EntryFormChecks* checks) { ctx_.checks.entries = checks; }
    void setResultFormChecks(ResultFormChecks* checks) { ctx_.checks.results = checks; }
    void setProtocolFormChecks(ProtocolFormChecks* checks) { ctx_.checks.protocol = checks; }

    RuleContext& context() { return ctx_; }
    ClassTable& classTable() { return ctx_.classes; }
    RuleFlags& flags() { return ctx_.flags; }
    // The class-count update; see updateClassCounts.
    bool updateClassCounts();
    // Creates the crew file of a group that lacks it once a class has a
    // crew of four or more, with an empty crew record for every entry.
    // False when it could not be created or filled.
    bool ensureCrewTable(FileGroup& group);

    // Where the qualification class of a final is read when a group opens.
    void setQualificationClassSource(std::function<int()> source) {
        qualificationSource_ = std::move(source);
    }

    // The file group's steps.
    void resetState() override;
    void afterOpen() override;
    void reloadClassTable() override;
    void postPendingEntryExtras() override;

    RegattaRules& regatta() { return regatta_; }
    ClassRules& classes() { return classes_; }
    EntryRules& entries() { return entries_; }
    ProtocolRules& protocols() { return protocols_; }
    ResultSync& results() { return sync_; }
    SegRules& resultsGrid() { return seg_; }

private:
    FileGroup* group_ = nullptr;
    std::function<int()> qualificationSource_;
    RuleContext ctx_;
    RegattaRules regatta_;
    ClassRules classes_;
    MarkChangedRules klass_;
    EntryRules entries_;
    MarkChangedRules otherEntryViews_;
    MarkChangedRules crew_;
    ProtocolRules protocols_;
    ResultSync sync_;
    SegRules seg_;
    ResultCopyRules copies_;
    MarkChangedRules ergeb_;
};

} // namespace store
