/*
 * RegattaRules marks the group changed after a regatta post only when the post came through
 * postByProgram, which sets the programPost flag while the post runs. MarkChangedRules marks the
 * group on posts, deletes or both, as its Events bits say. It can be told to skip marks during
 * bulk updates.
 */
#include "store/regattarules.h"

#include "store/rulecontext.h"

#include <QScopedValueRollback>

namespace store {

void RegattaRules::afterPost(View&) {
    if (ctx_.flags.programPost)
        ctx_.markChanged();
    // The flag is reset after every post, so a later post made by the user does not mark the
    // group.
    ctx_.flags.programPost = false;
}

bool RegattaRules::postByProgram(View& regatta) {
    // The rollback restores the flag's previous value when the post returns, whether it succeeded
    // or was refused.
    QScopedValueRollback<bool> flag(ctx_.flags.programPost, true);
    return regatta.post();
}

void MarkChangedRules::afterPost(View&) {
    if (events_ & Posts)
        mark();
}

void MarkChangedRules::afterDelete(View&) {
    if (events_ & Deletes)
        mark();
}

void MarkChangedRules::mark() {
    // A mark is skipped only when bulk updates are excluded and one is running.
    if (!(outsideBulk_ && ctx_.flags.bulkUpdate))
        ctx_.markChanged();
}

} // namespace store
