/*
 * Page for the race protocol tab: it keeps the protocol presenter and the tab widget it hands out,
 * reports the tab's control groups, and gives a fixed help topic.
 */
#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace entry {
class ProtocolPresenter;
}

namespace app {

struct Context;
class ProtocolTab;

// "Wf-Protokoll": the protocol of every race of a class.
class ProtocolPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit ProtocolPage(Context& context);

    QWidget* widget() const override;
    QList<GroupMember> controlGroups() const override;
    void enter() override;
    QString helpTopic() const override { return QStringLiteral("wf-protokoll.html"); }

private:
    entry::ProtocolPresenter& protocol_;
    ProtocolTab* tab_;
};

} // namespace app
