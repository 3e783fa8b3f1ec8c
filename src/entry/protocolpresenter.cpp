/*
 * Drives the race protocol tab: it keeps the chosen class (one number, or "M" for several),
 * switches the panel on and off, and checks and converts each protocol field against the records
 * of the wf view. A change typed into a field reaches the record through typeField. When the field
 * is left, leaveField runs checkField and, for "M", copyToOtherClasses. entered_ keeps each
 * field's value from before its typing and is emptied whenever the class, the record or the post
 * changes. Choosing a class narrows the view and tells the rules' protocols about it. The widgets
 * follow through the signals, mainly changed and focusRequested, and the current factor is saved
 * to the settings file.
 */
#include "entry/protocolpresenter.h"

#include "entry/classnumber.h"
#include "entry/classselection.h"
#include "entry/notelength.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/numbers.h"
#include "store/protocolfields.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

namespace entry {

using store::Buttons;
using store::Icon;
using store::ViewState;

namespace {

// The name of the class control as focusRequested reports it. WfNr and the other field names
// double as control names.
const QString classControl = QStringLiteral("EdWfKlNr");
const QString raceField = QStringLiteral("WfNr");
const QString statusField = QStringLiteral("WfArt");
const QString remarkField = QStringLiteral("WfBemerkung");
const QString validRace = QStringLiteral("Gültige Wf");
const QString abandonedRace = QStringLiteral("Abgebrochen");
const QString severalClassesName = QStringLiteral(" >> Mehrere Klassen <<");

// isField matches these groups without regard to case. Each wind and course group holds one value
// in several units, so a change to one member rewrites the whole group.
const QStringList timeFields = {"WfStart", "ZielErster", "WfEnde"};
const QStringList windFields = {"WindStaerke", "WindSt", "WindStKn"};
const QStringList courseFields = {"BahnLaenge", "BahnL"};
const QStringList countFields = {"SegGemeldet", "SegGestartet"};
// What "M" carries into the other classes' protocols of the race.
const QStringList copiedFields = {"StartDatum",  "WfStart", "ZielErster", "WfEnde",
                                  "WindStaerke", "WindSt",  "WindStKn",   "WindRichtung",
                                  "BahnLaenge",  "BahnL"};
// Times and date travel only when they differ from what the field held.
const QStringList copiedWhenDifferent = {"StartDatum", "WfStart", "ZielErster", "WfEnde"};

// currentFactor and leaveCurrentFactor both clamp to this range, so 0,5 becomes 0,75 and 1,2
// becomes 1,00.
constexpr double minCurrentFactor = 0.75;
constexpr double maxCurrentFactor = 1.00;

bool isField(const QString& field, const QStringList& fields) {
    return fields.contains(field, Qt::CaseInsensitive);
}

} // namespace

const QStringList ProtocolPresenter::checkedFields = {
    "WfNr",     "StartDatum", "WfStart", "ZielErster", "WfEnde",      "WindStaerke", "WindSt",
    "WindStKn", "BahnLaenge", "BahnL",   "StromG",     "SegGemeldet", "SegGestartet"};

// The leaveField hook returns true outside edit, so leaving a field of a browsed record never
// refuses it. afterPost passes the panel's post result on. panel_ is the last member, so it is
// built after the fields its hooks read.
ProtocolPresenter::ProtocolPresenter(store::FileGroup& group, store::GroupRules& rules,
                                     store::Ui& ui, QObject* parent)
    : QObject(parent), panel_({group, rules, ui}, group.views().wf, this,
                              {.leaveField =
                                   [this](const QString& field, const QString& text) {
                                       // A field is typed into a protocol in edit only.
                                       return !wf().isEditing() || leaveField(field, text);
                                   },
                               .afterPost = [this](bool posted) { protocolPosted(posted); }}) {}

ProtocolPresenter::~ProtocolPresenter() = default;

store::View& ProtocolPresenter::wf() const {
    return panel_.views().wf;
}

const store::View& ProtocolPresenter::view() const {
    return panel_.views().wf;
}

// --- the class -----------------------------------------------------------------

QList<int> ProtocolPresenter::chosenClasses() const {
    // With one class, the list holds that class, or is empty for 0. For "M" it holds every
    // existing slot from 1 up that is marked for the protocol; slot 0 is never taken. For example,
    // with classes 2 and 5 marked the list is {2, 5}.
    QList<int> chosen;
    if (!several_)
        return currentClass_ > 0 ? QList<int>{currentClass_} : chosen;
    const store::ClassTable& classes = panel_.rules().classTable();
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && classes[n].chosenForProtocol)
            chosen << n;
    return chosen;
}

