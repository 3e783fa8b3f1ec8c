#pragma once

#include "store/view.h"

namespace store {

struct RuleContext;

// The regatta record: a post marks the group changed only when a routine of
// the program asked for it, so that the last country code written into
// LastLK alone leaves the group unchanged.
class RegattaRules : public RecordRules {
public:
    explicit RegattaRules(RuleContext& context) : ctx_(context) {}
    void afterPost(View&) override;

    // Posts the regatta record as such a routine (options dialog, remark,
    // finals parameters, group forming, new group). False when refused.
    bool postByProgram(View& regatta);

private:
    RuleContext& ctx_;
};

// Views whose posts (and deletes, where asked) only mark the group changed.
class MarkChangedRules : public RecordRules {
public:
    enum Events { Posts = 1, Deletes = 2, PostsAndDeletes = 3 };
    MarkChangedRules(RuleContext& context, Events events, bool outsideBulkUpdates)
        : ctx_(context), events_(events), outsideBulk_(outsideBulkUpdates) {}
    void afterPost(View&) override;
    void afterDelete(View&) override;

private:
    void mark();
    RuleContext& ctx_;
    Events events_;
    bool outsideBulk_;
};

} // namespace store
