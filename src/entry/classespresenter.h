#pragma once

#include "entry/formtab.h"
#include "entry/recordpanel.h"
#include "store/formchecks.h"
#include "store/racingrules.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
class View;
struct RegattaViews;
} // namespace store

namespace entry {

// The classes tab ("Klassen"): the regatta's header, its classes with the
// settings that decide how each is recorded and scored, and the remark on
// the course of the event. Holds what the panel shows and runs the rules
// of the tab against the class records; the widgets show its state and
// hand in the user's typing.
class ClassesPresenter : public QObject, public store::ClassFormChecks {
    Q_OBJECT
public:
    ClassesPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                     QObject* parent = nullptr);
    ~ClassesPresenter() override;

    // --- regatta header: RegName, RegDatum, WfLeiter, SchiedsrName ---
    QString headerText(const QString& field) const;
    // The field was left: a changed text is stored and saving enabled.
    void leaveHeaderField(const QString& field, const QString& text);

    // --- the class panel ---
    // What the panel shows: the class record in front, or the one edited.
    QString numberText() const { return numberText_; }
    QString text(const QString& field) const;
    bool isChecked(const QString& field) const;
    // "1,25", or empty.
    QString rankingFactorText() const;
    int crewSize() const;
    bool isEditing() const;
    bool hasClasses() const;
    // The class records as the grid shows them, in the view's order.
    store::View& view() const { return klassen(); }
    // A ranking-list factor as shown: "1,25", or empty.
    static QString factorText(const QVariant& factor);

    // EdKlNr: typing, and leaving after a change (the number check).
    void typeNumber(const QString& text);
    bool leaveNumber();
    void typeName(const QString& text);            // EdKlName
    void chooseScoringKind(const QString& wArt);   // Combo_WArt
    void chooseResultKind(const QString& eArt);    // Combo_EArt
    void choosePointSystem(const QString& system); // ComboPSyst
    void setRankingList(bool on);                  // RL-W
    bool leaveRankingFactor(const QString& text);  // EdQFakt
    void setCrewSize(int size);                    // ComboMsch
    void setBirthYears(bool on);                   // Jahrg
    void choosePrimary(const QString& kind);       // ComboPriSek
    void setGroupScoring(bool on);                 // GR-W
    void setFinalSeries(bool on);                  // MO-F
    void setTeamScoring(bool on);                  // Team-W
    // "Beste je Team" (SpinTeamBeste): with team scoring the best N boats
    // of each team count and the teams rank by their sum (nations cups);
    // 0 keeps the mean after the team discards. Kept in `ReserveF`, empty
    // for 0, as `vindrella-cli team --best` keeps it.
    int teamBestBoats() const;
    void setTeamBestBoats(int best);
    static QVariant teamBestBoatsValue(int best);
    // The option "Wettfahrtregeln": the edition (index of
    // store::editionCaptions(), ComboWRegeln), the penalty percentage
    // (EdStrafe; outside 1 to 100 refused with the range) and A5.3
    // (ChBoxA53). Results change only with the next scoring run.
    store::RacingRules racingRules() const;
    void chooseRulesEdition(int index);
    bool leavePenaltyPercent(const QString& text);
    void setA53(bool on);

    // The navigator and the grid.
    using Command = NavigatorCommand;
    bool run(Command command);
    // A row of the grid was chosen.
    void selectRow(int position);
    // A column header of the grid was clicked: the classes in the order of
    // that field (a pending class is posted first).
    void sortBy(const QString& field);

    // --- the tab ---
    // Leaving the tab: the pending class and regatta records are posted
    // (a refused class is put back as stored) and the class table rebuilt.
    void leave();
    // Rebuilds the class table from the class records, pads their race
    // marks, creates the crew table when a class has four or more in a
    // crew, hands the races and discards of the qualification to the
    // classes of a planned final, and decides on the "Gruppen" and
    // "Finale" tabs.
    void rebuildClassTable();
    void showGroupAndFinalTabs();
    // A group was opened or created: the number field gets the focus.
    void groupOpened();
    // Classes written into the open group from outside (an import): the
    // panel starts again on the first of them.
    void classesReplaced();
    // Shows the class in front anew, e.g. after the group was closed.
    void refresh() { showRecord(); }

    // --- the regatta remark ---
    bool isRemarkShown() const { return remarkShown_; }
    QString remarkText() const;
    void showRemark();                       // "Regatta-&Bemerkung..."
    QString typeRemark(const QString& text); // returns the text as kept
    void acceptRemark(const QString& text);  // "OK"
    void hideRemark();                       // the group's controls go off

    // --- the rules' questions (ClassFormChecks) ---
    int shownClassNumber(const store::View& klassen) override;
    bool classNumberModified() override { return numberModified_; }
    void clearClassNumberModified() override { numberModified_ = false; }
    bool checkClassNumber(store::View& klassen, int oldNumber) override;
    bool checkClassRecord(store::View& klassen) override;
    void focusField(const QString& viewName, const QString& field) override;

Q_SIGNALS:
    // The panel, the grid or the header show something else.
    void changed();
    // The control that should have the focus ("EdKlNr", "ComboMsch"...),
    // with its text selected.
    void focusRequested(const QString& control);
    void remarkShownChanged(bool shown);
    // The tabs "Gruppen" and "Finale" are to be shown or hidden.
    void groupAndFinalTabs(bool groupScoringOpen, bool finalSeries);
    // The class table was rebuilt: the entries tab lays its panel out anew.
    void classTableRebuilt();

private:
    store::View& klassen() const;
    bool ensureEditing();
    void setField(const QString& field, const QVariant& value);
    void writeRacingRules(const store::RacingRules& rules);
    void showRecord();
    bool postPending();
    void classPosted(bool posted);
    void applyNewClassDefaults(bool onlyEmpty);
    void padRaceMarks();
    void takeOverQualification();
    bool numberCheck(int oldNumber);

    QString numberText_;
    bool numberModified_ = false;
    bool remarkShown_ = false;
    QString remarkDraft_;
    bool rankingFactorChanged_ = false;
    RecordPanel panel_;
};

} // namespace entry
