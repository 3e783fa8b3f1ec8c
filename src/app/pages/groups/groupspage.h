#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace app {

struct Context;
class GroupsTab;

// "Gruppen": the group formation of a class with group scoring.
class GroupsPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit GroupsPage(Context& context);

    QWidget* widget() const override;
    QList<GroupMember> controlGroups() const override;
    void enter() override;
    QString helpTopic() const override { return QStringLiteral("gruppenwertung.html"); }

private:
    GroupsTab* tab_;
};

} // namespace app
