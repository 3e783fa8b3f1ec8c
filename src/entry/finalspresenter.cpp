/*
 * Drives the final tab: the field values live in values_, indexed by Field, next to the stored
 * parameters stored_, the plan checkbox state and the class table classes_. enter() reads the
 * stored parameters from the regatta table and shows them. The setters mark a pending take-over
 * while the plan is checked, and leaveField checks class fields and gives the classes their roles
 * at once. takeOver validates, derives the fixed marks, deals out the boats, stores the parameters
 * and writes the marks; uncheckPlan undoes the assignment. Each user action ends with
 * stateChanged, and each write to the regatta with regattaChanged.
 */
#include "entry/finalspresenter.h"

#include "entry/classnumber.h"
#include "entry/finalassignment.h"
#include "store/classcount.h"
#include "store/errorbox.h"
#include "store/groupconfig.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"
#include "store/table.h"
#include "store/ui.h"
#include "store/view.h"

#include <algorithm>

namespace entry {

using store::Answer;
using store::Buttons;
using store::FinalParams;
using store::FinalRole;
using store::Icon;
using Field = FinalsPresenter::Field;

namespace {

// The boat count shown when the stored parameters have fewer than two boats; leaveField warns
// whenever Boats differs from it.
constexpr int defaultBoats = 10;

// Shown by uncheckPlan and takeOver when stored_.scored is set; both then refuse to change
// anything.
const QString alreadyScored = QStringLiteral(
    "Die Finalwettfahrt wurde bereits gewertet!\r\rDie Parameter des Finales können  n i c h t  "
    "mehr geändert werden!\rWenn eine Änderung der Finalwertung zwingend erforderlich ist, so muß "
    "auf die\rSicherungskopie, die nach Abschluß der Qualifikationswettfahrten erstellt wurde,\r"
    "zurückgegriffen werden.\rAuf der Basis der Sicherungskopie müssen die Parameter und "
    "Ergebnisse des Finales\rerneut eingegeben werden und der Wertungslauf der Finalwettfahrt "
    "durchgeführt werden.");

// Appended to every fleet fault in takeOverFaults, because fleet classes are required even when
// the fleet final is not sailed.
const QString stillTheQualification = QStringLiteral(
    "Auch wenn das Flottenfinale nicht gesegelt wird, ist die Angabe der Primärklasse "
    "erforderlich.");

// Field enumerators serve directly as indexes into values_; value and setValue turn Field::None
// away before it gets here.
int indexOf(Field field) {
    return int(field);
}

// The six fields holding a class number; only these go through checkClassField when left. Race,
// Boats and FleetGroups do not.
bool isClassField(Field field) {
    return field == Field::FinalClass || field == Field::FleetGroup1 ||
           field == Field::FleetGroup2 || field == Field::FleetGroup3 ||
           field == Field::FleetSecondary || field == Field::OverallSecondary;
}

// Secondary fields must name secondary classes; every other class field must name a primary class.
bool isSecondaryField(Field field) {
    return field == Field::FleetSecondary || field == Field::OverallSecondary;
}

} // namespace

// Grid columns as field name and header, built once. isShown hides SK2 to SK5 according to
// secondaryColumns_.
const QList<FinalsPresenter::Column>& FinalsPresenter::columns() {
    static const QList<Column> all = {
        {"Nat", "Land"},
        {"SNr", "Segel-Nr"},
        {"StmName", "St´mann-Name"},
        {"StmVName", "Vorname"},
        {"StmClub", "Club"},
        {"GesamtRg", "Rang"},
        {"PKl", "P"},
        {"SK1", "S1"},
        {"SK2", "S2"},
        {"SK3", "S3"},
        {"SK4", "S4"},
        {"SK5", "S5"},
    };
    return all;
}

// Boats 2 to 99, fleet groups 1 to 3; every other field, class numbers included, runs 0 to 15,
// where 0 means empty.
FinalsPresenter::FieldRange FinalsPresenter::range(Field field) {
    switch (field) {
    case Field::Boats:
        return {2, 99};
    case Field::FleetGroups:
        return {1, 3};
    default:
        return {0, 15};
    }
}

FinalsPresenter::FinalsPresenter(store::RegattaViews& views, store::Ui& ui,
                                 store::RuleContext* rules, QObject* parent)
    : QObject(parent), views_(views), ui_(ui), rules_(rules), panel_(views.seMei, {}) {
    // values_ holds the defaults before enter() reads any stored parameters.
    resetFields();
    // A view that is not open yet only gets its order set, so it opens in rank order; an open view
    // is reordered by enter().
    if (!views_.seMei.isOpen())
        views_.seMei.setOrderFields({QStringLiteral("GesamtRg")});
}

store::View& FinalsPresenter::view() const {
    return views_.seMei;
}

// The qualification class comes from the rule context when there is one; otherwise the last quali_
// is kept. classes_ is then loaded with it.
void FinalsPresenter::reloadClasses() {
    if (rules_)
        quali_ = rules_->qualificationClass;
    store::loadClassTable(classes_, views_.klass, views_.regatta, quali_);
}

void FinalsPresenter::enter() {
    // Without a regatta record, everything returns to defaults and the plan is shown unchecked.
    if (!views_.regatta.isOpen() || views_.regatta.isEmpty()) {
        resetFields();
        stored_ = FinalParams();
        planChecked_ = fleetNotHeld_ = takeOverEnabled_ = false;
        Q_EMIT stateChanged();
        return;
    }
    reloadClasses();
    const store::Table* regatta = views_.regatta.table();
    // The stored parameters are always read again, even when typed values stay on screen.
    stored_ = store::readFinalParams(*regatta, quali_);
    // Values typed and not yet taken over stay in the fields.
    if (!takeOverEnabled_)
        showParams(stored_);
    planChecked_ = stored_.planned;
    fleetNotHeld_ = stored_.fleetFinalNotHeld;
    {
        // The guard restores the regatta view's position after first() moves it.
        store::ViewStateGuard guard(views_.regatta);
        views_.regatta.first();
        // KombiWert, clamped to 0..5, sets how many secondary columns isShown lets through.
        secondaryColumns_ = std::clamp(views_.regatta.integer(QStringLiteral("KombiWert")), 0, 5);
    }
    // The grid in the order of the overall ranks, on the record it was on
    // (ordered so from the start: an open group reads no entries for it).
    const QStringList byRank = {QStringLiteral("GesamtRg")};
    // Reordering only when the order differs keeps the grid still; the view then moves back to the
    // row id it was on, since reordering can shift positions.
    if (views_.seMei.isOpen() && views_.seMei.orderFields() != byRank) {
        const store::RowId current = views_.seMei.currentRowId();
        views_.seMei.setOrderFields(byRank);
        views_.seMei.moveToRow(current);
    }
    Q_EMIT stateChanged();
}

// A new group drops any pending take-over and the cached derived marks, so the next takeOver
// derives them afresh; enter() then shows the new group's stored parameters.
void FinalsPresenter::groupChanged() {
    takeOverEnabled_ = false;
    derived_.clear();
    focus_ = Field::None;
    enter();
}

void FinalsPresenter::showParams(const FinalParams& params) {
    values_[indexOf(Field::Race)] = params.race;
    // A stored count below 2 (for example 0 when nothing was planned) shows the default of 10.
    values_[indexOf(Field::Boats)] = params.boats >= 2 ? params.boats : defaultBoats;
    values_[indexOf(Field::FinalClass)] = params.finalClass;
    values_[indexOf(Field::FleetGroups)] = std::clamp(params.fleetGroups, 1, 3);
    values_[indexOf(Field::FleetGroup1)] = params.fleetGroupClasses[0];
    values_[indexOf(Field::FleetGroup2)] = params.fleetGroupClasses[1];
    values_[indexOf(Field::FleetGroup3)] = params.fleetGroupClasses[2];
    values_[indexOf(Field::FleetSecondary)] = params.fleetSecondaryClass;
    values_[indexOf(Field::OverallSecondary)] = params.overallSecondaryClass;
    factor_ = params.factor;
    ties_ = params.tiesByFinalRace;
    noFleet_ = params.noFleetFinal;
}

// Only the fields and the three option values are reset; planChecked_, fleetNotHeld_ and stored_
// are left alone.
void FinalsPresenter::resetFields() {
    values_.fill(0);
    values_[indexOf(Field::Boats)] = defaultBoats;
    values_[indexOf(Field::FleetGroups)] = 1;
    factor_ = 2.0;
    ties_ = noFleet_ = false;
}

// --- the grid ----------------------------------------------------------------------------

bool FinalsPresenter::chooseRow(int position) {
    // Only a refused row choice counts as failure; any other outcome of the panel lets the edit go
    // on.
    return panel_.selectRow(position) != RecordPanel::RowChoice::Refused;
}

bool FinalsPresenter::isEditable(const QString& field) const {
    // PKl and every field whose name starts with SK can be typed into; every other column is
    // read-only.
    return field == QLatin1String("PKl") || field.startsWith(QLatin1String("SK"));
}

bool FinalsPresenter::isShown(const QString& field) const {
    static const QStringList more = {"SK2", "SK3", "SK4", "SK5"};
    const int at = more.indexOf(field);
    // With secondaryColumns_ at 3, SK2 (at 0) and SK3 (at 1) pass, since 2 and 3 are at most 3,
    // while SK4 and SK5 stay hidden; with 0 or 1 only SK1 is shown.
    return at < 0 || (secondaryColumns_ >= 2 && at + 2 <= secondaryColumns_);
}

bool FinalsPresenter::typeCell(int position, const QString& field, const QString& typed) {
    if (!isEditable(field) || !chooseRow(position))
        return false;
    store::View& view = views_.seMei;
    // The view moves only when it is on another row; a failed move rejects the cell.
    if (view.position() != position && !view.moveTo(position))
        return false;
    const QString text = withoutBlanks(typed);
    // Blanks are removed before parsing; empty text is allowed and clears the cell.
    const int classNumber = parseClassNumber(text);
    bool accepted = false;
    // Non-empty text that parses to 0 is not a class number.
    if (!text.isEmpty() && classNumber == 0) {
        ui_.message(Icon::Error,
                    QStringLiteral("Ungültige Klassennummer!\r1 bis 15 sind gültige "
                                   "Klassennummern."),
                    Buttons::Ok);
    } else if (classNumber != 0 && !classes_[classNumber].exists) {
        ui_.message(Icon::Error,
                    QStringLiteral("Klassennummer ") + text + QStringLiteral(" existiert nicht!"),
                    Buttons::Ok);
    } else {
        store::StepGuard step(store::StepFinalCell);
        try {
            // The value is written only when the view already is, or can be put, in edit mode. A
            // post that fails is cancelled so the view does not stay in edit mode.
            if (view.isEditing() || view.edit()) {
                view.setValue(field, text.isEmpty() ? QVariant() : QVariant(text));
                accepted = view.post();
                if (!accepted)
                    view.cancel();
            }
        } catch (const store::StoreError&) {
            // After a store error the edit is dropped before the general error box, which reports
            // the step the guard recorded.
            if (view.isEditing())
                view.cancel();
            store::showGeneralError(ui_, step.current());
        }
    }
    // regattaChanged follows only a posted value; stateChanged follows every attempt so the grid
    // redraws.
    if (accepted)
        Q_EMIT regattaChanged();
    Q_EMIT stateChanged();
    return accepted;
}

// --- the fields --------------------------------------------------------------------------

int FinalsPresenter::value(Field field) const {
    return field == Field::None ? 0 : values_[indexOf(field)];
}

// Without a fleet final every fleet field is off. Group 2 and the fleet secondary class need at
// least two groups, group 3 needs three: with 2 groups FleetGroup3 is disabled.
bool FinalsPresenter::fieldEnabled(Field field) const {
    const int groups = value(Field::FleetGroups);
    switch (field) {
    case Field::FleetGroups:
    case Field::FleetGroup1:
        return !noFleet_;
    case Field::FleetGroup2:
    case Field::FleetSecondary:
        return !noFleet_ && groups >= 2;
    case Field::FleetGroup3:
        return !noFleet_ && groups >= 3;
    default:
        return true;
    }
}

void FinalsPresenter::setValue(Field field, int value) {
    // An unchanged value returns without a signal.
    if (field == Field::None || values_[indexOf(field)] == value)
        return;
    values_[indexOf(field)] = value;
    // Only these four fields arm the take-over button; the fleet fields do not.
    const bool enables = field == Field::Race || field == Field::Boats ||
                         field == Field::FinalClass || field == Field::OverallSecondary;
    // Changes count as pending only while the plan is checked.
    if (enables && planChecked_)
        takeOverEnabled_ = true;
    Q_EMIT stateChanged();
}

void FinalsPresenter::setTiesByFinalRace(bool on) {
    if (ties_ == on)
        return;
    ties_ = on;
    if (planChecked_)
        takeOverEnabled_ = true;
    Q_EMIT stateChanged();
}

void FinalsPresenter::setNoFleetFinal(bool on) {
    if (noFleet_ == on)
        return;
    noFleet_ = on;
    if (planChecked_)
        takeOverEnabled_ = true;
    Q_EMIT stateChanged();
}

void FinalsPresenter::setFactor(double factor) {
    // The factor snaps to 1.0, 1.5 or 2.0: 1.6 becomes 1.5 and 1.8 becomes 2.0. Unlike the other
    // setters it does not arm the take-over.
    factor_ = factor < 1.25 ? 1.0 : factor < 1.75 ? 1.5 : 2.0;
    Q_EMIT stateChanged();
}

// Returns the refusal text, or an empty string when the class fits the field; leaveField never
// passes 0 here.
QString FinalsPresenter::checkClassField(Field field, int classNumber) const {
    const QString number = QString::number(classNumber);
    if (classNumber > 15 || classNumber < 0)
        return QStringLiteral("Ungültige Klassennummer!\r1 bis 15 sind gültige Klassennummern.");
    const store::ClassSlot& slot = classes_[classNumber];
    if (!slot.exists)
        return QStringLiteral("Klassennummer ") + number + QStringLiteral(" existiert nicht!") +
               "\r" +
               QStringLiteral("Die Klassen für die Finalwertung müssen in der Funktion "
                              "\"Klassen\" definiert werden.");
    if (isSecondaryField(field)) {
        if (slot.isPrimary())
            return QStringLiteral("Klassennummer ") + number +
                   QStringLiteral(" ist eine Primärklasse!");
    } else {
        if (!slot.isPrimary())
            return QStringLiteral("Klassennummer ") + number +
                   QStringLiteral(" ist eine Sekundärklasse!");
        // In a class marked for the final series, the final-class field may not take a class whose
        // role is a fleet final group.
        if (slot.finalSeries && field == Field::FinalClass &&
            slot.finalRole == FinalRole::FleetFinalGroup)
            return QStringLiteral("Die Klassennummer ") + number +
                   QStringLiteral(" ist zur Wertung des Flottenfinales vorgesehen!");
        // Likewise no field other than the final-class field may take the class whose role is the
        // final.
        if (slot.finalSeries && field != Field::FinalClass && slot.finalRole == FinalRole::Final)
            return QStringLiteral("Die Klassennummer ") + number +
                   QStringLiteral(" ist zur Wertung des Finales vorgesehen!");
    }
    // Every check above passed, yet a class not marked for the final series is still refused, so
    // this test comes last.
    if (!slot.finalSeries)
        return QStringLiteral("Die Klassennummer ") + number +
               QStringLiteral(" wurde nicht als MO_F-Klasse gekenzeichnet!");
    return QString();
}

bool FinalsPresenter::leaveField(Field field) {
    const int v = value(field);
    // A count other than 10 is only warned about and then accepted; the field keeps its value and
    // no roles are given.
    if (field == Field::Boats && v != defaultBoats) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Sie haben ") + QString::number(v) +
                        QStringLiteral(" Boote für das Finale geplant.") + "\r" +
                        QStringLiteral("Bitte beachten Sie, dass die MO-F die 10 punktbesten "
                                       "Boote für das Finale vorsieht.") +
                        "\r" + "\r" +
                        QStringLiteral("Bei Bedarf kann mit Vindrella allerdings auch eine von "
                                       "10 abweichende Bootezahl als Finale gewertet werden."),
                    Buttons::Ok);
        return true;
    }
    // Non-class fields and empty class fields always pass.
    if (!isClassField(field) || v == 0)
        return true;
    const QString refused = checkClassField(field, v);
    if (!refused.isEmpty()) {
        ui_.message(Icon::Error, refused, Buttons::Ok);
        // A refused class number is cleared and the field is marked for focus; roles are then
        // given with the cleared 0.
        values_[indexOf(field)] = 0;
        focus_ = field;
    }
    // The classes of the fields have their roles at once.
    giveRoles(fromFields());
    Q_EMIT stateChanged();
    return refused.isEmpty();
}