// Any typing into the class field cancels an unposted edit and narrows the view to no class, so
// the grid empties and the panel goes off until applyClass runs. currentClass_ keeps its old value
// until then.
void ProtocolPresenter::typeClass(const QString& text) {
    classNumberText_ = text;
    if (wf().isOpen()) {
        if (wf().isEditing())
            wf().cancel();
        store::narrowProtocolsOfClass(wf(), store::ClassTable::NoClass);
    }
    setPanelEnabled(false);
    Q_EMIT changed();
}

bool ProtocolPresenter::applyClass(const QString& text) {
    // Blanks are removed and the text is upper-cased, so " m " counts as "M".
    const QString typed = withoutBlanks(text).toUpper();
    if (typed == u'M') {
        store::ClassTable& classes = panel_.rules().classTable();
        ClassSelection selection(classes, ClassSelection::Purpose::Protocol);
        // Without a chooser the selection stays as it was built, and firstChosen alone decides.
        if (chooseClasses_)
            chooseClasses_(selection);
        // These are set before the check, and clearClass undoes them when nothing was chosen.
        classNumberText_ = QStringLiteral("  M");
        className_ = severalClassesName;
        several_ = true;
        const int first = selection.firstChosen();
        if (first == 0) {
            // Nothing chosen: nothing to record protocols for.
            clearClass();
            Q_EMIT focusRequested(classControl);
            return false;
        }
        // The first chosen class becomes the one shown and edited. The other chosen classes only
        // receive copies.
        chooseClass(first);
        return true;
    }
    // A result of 0 means the text is no class number. An existing number whose slot is empty is
    // refused as well.
    const int number = parseClassNumber(typed);
    if (number == 0) {
        panel_.ui().message(Icon::Error,
                            u'"' + typed + QStringLiteral("\"  ist keine gültige Klassen-Nr.! ") +
                                "\r" + QStringLiteral("Gültige Klassennummern sind 1 bis 15 "),
                            Buttons::Ok);
        return refuseClass(typed);
    }
    if (!panel_.rules().classTable()[number].exists) {
        panel_.ui().message(Icon::Error,
                            QStringLiteral("Die Klassen-Nr. \"") + QString::number(number) +
                                QStringLiteral("\"  existiert nicht!"),
                            Buttons::Ok);
        return refuseClass(typed);
    }
    // several_ is cleared so that chosenClasses returns just this class.
    several_ = false;
    classNumberText_ = entry::classNumberText(number);
    className_ = panel_.rules().classTable()[number].name;
    chooseClass(number);
    return true;
}

bool ProtocolPresenter::refuseClass(const QString&) {
    clearClass();
    Q_EMIT focusRequested(classControl);
    return false;
}

// Resets everything to "no class". Pending panel typing and the values before typing are dropped,
// and the rules' protocols are told class 0.
void ProtocolPresenter::clearClass() {
    classNumberText_.clear();
    className_.clear();
    currentClass_ = 0;
    several_ = false;
    panel_.clearPending();
    entered_.clear();
    if (wf().isOpen()) {
        if (wf().isEditing())
            wf().cancel();
        store::narrowProtocolsOfClass(wf(), store::ClassTable::NoClass);
    }
    panel_.rules().protocols().setCurrentClass(0);
    setPanelEnabled(false);
    Q_EMIT changed();
}

void ProtocolPresenter::chooseClass(int classNumber) {
    currentClass_ = classNumber;
    // Pending typing is dropped before the edit is cancelled, so nothing typed for the previous
    // class is written into this one.
    panel_.clearPending();
    entered_.clear();
    if (wf().isOpen()) {
        if (wf().isEditing())
            wf().cancel();
        // The view shows only this class's protocols and stands on its first one.
        store::narrowProtocolsOfClass(wf(), classNumber);
        wf().first();
    }
    panel_.rules().protocols().setCurrentClass(classNumber);
    // The panel comes on only when the protocol view is open.
    setPanelEnabled(wf().isOpen());
    applyUnits();
    updateCountsShown();
    Q_EMIT changed();
    Q_EMIT focusRequested(raceField);
}

