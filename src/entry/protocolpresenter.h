#pragma once

#include "entry/formtab.h"
#include "entry/protocolunits.h"
#include "entry/recordpanel.h"
#include "store/formchecks.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
class View;
struct RegattaViews;
} // namespace store

namespace entry {

class ClassSelection;

// The race protocol tab ("Wf-Protokoll"): per class and race its status,
// date, times, wind, course, current, the counts of an abandoned race and
// a remark. Holds the tab's state (the chosen class or classes, the units,
// what is enabled and shown) and runs the rules of the tab's fields against
// the protocol records; the widgets show it and hand in the user's typing.
class ProtocolPresenter : public QObject, public store::ProtocolFormChecks {
    Q_OBJECT
public:
    ProtocolPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                      QObject* parent = nullptr);
    ~ProtocolPresenter() override;

    // Opens the class selection for "M"; returns the chosen numbers or a
    // null text when it was cancelled. Without one, "M" chooses nothing.
    using ClassChooser = std::function<QString(ClassSelection&)>;
    void setClassChooser(ClassChooser chooser) { chooseClasses_ = std::move(chooser); }
    // The settings file the current factor is kept in.
    void setSettingsFile(const QString& path) { settingsFile_ = path; }

    // --- the class (EdWfKlNr) ---
    QString classNumberText() const { return classNumberText_; }
    QString className() const { return className_; }
    // The class the protocols are edited for: the chosen one, or the first
    // chosen for "M"; 0 for none.
    int currentClass() const { return currentClass_; }
    bool isSeveralClasses() const { return several_; }
    QList<int> chosenClasses() const;
    // The user typed into the class field: the protocols go until a class
    // is chosen again.
    void typeClass(const QString& text);
    // The field was left after a change, or a line of its list was picked.
    bool applyClass(const QString& text);
    // The pick list: " M\t>> Mehrere Klassen <<" and " 3\tOpti B"...
    QStringList classListLines() const;
    // The class field and name are emptied (the group was closed).
    void clearClass();

    // --- what the panel shows ---
    // The input panel and grid (groups 18 and 19) are on once a class or
    // "M" is chosen; the counts (group 20) show for an abandoned race.
    bool isPanelEnabled() const { return panelEnabled_; }
    bool countsShown() const { return countsShown_; }
    WindUnit windUnit() const { return windUnit_; }
    CourseUnit courseUnit() const { return courseUnit_; }
    // The current and its factor are shown for a class scored "S".
    bool currentShown() const;
    // The units of the options and the current's fields.
    void applyUnits();
    // Entering the tab: the units are applied; without a class the class
    // field wants the focus.
    void entered();

    const store::View& view() const;
    bool hasProtocols() const;
    bool isEditing() const;
    QString text(const QString& field) const;

    // --- typing into the panel ---
    // Every keystroke reaches the record at once, except while the text
    // ends with a blank (an input mask being filled).
    void typeField(const QString& field, const QString& text);
    // A changed field was left: its check or conversion runs, and for "M"
    // the value goes to the other classes' protocols of the race. False
    // when the value was refused (told, cleared, the focus back in it).
    bool leaveField(const QString& field, const QString& text);
    void chooseStatus(const QString& status); // "Gültige Wf" or "Abgebrochen"
    // The remark as it is typed; returns the text as kept.
    QString typeRemark(const QString& text);

    // --- the current factor (EdWfStromFaktor) ---
    QString currentFactorText() const { return currentFactor_; }
    double currentFactor() const;
    // Shows the factor of the settings without storing it (changed() when
    // it differs from the one shown).
    void setCurrentFactor(const QString& text);
    // The spin field was left after a change: the factor is stored in the
    // settings at once.
    bool leaveCurrentFactor(double factor);

    // --- the navigator and the grid ---
    using Command = NavigatorCommand;
    bool run(Command command);
    void selectRow(int position);

    // A scoring run renamed and added protocols: the key list learns them.
    void takeOverProtocolKeys(const QList<QPair<QString, QString>>& renamed,
                              const QStringList& added);

    // --- the rules' questions (ProtocolFormChecks) ---
    void focusField(const QString& viewName, const QString& field) override;
    void showProtocol(store::View& wf, bool inserted) override;

    // The fields whose check runs when they are left, in panel order.
    static const QStringList checkedFields;

Q_SIGNALS:
    // The fields, the grid or the class show something else.
    void changed();
    // The control that should have the focus, by its name ("EdWfKlNr",
    // "WfNr", "WfStart"...).
    void focusRequested(const QString& control);
    void panelEnabledChanged(bool enabled);
    void countsShownChanged(bool shown);
    void unitsChanged();
    // The factor of the current was stored: the scoring tab uses it.
    void currentFactorChanged(const QString& text);

private:
    store::View& wf() const;
    bool ensureEditing();
    bool refuseClass(const QString& text);
    void chooseClass(int classNumber);
    void setPanelEnabled(bool enabled);
    void updateCountsShown();
    bool checkField(const QString& field, const QString& text);
    bool checkRaceNumber(const QString& text);
    bool checkDecimal(const QString& field, const QString& text);
    void refuse(const QString& field, std::initializer_list<const char*> cleared = {});
    void copyToOtherClasses(const QString& field);
    bool postPending();
    void protocolPosted(bool posted);

    ClassChooser chooseClasses_;
    QString settingsFile_;

    QString classNumberText_;
    QString className_;
    int currentClass_ = 0;
    bool several_ = false;
    bool panelEnabled_ = false;
    bool countsShown_ = false;
    // The user is typing into a field: the focus stays where it is.
    bool typing_ = false;
    WindUnit windUnit_ = WindUnit::Knots;
    CourseUnit courseUnit_ = CourseUnit::NauticalMiles;
    QString currentFactor_;
    // What a field held before its typing began.
    QHash<QString, QString> entered_;
    RecordPanel panel_;
};

} // namespace entry
