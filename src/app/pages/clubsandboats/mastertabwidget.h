#pragma once

#include "master/mastertab.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace app {

class ActionList;
class MasterFilePage;
class MasterGrid;
class Navigator;

// The "Clubs" or "Boote" tab: the file's caption, the two mode buttons and
// the file's grid with its navigator.
class MasterTabWidget : public QWidget {
    Q_OBJECT
public:
    MasterTabWidget(ActionList& actions, MasterFilePage& owner, QWidget* parent = nullptr);

    QTableView* grid() const;
    Navigator* navigator() const;
    // Shows the state of the file and the mode: caption, grid, navigator.
    void applyState();

private:
    master::MasterFile& file() const;

    MasterFilePage& owner_;
    QLabel* caption_;
    MasterGrid* grid_;
};

} // namespace app
