/*
 * The presenter behind the boat table of the groups tab: it decides which cells may be typed and
 * which columns show, checks and writes typed cells, and runs the buttons. The edit flags come
 * from the stored group kind in enter() and from the wizard's outcome in wizardClosed(), and
 * showColumns() keeps the two column flags and emits stateChanged. Each button first posts pending
 * panel edits and stops when that fails. Every cell write goes through writeFields(), which edits,
 * sets and posts the current row of seGr, cancelling the edit on any failure.
 */
#include "entry/groupspresenter.h"

#include "entry/classnumber.h"
#include "scoring/groupforming.h"
#include "store/classcount.h"
#include "store/errorbox.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QRandomGenerator>

#include <algorithm>

namespace entry {

using store::Answer;
using store::Buttons;
using store::Icon;

namespace {

// Prefix of the input error messages; the trailing "\r" puts the specific hint on its own line.
const QString invalid = QStringLiteral("Ungültige Eingabe!\r");

} // namespace

// Pairs each field name with its column title; the static list is built on the first call and
// shared after that.
const QList<GroupsPresenter::Column>& GroupsPresenter::columns() {
    static const QList<Column> all = {
        {"Nat", "Land"},         {"SNr", "Segel-Nr"},  {"StmName", "St´mann-Name"},
        {"StmVName", "Vorname"}, {"StmClub", "Club"},  {"QualRg", "Quali"},
        {"GesamtRg", "Rang"},    {"Gruppe", "Gruppe"}, {"PKl", "P-Kl"},
        {"SK1", "S-Kl"},
    };
    return all;
}

// draw_ returns 0 to n-1 from the global generator and is the draw that randomizeQuali() hands to
// fillRandomQualification().
GroupsPresenter::GroupsPresenter(store::RegattaViews& views, store::Ui& ui,
                                 store::RuleContext* rules, QObject* parent)
    : QObject(parent), views_(views), ui_(ui), rules_(rules), formation_(views, ui, rules),
      panel_(views.seGr, {}),
      draw_([](int n) { return int(QRandomGenerator::global()->bounded(n)); }) {}

store::View& GroupsPresenter::view() const {
    return views_.seGr;
}

// Class counts are refreshed only when rules exist and seGr is open; without an open regatta a
// default configuration is used. Kind 5 unlocks letters and kind 4 unlocks classes, and both count
// as manual work still open.
void GroupsPresenter::enter() {
    if (rules_ && views_.seGr.isOpen())
        store::updateClassCounts(*rules_);
    const store::GroupConfig config =
        views_.regatta.isOpen() ? formation_.config() : store::GroupConfig();
    formation_.collectClasses();
    lettersEditable_ = config.kind == 5;
    classesEditable_ = config.kind == 4;
    manualDone_ = config.kind == 4 || config.kind == 5;
    showColumns(config.kind == 2 || config.kind == 5,
                views_.klassen.isOpen() && formation_.racesSailed());
}

void GroupsPresenter::showColumns(bool fixedKind, bool afterRaces) {
    groupShown_ = fixedKind;
    rankShown_ = afterRaces;
    Q_EMIT stateChanged();
}

// True for any choice except a refusal by the panel.
bool GroupsPresenter::chooseRow(int position) {
    return panel_.selectRow(position) != RecordPanel::RowChoice::Refused;
}

// "Quali" can always be typed; group and class follow the flags set by enter() and wizardClosed();
// every other field is read-only.
bool GroupsPresenter::isEditable(const QString& field) const {
    if (field == QLatin1String("QualRg"))
        return true;
    if (field == QLatin1String("Gruppe"))
        return lettersEditable_;
    if (field == QLatin1String("PKl"))
        return classesEditable_;
    return false;
}

bool GroupsPresenter::isShown(const QString& field) const {
    if (field == QLatin1String("Gruppe"))
        return groupShown_;
    if (field == QLatin1String("GesamtRg"))
        return rankShown_;
    return true;
}

// Only the sail-number header sorts, by SSNr, and the current row is kept by its id. The first
// click sets ascending; while already sorted by SSNr each click flips the direction (ascending
// becomes descending, descending becomes ascending).
void GroupsPresenter::headerClicked(const QString& field) {
    if (field != QLatin1String("SNr") || !views_.seGr.isOpen())
        return;
    store::View& view = views_.seGr;
    const bool byEntry = view.orderFields() == QStringList{QStringLiteral("SSNr")};
    const bool descending = byEntry && !view.isOrderDescending();
    const store::RowId current = view.currentRowId();
    view.setOrderFields({QStringLiteral("SSNr")}, descending);
    view.moveToRow(current);
    Q_EMIT stateChanged();
}

// --- typed cells -------------------------------------------------------------------------

bool GroupsPresenter::typeCell(int position, const QString& field, const QString& text) {
    // The typed text is refused outright for a read-only field or a row the panel refuses;
    // otherwise the view moves to that row first.
    if (!isEditable(field) || !chooseRow(position))
        return false;
    if (views_.seGr.position() != position && !views_.seGr.moveTo(position))
        return false;
    bool accepted = false;
    if (field == QLatin1String("QualRg"))
        accepted = typeQuali(text);
    else if (field == QLatin1String("Gruppe"))
        accepted = typeLetter(text);
    else
        accepted = typeClass(text);
    Q_EMIT stateChanged();
    return accepted;
}

// Empty text clears the rank (null value). The 5-character limit and the range 1 to 32767 reject,
// for example, "0", "40000" and "123456" with a message; text that isNumeric rejects returns false
// here with no message.
bool GroupsPresenter::typeQuali(const QString& typed) {
    const QString text = typed.trimmed();
    if (!store::isNumeric(text, ui_))
        return false;
    const int value = text.isEmpty() ? 0 : text.toInt();
    if (!text.isEmpty() && (text.size() > 5 || value < 1 || value > 32767)) {
        // Digits alone, but no rank the field can hold.
        ui_.message(Icon::Error,
                    QStringLiteral("Der eingegebene Wert  \"") + text +
                        QStringLiteral("\"  ist ungültig! \rDer Qualifikations-Rang muss 1 bis "
                                       "32767 sein."),
                    Buttons::Ok);
        return false;
    }
    return writeFields({{"QualRg", text.isEmpty() ? QVariant() : QVariant(value)}});
}

// Only an explicit Yes counts as consent.
bool GroupsPresenter::confirmChange() {
    return ui_.message(Icon::Warning,
                       QStringLiteral("Die Gruppeneinteilung für alle Boote ist bereits "
                                      "abgeschlossen!\r\rMöchten Sie trotzdem noch die "
                                      "Gruppenzuordnung dieses Bootes ändern?"),
                       Buttons::YesNo) == Answer::Yes;
}

// Kind 2 asks before changing. Kinds other than 2 and 5 clear letter, class and secondary class. A
// single B, G, R or Y with at least two primary classes gets its class from pairedClass (0 leaves
// P-Kl empty). Any other single character, including a valid letter with fewer than two classes,
// shows the error, and the group is cleared; empty or longer text is cleared silently.
bool GroupsPresenter::typeLetter(const QString& text) {
    const store::GroupConfig config = formation_.config();
    if (config.kind == 2 && !confirmChange())
        return false; // the boat stays in its group
    if (config.kind != 2 && config.kind != 5) {
        clearGroup(true);
        return false;
    }
    const std::vector<int>& classes = formation_.primaryClasses();
    if (text.size() == 1 && QStringLiteral("BGRY").contains(text.at(0)) && classes.size() >= 2) {
        const int classNumber =
            scoring::pairedClass(text.at(0), config.pairing, classes[0], classes[1]);
        return writeFields(
            {{"Gruppe", text},
             {"PKl", classNumber ? QVariant(QString::number(classNumber)) : QVariant()},
             {"SK1", QString::number(formation_.secondaryClass())}});
    }
    if (text.size() == 1)
        ui_.message(Icon::Error,
                    invalid + QStringLiteral("Gültige Gruppenbezeichnugen sind B, G, R, und Y."),
                    Buttons::Ok);
    clearGroup(true);
    return false;
}

// Kinds 1 and 3 ask first and, after Yes, go on like kind 4; any other kind clears class and
// secondary class but keeps the letter. Only one character is parsed and it must be a primary
// class: with classes {3, 4}, "4" writes P-Kl "4" and the secondary class.
bool GroupsPresenter::typeClass(const QString& text) {
    const store::GroupConfig config = formation_.config();
    const bool askFirst = config.kind == 1 || config.kind == 3;
    if (askFirst && !confirmChange())
        return false; // the boat stays in its group
    if (config.kind != 4 && !askFirst) {
        clearGroup(false);
        return false;
    }
    const std::vector<int>& classes = formation_.primaryClasses();
    const int classNumber = text.size() == 1 ? parseClassNumber(text) : 0;
    if (classNumber != 0 && std::find(classes.begin(), classes.end(), classNumber) != classes.end())
        return writeFields({{"PKl", text}, {"SK1", QString::number(formation_.secondaryClass())}});
    if (text.size() == 1)
        ui_.message(Icon::Error,
                    invalid + QStringLiteral("Bitte die Klassennummer einer gültigen "
                                             "Primärklasse eingeben!"),
                    Buttons::Ok);
    clearGroup(false);
    return false;
}

// P-Kl and S-Kl are always cleared; the letter is cleared only on request.
bool GroupsPresenter::clearGroup(bool withLetter) {
    std::vector<std::pair<QString, QVariant>> fields = {{"PKl", QVariant()}, {"SK1", QVariant()}};
    if (withLetter)
        fields.push_back({"Gruppe", QVariant()});
    return writeFields(fields);
}

// The step guard gives the step number shown by the general error. Editing starts only if it is
// not already running, and a failed post or a store error cancels the edit so that no half-written
// row remains.
bool GroupsPresenter::writeFields(const std::vector<std::pair<QString, QVariant>>& fields) {
    store::View& view = views_.seGr;
    store::StepGuard step(store::StepGroupCell);
    try {
        if (!view.isEditing() && !view.edit())
            return false;
        for (const auto& [field, value] : fields)
            view.setValue(field, value);
        if (view.post())
            return true;
        view.cancel();
    } catch (const store::StoreError&) {
        if (view.isEditing())
            view.cancel();
        store::showGeneralError(ui_, step.current());
    }
    return false;
}

// Posts whatever the panel still holds; false stops the calling button.
bool GroupsPresenter::postPending() {
    return panel_.post();
}

// --- the buttons -------------------------------------------------------------------------

std::unique_ptr<GroupWizard> GroupsPresenter::openWizard(GroupWizard::Start start) {
    // Returns null when posting fails or the wizard does not open; the caller owns the returned
    // wizard.
    if (!postPending())
        return nullptr;
    auto wizard = std::make_unique<GroupWizard>(formation_, ui_);
    wizard->setWarningOff(warningOff_);
    if (!wizard->open(start))
        return nullptr;
    // Column updates follow the wizard's changes only while it is still open.
    connect(wizard.get(), &GroupWizard::changed, this, [this, w = wizard.get()] {
        if (w->isOpen())
            showColumns(w->groupColumnShown(), w->rankColumnShown());
    });
    showColumns(wizard->groupColumnShown(), wizard->rankColumnShown());
    return wizard;
}

// The warning-off choice carries over to the next wizard. The manual outcomes unlock one column
// and sort the table by SSNr; any outcome not listed leaves the flags unchanged.
void GroupsPresenter::wizardClosed(const GroupWizard& wizard) {
    warningOff_ = wizard.warningOff();
    using Outcome = GroupWizard::Outcome;
    switch (wizard.outcome()) {
    case Outcome::Assigned:
        lettersEditable_ = classesEditable_ = manualDone_ = false;
        break;
    case Outcome::ManualLetters:
        lettersEditable_ = manualDone_ = true;
        classesEditable_ = false;
        if (views_.seGr.isOpen())
            views_.seGr.setOrderFields({QStringLiteral("SSNr")});
        break;
    case Outcome::ManualClasses:
        classesEditable_ = manualDone_ = true;
        lettersEditable_ = false;
        if (views_.seGr.isOpen())
            views_.seGr.setOrderFields({QStringLiteral("SSNr")});
        break;
    default:
        break;
    }
    const store::GroupConfig config = formation_.config();
    showColumns(config.kind == 2 || config.kind == 5, formation_.racesSailed());
}

// Acts only while manual work is open; the flag clears only when the formation accepts that every
// boat has its group.
void GroupsPresenter::endManual() {
    if (!manualDone_ || !postPending())
        return;
    if (formation_.endManual())
        manualDone_ = false;
    Q_EMIT stateChanged();
}

// The state is signalled even when the user declines.
void GroupsPresenter::randomizeQuali() {
    if (!postPending())
        return;
    const Answer answer = ui_.message(
        Icon::Warning,
        QStringLiteral("Hier können Sie die \"Quali\"-Spalte mit Zufallszahlen füllen.\rDies ist "
                       "sinnvoll, wenn keine Qualifikationsränge aus einer Rangliste vorliegen,\r"
                       "und die \"Quali\"-Spalte auch nicht manuell gefüllt werden soll.\r\r"
                       "Möchten Sie jetzt den Zufallsgenerator starten?"),
        Buttons::YesNo);
    if (answer == Answer::Yes)
        formation_.fillRandomQualification(draw_);
    Q_EMIT stateChanged();
}

// resetAllowed() refuses with its own message after the first race.
void GroupsPresenter::reset() {
    if (!postPending() || !formation_.resetAllowed())
        return;
    const Answer answer = ui_.message(
        Icon::Warning,
        QStringLiteral("Vor dem ersten Start können Sie hier bisherige Gruppeneinteilungen \r"
                       "löschen und so wieder eine Grundstellung vornehmen.\rDie Spalten "
                       "\"Gruppe\" und \"P-Kl\" werden dabei gelöscht.\r\rSoll die Grundstellung "
                       "jetzt durchführt werden?"),
        Buttons::YesNo);
    if (answer != Answer::Yes)
        return;
    if (formation_.reset())
        manualDone_ = lettersEditable_ = classesEditable_ = false;
    // Runs even when the reset fails, reloading the flags and columns from the stored
    // configuration.
    enter();
}

} // namespace entry
