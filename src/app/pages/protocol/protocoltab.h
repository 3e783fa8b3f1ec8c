#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace entry {
class ProtocolPresenter;
}
namespace store {
class Ui;
}

namespace app {

class ClassNumberField;
class Navigator;
class GridBinding;
class ViewModel;

// The race protocol tab ("Wf-Protokoll"): the class field, the protocol
// panel with its navigator and the grid of the class's protocols. Shows
// the presenter's state and hands it the user's typing.
class ProtocolTab : public QWidget {
    Q_OBJECT
public:
    ProtocolTab(entry::ProtocolPresenter& presenter, store::Ui& ui, QWidget* parent = nullptr);
    ~ProtocolTab() override;

    // The controls of the control groups: the class field with its label
    // (17), the class name (18), the input panel and grid (19) and the
    // counts of an abandoned race (20).
    QList<QWidget*> classControls() const;
    QList<QWidget*> nameControls() const;
    QList<QWidget*> panelControls() const;
    void showCounts(bool shown);

    // Puts the focus into a control by its name, its text selected.
    void focusControl(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildClassPanel();
    QWidget* buildInputPanel();
    void buildGrid();
    QLineEdit* addField(const QString& field, int maxLength, const QString& hint);
    void connectPanel();
    void guarded(const std::function<void()>& command);
    void showState();
    void showUnits();
    void leaveField(QLineEdit* field);

    entry::ProtocolPresenter& presenter_;
    store::Ui& ui_;
    ClassNumberField* classField_ = nullptr;
    QGroupBox* panel_ = nullptr;
    Navigator* navigator_ = nullptr;
    QList<QLineEdit*> fields_;
    QComboBox* status_ = nullptr;
    QLabel* windLabel_ = nullptr;
    QLabel* courseLabel_ = nullptr;
    QList<QWidget*> currentControls_;
    QDoubleSpinBox* currentFactor_ = nullptr;
    QList<QWidget*> countControls_;
    QPlainTextEdit* remark_ = nullptr;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* gridBinding_ = nullptr;
    bool showing_ = false;
};

} // namespace app