// Group 2 and the fleet secondary class are read only with more than one group, and group 3 only
// with three. A value left in a disabled field (say group 3 with two groups) keeps the FinalParams
// default. Without a fleet final, every fleet value is reset.
FinalParams FinalsPresenter::fromFields() const {
    FinalParams p;
    p.planned = planChecked_;
    p.scored = stored_.scored;
    p.race = value(Field::Race);
    p.boats = value(Field::Boats);
    p.factor = factor_;
    p.finalClass = value(Field::FinalClass);
    p.fleetGroups = value(Field::FleetGroups);
    p.fleetGroupClasses[0] = value(Field::FleetGroup1);
    if (p.fleetGroups > 1) {
        p.fleetGroupClasses[1] = value(Field::FleetGroup2);
        p.fleetSecondaryClass = value(Field::FleetSecondary);
    }
    if (p.fleetGroups > 2)
        p.fleetGroupClasses[2] = value(Field::FleetGroup3);
    p.overallSecondaryClass = value(Field::OverallSecondary);
    p.tiesByFinalRace = ties_;
    p.noFleetFinal = noFleet_;
    if (noFleet_) {
        p.fleetGroups = 1;
        p.fleetGroupClasses = {};
        p.fleetSecondaryClass = 0;
    }
    // "Fleet final not held" only makes sense when a fleet final exists.
    p.fleetFinalNotHeld = fleetNotHeld_ && !noFleet_;
    p.qualificationClass = quali_;
    return p;
}

