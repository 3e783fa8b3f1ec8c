#pragma once

#include "store/view.h"

namespace store {

struct RuleContext;

extern const QString classHasEntriesText;

// The class records of the classes tab (view Klassen): the number checks
// before a post, the defaults of a new class, the class table kept in step,
// and no deleting a class that entries still name.
class ClassRules : public RecordRules {
public:
    explicit ClassRules(RuleContext& context) : ctx_(context) {}

    bool beforeEdit(View&) override;
    bool beforeInsert(View&) override;
    bool beforePost(View&) override;
    void afterPost(View&) override;
    bool beforeDelete(View&) override;
    void afterDelete(View&) override;
    void afterCancel(View&) override;

    // The number of the class being edited; 16 while none is.
    int oldClassNumber() const { return oldNumber_; }

private:
    RuleContext& ctx_;
    int oldNumber_ = 16;
};

} // namespace store
