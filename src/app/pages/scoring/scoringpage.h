#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace app {

struct Context;
class ScoringTab;

// "Wertung": the scoring run of a class.
class ScoringPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit ScoringPage(Context& context);

    QWidget* widget() const override;
    QString helpTopic() const override { return QStringLiteral("wertung.html"); }

private:
    ScoringTab* tab_;
};

} // namespace app