// Both the local class table and the rule context's classes take the roles, so the results entry
// sees them as well.
void FinalsPresenter::giveRoles(const FinalParams& params) {
    store::assignFinalRoles(classes_, params);
    if (rules_)
        store::assignFinalRoles(rules_->classes, params);
}

// --- planning ----------------------------------------------------------------------------

// The qualification class: that of the best-ranked boat of a class with
// "MO-F". Boats of other classes, unscored ones (rank 0) above all, have
// nothing to do with the final.
int FinalsPresenter::bestRankedClass() const {
    // The lowest rank of at least 1 wins; on a tie the first row found keeps it, because the
    // comparison is strict.
    const store::Table* segler = views_.segler.table();
    if (!segler)
        return 0;
    const int pkl = segler->layout().fieldIndex(QStringLiteral("PKl"));
    const int rank = segler->layout().fieldIndex(QStringLiteral("GesamtRg"));
    int best = 0;
    int classNumber = 0;
    segler->forEachRow([&](store::RowId, const store::Row& row) {
        const int k = parseClassNumber(row.at(pkl).toString());
        const int r = row.at(rank).toInt();
        if (k != 0 && classes_[k].exists && classes_[k].finalSeries && r >= 1 &&
            (best == 0 || r < best)) {
            best = r;
            classNumber = k;
        }
    });
    return classNumber;
}

