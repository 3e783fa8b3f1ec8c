#pragma once

#include <QObject>
#include <QString>

#include <map>

namespace store {
class Ui;
}

namespace entry {

class GroupFormation;

// The wizard "Gruppen bilden für Gruppenwertung": one numbered panel at a
// time, "Weiter" (or "Beenden" on a panel that carries out its step),
// "Zurück" to the panel this one was reached from, and "Abbrechen", which
// changes nothing. A check that fails closes the wizard with its error and
// nothing written.
class GroupWizard : public QObject {
    Q_OBJECT
public:
    // The button of the tab that opened the wizard.
    enum class Start { First, Regroup, Final };
    // How the wizard ended: the tab makes the columns of a manual grouping
    // editable.
    enum class Outcome { Open, Cancelled, Assigned, ManualLetters, ManualClasses };

    GroupWizard(GroupFormation& formation, store::Ui& ui, QObject* parent = nullptr);

    // The opening button's precondition (with its message) and first
    // panel. False: the wizard does not open.
    bool open(Start start);

    int panel() const { return panel_; }
    QString header() const;
    bool backEnabled() const { return from_.count(panel_) != 0; }
    // "Beenden" in place of "Weiter".
    bool finishing() const;
    Outcome outcome() const { return outcome_; }
    bool isOpen() const { return outcome_ == Outcome::Open; }
    // The columns of the grid while the panel is shown.
    bool groupColumnShown() const;
    bool rankColumnShown() const { return afterRaces_; }

    // The choices of the panels, preset from the configuration.
    bool fixedKind() const { return fixedKind_; } // panel 1
    void setFixedKind(bool fixed) { fixedKind_ = fixed; }
    int plannedGroups() const { return groups_; } // panel 2
    void setPlannedGroups(int groups);
    bool manual() const { return manual_; } // panels 11, 12
    void setManual(bool manual) { manual_ = manual; }
    int pairing() const { return pairing_; } // panels 5, 13
    void setPairing(int pairing);
    bool newLetters() const { return newLetters_; } // panel 7
    void setNewLetters(bool newLetters) { newLetters_ = newLetters; }
    int goldClass() const { return goldClass_; } // panel 9
    int silverClass() const { return silverClass_; }
    int goldBoats() const { return goldBoats_; }
    void setGoldClass(int classNumber) { goldClass_ = classNumber; }
    void setSilverClass(int classNumber) { silverClass_ = classNumber; }
    void setGoldBoats(int boats);
    // Panel 10's box "Diese Warnung nicht mehr zeigen.", kept by the tab.
    bool warningOff() const { return warningOff_; }
    void setWarningOff(bool off) { warningOff_ = off; }

    void next();   // "Weiter" or "Beenden"
    void back();   // "Zurück"
    void cancel(); // "Abbrechen"

Q_SIGNALS:
    void changed();
    void closed();

private:
    void go(int panel);
    void close(Outcome outcome);
    // Carries out a step: its outcome, or the wizard closes as cancelled.
    void finish(bool done, Outcome outcome);
    bool secondaryCheckAfterRaces();

    GroupFormation& formation_;
    store::Ui& ui_;
    int panel_ = 0;
    std::map<int, int> from_; // panel -> the panel it was reached from
    int afterWarning_ = 0;    // where panel 10 leads
    Outcome outcome_ = Outcome::Open;
    bool afterRaces_ = false;
    bool fixedKind_ = false;
    int groups_ = 2;
    bool manual_ = false;
    int pairing_ = 1;
    bool newLetters_ = false;
    bool assignLetters_ = false;
    int goldClass_ = 0;
    int silverClass_ = 0;
    int goldBoats_ = 30;
    bool warningOff_ = false;
};

} // namespace entry
