/*
 * Runs the grouping wizard as a small state machine over numbered panels. open() presets the
 * choices from the formation's configuration and classes, checks the precondition of the opening
 * button and picks the first panel. next() runs the GroupFormation checks for the current panel,
 * then either moves on or carries out a formation step and closes with an outcome. go() records in
 * from_ the panel each panel was reached from, so back() can retrace the path. header(),
 * finishing() and groupColumnShown() depend only on the current panel and the presets.
 */
#include "entry/groupwizard.h"

#include "entry/groupformation.h"
#include "store/ui.h"

namespace entry {

using store::Answer;
using store::Buttons;
using store::Icon;

namespace {

// Shared opening of the kind-3 confirmation: one of two closing sentences is appended, depending
// on the start, and then changeAnyway.
const QString finalsBegun = QStringLiteral("In der Gruppenwertung haben bereits die Finalläufe "
                                           "begonnen!\rVorsicht! ");
const QString changeAnyway = QStringLiteral("\r\rMöchten Sie trotzdem Änderungen vornehmen?");

} // namespace

GroupWizard::GroupWizard(GroupFormation& formation, store::Ui& ui, QObject* parent)
    : QObject(parent), formation_(formation), ui_(ui) {}

bool GroupWizard::open(Start start) {
    // Called before config() and primaryClasses() are read below.
    formation_.collectClasses();
    const store::GroupConfig config = formation_.config();
    afterRaces_ = formation_.racesSailed();
    // Kinds 2 and 5 count as fixed groups. This flag picks panel 12 over 2 and 7 over 6, and it
    // affects which grid columns are shown.
    fixedKind_ = config.kind == 2 || config.kind == 5;
    // Out-of-range stored values fall back to defaults rather than being clamped. For example,
    // groups 5 becomes 2, pairing 0 becomes 1 and goldBoats 1 becomes 30, whereas setGoldBoats(1)
    // would give 2.
    groups_ = config.groups >= 2 && config.groups <= 4 ? config.groups : 2;
    pairing_ = config.pairing >= 1 && config.pairing <= 3 ? config.pairing : 1;
    const std::vector<int>& classes = formation_.primaryClasses();
    // Gold and silver default to the first two primary classes, and to 0 when there are fewer.
    goldClass_ = classes.size() > 0 ? classes[0] : 0;
    silverClass_ = classes.size() > 1 ? classes[1] : 0;
    goldBoats_ = config.goldBoats >= 2 && config.goldBoats <= 200 ? config.goldBoats : 30;
    // Resets the path so a reused wizard starts fresh. With panel_ at 0, the first go() records no
    // origin, so "Zurück" is disabled on the first panel.
    from_.clear();
    panel_ = 0;
    outcome_ = Outcome::Open;

    // "Before the first start" needs no races to have been scored. Both other starts need races.
    if (start == Start::First) {
        if (afterRaces_) {
            ui_.message(Icon::Error,
                        QStringLiteral("In der Gruppenwertung wurden bereits Wettfahrten "
                                       "gesegelt und gewertet!\rEine \"Gruppenbildung vor dem "
                                       "ersten Start\" ist nicht mehr möglich!\r\rBitte Starten "
                                       "Sie den Dialog \"Neue Gruppenbildung nach gesegelten "
                                       "Wettfahrten\"!"),
                        Buttons::Ok);
            return false;
        }
        go(1);
        return true;
    }
    if (!afterRaces_) {
        ui_.message(Icon::Error,
                    QStringLiteral("In der Gruppenwertung wurden bisher noch keine Wettfahrten "
                                   "gesegelt und gewertet!\rBitte Starten Sie den Dialog "
                                   "\"Gruppenbildung vor dem ersten Start\"!"),
                    Buttons::Ok);
        return false;
    }
    // Kind 3 only asks for confirmation; kinds 4 and 5 refuse until the manual grouping has ended;
    // any kind other than 1 or 2 is refused.
    if (config.kind == 3) {
        const QString text =
            start == Start::Regroup
                ? finalsBegun + QStringLiteral("Eine Änderung der Gruppen kann zu Fehlern führen!")
                : finalsBegun + QStringLiteral("Wenn bereits Finalläufe gewertet wurden, kann "
                                               "eine Änderung der Gruppen zu Fehlern führen!");
        if (ui_.message(Icon::Confirmation, text + changeAnyway, Buttons::YesNo) != Answer::Yes)
            return false;
    } else if (config.kind == 4 || config.kind == 5) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die manuelle Gruppenbildung ist noch nicht abgeschlossen!\r"
                                   "Bitte ordnen Sie jedem Boot seine Gruppe zu und klicken Sie "
                                   "\"Ende der Manuellen Gruppenbildung.\"."),
                    Buttons::Ok);
        return false;
    } else if (config.kind != 1 && config.kind != 2) {
        // A file whose grouping was reset after races (no longer possible):
        // the kind of grouping is gone.
        ui_.message(Icon::Error,
                    QStringLiteral("In der Gruppenwertung wurden bereits Wettfahrten gesegelt, "
                                   "aber die Gruppenbildung wurde danach mit \"Grundstellung:  "
                                   "Gruppen löschen\"\rgelöscht: Ihre Art ist nicht mehr "
                                   "bekannt, eine neue Gruppenbildung kann nicht folgen.\r\r"
                                   "Bitte öffnen Sie die Sicherungskopie von vor der "
                                   "Grundstellung."),
                    Buttons::Ok);
        return false;
    }
    // For example, Regroup with kind 2 gives fixedKind_ true and therefore panel 7; Final always
    // gives panel 8.
    afterWarning_ = start == Start::Final ? 8 : fixedKind_ ? 7 : 6;
    // When the tab has switched the warning off, panel 10 is skipped.
    go(warningOff_ ? afterWarning_ : 10);
    return true;
}