QStringList ProtocolPresenter::classListLines() const {
    // Each existing class gets a line with its number right-justified to two places, then a tab
    // and its name. Class 12 gives "12\t" followed by its name.
    QStringList lines{QStringLiteral(" M\t>> Mehrere Klassen <<")};
    const store::ClassTable& classes = panel_.rules().classTable();
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists)
            lines << QString::number(n).rightJustified(2, u' ') + u'\t' + classes[n].name;
    return lines;
}

// --- what the panel shows ------------------------------------------------------

void ProtocolPresenter::setPanelEnabled(bool enabled) {
    // The signal fires only on a real change. The counts are recomputed every time, because the
    // record or its status may have changed too.
    if (enabled != panelEnabled_) {
        panelEnabled_ = enabled;
        Q_EMIT panelEnabledChanged(enabled);
    }
    updateCountsShown();
}

void ProtocolPresenter::updateCountsShown() {
    // The counts show only with the panel on, a protocol shown or being edited, and a trimmed
    // status equal to "Abgebrochen"; the comparison is case-sensitive.
    const bool shown = panelEnabled_ && hasProtocols() &&
                       wf().text(statusField).trimmed().compare(abandonedRace) == 0;
    if (shown != countsShown_) {
        countsShown_ = shown;
        Q_EMIT countsShownChanged(shown);
    }
}

bool ProtocolPresenter::currentShown() const {
    // For "M" this is the scoring kind of the first chosen class.
    return currentClass_ > 0 && panel_.rules().classTable()[currentClass_].scoringKind() ==
                                    store::ScoringKind::YardstickCurrent;
}

void ProtocolPresenter::applyUnits() {
    const store::View& regatta = panel_.views().regatta;
    // Without an open, non-empty regatta record the options read as empty text, which gives knots
    // and nautical miles.
    const bool record = regatta.isOpen() && !regatta.isEmpty();
    windUnit_ = windUnitOf(record ? regatta.text("Wind") : QString());
    courseUnit_ = courseUnitOf(record ? regatta.text("Bahn") : QString());
    Q_EMIT unitsChanged();
}

void ProtocolPresenter::entered() {
    applyUnits();
    if (currentClass_ == 0)
        Q_EMIT focusRequested(classControl);
}

bool ProtocolPresenter::hasProtocols() const {
    // A protocol being edited counts even in an empty list, such as one just inserted.
    return wf().isOpen() && (wf().isEditing() || !wf().isEmpty());
}

bool ProtocolPresenter::isEditing() const {
    return wf().isOpen() && wf().isEditing();
}

QString ProtocolPresenter::text(const QString& field) const {
    // With no protocol the widgets get a null text and show blank.
    return hasProtocols() ? wf().text(field) : QString();
}

// --- typing into the panel -----------------------------------------------------

// Typing into a protocol in front starts its edit; typing into an empty
// list starts a new one.
bool ProtocolPresenter::ensureEditing() {
    // Typing is ignored while the panel is off or the view is closed. An edit that cannot start
    // also returns false, and the callers then drop the input.
    if (!panelEnabled_ || !wf().isOpen())
        return false;
    return wf().isEditing() || wf().edit();
}

void ProtocolPresenter::typeField(const QString& field, const QString& text) {
    // typing_ stays true for the whole call, so a showProtocol caused by starting the edit leaves
    // the focus where it is. The rollback restores it on every return.
    const QScopedValueRollback typing(typing_, true);
    if (!ensureEditing())
        return;
    // Only the first keystroke records the old value, so copyToOtherClasses later compares against
    // the value from before the typing began.
    if (!entered_.contains(field))
        entered_.insert(field, wf().text(field));
    panel_.typePending(field, text);
    if (!text.endsWith(u' '))
        wf().setValue(field, text);
}

