#pragma once

#include "entry/recordpanel.h"
#include "store/classtable.h"
#include "store/formchecks.h"
#include "store/table.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
class View;
struct RegattaViews;
struct ClassSlot;
} // namespace store

namespace entry {

class ClassSelection;

// The label of the points field ("W´&GutPkt" or "Straf-Pkt") and the grid
// caption of the points column for a code.
QString pointsLabel(const QString& code);
QString pointsCaption(const QString& code);

// The results tab ("Ergebnisse"): the race officer chooses a class (or
// several) and a race and types each boat's rank, times, code and points.
// The presenter loads the race into the entries' result work fields, builds
// the results view, lays out the lower panel for the record in front and
// runs the checks of every typed value when the record is posted. Two
// modes: by entry list (rank Enter, rank Enter...) and by finishing order
// (boats picked from the finish list get the next rank of their class).
class ResultsPresenter : public QObject, public store::ResultFormChecks {
    Q_OBJECT
public:
    enum class Mode { EntryList, FinishingOrder };

    // What the lower panel offers for the record in front.
    struct Panel {
        bool rankEnabled = false;
        bool startEnabled = false; // EdEIndStartZt
        bool stopEnabled = false;  // EdEGestZt
        bool pointsEnabled = false;
        bool zfpShown = false;
        QString pointsLabel = QStringLiteral("W´&GutPkt");
        bool classStartShown = false; // EdEStartZt with its labels
        QString classStartLabel;      // "Startzeit" or "Zeitversatz"
        QString classStartText;       // the class's start or offset
        QString classNumber;          // EdEKl
    };
    // Columns of the grid beyond the fixed ones.
    struct Columns {
        bool country = false;
        bool yacht = false;
        QString yachtField = QStringLiteral("YachtName");
        QString yachtCaption = QStringLiteral("   Yachtname");
        bool rank = false;
        bool times = false; // stopped and elapsed time
        bool start = false; // individual start
        QString pointsCaption = QStringLiteral("W´GutPkt");
    };

    ResultsPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                     QObject* parent = nullptr);
    ~ResultsPresenter() override;

    // The class selection dialog for "M": shows the selection and returns
    // true on OK. Without one, "M" chooses nothing.
    void setClassSelectionDialog(std::function<bool(ClassSelection&)> dialog) {
        selectionDialog_ = std::move(dialog);
    }

    // --- upper panel ---
    const QString& classText() const { return classText_; }
    const QString& className() const { return className_; }
    const QString& raceText() const { return raceText_; }
    bool raceFieldEnabled() const { return raceFieldEnabled_; }
    int race() const { return race_; }
    bool isChosen(int classNumber) const;
    // EdEKlNr: typing empties a shown view; leaving runs the choice.
    void typeClass(const QString& text);
    bool leaveClass();
    // The pick list of the class field and a click on one of its lines.
    QStringList classList() const;
    bool pickClass(const QString& line);
    // EdEWfNr.
    void typeRace(const QString& text);
    bool leaveRace();
    // The focus enters the class or the race field: the view is posted
    // first, and a pending group re-scoring runs.
    void enterClassField();
    void enterRaceField();

    // --- the results view ---
    store::View& view() const;
    bool isBuilt() const { return built_; }
    bool gridEnabled() const { return gridEnabled_; }
    const Columns& columns() const { return columns_; }
    Mode mode() const { return mode_; }
    bool deleteAllEnabled() const { return deleteAllEnabled_; }
    bool deleteLastEnabled() const { return deleteLastEnabled_; }
    bool codeButtonsEnabled() const { return codeButtonsEnabled_; }
    // The finishing counter of a class (the highest rank given so far).
    int finishCounter(int classNumber) const;
    // A row of the grid was chosen (a pending edit is posted first).
    bool selectRow(int position);
    // A click on a column header.
    void headerClicked(const QString& field);

