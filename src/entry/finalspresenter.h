#pragma once

#include "entry/recordpanel.h"
#include "store/classtable.h"
#include "store/finalparams.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace store {
struct RegattaViews;
struct RuleContext;
class Ui;
class View;
} // namespace store

namespace entry {

// The tab "Finale": every entry of the regatta in a grid (view `SeMei`)
// with its rank and classes, and the panel "Finale der Meisterschaft" with
// the parameters of the final. Planning the final (`CbFinalParam`), the
// checks of the class fields, the take-over that assigns the boats to the
// final and the fleet final, and the flag of a fleet final that was not
// sailed (`ChBoxFinalFlotte`).
//
// The widgets show the state and forward clicks only: a box the program
// sets to show the stored parameters is no click.
class FinalsPresenter : public QObject {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
    };
    // The grid's columns in their order.
    static const QList<Column>& columns();

    // The parameter fields of the panel.
    enum class Field {
        Race,             // SpinEdFinalWF
        Boats,            // SpinEdFinalBoote
        FinalClass,       // SpinEdFinalPKl
        FleetGroups,      // SpinEdFlottGrup
        FleetGroup1,      // SpinEdFlott1PKl
        FleetGroup2,      // SpinEdFlott2PKl
        FleetGroup3,      // SpinEdFlott3PKl
        FleetSecondary,   // SpinEdFlottenSKl
        OverallSecondary, // SpinEdGesamtSKl
        None,
    };
    struct FieldRange {
        int minimum;
        int maximum;
    };
    static FieldRange range(Field field);

    FinalsPresenter(store::RegattaViews& views, store::Ui& ui, store::RuleContext* rules = nullptr,
                    QObject* parent = nullptr);

    store::View& view() const;
    // Where the qualification class is kept ("MO-Finale", "QualiPKl").
    void setQualificationStore(std::function<void(int)> write) { writeQuali_ = std::move(write); }
    // Whether the tab is shown: while it is hidden a click plans nothing.
    void setTabShown(std::function<bool()> shown) { tabShown_ = std::move(shown); }

    // The tab was entered or the group opened: the stored parameters into
    // the fields and boxes, the grid refreshed.
    void enter();
    // Another group was opened or the group closed: nothing typed is kept.
    void groupChanged();

    // --- the grid ---
    bool chooseRow(int position);
    bool isEditable(const QString& field) const;
    bool isShown(const QString& field) const;
    // A typed cell of "P" or "S1" to "S5": an existing class or empty,
    // saved at once; false when refused (told).
    bool typeCell(int position, const QString& field, const QString& text);

    // --- the parameters ---
    int value(Field field) const;
    double factor() const { return factor_; }
    bool fieldEnabled(Field field) const;
    // A field typed or spun; its check waits until it is left.
    void setValue(Field field, int value);
    void setFactor(double factor); // SpinEdPktMulti: 1.0, 1.5 or 2.0
    // The field was left: the class fields are checked (B), the boat count
    // other than 10 is warned about. False when the field was refused (it
    // is 0 then and keeps the focus).
    bool leaveField(Field field);

    // The championship's rules, taken over with the other parameters:
    // ties on points broken by the final race first (ChBoxFinalGleichstand),
    // and no fleet final, the other boats keeping their qualification
    // (ChBoxKeinFlottenfinale; the fleet fields are then switched off).
    bool tiesByFinalRace() const { return ties_; }
    bool noFleetFinal() const { return noFleet_; }
    void setTiesByFinalRace(bool on);
    void setNoFleetFinal(bool on);

    bool planChecked() const { return planChecked_; }   // CbFinalParam
    bool fleetNotHeld() const { return fleetNotHeld_; } // ChBoxFinalFlotte
    bool fleetNotHeldEnabled() const { return stored_.scored && !stored_.noFleetFinal; }
    bool takeOverEnabled() const { return takeOverEnabled_; }
    bool planned() const { return stored_.planned; }
    bool scored() const { return stored_.scored; }
    int qualificationClass() const { return quali_; }
    // The marks the classes of the final take over (held in memory only).
    const QString& derivedMarks() const { return derived_; }
    // Where the focus should go after the last command; the widget says
    // when it has put it there, so that later changes leave it alone.
    Field focus() const { return focus_; }
    void focusTaken() { focus_ = Field::None; }

    void clickPlan(bool checked);         // CbFinalParam
    void clickFleetNotHeld(bool checked); // ChBoxFinalFlotte
    bool takeOver();                      // BtnFinalUebernehmen
    void reset();                         // BtnFinalAbbr
    void help();                          // BtnFinalHilfe

Q_SIGNALS:
    void stateChanged();
    // The help page of the final series is to be opened.
    void helpRequested();
    // Parameters or boats were stored: the group is changed.
    void regattaChanged();

private:
    QString checkClassField(Field field, int classNumber) const;
    // The checks of the fields before a take-over: each failing one's field
    // and message.
    std::vector<std::pair<Field, QString>> takeOverFaults() const;
    store::FinalParams fromFields() const;
    void showParams(const store::FinalParams& params);
    void resetFields();
    bool storeParams(const store::FinalParams& params);
    void giveRoles(const store::FinalParams& params);
    void uncheckPlan();
    void updateCounts();
    int bestRankedClass() const;
    bool refuseGroupedQualification();
    QString qualificationMarks() const;
    void reloadClasses();

    store::RegattaViews& views_;
    store::Ui& ui_;
    store::RuleContext* rules_;
    RecordPanel panel_;
    std::function<void(int)> writeQuali_;
    std::function<bool()> tabShown_;
    store::ClassTable classes_;

    store::FinalParams stored_; // as kept with the regatta
    std::array<int, 9> values_{};
    double factor_ = 2.0;
    bool ties_ = false;
    bool noFleet_ = false;
    bool planChecked_ = false;
    bool fleetNotHeld_ = false;
    bool takeOverEnabled_ = false;
    int quali_ = 0;
    QString derived_;
    int secondaryColumns_ = 0; // KombiWert
    Field focus_ = Field::None;
};

} // namespace entry