bool ProtocolPresenter::leaveField(const QString& field, const QString& text) {
    // The panel learns of the leave even when nothing can be edited.
    panel_.leftField(field);
    const QScopedValueRollback typing(typing_, true);
    if (!ensureEditing())
        return true;
    if (!entered_.contains(field))
        entered_.insert(field, wf().text(field));
    // The value is written before the check, so the checks read it and may reformat it in place.
    wf().setValue(field, text);
    const bool accepted = checkField(field, text);
    if (accepted)
        copyToOtherClasses(field);
    // Removing the entry means the next typing into this field records its old value afresh.
    entered_.remove(field);
    Q_EMIT changed();
    return accepted;
}

bool ProtocolPresenter::checkField(const QString& field, const QString& text) {
    // The race field is matched exactly; the groups are matched without regard to case.
    if (field == raceField)
        return checkRaceNumber(text);
    if (isField(field, timeFields) || field == QLatin1String("StartDatum")) {
        QString value = text;
        const bool ok = field == QLatin1String("StartDatum")
                            ? store::checkProtocolDate(value, panel_.ui())
                            : store::checkProtocolTime(value, panel_.ui());
        // The check may normalise the value, so the result is written back. A refused value is
        // then emptied by refuse.
        wf().setValue(field, value);
        if (!ok)
            refuse(field);
        return ok;
    }
    if (isField(field, windFields)) {
        // The field names the unit typed. Only WindStKn reaches the last branch, as knots.
        const WindUnit unit = field == QLatin1String("WindSt")        ? WindUnit::MetresPerSecond
                              : field == QLatin1String("WindStaerke") ? WindUnit::Beaufort
                                                                      : WindUnit::Knots;
        WindTexts wind = convertWind(text.trimmed(), unit);
        // All three fields are rewritten, the typed one included. Wind is never refused.
        for (const WindUnit each : {WindUnit::MetresPerSecond, WindUnit::Beaufort, WindUnit::Knots})
            wf().setValue(windField(each), wind[each]);
        return true;
    }
    // StromG goes the way of the current: one field, one decimal.
    if (isField(field, courseFields) || field == QLatin1String("StromG"))
        return checkDecimal(field, text.trimmed());
    if (isField(field, countFields)) {
        const QString count = text.trimmed();
        // The trimmed count is stored. Anything that is not a number is emptied, and the focus
        // goes back to the field.
        if (store::isNumeric(count, panel_.ui())) {
            wf().setValue(field, count);
            return true;
        }
        refuse(field);
        return false;
    }
    return true;
}

bool ProtocolPresenter::checkRaceNumber(const QString& text) {
    const int race = parseClassNumber(text);
    if (race == 0) {
        panel_.ui().message(Icon::Error,
                            u'"' + withoutBlanks(text) +
                                QStringLiteral("\"  ist eine ungültige WettFahrt-Nummer!") + "\r" +
                                QStringLiteral("Gültige Wettfahrt-Nummern sind  1  bis  15!"),
                            Buttons::Ok);
        refuse(raceField);
        return false;
    }
    // The protocol takes the shown class's number, and a blank status becomes a valid race. The
    // counts are checked again because the status may have changed.
    wf().setValue(raceField, QString::number(race));
    wf().setValue("KlNr", QString::number(currentClass_));
    if (wf().text(statusField).trimmed().isEmpty())
        wf().setValue(statusField, validRace);
    updateCountsShown();
    return true;
}

