#pragma once

#include "app/frame/page.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace output {
class PrintModel;
}

namespace app {

struct Context;
class BackgroundPublish;
class PrintTab;

// "Drucken": every list, text file and HTML page, and the results web site
// of the file menu. The list model is the page's own.
class PrintPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit PrintPage(Context& context);
    ~PrintPage() override;

    QWidget* widget() const override;
    QString helpTopic() const override { return QStringLiteral("drucken.html"); }
    void readSettings(const store::SessionSettings& settings) override;
    void writeSettings(store::SessionSettings& settings) const override;

private:
    void connectSite(Context& context);
    QStringList writeSite(Context& context, const QString& folder);
    void publishSite(Context& context);

    std::unique_ptr<output::PrintModel> model_;
    PrintTab* tab_;
    std::unique_ptr<BackgroundPublish> background_;
};

} // namespace app
