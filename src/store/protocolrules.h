#pragma once

#include "store/view.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace store {

struct RuleContext;

// Message texts of the protocol post.
extern const QString noRaceNumberText;
extern const QString noRaceStatusText;
extern const QString firstFinishBeforeStartText;
QString protocolExistsText(const QString& race);
QString tooManyAbandonedStartsText(const QString& race);

// The race protocols of the protocol tab (view Wf): the key built from
// class, race and status, one valid protocol per race and up to nine
// abandoned starts, and the mean speed of the first boat.
class ProtocolRules : public RecordRules {
public:
    explicit ProtocolRules(RuleContext& context) : ctx_(context) {}

    bool beforeEdit(View&) override;
    bool beforeInsert(View&) override;
    void afterInsert(View&) override;
    bool beforePost(View&) override;
    void afterPost(View&) override;
    bool beforeDelete(View&) override;
    void afterDelete(View&) override;
    void afterScroll(View&) override;

    // The class chosen on the protocol tab (0 while several are shown); the
    // keys of its protocols are collected at once.
    void setCurrentClass(int classNumber);
    int currentClass() const { return currentClass_; }
    const QStringList& keys() const { return keys_; }
    // A scoring run renamed protocols (old key, new key) and added some:
    // the list learns those of the current class.
    void takeOverKeys(const QList<QPair<QString, QString>>& renamed, const QStringList& added);
    const QString& oldKey() const { return oldKey_; }

private:
    bool keyTaken(View& wf, const QString& key) const;
    bool composeKey(View& wf, QString& key);
    bool computeMeanSpeed(View& wf);
    void refuse(View& wf, const QString& text, const QString& focus);

    RuleContext& ctx_;
    int currentClass_ = 0;
    QStringList keys_;
    QString oldKey_;
    // The key list changes only once the post went through.
    QString replacedKey_;
    QString addedKey_;
};

} // namespace store
