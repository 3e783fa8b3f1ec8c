#pragma once

#include "entry/scoringpresenter.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace app {

class ClassNumberField;
class ScoringGrid;

// The tab "Wertung": the class, the races to score and to keep fixed, the
// discards, how a secondary class is scored, the start of the run, and the
// result grid with its detail choice and the class note. Shows the state of
// entry::ScoringPresenter and forwards the user's input to it. The main
// window owns the presenter, as it owns every tab's.
class ScoringTab : public QWidget {
    Q_OBJECT
public:
    explicit ScoringTab(entry::ScoringPresenter& presenter, QWidget* parent = nullptr);

    entry::ScoringPresenter& presenter() { return presenter_; }
    ScoringGrid* grid() const { return grid_; }

    // A group was opened or closed: the tab starts over, its class field
    // usable while the classes table is open.
    void reset();

Q_SIGNALS:
    // "&Hilfe": the help on the scoring run.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createClassRow();
    QWidget* createRaceBoxes();
    QWidget* createOptionsRow();
    QGroupBox* createRunBox();
    QGroupBox* createDetailsBox();

    void applyClass(const QString& text);
    void start();
    void showState();
    void showView();
    void placeFocus();
    void setKeyboardOrder();

    entry::ScoringPresenter& presenter_;

    ClassNumberField* classField_ = nullptr; // EdWeKlNr

    std::array<QLabel*, scoring::MaxRaces> raceNumbers_{};
    std::array<QCheckBox*, scoring::MaxRaces> races_{}; // ChBWeWf1 ..
    std::array<QCheckBox*, scoring::MaxRaces> fixed_{}; // ChBWeWf1F ..
    QLabel* fixedCaption_ = nullptr;

    QLabel* discardsLabel_ = nullptr;
    QSpinBox* discards_ = nullptr; // SpinEdWeStreich
    QGroupBox* takeOverBox_ = nullptr;
    QRadioButton* takeOver_ = nullptr;
    QRadioButton* ownScoring_ = nullptr;
    QGroupBox* runBox_ = nullptr; // "Wertung"
    QPushButton* start_ = nullptr;
    QPushButton* abort_ = nullptr;
    QGroupBox* detailsBox_ = nullptr; // GrBoxWe2
    std::array<QCheckBox*, 4> details_{};

    ScoringGrid* grid_ = nullptr; // StrGridE
    QLabel* noteLabel_ = nullptr;
    QPlainTextEdit* note_ = nullptr; // MemoKlHinweis
};

} // namespace app
