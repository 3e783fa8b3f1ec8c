#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace app {

struct Context;
class FinalsTab;

// "Finale": the final series planned after a qualification series.
class FinalsPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit FinalsPage(Context& context);

    QWidget* widget() const override;
    void enter() override;
    QString helpTopic() const override { return QStringLiteral("meisterschaft-mit-finale.html"); }

private:
    FinalsTab* tab_;
};

} // namespace app
