#pragma once

#include "app/frame/page.h"
#include "master/masterfile.h"
#include "master/mastertab.h"

#include <QObject>

#include <vector>

namespace app {

struct Context;
class MasterTabWidget;

// The "Clubs" or the "Boote" tab: the club or boat-type file that opens
// with every regatta group created or opened, its menu ("Clubs", "Boote";
// enabled only while its tab is in front), its mode and the rows marked in
// its grid, and the file name kept in the settings.
class MasterFilePage : public QObject, public Page {
    Q_OBJECT
public:
    MasterFilePage(Context& context, master::MasterKind kind);

    QWidget* widget() const override;
    void enter() override;
    QString helpTopic() const override;
    void readSettings(const store::SessionSettings& settings) override;
    void writeSettings(store::SessionSettings& settings) const override;

    master::MasterKind kind() const { return kind_; }
    master::MasterFile& file() const;
    master::TabMode mode() const { return mode_; }
    void setMode(master::TabMode mode);
    // The rows marked in the tab's grid, for "Markierte ... löschen".
    void setMarkedRows(std::vector<store::RowId> rows);

    // The state of the menu, worked out anew.
    void updateMenu();

Q_SIGNALS:
    // The mode, the file or its records changed: the tab shows the new state.
    void stateChanged();

private:
    void connectMenu();
    void deleteMarked();

    Context& context_;
    master::MasterKind kind_;
    QString prefix_;
    master::TabMode mode_ = master::TabMode::Edit;
    std::vector<store::RowId> marked_;
    MasterTabWidget* widget_;
};

} // namespace app
