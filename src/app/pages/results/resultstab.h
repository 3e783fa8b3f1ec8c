#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;

namespace entry {
class ResultsPresenter;
class SailNumberSearch;
} // namespace entry
namespace store {
class ClassTable;
class Ui;
} // namespace store

namespace app {

class ClassNumberField;
class Navigator;
class GridBinding;
class ViewModel;

// The results tab ("Ergebnisse"): class and race above, the results grid,
// and the lower panel in which each boat's rank, times, code and points are
// typed. Shows the presenter's state and hands it every keystroke; Enter in
// a result field posts the boat and moves on, so a race is typed as "rank
// Enter" for each boat.
class ResultsTab : public QWidget {
    Q_OBJECT
public:
    // The actions of the tab's toolbar, by their names in the main window.
    struct Actions {
        QAction* byList = nullptr;     // ActErgListe
        QAction* byFinish = nullptr;   // ActErgZE
        QAction* deleteLast = nullptr; // ActErgLeDelete
        QAction* deleteAll = nullptr;  // ActErgAllDelete
        QAction* startTimes = nullptr; // ActErgZtVersatz
    };
    ResultsTab(entry::ResultsPresenter& presenter, const store::ClassTable& classes, store::Ui& ui,
               const Actions& actions, QWidget* parent = nullptr);
    ~ResultsTab() override;

    // The class field with its label (control group 8), the class name and
    // the race field with its label (9), the grid (10), and the search
    // field with its label, which the lower panel's group turns on (11).
    QList<QWidget*> classControls() const;
    QList<QWidget*> raceControls() const;
    QWidget* grid() const;
    QList<QWidget*> searchControls() const;
    // While the tab is being left its class field applies nothing.
    void setLeaving(std::function<bool()> leaving) { leaving_ = std::move(leaving); }

    // Puts the focus into a control by its name, its text selected.
    void focusControl(const QString& name);
    QLineEdit* searchField() const { return search_; }
    QListWidget* codeList() const { return codeList_; }
    QListWidget* matchList() const { return matchList_; }
    // Brings the field texts, panel and commands up to the presenter's state.
    void showState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildUpperPanel();
    QWidget* buildLowerPanel(const Actions& actions);
    void buildGrid();
    void buildCodeList();
    void buildMatchList();
    void runSearch();
    void searched(int outcome);
    QLineEdit* addField(const QString& name, int maxLength, const QString& hint);
    QWidget* column(QLabel* label, QWidget* control);
    void connectTab();
    void guarded(const std::function<void()>& command);
    void typed(QLineEdit* field, const QString& text);
    void showGrid();
    void showPanel();
    void showCodeList();
    void applyClass(const QString& text);
    QString fieldOf(const QLineEdit* field) const;

    entry::ResultsPresenter& presenter_;
    store::Ui& ui_;
    std::function<bool()> leaving_;
    ClassNumberField* classField_ = nullptr;
    QLineEdit* race_ = nullptr;
    QLabel* raceLabel_ = nullptr;
    QTableView* grid_ = nullptr;
    ViewModel* model_ = nullptr;
    GridBinding* gridBinding_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* rank_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* stop_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* points_ = nullptr;
    QLabel* pointsLabel_ = nullptr;
    QSpinBox* zfp_ = nullptr;
    QWidget* zfpColumn_ = nullptr;
    QWidget* rankColumn_ = nullptr;
    QWidget* startColumn_ = nullptr;
    QWidget* stopColumn_ = nullptr;
    QWidget* classStartColumn_ = nullptr;
    QLabel* classStartLabel_ = nullptr;
    QLineEdit* classStart_ = nullptr;
    QLineEdit* classNumber_ = nullptr;
    Navigator* navigator_ = nullptr;
    QPushButton* dnc_ = nullptr;
    QPushButton* dna_ = nullptr;
    QToolButton* byList_ = nullptr;
    QToolButton* byFinish_ = nullptr;
    QListWidget* codeList_ = nullptr;
    QListWidget* matchList_ = nullptr;
    std::unique_ptr<entry::SailNumberSearch> finder_;
    QList<QLineEdit*> resultFields_;
    QString pointsCaption_;
    QString yachtField_;
    bool showing_ = false;
};

} // namespace app