// Course lengths and the current: a decimal number up to 999,9, written
// with two decimals (the course in both units) or one (the current).
bool ProtocolPresenter::checkDecimal(const QString& field, const QString& text) {
    const bool course = isField(field, courseFields);
    // Empty input is accepted and clears the value. For the course, both unit fields are cleared.
    if (text.isEmpty()) {
        if (course)
            for (const QString& each : courseFields)
                wf().setValue(each, QVariant());
        else
            wf().setValue(field, QVariant());
        return true;
    }
    if (text.startsWith(u'-')) {
        panel_.ui().message(Icon::Error,
                            QStringLiteral("Der eingegebene Wert  \"") + text +
                                QStringLiteral("\"  ist ungültig! ") + "\r" +
                                QStringLiteral("Bitte keine negativen Werte eingeben!"),
                            Buttons::Ok);
        refuse(field, course ? std::initializer_list<const char*>{"BahnLaenge", "BahnL"}
                             : std::initializer_list<const char*>{});
        return false;
    }
    // A negative result is taken as refused input. Both course fields are then emptied so they
    // cannot disagree.
    const double value = store::parseDecimal(text, 6, panel_.ui());
    if (value < 0) {
        refuse(field, course ? std::initializer_list<const char*>{"BahnLaenge", "BahnL"}
                             : std::initializer_list<const char*>{});
        return false;
    }
    if (!course) {
        // The current is written with one decimal.
        wf().setValue(field, store::formatNumber(value, 5, 1));
        return true;
    }
    const CourseUnit unit =
        field == QLatin1String("BahnL") ? CourseUnit::Kilometres : CourseUnit::NauticalMiles;
    const CourseTexts lengths = convertCourse(value, unit);
    wf().setValue("BahnLaenge", lengths.nauticalMiles);
    wf().setValue("BahnL", lengths.kilometres);
    return true;
}

void ProtocolPresenter::refuse(const QString& field, std::initializer_list<const char*> cleared) {
    // Empties the field and any fields named with it, then asks for the focus back in the field.
    wf().setValue(field, QVariant());
    for (const char* each : cleared)
        wf().setValue(QLatin1String(each), QVariant());
    Q_EMIT changed();
    Q_EMIT focusRequested(field);
}

void ProtocolPresenter::chooseStatus(const QString& status) {
    const QScopedValueRollback typing(typing_, true);
    // A status choice may itself start the edit of the protocol in front.
    if (!ensureEditing())
        return;
    wf().setValue(statusField, status);
    updateCountsShown();
    Q_EMIT changed();
}

QString ProtocolPresenter::typeRemark(const QString& text) {
    const QScopedValueRollback typing(typing_, true);
    // When nothing can be edited, the stored remark comes back unchanged, so the widget reverts.
    if (!ensureEditing())
        return this->text(remarkField);
    // checkNoteLength gets the old and the new text and returns what is kept. The record is
    // written only when that differs from what it holds.
    const QString kept =
        checkNoteLength(panel_.ui(), NoteKind::ProtocolRemark, wf().text(remarkField), text);
    if (kept != wf().text(remarkField))
        wf().setValue(remarkField, kept);
    return kept;
}

// "M": an existing protocol's changed value goes into the protocol of the
// same race and status of every other chosen class that has one. Abandoned
// starts stay each class's own.
void ProtocolPresenter::copyToOtherClasses(const QString& field) {
    // Copies happen only for "M", only while an existing record is in edit (not an insert), and
    // only for the copied fields.
    if (!several_ || wf().state() != ViewState::Edit || !isField(field, copiedFields))
        return;
    const QString key = wf().text("KlWf");
    // Keys shorter than six characters are skipped, as are keys whose fifth character is "A", the
    // abandoned starts.
    if (key.size() < 6 || key.at(4).toUpper() == u'A')
        return;
    const QString value = wf().text(field);
    // Date and times travel only when they changed since typing began. Wind and course values
    // always travel.
    if (isField(field, copiedWhenDifferent) && value == entered_.value(field))
        return;
    // Wind and course travel as whole groups, so each unit in the other protocol agrees.
    QStringList fields{field};
    if (isField(field, windFields))
        fields = windFields;
    else if (isField(field, courseFields))
        fields = courseFields;
    // The values are read from the current record before the loop writes to the other protocols.
    QList<QVariant> values;
    for (const QString& each : fields)
        values << wf().value(each);

    store::StepGuard step(store::StepProtocolCopy);
    // The rollback restores the flag when the method returns, as does the step guard's scope.
    QScopedValueRollback multiWrite(panel_.rules().flags().protocolMultiWrite, true);
    store::OwnView others(wf());
    bool copied = false;
    for (const int classNumber : chosenClasses()) {
        if (classNumber == currentClass_)
            continue;
        // The first two characters of the key are replaced by the other class's number, padded
        // with zeros. For class 7, "03…" becomes "07…".
        const QString otherKey = QString::number(classNumber).rightJustified(2, u'0') + key.mid(2);
        // Classes without a protocol under that key, or whose edit fails, are skipped silently.
        if (!others.findKey({otherKey}) || !others.edit())
            continue;
        for (int i = 0; i < fields.size(); ++i)
            others.setValue(fields[i], values[i]);
        // post() is called before the ||, so every found protocol is posted even after one
        // succeeds.
        copied = others.post() || copied;
    }
    // The group is marked changed only when at least one copy was posted.
    if (copied)
        panel_.rules().context().markChanged();
}