// A qualification sailed in groups (meander or fixed groups) has its boats
// in several group classes, ranked together only by the overall class; the
// final deals out the boats of one class. The gold group of group racing is
// one class again, so a final may follow it.
bool FinalsPresenter::refuseGroupedQualification() {
    // Only a qualification class scored in groups can be refused.
    if (quali_ == 0 || !classes_[quali_].exists || !classes_[quali_].groupScored)
        return false;
    const store::Table* regatta = views_.regatta.table();
    const store::GroupConfig config =
        regatta ? store::readGroupConfig(*regatta) : store::GroupConfig();
    // Group kind 0 passes, and kind 3 passes when the qualification is its gold class; every other
    // kind is refused.
    if (config.kind == 0 || (config.kind == 3 && quali_ == config.goldClass))
        return false;
    ui_.message(
        Icon::Error,
        QStringLiteral("Die Qualifikation der Klasse ") + QString::number(quali_) +
            QStringLiteral(" wurde in Gruppen gesegelt (Gruppenwertung)!\rDas Finale teilt nur "
                           "die Boote der Qualifikationsklasse ein; die Boote der anderen "
                           "Gruppen\rblieben in ihren Gruppenklassen und fehlten im Finale.\r\r"
                           "Bitte teilen Sie die Boote auf der Registerkarte \"Gruppen\" mit "
                           "\"Gruppenbildung für Final-Wettfahrten\"\rnach dem Gesamtergebnis "
                           "in eine Gold- und eine Silbergruppe ein. Ein Finale kann dann der "
                           "Goldgruppe folgen."),
        Buttons::Ok);
    return true;
}

