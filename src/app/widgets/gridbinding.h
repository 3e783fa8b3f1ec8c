#pragma once

#include <QObject>

#include <functional>

class QModelIndex;
class QTableView;

namespace app {

class ViewModel;

// Binds a table panel's grid to its view model and the presenter both
// ways: a row the user chooses goes to the presenter (which posts the
// record in edit first), and the view's current record, the new one while
// inserting, is the grid's current row. What the binding moves itself, and
// what the grid does while following a record whose key moves its row, is
// no choice of the user. Tab leaves a grid whose rows are only chosen.
class GridBinding : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The presenter takes the chosen row; false when it refused (the
        // record in edit could not be posted): the grid goes back.
        std::function<bool(int row)> chooseRow;
        // Whether the grid's current row stands for the record now; not
        // in a multi-selection, where the user marks rows instead.
        std::function<bool()> followsRecord = {};
        // The tab's guard: no failure crosses into the event loop, and
        // nothing runs while the tab fills its widgets.
        std::function<void(const std::function<void()>&)> guard = {};
        // Rows are marked by the user (a multi-select mode): the current
        // row moves without touching the marks.
        std::function<bool()> keepsMarks = {};
    };

    GridBinding(QTableView* grid, ViewModel* model, Options options);

    // The view's current record becomes the grid's current row (the
    // column stays). Called after the presenter changed something.
    void showCurrentRow();
    // The binding is moving the grid itself.
    bool isFollowing() const { return following_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowChosen(const QModelIndex& current, const QModelIndex& previous);
    bool followsRecord() const;

    QTableView* grid_;
    ViewModel* model_;
    Options options_;
    bool following_ = false;
};

} // namespace app
