#pragma once

#include <QDialog>

class QPushButton;
class QShortcut;
class QTableView;

namespace entry {
class ResultsPresenter;
}
namespace store {
class Ui;
}

namespace app {

class ViewModel;

// "Seglerwahl für Zieleinlauf": the boats of the chosen classes that have
// not finished yet. A click on a boat records it as the next finisher. The
// window stays on top of the main window without blocking it, so results
// can still be typed on the results tab between clicks; it never takes the
// keyboard from the sail-number search there.
class FinishEntryWindow : public QDialog {
    Q_OBJECT
public:
    FinishEntryWindow(entry::ResultsPresenter& presenter, store::Ui& ui, QWidget* parent);

    QTableView* grid() const { return grid_; }
    // The grid follows the finish list: on only while it holds a boat.
    void showState();
    // The grid follows the finish list while the window is shown.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // "Ende" or the close button: finishing order is over.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    entry::ResultsPresenter& presenter_;
    store::Ui& ui_;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    QPushButton* end_ = nullptr;
    QShortcut* endKey_ = nullptr;
};

} // namespace app
