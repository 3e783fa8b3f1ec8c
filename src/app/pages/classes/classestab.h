#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace entry {
class ClassesPresenter;
}
namespace store {
class Ui;
}

namespace app {

class GridBinding;
class Navigator;
class ViewModel;

// The classes tab ("Klassen"): the regatta header, the class panel with its
// navigator, the class grid and the regatta remark. Shows the presenter's
// state and hands it the user's typing.
class ClassesTab : public QWidget {
    Q_OBJECT
public:
    // remarkAction is "Regatta-&Bemerkung..." of the "Bearbeiten" menu; the
    // tab's toolbar shows the same action.
    ClassesTab(entry::ClassesPresenter& presenter, store::Ui& ui, QAction* remarkAction,
               QWidget* parent = nullptr);

    // The controls of the two control groups: the header (1) and the class
    // panel, grid and remark (2).
    QList<QWidget*> headerControls() const;
    QList<QWidget*> classControls() const;

    // Puts the focus into a control by its name, its text selected.
    void focusControl(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildClassPanel(QAction* remarkAction);
    QWidget* buildRemarkPanel();
    void buildGrid();
    void connectPanel();
    void guarded(const std::function<void()>& command);
    void showState();
    void showGrid();
    void showRemark(bool shown);

    entry::ClassesPresenter& presenter_;
    store::Ui& ui_;

    QWidget* header_ = nullptr;
    QList<QLineEdit*> headerFields_;
    QGroupBox* classPanel_ = nullptr;
    Navigator* navigator_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* scoringKind_ = nullptr;
    QComboBox* resultKind_ = nullptr;
    QComboBox* pointSystem_ = nullptr;
    QComboBox* rulesEdition_ = nullptr;
    QSpinBox* penaltyPercent_ = nullptr;
    QCheckBox* a53_ = nullptr;
    QCheckBox* rankingList_ = nullptr;
    QLineEdit* rankingFactor_ = nullptr;
    QSpinBox* crewSize_ = nullptr;
    QCheckBox* birthYears_ = nullptr;
    QComboBox* primary_ = nullptr;
    QCheckBox* groupScoring_ = nullptr;
    QCheckBox* finalSeries_ = nullptr;
    QCheckBox* teamScoring_ = nullptr;
    QSpinBox* teamBest_ = nullptr;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* gridBinding_ = nullptr;
    QWidget* remarkPanel_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QPushButton* remarkOk_ = nullptr;
    bool showing_ = false;
};

} // namespace app