void FinalsPresenter::clickPlan(bool checked) {
    focus_ = Field::None;
    // A hidden tab (when the callback is set) or an unchanged state only redraws.
    if ((tabShown_ && !tabShown_()) || checked == planChecked_) {
        Q_EMIT stateChanged();
        return;
    }
    if (!checked) {
        uncheckPlan();
        Q_EMIT stateChanged();
        return;
    }
    reloadClasses();
    // The best-ranked class replaces quali_ only when one is found; otherwise the class from the
    // rule context stays.
    if (const int best = bestRankedClass())
        quali_ = best;
    if (refuseGroupedQualification()) {
        Q_EMIT stateChanged();
        return;
    }
    const Answer answer = ui_.message(
        Icon::Confirmation,
        QStringLiteral(
            "WICHTIG!\rDas Gesamtergebnis der Qualifikation muß als letzte Wertung durchgeführt "
            "worden sein,\rbevor die Parameter für die Finalwettfahrt gesetzt werden!\r\rEs ist "
            "sehr zu empfehlen, dass Sie nach Abschluß der Qualifikationswettfahrten\reine "
            "Sicherungskopie der Regatta-Dateigruppe erstellen!\rBei eventuellen "
            "Wertungsproblemen der Finalwettfahrt können Sie dann auf die Sicherungskopie "
            "zurückgreifen.\r\rMöchten Sie die Vorbereitung des Finales fortsetzen  o d e r  "
            "diesen Vorgang abbrechen, um eine Sicherungskopie zu erstellen?"),
        Buttons::YesCancel);
    // Only Yes checks the plan. Nothing is stored yet: the plan reaches the regatta only through
    // takeOver. Focus moves to the race field.
    if (answer == Answer::Yes) {
        planChecked_ = true;
        resetFields();
        giveRoles(fromFields());
        focus_ = Field::Race;
    }
    Q_EMIT stateChanged();
}