    // --- lower panel ---
    const Panel& panel() const { return panel_; }
    // A boat of the race is in front: its code can be typed, the
    // navigator posts it.
    bool recordShown() const;
    // The rank field is there for the classes typed by rank, and without
    // a class typed by time, whose only field it then is.
    bool rankShown() const { return columns_.rank || !columns_.times; }
    // The sail-number search finds a boat of the view, or in finishing
    // order the next finisher, even before the first one.
    bool searchEnabled() const;
    // The finish-entry window lists the boats still to finish.
    bool finishListShown() const { return built_ && mode_ == Mode::FinishingOrder; }
    // The current record's value of a result field ("GesegRg", "StartZt",
    // "GestopZt", "DNF", "WiedGutPk"), as the fields show it.
    QString fieldText(const QString& field) const;
    int zfpCount() const;
    // Typing into a field puts the text into the record at once; in the
    // rank, code and points fields not while it ends with a blank.
    void typeRank(const QString& text);        // EdERang
    void typeStartTime(const QString& text);   // EdEIndStartZt
    void typeStoppedTime(const QString& text); // EdEGestZt
    void typeCode(const QString& text);        // EdEDNF
    void typePoints(const QString& text);      // EdEWiedGut
    void setZfpCount(int count);               // SpinEdEAnzZFP
    // Posts the record (its checks run); false when a check refused.
    bool post();
    void cancel();
    // Enter in a result field: post, and when nothing else is to be typed
    // for this boat, move on to the next one. The keyboard flow of the tab.
    bool enterPressed(const QString& control);
    // The code list: its lines, and a click on one of them. It opens beside
    // the code column, further left by the width of each time column the
    // chosen classes leave hidden: these, of "StartZt", "GestopZt" and
    // "GesegZt".
    // The code list of the current boat's class.
    QStringList codeList() const;
    QStringList hiddenTimeColumns() const;
    bool chooseCode(const QString& line);
    // "DNC" and "DNA": every boat of the view without any result gets the code.
    void assignToUnfinished(const QString& code);

    // --- commands of the toolbar and the "Bearbeiten" menu ---
    void setMode(Mode mode);
    bool deleteLast();
    bool deleteAll();
    // Finishing order: the finish list (entries without a result yet).
    store::View& finishList() const;
    // Records the finish list's entry at position as the next finisher.
    bool recordFinisher(int position);
    // A click on a header of the finish list: "Segel-Nr" sorts it by the
    // entry key, ascending, and each further click turns the direction.
    void finishHeaderClicked(const QString& field);
    // New start times or offsets of the classes were stored.
    void startTimesChanged();

    // --- the tab's control groups, switched by the work form ---
    // 9: the class name and the race field, on once a class is chosen;
    // 10: the grid (with the results actions and "DNC", "DNA" when it goes
    // off), on for a valid race; 11: the lower panel, switched on when it
    // is laid out for the chosen classes and when the mode changes, never
    // off. Typing into the class field turns 9 and 10 off.
    bool isControlGroupEnabled(int group) const;

    // --- group racing ---
    // A race fixed in an earlier group division may be opened again: its
    // boats are then shown in the groups they sailed it in, and the race
    // waits to be scored again. The re-scoring scores the chosen classes
    // for that race alone and puts every boat back into its current group;
    // it runs when the class or race field is entered, when the tab is
    // left and before every file operation.
    bool isGroupRescoringPending() const { return rescoring_; }
    void rescoreGroupRace();
    // The "StromFaktor" of the settings, for the re-scoring.
    void setCurrentFactor(const QString& factor) { currentFactor_ = factor; }
    const QString& currentFactor() const { return currentFactor_; }

    // --- the tab ---
    void enter();
    void leave();
    void groupClosed();

