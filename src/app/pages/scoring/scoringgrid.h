#pragma once

#include "scoring/scoringview.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace app {

// The texts of the scoring view as a table: a row per entry; the marker
// and the caption of a column are its two header lines.
class ScoringViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setView(const scoring::ScoringView& view);
    const scoring::ScoringView& view() const { return view_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    scoring::ScoringView view_ = scoring::emptyScoringView();
};

// The result grid of the scoring tab (StrGridE): read only, in a fixed-pitch
// font so that the padded texts line up; the columns from the rank to the
// name stay in place while the others scroll. Ctrl+C copies the selected
// cells, or the whole grid with its header lines when every cell is
// selected, as tab-separated text.
class ScoringGrid : public QTableView {
    Q_OBJECT
public:
    explicit ScoringGrid(QWidget* parent = nullptr);

    void setView(const scoring::ScoringView& view);
    const scoring::ScoringView& view() const { return model_->view(); }
    // The text Ctrl+C puts on the clipboard.
    QString copyText() const;
    void copyAll() const;
    void copySelection() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void fitColumns();
    void updateFrozenColumns();
    void placeFrozen();
    int frozenWidth() const;

    ScoringViewModel* model_;
    QTableView* frozen_; // lies over the fixed columns
};

} // namespace app
