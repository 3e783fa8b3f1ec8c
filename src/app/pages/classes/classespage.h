#pragma once

#include "app/frame/page.h"

#include <QObject>

class QAction;

namespace entry {
class ClassesPresenter;
}

namespace app {

struct Context;
class ClassesTab;

// "Klassen": the regatta's header and its scoring classes.
class ClassesPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit ClassesPage(Context& context);

    QWidget* widget() const override;
    QList<GroupMember> controlGroups() const override;
    bool leave() override;
    QString helpTopic() const override { return QStringLiteral("klassen.html"); }

private:
    entry::ClassesPresenter& classes_;
    ClassesTab* tab_;
    QAction* remark_;
};

} // namespace app