    // --- the rules' questions (ResultFormChecks) ---
    bool checkPendingResultFields(store::View& seg) override;
    void showResultsRow(store::View& seg) override;
    // Set when a start or stopped time was refused by its last check.
    bool timeRefused() const { return timeRefused_; }
    void setCameFromSearch(bool on) { cameFromSearch_ = on; }

Q_SIGNALS:
    // Fields, panel, commands or grid changed.
    void changed();
    // The control that should get the focus ("EdERang", "EdEDNF"...).
    void focusRequested(const QString& control);
    // One of the control groups 9, 10 and 11 was switched.
    void controlGroupChanged(int group, bool enabled);

private:
    friend class ResultChecks;
    store::RegattaViews& views() const;
    const store::ClassSlot& classOf(const store::View& row) const;
    store::ResultKind kindOf(const store::View& row) const;
    void chooseOnly(int classNumber);
    bool chooseSeveral();
    void emptyView();
    bool openRace();
    void loadRace();
    void buildView();
    void layOutPanel();
    void adaptFields();
    void adaptFieldsForNextFinisher();
    void updateCommands();
    bool ensureEditing();
    void typeField(const QString& field, const QString& text);
    void typeKeystroke(const QString& field, const QString& text);
    QString typedText(const store::View& seg, const QString& field) const;
    QString primaryControl() const;
    void focus(const QString& control);
    bool writeRow();
    void setControlGroup(int group, bool enabled);
    void moveRanks(const std::vector<std::pair<store::RowId, int>>& moves);
    void resetGroupingWhenUnscored();
    void moveToSailedGroup(store::Row& row, const QString& sailedClass, int classField,
                           int savedField) const;
    void scoreChosenClassesInRace();
    void restoreCurrentGroups();

    // The checks, in resultchecks.cpp.
    bool checkCode(store::View& seg, const QString& oldRank);
    bool checkPoints(store::View& seg);
    bool checkRank(store::View& seg, const QString& oldRank);
    bool checkStartTime(store::View& seg);
    bool checkStoppedTime(store::View& seg);
    bool ask(const QString& text);
    void refuse(const QString& text, bool warning = false);
    QString elapsed(const QString& start, const QString& stop) const;
    QString classStart(int classNumber);
    std::vector<store::RowId> shownOfClass(int classNumber, store::RowId except) const;
    int rankOf(store::RowId id) const;
    bool rankHeldByOther(int classNumber, int rank, store::RowId except) const;
    void closeGap(int classNumber, int rank, store::RowId except);
    void insertRank(int classNumber, int rank, int ownOldRank, store::RowId except);

    std::function<bool(ClassSelection&)> selectionDialog_;

    QString classText_;
    QString className_;
    QString raceText_;
    int race_ = 0;
    bool classModified_ = false;
    bool raceModified_ = false;
    bool raceFieldEnabled_ = false;  // control group 9
    bool gridGroupEnabled_ = false;  // control group 10
    bool panelGroupEnabled_ = false; // control group 11
    bool built_ = false;
    bool gridEnabled_ = false;
    bool deleteAllEnabled_ = false;
    bool deleteLastEnabled_ = false;
    bool codeButtonsEnabled_ = false;
    Mode mode_ = Mode::EntryList;
    bool sortBySail_ = true;
    bool descending_ = false;
    bool headerSorted_ = false;
    bool finishSorted_ = false;
    bool finishDescending_ = false;
    Columns columns_;
    Panel panel_;
    std::array<int, 16> finishCounters_{};
    int runningNumber_ = 1;

    // Fields typed since the record's last post with the text typed (which
    // may be longer than the field holds), and what a refused check asks of
    // the post that ran it.
    QHash<QString, QString> modified_;
    bool cancelAfterRefusal_ = false;
    QString refusedControl_;
    bool timeRefused_ = false;
    bool startWarningArmed_ = false;
    bool cameFromSearch_ = false;
    bool adjusting_ = false;  // other entries' ranks are being moved
    bool reentering_ = false; // the tab is entered again: no group question
    bool rescoring_ = false;  // the race waits for its group re-scoring
    QString currentFactor_;
    RecordPanel record_;
};

} // namespace entry
