#pragma once

#include "entry/groupwizard.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace entry {
class GroupsPresenter;
}

namespace store {
class Ui;
}

namespace app {

class GridBinding;
class GroupWizardDialog;
class ViewModel;

// The tab "Gruppen": the buttons of the group formation above the grid
// `cxGridSeGr` of every entry.
class GroupsTab : public QWidget {
    Q_OBJECT
public:
    GroupsTab(entry::GroupsPresenter& presenter, store::Ui& ui, QWidget* parent = nullptr);
    ~GroupsTab() override;

    entry::GroupsPresenter& presenter() const { return presenter_; }
    QTableView* grid() const { return grid_; }
    // The buttons and the grid (control group 33).
    QList<QWidget*> controls() const;

    // Opens the wizard of a button and runs it; shown() is called with the
    // dialog once it shows its first panel (a picture of it needs no user).
    void runWizard(entry::GroupWizard::Start start,
                   const std::function<void(GroupWizardDialog&)>& shown = {});

    // The presenter's state into the grid and the buttons.
    void refresh();

private:
    QPushButton* button(const char* name, const QString& caption, const QString& hint);
    void buildGrid();
    void guarded(const std::function<void()>& command);

    entry::GroupsPresenter& presenter_;
    store::Ui& ui_;
    QPushButton* first_;
    QPushButton* regroup_;
    QPushButton* final_;
    QPushButton* manualDone_;
    QPushButton* randomize_;
    QPushButton* reset_;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* binding_ = nullptr;
};

} // namespace app
