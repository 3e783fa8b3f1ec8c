#pragma once

#include "app/frame/page.h"

#include <QObject>

#include <functional>

namespace entry {
class ResultsPresenter;
}

namespace app {

struct Context;
class ResultsTab;

// "Ergebnisse": the results of a race, typed by the entry list or in
// finishing order (with the finish-entry window beside the main window),
// and the start times of the race.
class ResultsPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit ResultsPage(Context& context);

    QWidget* widget() const override;
    QList<GroupMember> controlGroups() const override;
    bool leave() override;
    void enter() override;
    QString helpTopic() const override { return QStringLiteral("ergebnisse.html"); }

private:
    void connectCommands(Context& context);
    void connectModes(Context& context);

    Context& context_;
    entry::ResultsPresenter& results_;
    ResultsTab* tab_;
    std::function<void()> showFinish_;
};

} // namespace app
