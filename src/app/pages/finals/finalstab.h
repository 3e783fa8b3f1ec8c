#pragma once

#include "entry/finalspresenter.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace store {
class Ui;
}

namespace app {

class GridBinding;
class ViewModel;

// The tab "Finale" ("Meisterschaft mit Finale"): the grid of every entry
// with its rank and classes beside the panel "Finale der Meisterschaft"
// with the parameters of the final and its buttons.
class FinalsTab : public QWidget {
    Q_OBJECT
public:
    FinalsTab(entry::FinalsPresenter& presenter, store::Ui& ui, QWidget* parent = nullptr);
    ~FinalsTab() override;

    entry::FinalsPresenter& presenter() const { return presenter_; }
    QTableView* grid() const { return grid_; }
    QSpinBox* field(entry::FinalsPresenter::Field field) const { return fields_.at(field); }

    // The presenter's state into the grid, the fields and the boxes; a box
    // set here is no click.
    void refresh();

private:
    using Field = entry::FinalsPresenter::Field;
    QSpinBox* spinBox(Field field, const char* name, const QString& hint);
    QWidget* buildPanel();
    void buildGrid();
    void leave(Field field);
    void guarded(const std::function<void()>& command);
    void takeFocus();

    entry::FinalsPresenter& presenter_;
    store::Ui& ui_;
    std::map<Field, QSpinBox*> fields_;
    std::map<Field, QLabel*> labels_;
    QDoubleSpinBox* factor_ = nullptr;
    QCheckBox* plan_ = nullptr;
    QCheckBox* fleetNotHeld_ = nullptr;
    QCheckBox* noFleet_ = nullptr; // ChBoxKeinFlottenfinale
    QCheckBox* ties_ = nullptr;    // ChBoxFinalGleichstand
    QPushButton* takeOver_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* help_ = nullptr;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* binding_ = nullptr;
    bool leaving_ = false; // a field's check is showing its message
};

} // namespace app
