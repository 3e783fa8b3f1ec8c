#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace entry {
class EntriesPresenter;
}

namespace app {

struct Context;
class EntriesTab;

// "Segler": the entries, their modes in the "Bearbeiten" menu and the
// receipts.
class EntriesPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit EntriesPage(Context& context);

    QWidget* widget() const override;
    QList<GroupMember> controlGroups() const override;
    bool leave() override;
    void enter() override;
    QString helpTopic() const override { return QStringLiteral("segler.html"); }

private:
    void connectSearches(Context& context);
    void connectModes(Context& context);

    entry::EntriesPresenter& entries_;
    EntriesTab* tab_;
};

} // namespace app