// Each refusal below puts the checkbox back to checked.
void FinalsPresenter::uncheckPlan() {
    if (stored_.scored) {
        planChecked_ = true;
        ui_.message(Icon::Information, alreadyScored, Buttons::Ok);
        return;
    }
    // A stored plan is undone only after the user confirms.
    if (stored_.planned &&
        ui_.message(Icon::Confirmation,
                    QStringLiteral("Die nächste Wettfahrt ist als Finale geplant!\rMöchten Sie "
                                   "die Planung des Finales ändern oder rückgängig machen?"),
                    Buttons::YesNo) != Answer::Yes) {
        planChecked_ = true;
        return;
    }
    // A failed undo has already shown its error box; the plan stays checked and nothing is stored.
    if (stored_.planned && !undoFinalAssignment(views_, ui_, quali_, stored_)) {
        planChecked_ = true;
        return;
    }
    // Counts are updated only when boats actually moved class.
    if (stored_.planned)
        updateCounts();
    planChecked_ = false;
    takeOverEnabled_ = false;
    fleetNotHeld_ = false;
    resetFields();
    // The defaults are stored as the new parameters, unplanned and unscored, and the classes take
    // the matching roles.
    FinalParams params = fromFields();
    params.scored = false;
    storeParams(params);
    giveRoles(params);
}

// The boats changed their classes: the counts of the classes follow at
// once (the classes tab shows them, the results entry checks places by them).
void FinalsPresenter::updateCounts() {
    // Without a rule context there are no counts to update.
    if (!rules_)
        return;
    rules_->markChanged();
    store::updateClassCounts(*rules_);
}

