#pragma once

#include "app/frame/page.h"

#include <QObject>

namespace app {

struct Context;
class MasterDataTab;

// "Stammdaten": the sailor master file beside the regatta's entries, with
// the folders of its file dialogs and the column layouts of its grids.
class MasterDataPage : public QObject, public Page {
    Q_OBJECT
public:
    explicit MasterDataPage(Context& context);

    QWidget* widget() const override;
    QString helpTopic() const override { return QStringLiteral("segler-stammdaten.html"); }
    void readSettings(const store::SessionSettings& settings) override;
    // The column layouts go to GridView.ini.
    void writeSettings(store::SessionSettings& settings) const override;

private:
    Context& context_;
    MasterDataTab* tab_;
};

} // namespace app
