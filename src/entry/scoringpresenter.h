#pragma once

#include "scoring/classscoring.h"
#include "scoring/scoringview.h"
#include "store/finalparams.h"

#include <QObject>
#include <QString>

#include <array>

namespace store {
struct RegattaViews;
struct RuleContext;
class Ui;
} // namespace store

namespace entry {

// The scoring tab ("Wertung"): choosing a class, ticking the races to score
// and those whose results stay fixed, the discard count, how a secondary
// class is scored, and the start of the run. Holds the tab's state; the
// widgets show it and forward the user's input.
class ScoringPresenter : public QObject {
    Q_OBJECT
public:
    enum class Focus { ClassNumber, FirstRace };

    ScoringPresenter(store::RegattaViews& views, store::Ui& ui, QObject* parent = nullptr);

    // The rules' shared state: the changed flag, the class counts updated
    // before a run, the bulk-update flag around the write-back. Optional.
    void setRuleContext(store::RuleContext* context) { rules_ = context; }
    // The "StromFaktor" of the settings, e.g. "0,85".
    void setCurrentFactor(const QString& factor) { currentFactor_ = factor; }
    scoring::ClassScoring& scoring() { return scoring_; }

    // EdWeKlNr: the typed class number; false when it was refused.
    bool selectClass(const QString& typed);
    // In a group-scored class, unchecking a race fixed when the boats were
    // regrouped asks first (Cancel keeps it); the overall class checks and
    // unchecks both boxes of a race together. In the classes of a final the
    // secondary classes tick both boxes of a race, the final and the fleet
    // final only the first (a click on the second ticks the first), and
    // clearing either box clears both.
    void setRaceChecked(int race, bool checked);  // ChBWeWf1 .. ChBWeWf15
    void setFixedChecked(int race, bool checked); // ChBWeWf1F .. ChBWeWf15F
    // Takes a fixed race out of the scoring (both boxes cleared), asking
    // first as a click does for a race the program fixed. False when the
    // race is not fixed or the question was cancelled.
    bool unfix(int race);
    // A race whose stored points the program fixed: by a regrouping in
    // group racing, or as a qualifying race taken over into the classes of
    // a final (stored mark "2" from the last run).
    bool fixedByProgram(int race) const;
    void setDiscards(int discards);               // SpinEdWeStreich, 0 to MaxDiscards
    void setTakeOver(bool takeOver);              // the take-over radio buttons
    // WeStart: runs the scoring of the chosen class. Without write-back
    // (a trial run) the tables stay as they are.
    scoring::ScoreOutcome start(bool writeBack = true);
    // WeAbbrechen, and every check that ends a run.
    void abort();

    // EdWeKlNr takes a class while the classes table is open.
    bool classFieldEnabled() const;
    int classNumber() const { return classNumber_; }
    const QString& classNumberText() const { return classNumberText_; }
    const QString& className() const { return className_; }
    const QString& classNote() const { return classNote_; }
    int highestRace() const { return highestRace_; }
    bool raceEnabled(int race) const { return race >= 1 && race <= highestRace_; }
    bool raceChecked(int race) const { return races_[race - 1]; }
    bool fixedRowVisible() const { return fixedRowVisible_; }
    bool fixedChecked(int race) const { return fixed_[race - 1]; }
    int discards() const { return discards_; }
    bool discardsEnabled() const { return highestRace_ >= 2; }
    bool takeOverVisible() const { return takeOverVisible_; }
    bool takeOverChosen() const { return takeOver_; }
    Focus focus() const { return focus_; }
    // The marks a start would score with.
    scoring::RaceMarks marks() const;

    // The result grid: the last run's result, or empty; always empty where
    // nothing shows it (a run from the command line that prints the totals).
    const scoring::ScoringView& view() const { return view_; }
    void setGridShown(bool shown) { gridShown_ = shown; }
    // The detail check boxes ("Datails anzeigen"): bits of `WeDetails`,
    // preset from the class at its selection and at every start. A box is
    // usable only where the class has such values (no times for places,
    // no corrected times for class scoring).
    int details() const { return details_; }
    bool detailEnabled(scoring::ViewDetail detail) const;
    // A click on a detail box: stored with the class, the grid rebuilt.
    void setDetailChecked(scoring::ViewDetail detail, bool checked);
    // MemoKlHinweis: the class note, stored in `KlHinweis` of the class.
    void setClassNote(const QString& note);
    // The class field was typed into: everything that depends on the
    // class is switched off until a choice is applied again.
    void classTyped(const QString& text);
    // The existing classes for the pick list: number, tab, name.
    QStringList classList();

Q_SIGNALS:
    void stateChanged();
    // The result grid: emptied, or filled from the scored working set.
    void gridCleared();
    void resultsChanged();
    // A run from this tab wrote its results: the group is changed.
    void regattaChanged();

private:
    void clearClass();
    void clearView();
    void showResults();
    int storedDetails(int classNumber) const;
    int enabledDetails() const;
    // Writes one field of the chosen class's `Klassen` record.
    void writeClassField(const QString& field, const QVariant& value);
    void scoreGroupPrimaries(int classNumber);
    void scoreFinalClasses();
    // A class with the final flag, and one of its secondary classes.
    bool finalClass() const;
    bool finalOverall() const;
    store::FinalParams finalParams() const;
    bool groupSecondary() const;
    bool confirmUnfixing(int race);

    store::RegattaViews& views_;
    store::Ui& ui_;
    scoring::ClassScoring scoring_;
    store::RuleContext* rules_ = nullptr;
    QString currentFactor_;

    int classNumber_ = 0;
    QString classNumberText_;
    QString className_;
    QString classNote_;
    int highestRace_ = 0;
    std::array<bool, scoring::MaxRaces> races_{};
    std::array<bool, scoring::MaxRaces> fixed_{};
    scoring::RaceMarks stored_; // the class's marks of its last run
    bool fixedRowVisible_ = false;
    int discards_ = 0;
    bool takeOverVisible_ = false;
    bool takeOver_ = false;
    int details_ = 0;
    bool resultsShown_ = false;
    bool gridShown_ = true;
    scoring::ScoringView view_ = scoring::emptyScoringView();
    Focus focus_ = Focus::ClassNumber;
};

} // namespace entry
