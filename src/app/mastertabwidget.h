#pragma once

#include "entry/recordpanel.h"
#include "master/mastertab.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace app {

class ClubsAndBoats;
class GridBinding;
class MainWindow;
class Navigator;
class ViewModel;

// The "Clubs" or "Boote" tab: the file's caption, the two mode buttons,
// the grid of the file's view and the navigator's insert, post and cancel.
// In edit mode the cells are edited and a changed row is posted through
// the file's rules when the row is left or posted; in multi-select mode
// rows are marked for deleting and typing searches the current column.
class MasterTabWidget : public QWidget {
    Q_OBJECT
public:
    MasterTabWidget(MainWindow& window, ClubsAndBoats& owner, master::MasterKind kind,
                    QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    Navigator* navigator() const { return navigator_; }
    // Shows the state of the file and the mode: caption, grid, navigator.
    void applyState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    master::MasterFile& file() const;
    void navigate(int button);
    void selectionChanged();
    void finishCellEditor(bool keepText);

    ClubsAndBoats& owner_;
    master::MasterKind kind_;
    entry::RecordPanel record_;
    QLabel* caption_;
    QTableView* grid_;
    ViewModel* model_;
    Navigator* navigator_;
    GridBinding* gridBinding_;
    bool cellTyped_ = false; // an open cell editor was typed in
};

} // namespace app