QString GroupWizard::header() const {
    switch (panel_) {
    case 1:
        return QStringLiteral("Art der Gruppenwertung . . .");
    case 2:
    case 11:
    case 12:
        return QStringLiteral("Gruppenbildung vor dem ersten Start . . .");
    case 3:
        return QStringLiteral("Automatische Gruppenbildung . . .");
    case 4:
        return QStringLiteral("Automatische Gruppenbildung B, G, R, Y . . .");
    case 5:
    case 13:
        return QStringLiteral("Wahl der Gruppenpaare . . .");
    case 6:
        return QStringLiteral("Neue Gruppenbildung . . .");
    case 7:
        // Panel 7 is shared by both fixed paths; its title follows the new-letters choice.
        return newLetters_ ? QStringLiteral("Neue Gruppenbildung B, G, R, Y . . .")
                           : QStringLiteral("Wahl der Gruppenpaare . . .");
    case 8:
        return QStringLiteral("Vorbereitung für Finalläufe . . .");
    case 9:
        return QStringLiteral("Informationen für Finalläufe . . .");
    case 10:
        return QStringLiteral("Warnung !!!");
    case 14:
    case 15:
        return QStringLiteral("Manuelle Gruppenbildung . . .");
    default:
        return QString();
    }
}

// These are exactly the panels whose next() case calls finish(). Keep the two lists in step.
bool GroupWizard::finishing() const {
    switch (panel_) {
    case 3:
    case 5:
    case 6:
    case 9:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

// In the default branch, panels 4, 5, 7, 10, 12, 13 and 14 show the group column. Panel 0 shows it
// only for a fixed kind.
bool GroupWizard::groupColumnShown() const {
    switch (panel_) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 9:
    case 15:
        return false;
    case 11:
        return fixedKind_;
    default:
        return fixedKind_ || panel_ >= 4;
    }
}

void GroupWizard::setPlannedGroups(int groups) {
    // For example, 7 becomes 4 and 1 becomes 2.
    groups_ = qBound(2, groups, 4);
}

void GroupWizard::setPairing(int pairing) {
    pairing_ = qBound(1, pairing, 3);
}

void GroupWizard::setGoldBoats(int boats) {
    goldBoats_ = qBound(2, boats, 200);
}

void GroupWizard::go(int panel) {
    // A panel reached twice keeps only its latest origin.
    if (panel_ != 0)
        from_[panel] = panel_;
    panel_ = panel;
    Q_EMIT changed();
}

// Erasing the entry means that going forward again re-records the origin.
void GroupWizard::back() {
    const auto it = from_.find(panel_);
    if (it == from_.end())
        return;
    panel_ = it->second;
    from_.erase(it);
    Q_EMIT changed();
}

void GroupWizard::cancel() {
    close(Outcome::Cancelled);
}

void GroupWizard::close(Outcome outcome) {
    // The outcome is set before the signals, so slots read the final value, and isOpen() turns
    // false so next() is then ignored.
    outcome_ = outcome;
    Q_EMIT changed();
    Q_EMIT closed();
}

void GroupWizard::finish(bool done, Outcome outcome) {
    // A failed step reports Cancelled, so the tab does not treat the columns as manually editable.
    close(done ? outcome : Outcome::Cancelled);
}

// Before the first race the boats' overall ranks mean nothing and their
// overall class is given by this very step: the check waits for races.
bool GroupWizard::secondaryCheckAfterRaces() {
    return !afterRaces_ || formation_.checkSecondary();
}

// Ignored once closed, so a late click cannot run another step.
void GroupWizard::next() {
    if (!isOpen())
        return;
    switch (panel_) {
    case 1:
        if ((fixedKind_ && !formation_.checkClasses(true, 2)) || !formation_.checkQualification())
            return close(Outcome::Cancelled);
        return go(fixedKind_ ? 12 : 2);
    case 2:
        if (!formation_.checkClasses(false, groups_))
            return close(Outcome::Cancelled);
        return go(11);
    case 11:
        // The manual choice leads to panels that only prepare manual editing instead of forming
        // groups.
        return go(manual_ ? 15 : 3);
    case 12:
        return go(manual_ ? 13 : 4);
    case 3:
        return finish(formation_.formMeander(groups_), Outcome::Assigned);
    case 4:
        // On this path letters are always assigned; via panel 7 they depend on the user's answer.
        assignLetters_ = true;
        return go(5);
    case 5:
        if (!secondaryCheckAfterRaces())
            return close(Outcome::Cancelled);
        return finish(formation_.formFixed(pairing_, assignLetters_), Outcome::Assigned);
    case 13:
        return go(14);
    case 14:
        // The two manual outcomes tell the tab whether the letter column or the class column
        // becomes editable.
        return finish(formation_.beginManual(5, 4, pairing_), Outcome::ManualLetters);
    case 15:
        return finish(formation_.beginManual(4, groups_, 0), Outcome::ManualClasses);
    case 6:
        if (!formation_.checkClasses(false, groups_) || !formation_.checkSecondary())
            return close(Outcome::Cancelled);
        return finish(formation_.formMeander(groups_), Outcome::Assigned);
    case 7:
        if (!formation_.checkClasses(true, 2))
            return close(Outcome::Cancelled);
        // Thanks to the short-circuit, the question is asked only when new letters were chosen. A
        // "No" still leads to panel 5, but without reassigning the letters.
        assignLetters_ =
            newLetters_ &&
            ui_.message(Icon::Confirmation,
                        QStringLiteral("Möchten Sie wirklich die Gruppen B, G, R, Y neu "
                                       "einteilen?\rDiese Gruppen werden vor dem ersten Start "
                                       "eingeteilt und sollten normalerweise unverändert "
                                       "bleiben!\rEine Änderung der Gruppen kann nicht mehr "
                                       "rückgängig gemacht werden!\r\rMöchten Sie trotzdem die "
                                       "Gruppen B, G, R, Y neu einteilen?"),
                        Buttons::YesNo) == Answer::Yes;
        return go(5);
    case 8:
        return go(9);
    case 9: {
        const int kind = formation_.config().kind;
        // The secondary check runs only for kinds 1 and 2.
        if (!formation_.checkGoldSilver(goldClass_, silverClass_) ||
            ((kind == 1 || kind == 2) && !formation_.checkSecondary()))
            return close(Outcome::Cancelled);
        return finish(formation_.formGoldSilver(goldClass_, silverClass_, goldBoats_),
                      Outcome::Assigned);
    }
    case 10:
        // Panel 10 continues to the panel that open() worked out.
        return go(afterWarning_);
    default:
        return;
    }
}

} // namespace entry
