#pragma once

#include "master/mastertab.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace app {

class ClubsAndBoats;
class MainWindow;
class MasterGrid;
class Navigator;

// The "Clubs" or "Boote" tab: the file's caption, the two mode buttons and
// the file's grid with its navigator.
class MasterTabWidget : public QWidget {
    Q_OBJECT
public:
    MasterTabWidget(MainWindow& window, ClubsAndBoats& owner, master::MasterKind kind,
                    QWidget* parent = nullptr);

    QTableView* grid() const;
    Navigator* navigator() const;
    // Shows the state of the file and the mode: caption, grid, navigator.
    void applyState();

private:
    master::MasterFile& file() const;

    ClubsAndBoats& owner_;
    master::MasterKind kind_;
    QLabel* caption_;
    MasterGrid* grid_;
};

// The mode buttons of a master tab for the actions prefix + "Edit",
// "MultiSel" and "MultDelete", each showing whether its mode is on.
void addModeButtons(QLayout* bar, MainWindow& window, const QString& prefix,
                    const std::function<master::TabMode()>& mode);

} // namespace app
