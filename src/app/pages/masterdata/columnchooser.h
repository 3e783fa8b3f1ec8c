#pragma once

#include "master/sailorcolumns.h"

#include <QDialog>

#include <functional>

class QListWidget;

namespace app {

// The column chooser of a grid of the "Stammdaten" tab ("Stamm-Datenbank...",
// "Aktuelle Segler-Datei"): a narrow window with a check list of the
// grid's columns. Ticking an item shows its column at once, unticking hides
// it. Its place is kept under "DlgStaCol" or "DlgStaSeCol".
class ColumnChooser : public QDialog {
    Q_OBJECT
public:
    // shown(field) says whether a column is shown now; show(field, on)
    // shows or hides it.
    ColumnChooser(master::SailorGrid grid, std::function<bool(const QString&)> shown,
                  std::function<void(const QString&, bool)> show, QWidget* parent);

    QListWidget* list() const { return list_; }
    // The items ticked as the grid shows its columns now.
    void refresh();

private:
    std::function<bool(const QString&)> shown_;
    QListWidget* list_;
    bool filling_ = false;
};

} // namespace app