// stored_, the qualification callback (when set) and the rule context are updated only after the
// parameters have been written.
bool FinalsPresenter::storeParams(const FinalParams& params) {
    if (!store::writeFinalParams(views_.regatta, params))
        return false;
    stored_ = params;
    if (writeQuali_)
        writeQuali_(quali_);
    if (rules_)
        rules_->qualificationClass = quali_;
    Q_EMIT regattaChanged();
    return true;
}

// --- taking over -------------------------------------------------------------------------

std::vector<std::pair<Field, QString>> FinalsPresenter::takeOverFaults() const {
    // Every fault is collected in order, not just the first. Race and final class are always
    // checked, the fleet fields only with a fleet final. With three groups and groups 2 and 3
    // empty, both give a fault.
    const int groups = value(Field::FleetGroups);
    std::vector<std::pair<Field, QString>> faults;
    auto check = [&faults](bool failed, Field field, const QString& text) {
        if (failed)
            faults.push_back({field, text});
    };
    check(value(Field::Race) == 0, Field::Race,
          QStringLiteral("Bitte wählen Sie die Wettfahrt für das Finale!"));
    check(value(Field::FinalClass) == 0, Field::FinalClass,
          QStringLiteral("Für das Finale muß eine Primärklassen-Nr. angegeben werden!"));
    if (noFleet_)
        return faults;
    check(value(Field::FleetGroup1) == 0, Field::FleetGroup1,
          QStringLiteral("Für das Flottenfinale muß eine Primärklassen-Nr. angegeben werden!\r") +
              stillTheQualification);
    check(groups > 1 && value(Field::FleetGroup2) == 0, Field::FleetGroup2,
          QStringLiteral("Da das Flottenfinale in Gruppen gesegelt werden soll, muß eine "
                         "Primärklassen-Nr. für die Gruppe 2 angegeben werden!\r") +
              stillTheQualification);
    check(groups > 2 && value(Field::FleetGroup3) == 0, Field::FleetGroup3,
          QStringLiteral("Das Flottenfinale soll in drei Gruppen gesegelt werden. Es muß eine "
                         "Primärklassen-Nr. für die Gruppe 3 angegeben werden!\r") +
              stillTheQualification);
    check(groups > 1 && value(Field::FleetSecondary) == 0, Field::FleetSecondary,
          QStringLiteral("Das Flottenfinale soll in Gruppen gesegelt werden. Es muß eine "
                         "Sekundärklassen-Nr. zur Ermittlung des Gruppengesamtergebnisses "
                         "angegeben werden!\r") +
              stillTheQualification);
    return faults;
}

bool FinalsPresenter::takeOver() {
    focus_ = Field::None;
    // A pending grid edit must post first; a refused post stops the take-over.
    if (!takeOverEnabled_ || !panel_.post())
        return false;
    // A scored final is frozen: taking over again would deal the boats out
    // by the ranks the final gave them.
    if (stored_.scored) {
        ui_.message(Icon::Information, alreadyScored, Buttons::Ok);
        return false;
    }
    // Every enabled class field is checked again as if it were left, and the first refusal stops.
    // Its message has already been shown.
    for (Field field : {Field::FinalClass, Field::FleetGroup1, Field::FleetGroup2,
                        Field::FleetGroup3, Field::FleetSecondary, Field::OverallSecondary})
        if (fieldEnabled(field) && !leaveField(field))
            return false;
    const std::vector<std::pair<Field, QString>> faults = takeOverFaults();
    if (!faults.empty()) {
        for (const auto& [field, text] : faults)
            ui_.message(Icon::Error, text, Buttons::Ok);
        // After all faults are shown, focus goes to the first one.
        focus_ = faults.front().first;
        Q_EMIT stateChanged();
        return false;
    }
    // Boats are dealt out by the qualification's overall ranks, so a scored qualification class
    // must exist.
    if (quali_ == 0 || !classes_[quali_].exists) {
        ui_.message(Icon::Error,
                    QStringLiteral("Es gibt noch kein gewertetes Boot einer Klasse mit "
                                   "\"MO-F\"-Kennzeichen!\rDie Boote werden nach dem "
                                   "Gesamtergebnis der Qualifikation eingeteilt; bitte werten "
                                   "Sie zuerst die Qualifikation."),
                    Buttons::Ok);
        return false;
    }
    if (refuseGroupedQualification())
        return false;
    FinalParams next = fromFields();
    next.planned = planChecked_;
    const bool becomesPlanned = planChecked_ && !stored_.planned;
    // The derived marks are computed when the plan becomes planned or nothing is cached; otherwise
    // later take-overs reuse the cached text until groupChanged clears it.
    if (becomesPlanned || derived_.isEmpty())
        derived_ = derivedFinalMarks(qualificationMarks(), next.race);
    // stored_ is passed as the previous plan, so boats dealt out by an earlier take-over are dealt
    // out again as well.
    if (!assignFinalBoats(views_, ui_, quali_, stored_, next))
        return false;
    updateCounts();
    // The parameters are stored only after the boats were assigned; a failed write here does not
    // stop the take-over.
    storeParams(next);
    takeOverEnabled_ = false;
    giveRoles(next);
    // A failure writing the marks has shown its error box, yet the take-over still reports
    // success, since boats and parameters are in place; the classes are reloaded only on success.
    if (takeOverFinalMarks(views_, ui_, quali_, next, derived_)) {
        if (rules_) {
            store::loadClassTable(rules_->classes, views_.klass, views_.regatta, quali_);
            rules_->markChanged();
        }
        reloadClasses();
    }
    Q_EMIT stateChanged();
    return true;
}