// --- the current factor --------------------------------------------------------

double ProtocolPresenter::currentFactor() const {
    bool ok = false;
    // A decimal comma is accepted: "0,80" gives 0.8. Empty or unreadable text gives 1,00.
    const double value = QString(currentFactor_).trimmed().replace(u',', u'.').toDouble(&ok);
    // The scoring counts an empty factor as 1,00.
    return ok ? qBound(minCurrentFactor, value, maxCurrentFactor) : maxCurrentFactor;
}

void ProtocolPresenter::setCurrentFactor(const QString& text) {
    // Nothing is stored here, and changed fires only on a difference.
    if (text == currentFactor_)
        return;
    currentFactor_ = text;
    Q_EMIT changed();
}

bool ProtocolPresenter::leaveCurrentFactor(double factor) {
    // The factor is clamped and formatted with two decimals. An unchanged text returns true
    // without touching the file.
    const QString text =
        store::formatNumber(qBound(minCurrentFactor, factor, maxCurrentFactor), 3, 2);
    if (text == currentFactor_)
        return true;
    store::IniFile ini(settingsFile_);
    store::writeStromFaktor(ini, text);
    // With no settings file or a failed save, the user is told with the path and the error.
    // currentFactor_ then keeps its old text and the signal does not fire.
    if (settingsFile_.isEmpty() || !ini.save()) {
        panel_.ui().message(Icon::Error,
                            QStringLiteral("Der Strom-Faktor konnte nicht gespeichert werden!\r") +
                                settingsFile_ + u' ' + ini.errorString(),
                            Buttons::Ok);
        return false;
    }
    currentFactor_ = text;
    Q_EMIT currentFactorChanged(text);
    return true;
}

// --- navigator and grid --------------------------------------------------------

bool ProtocolPresenter::postPending() {
    // With no edit there is nothing to post, which counts as success.
    return !wf().isEditing() || panel_.post();
}

void ProtocolPresenter::protocolPosted(bool posted) {
    // A failed post keeps entered_, so later copies still compare against the values from before
    // typing.
    if (!posted)
        return;
    entered_.clear();
    updateCountsShown();
    Q_EMIT changed();
}

bool ProtocolPresenter::run(Command command) {
    // Commands are refused while the panel is off or the view is closed.
    if (!panelEnabled_ || !wf().isOpen())
        return false;
    if (!panel_.run(command))
        return false;
    // A new protocol starts at its race number.
    if (command == Command::Insert)
        Q_EMIT focusRequested(raceField);
    entered_.clear();
    updateCountsShown();
    Q_EMIT changed();
    return true;
}

void ProtocolPresenter::selectRow(int position) {
    // Ignored means the row did not change, so no signal fires.
    if (panel_.selectRow(position) == RecordPanel::RowChoice::Ignored)
        return;
    updateCountsShown();
    Q_EMIT changed();
}

void ProtocolPresenter::takeOverProtocolKeys(const QList<QPair<QString, QString>>& renamed,
                                             const QStringList& added) {
    panel_.rules().protocols().takeOverKeys(renamed, added);
}

// --- the rules' questions ------------------------------------------------------

void ProtocolPresenter::focusField(const QString& viewName, const QString& field) {
    // Requests for other views are not this tab's concern.
    if (viewName == wf().name())
        Q_EMIT focusRequested(field);
}

void ProtocolPresenter::showProtocol(store::View&, bool inserted) {
    updateCountsShown();
    Q_EMIT changed();
    // Typing into an empty list starts a protocol where the user types.
    if (inserted && !typing_)
        Q_EMIT focusRequested(raceField);
}

} // namespace entry
