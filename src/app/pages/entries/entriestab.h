#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace entry {
class EntriesPresenter;
}
namespace store {
class Ui;
}

namespace app {

class ClassNumberField;
class Navigator;
class GridBinding;
class ViewModel;

// The entries tab ("Segler"): the class field, the toolbar with the modes
// and commands of "Bearbeiten", the entry panel with its navigator and
// crew rows, and the grid of the entries. Shows the presenter's state and
// hands it the user's typing and clicks.
class EntriesTab : public QWidget {
    Q_OBJECT
public:
    // The toolbar shows these actions (the entries entries of the menu).
    EntriesTab(entry::EntriesPresenter& presenter, store::Ui& ui,
               const QList<QAction*>& toolActions = {}, QWidget* parent = nullptr);
    ~EntriesTab() override;

    // The controls of the control groups: the class field with its label
    // (3), the class name (4), the grid and the entry panel (5).
    QList<QWidget*> classControls() const;
    QList<QWidget*> nameControls() const;
    QList<QWidget*> panelControls() const;
    ClassNumberField* classField() const { return classField_; }
    QTableView* grid() const { return grid_; }
    ViewModel* model() const { return model_; }

    // Puts the focus into a control by its name ("EdSNr"), or into the
    // grid's column of a field.
    void focusControl(const QString& name, bool inGrid = false);
    // The address dialog of the entry in front.
    void showAddressDialog();
    // A class typed into the class field and not yet applied is applied.
    void applyPendingClass();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildClassPanel(const QList<QAction*>& toolActions);
    QWidget* buildInputPanel();
    QToolButton* toolButton(QAction* action);
    void buildGrid();
    QLineEdit* addField(const QString& field, int maxLength, const QString& hint = {});
    QWidget* cell(const QString& field, QWidget* control, const QString& caption);
    void connectPanel();
    void guarded(const std::function<void()>& command);
    void showState();
    void showLayout();
    void showMode();
    void leaveField(QLineEdit* field);
    void doubleClicked(QLineEdit* field);
    void chooseEntryClass(QLineEdit* field);
    void gridDoubleClicked(const QModelIndex& index);
    void updateColumns();
    QString fieldOf(const QObject* control) const;

    entry::EntriesPresenter& presenter_;
    store::Ui& ui_;
    ClassNumberField* classField_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QGroupBox* panel_ = nullptr;
    Navigator* navigator_ = nullptr;
    QList<QLineEdit*> fields_;
    QList<QCheckBox*> flags_;
    QComboBox* paymentKind_ = nullptr;
    QLabel* yachtLabel_ = nullptr;
    // Each shown or hidden field with its label: by the field's name.
    QHash<QString, QWidget*> cells_;
    QList<QWidget*> crewRows_[7];
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* gridBinding_ = nullptr;
    bool showing_ = false;
    bool stateScheduled_ = false;
    QList<QAction*> toolActions_;
};

} // namespace app