// The trimmed marks of the qualification class record, or empty without one. Empty marks with race
// 4 then derive as three 2s followed by twelve 0s.
QString FinalsPresenter::qualificationMarks() const {
    const store::Table* klassen = views_.klassen.table();
    const store::RowId id = klassen ? klassen->findByKey({quali_}) : -1;
    if (id < 0)
        return QString();
    const int field = klassen->layout().fieldIndex(QStringLiteral("Gewert_Wf"));
    return klassen->row(id).at(field).toString().trimmed();
}

// --- the other buttons -------------------------------------------------------------------

void FinalsPresenter::reset() {
    focus_ = Field::None;
    takeOverEnabled_ = false;
    // Unchecking runs uncheckPlan, with its confirmations and its refusal for a scored final.
    if (planChecked_)
        clickPlan(false);
    Q_EMIT stateChanged();
}

void FinalsPresenter::help() {
    ui_.message(
        Icon::Information,
        QStringLiteral("Bitte lesen Sie vor der Planung des Finales in der Hilfe "
                       "\"Meisterschaft mit Finale\" den Abschnitt\r\"Funktionsbeschreibung "
                       "/ Funktion MO-Finale\".\r\rBeispieldaten zu den Phasen eines "
                       "Finales finden Sie dort im Abschnitt\r\"Datenbeispiele / Beispiel "
                       "MO-Finale\"."),
        Buttons::Ok);
    // The message comes first; helpRequested then lets the view open the help.
    Q_EMIT helpRequested();
}

void FinalsPresenter::clickFleetNotHeld(bool checked) {
    // Acts only when the option is enabled and the state really changes; otherwise it only
    // redraws.
    if (!fleetNotHeldEnabled() || checked == fleetNotHeld_) {
        Q_EMIT stateChanged();
        return;
    }
    ui_.message(
        Icon::Information,
        checked ? QStringLiteral(
                      "Das Flottenfinale wurde nicht durchgeführt, obwohl das Finale der "
                      "punktbesten Boote gültig gewertet wurde!\r\rIn der Funktion \"Wertung\" "
                      "führen Sie bitte eine Wertung der Finalwettfahrt der Flottenklasse "
                      "durch,\rdamit jedem Boot der Flotte die vorgesehenen 20 Punkte zugeordnet "
                      "werden!\rErgebnisse müssen hierfür nicht eingegeben werden.")
                : QStringLiteral("Das Flottenfinale wurde gesegelt und soll gewertet "
                                 "werden!\r\rFür die Flottenklasse die Ergebnisse der "
                                 "Finalwettfahrt eingeben und den Wertungslauf durchführen!"),
        Buttons::Ok);
    // The change is written onto the stored parameters, not the fields, so values typed but not
    // taken over stay unsaved. The local flag follows only after a successful write.
    FinalParams params = stored_;
    params.fleetFinalNotHeld = checked;
    if (storeParams(params))
        fleetNotHeld_ = checked;
    Q_EMIT stateChanged();
}

} // namespace entry
