#pragma once

#include "app/widgets/viewmodel.h"
#include "entry/recordpanel.h"
#include "master/mastertab.h"

#include <QObject>

#include <functional>
#include <vector>

class QTableView;

namespace app {

class GridBinding;
class Navigator;

// The grid of a master file with its navigator's insert, post and cancel,
// as the club, boat-type and sailor master tabs show it. In edit mode the
// cells are edited and a changed row is posted through the file's rules
// when the row is left or posted; in multi-select mode rows are marked for
// deleting and typing searches the current column. The tab places the grid
// and the navigator in its layout.
class MasterGrid : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString navigatorName;  // "BtnClub"
        QString gridName;       // "cxGridClubs"
        QString accessibleName; // "Clubs"
        QList<ViewModel::Column> columns;
        int insertColumn = 0; // the column typed first in a new record
        // The columns fit their contents whenever the rows are new; off
        // where the user's layout sets the widths.
        bool fitColumns = true;
        // The mode whose button is down.
        std::function<master::TabMode()> mode;
        // The rows the user marked in multi-select mode.
        std::function<void(std::vector<store::RowId>)> marked;
    };

    MasterGrid(master::MasterFile& file, Options options, QWidget* parent);

    QTableView* grid() const { return grid_; }
    Navigator* navigator() const { return navigator_; }
    ViewModel* model() const { return model_; }
    // Shows the state of the file and the mode: grid and navigator.
    void applyState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navigate(int button);
    void selectionChanged();
    void editNewRow();
    void finishCellEditor(bool keepText);

    master::MasterFile& file_;
    Options options_;
    entry::RecordPanel record_;
    QTableView* grid_;
    ViewModel* model_;
    Navigator* navigator_;
    GridBinding* gridBinding_;
    bool cellTyped_ = false; // an open cell editor was typed in
};

} // namespace app
