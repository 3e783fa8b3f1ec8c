/*
 * Drives the entries tab over the segler view, plus a crew view for crew members 4 to 6 keyed by
 * SSNr. Choosing a class narrows segler to that class, or to all classes with "A". It then
 * rebuilds the layout and sets the mode, and a secondary class only permits Search. Typing stores
 * text as pending in the panel and writes it to the record at once, while leaving a field writes
 * and then checks it. In multi-selection mode, values are collected in multiPending_ instead of
 * being written. Posting goes through the panel, which calls postCrew before and
 * afterEntriesChanged after. Typed fields left in unchecked_ get their lookups in runEntryLookups.
 */
#include "entry/entriespresenter.h"

#include "entry/entryfields.h"

#include "entry/classnumber.h"
#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "store/entryrules.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

namespace entry {

using namespace entryfields;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::ViewState;

namespace {

// This control gets the focus after a typed class is refused and when the tab is entered with no
// class chosen.
const QString classControl = QStringLiteral("Ed2KlNr");
const QString allClassesName = QStringLiteral("    >>>  Alle Klassen  <<<");
// Writing the sort key of the ages.

const QStringList officeFields = {"StGeld", "ZArt", "Tage", "MeldeKarte", "SegelAnw", "CheckIn"};
// SK1 to SK5 hold the secondary classes. Together with PKl they make up the class fields.
const QStringList secondaryFields = {"SK1", "SK2", "SK3", "SK4", "SK5"};
const QStringList flagFields = {"MeldeKarte", "SegelAnw", "CheckIn"};
// The empty kind is listed so that clearing the payment kind is accepted.
const QStringList paymentKinds = {"", "B", "S", "U", "F"};

bool isClassField(const QString& field) {
    return is(field, "PKl") || secondaryFields.contains(field, Qt::CaseInsensitive);
}

// The multi-selection may set these for all marked entries.
bool isMultiField(const QString& field) {
    return isClassField(field) || officeFields.contains(field, Qt::CaseInsensitive);
}

// The ORC Club factors and their decimals: TMF (ILC) 0,0000, GPH 000,0,
// PLT 0,000, PLD 000,0; 0 for other fields.
int factorDecimals(const QString& field) {
    if (is(field, "ILC"))
        return 4;
    if (is(field, "PLT"))
        return 3;
    return is(field, "GPH") || is(field, "PLD") ? 1 : 0;
}

// Keys and sail numbers are compared ignoring surrounding blanks and case.
bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A date field whose mask is still empty reads as no date.
QString dateText(const QString& text) {
    // For example, an untouched mask " .  . " loses its dots and blanks and becomes empty, while
    // "01.02.95" is returned trimmed.
    QString digits = text;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits.isEmpty() ? QString() : text.trimmed();
}

} // namespace

const QStringList EntriesPresenter::persons = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};

// The panel calls back here: leaveField checks a field when it is left, postCrew runs before each
// post, and afterEntriesChanged runs after it.
EntriesPresenter::EntriesPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                                   QObject* parent)
    : QObject(parent),
      panel_({group, rules, ui}, group.views().segler, this,
             {.leaveField = [this](const QString& field,
                                   const QString& text) { return leaveField(field, text); },
              .beforePost = [this] { return postCrew(); },
              .afterPost = [this](bool) { afterEntriesChanged(); }}) {}

EntriesPresenter::~EntriesPresenter() = default;

store::View& EntriesPresenter::segler() const {
    return panel_.views().segler;
}

store::View& EntriesPresenter::crew() const {
    return panel_.views().crew;
}

// view() is the same segler view, under the name callers of the panel use.
store::View& EntriesPresenter::view() const {
    return panel_.views().segler;
}

bool EntriesPresenter::hasEntries() const {
    // A record being inserted into an empty list still counts as entries.
    return segler().isOpen() && (segler().isEditing() || !segler().isEmpty());
}

bool EntriesPresenter::isEditing() const {
    return segler().isOpen() && segler().isEditing();
}

// --- the class of the view -------------------------------------------------------

void EntriesPresenter::typeClass(const QString& text) {
    classNumberText_ = text;
    // The current edit is posted, and if posting fails and the record is still in edit, the edit
    // is discarded. The panel then stays disabled until a class is applied.
    if (isEditing() && !postEntry() && isEditing())
        segler().cancel();
    Q_EMIT groupsRequested(false, false);
    setPanelEnabled(false);
}

bool EntriesPresenter::applyClass(const QString& text) {
    // Blanks are removed and the text upper-cased, so " a " selects all classes.
    const QString typed = withoutBlanks(text).toUpper();
    if (isEditing() && !postEntry() && isEditing())
        segler().cancel();
    if (typed == QLatin1String("A")) {
        classNumberText_ = QStringLiteral("  A");
        className_ = allClassesName;
        allClasses_ = true;
        secondary_ = false;
        return chooseClass(0);
    }
    // A result of 0 means the text is no valid class number.
    const int number = parseClassNumber(typed);
    if (number == 0) {
        panel_.ui().message(
            Icon::Error,
            QStringLiteral("Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige "
                           "Klassennummern sind 1 bis 15 oder \"A\" für Alle Klassen."),
            Buttons::Ok);
        return refuseClass();
    }
    const store::ClassSlot& slot = panel_.rules().classTable()[number];
    if (!slot.exists) {
        panel_.ui().message(Icon::Error,
                            QStringLiteral("Die Klassen-Nr. ") + typed +
                                QStringLiteral(" existiert nicht!"),
                            Buttons::Ok);
        return refuseClass();
    }
    allClasses_ = false;
    // A secondary class puts the tab into Search mode in chooseClass.
    secondary_ = !slot.isPrimary();
    classNumberText_ = entry::classNumberText(number);
    // The shown name is the class name followed by its klArt in brackets.
    className_ = slot.name + QStringLiteral("  (") + slot.klArt + QLatin1Char(')');
    return chooseClass(number);
}

bool EntriesPresenter::chooseClass(int classNumber) {
    chosenClass_ = classNumber;
    // Pending text, unchecked fields and the multi-selection all belong to the previous class and
    // are dropped.
    panel_.clearPending();
    unchecked_.clear();
    selected_.clear();
    multiPending_.clear();
    if (segler().isOpen()) {
        // The view is narrowed first and then moved to its first record, and only after that are
        // the entries renumbered.
        store::narrowEntriesOfClass(segler(), classNumber);
        segler().first();
        store::renumberEntries(segler());
    }
    setPanelEnabled(segler().isOpen());
    updateLayout();
    Q_EMIT groupsRequested(true, true);
    if (secondary_) {
        setMode(EntryMode::Search);
        panel_.ui().message(Icon::Information,
                            QStringLiteral("Die Klassen-Nr  ") + QString::number(classNumber) +
                                QStringLiteral("  kennzeichnet ") +
                                QStringLiteral("eine sekundäre Wertungsklasse! ") + "\r" +
                                QStringLiteral("Diese Daten werden hier nur angezeigt und ") +
                                QStringLiteral("sollten nicht geändert werden!") + "\r" +
                                QStringLiteral("Bitte wählen Sie die entsprechende primäre ") +
                                QStringLiteral("Klasse um Seglerdaten einzugeben bzw. zu ändern."),
                            Buttons::Ok);
    } else {
        // An empty list starts in single selection, while a filled one keeps the current mode. The
        // cursor goes to Nat when countries are shown, otherwise to SNr.
        setMode(segler().isEmpty() ? EntryMode::SingleSelection : mode_);
        if (isFieldEnabled(QStringLiteral("SNr")))
            Q_EMIT focusRequested(
                control(layout_.country ? QStringLiteral("Nat") : QStringLiteral("SNr")));
    }
    return true;
}

// Returns false so that the caller keeps the class input active.
bool EntriesPresenter::refuseClass() {
    clearClass();
    Q_EMIT focusRequested(classControl);
    return false;
}

void EntriesPresenter::clearClass() {
    classNumberText_.clear();
    className_.clear();
    chosenClass_ = 0;
    allClasses_ = false;
    secondary_ = false;
    panel_.clearPending();
    unchecked_.clear();
    selected_.clear();
    multiPending_.clear();
    if (segler().isOpen()) {
        // Unlike a class change, clearing discards an open edit without trying to post it.
        if (segler().isEditing())
            segler().cancel();
        store::narrowEntriesOfClass(segler(), store::ClassTable::NoClass);
    }
    Q_EMIT groupsRequested(false, false);
    setPanelEnabled(false);
    updateLayout();
    Q_EMIT changed();
}

QStringList EntriesPresenter::classListLines() const {
    QStringList lines{QStringLiteral(" A\t>>>  Alle Klassen  <<<")};
    const store::ClassTable& classes = panel_.rules().classTable();
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists)
            lines << QString::number(n).rightJustified(2, u' ') + u'\t' + classes[n].name;
    return lines;
}

QStringList EntriesPresenter::entryClassListLines(bool primary) const {
    QStringList lines;
    const store::ClassTable& classes = panel_.rules().classTable();
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && classes[n].isPrimary() == primary)
            lines << u'\t' + QString::number(n).rightJustified(2, u' ') + u'\t' + classes[n].name;
    return lines;
}

// --- what is shown -----------------------------------------------------------------

void EntriesPresenter::updateLayout() {
    // All classes are passed as class 0, so the layout asks whether any class has each property.
    const EntriesLayout layout =
        entriesLayout(entryOptionsOf(panel_.views().regatta), panel_.rules().classTable(),
                      allClasses_ ? 0 : chosenClass_, availableWidth_);
    // The signal is raised only when the layout really changed, using the defaulted comparison.
    if (layout == layout_)
        return;
    layout_ = layout;
    Q_EMIT layoutChanged();
}

void EntriesPresenter::setAvailableWidth(int width) {
    availableWidth_ = width;
    updateLayout();
}

QString EntriesPresenter::yachtField() const {
    // When neither yacht option is set, the layout leaves the field empty and "YachtName" is used.
    return layout_.yachtField.isEmpty() ? QStringLiteral("YachtName") : layout_.yachtField;
}

void EntriesPresenter::setPanelEnabled(bool enabled) {
    panelEnabled_ = enabled;
    Q_EMIT changed();
}

void EntriesPresenter::setMode(EntryMode mode) {
    // Leaving multi-selection drops the marks and their pending values. Entering it first posts an
    // open edit, or cancels it when the post fails.
    if (mode != EntryMode::MultiSelection) {
        selected_.clear();
        multiPending_.clear();
    } else if (isEditing() && !postEntry() && isEditing()) {
        segler().cancel();
    }
    mode_ = mode;
    Q_EMIT modeChanged(mode);
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

bool EntriesPresenter::isFieldEnabled(const QString& field) const {
    // Ystck is never typed into, and nothing is enabled while the panel is disabled.
    if (!panelEnabled_ || is(field, "Ystck"))
        return false;
    switch (mode_) {
    case EntryMode::Search:
        return false;
    case EntryMode::MultiSelection:
        if (selected_.isEmpty())
            return false;
        // In multi-selection, at least one marked entry is needed. PKl is then editable only under
        // all classes, and otherwise only class and office fields are.
        if (is(field, "PKl"))
            return allClasses_;
        return isMultiField(field);
    case EntryMode::Edit:
    case EntryMode::SingleSelection:
        break;
    }
    // Outside Search and multi-selection, every field is editable, except PKl, which is editable
    // only under all classes.
    return !is(field, "PKl") || allClasses_;
}

// --- the record ----------------------------------------------------------------------

bool EntriesPresenter::isCrewField(const QString& field) const {
    // Only fields named "Crew..." live in the crew view; the first three persons are segler
    // fields.
    return field.startsWith(QLatin1String("Crew"), Qt::CaseInsensitive);
}

QString EntriesPresenter::recordText(const QString& field) const {
    if (!isCrewField(field))
        return hasEntries() ? segler().text(field) : QString();
    if (!crew().isOpen() || !hasEntries())
        return {};
    const QString key = segler().text("SSNr");
    // When the crew record of this entry is in edit, its unposted text is shown. Otherwise the row
    // is looked up in the crew table by the entry's SSNr, and a blank key or a missing row gives
    // empty text.
    if (crew().isEditing() && sameText(crew().text("SSNr"), key))
        return crew().text(field);
    const store::Table* table = crew().table();
    const store::RowId id = key.isEmpty() ? -1 : table->findByKey({key});
    return id < 0 ? QString() : table->row(id).value(table->layout().fieldIndex(field)).toString();
}

QString EntriesPresenter::text(const QString& field) const {
    // A value pending in multi-selection hides the value stored in the record.
    if (mode_ == EntryMode::MultiSelection && multiPending_.contains(field))
        return multiPending_.value(field).toString();
    if (const int decimals = factorDecimals(field); decimals > 0 || is(field, "StGeld")) {
        if (!hasEntries() || segler().isNull(field))
            return {};
        // Factors get their decimals from factorDecimals, and the fee StGeld gets 2. A null value
        // shows as empty rather than as zero.
        return store::formatNumber(segler().number(field), 7, decimals > 0 ? decimals : 2);
    }
    return recordText(field);
}

bool EntriesPresenter::isChecked(const QString& field) const {
    if (mode_ == EntryMode::MultiSelection && multiPending_.contains(field))
        return multiPending_.value(field).toBool();
    return hasEntries() && segler().boolean(field);
}

QVariant EntriesPresenter::storedValue(const QString& field) const {
    // The stored row holds the value from before the current edit. For an insert or with no edit,
    // this returns null, so every typed value counts as changed.
    if (segler().state() != ViewState::Edit)
        return {};
    const store::Table* table = segler().table();
    return table->row(segler().currentRowId()).value(table->layout().fieldIndex(field));
}

// Typing into an entry in front starts its edit; typing into an empty
// list starts a new one.
bool EntriesPresenter::ensureEditing() {
    if (!panelEnabled_ || !segler().isOpen())
        return false;
    if (segler().isEditing())
        return true;
    if (segler().isEmpty()) {
        if (!segler().insert())
            return false;
        // A new entry in a chosen class gets that class as its PKl; under all classes it has none.
        if (!allClasses_ && chosenClass_ > 0)
            segler().setValue("PKl", QString::number(chosenClass_));
        return true;
    }
    return segler().edit();
}

void EntriesPresenter::setValue(const QString& field, const QVariant& value) {
    if (isCrewField(field))
        writeCrew(field, value.toString());
    else
        segler().setValue(field, value);
}

void EntriesPresenter::typeField(const QString& field, const QString& text) {
    // typing_ is set for the length of this call and restored on every return.
    const QScopedValueRollback typing(typing_, true);
    if (mode_ == EntryMode::MultiSelection) {
        panel_.typePending(field, text);
        return;
    }
    panel_.typePending(field, text);
    const bool wasEditing = isEditing();
    // Crew fields stay pending in the panel until they are left. For other fields, an edit is
    // started and the text written, and the field is marked so that its lookup runs at posting
    // unless it is checked before.
    if (isCrewField(field) || !ensureEditing())
        return;
    unchecked_.insert(field);
    segler().setValue(field, is(field, "Nat") ? text.toUpper() : text);
    // The navigator offers post and cancel as soon as the entry is edited.
    if (!wasEditing)
        Q_EMIT changed();
}

bool EntriesPresenter::leaveField(const QString& field, const QString& text) {
    panel_.leftField(field);
    const QScopedValueRollback typing(typing_, true);
    if (mode_ == EntryMode::MultiSelection) {
        if (!isMultiField(field))
            return true;
        // In multi-selection, only class, office and fee fields are checked. On failure the
        // pending value is dropped and the cursor sent back.
        QString value = text.trimmed();
        bool ok = true;
        if (isClassField(field))
            ok = checkClassField(field, value);
        else if (is(field, "Tage"))
            ok = checkTeam(field, value);
        else if (is(field, "StGeld"))
            ok = value.isEmpty() || store::parseDecimal(value, 5, panel_.ui()) >= 0;
        if (!ok) {
            multiPending_.remove(field);
            Q_EMIT changed();
            Q_EMIT focusRequested(control(field));
            return false;
        }
        // Class fields are stored as the parsed class number in text form.
        multiPending_.insert(field, isClassField(field) && parseClassNumber(value) > 0
                                        ? QString::number(parseClassNumber(value))
                                        : value);
        Q_EMIT changed();
        return true;
    }
    if (isCrewField(field)) {
        if (!writeCrew(field, text))
            return false;
    } else {
        // When no edit can be started, the field is let go without a check.
        if (!ensureEditing())
            return true;
        segler().setValue(field, is(field, "Nat") ? text.toUpper() : text);
    }
    const bool accepted = checkField(field, text);
    Q_EMIT changed();
    return accepted;
}

bool EntriesPresenter::checkField(const QString& field, const QString& text) {
    // The field is checked now, so runEntryLookups skips it.
    unchecked_.remove(field);
    if (is(field, "SNr")) {
        // A changed sail number or country posts the entry at once.
        const bool changed = segler().state() == ViewState::Insert ||
                             !sameText(text, storedValue("SNr").toString()) ||
                             !sameText(segler().text("Nat"), storedValue("Nat").toString());
        return !changed || postEntry();
    }
    if (endsWith(field, "JGL")) {
        takeBirthDate(field, text);
        // A birth date or year of crew members 4 to 6 also posts their crew record. A crew field
        // without its own check is posted directly.
        return !isCrewField(field) || postCrew();
    }
    if (endsWith(field, "JG"))
        return checkBirthYear(field, text) && (!isCrewField(field) || postCrew());
    if (endsWith(field, "Club"))
        return lookUpClub(field, true);
    if (endsWith(field, "DSV"))
        return lookUpDsv(field, true);
    if (isCrewField(field))
        return postCrew();
    if (is(field, "Boot"))
        return lookUpBoat(true);
    if (is(field, "YstckK"))
        return checkCorrection(field, text);
    if (isClassField(field))
        return checkClassField(field, text);
    if (is(field, "Tage"))
        return checkTeam(field, text);
    if (is(field, "StGeld"))
        return checkFee(field, text);
    if (factorDecimals(field) > 0)
        return checkFactor(field, text);
    return true;
}

// A factor typed with the decimal comma; the time factors go up to 2, the
// others to 999,9.
bool EntriesPresenter::checkFactor(const QString& field, const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        segler().setValue(field, QVariant());
        return true;
    }
    const bool timeFactor = is(field, "ILC") || is(field, "PLT");
    // A negative result means the text was not accepted. No message is shown here for that case,
    // only for a time factor above 2, which is refused the same way.
    const double factor = store::parseDecimal(value, timeFactor ? 1 : 3, panel_.ui());
    if (factor < 0 || (timeFactor && factor > 2)) {
        if (factor > 2)
            panel_.ui().message(
                Icon::Error,
                QStringLiteral("Der eingegebene Wert  \"") + value +
                    QStringLiteral("\"  ist ungültig! \rBitte höchstens 2 eingeben!"),
                Buttons::Ok);
        refuse(field);
        return false;
    }
    segler().setValue(field, factor);
    return true;
}

void EntriesPresenter::clear(const QString& field) {
    if (mode_ == EntryMode::MultiSelection)
        multiPending_.remove(field);
    else if (isCrewField(field))
        writeCrew(field, QString());
    else if (segler().isEditing())
        segler().setValue(field, QVariant());
}

void EntriesPresenter::refuse(const QString& field) {
    // Refusing empties the field, in pending or in the record, and puts the cursor back into it.
    clear(field);
    Q_EMIT changed();
    Q_EMIT focusRequested(control(field));
}

bool EntriesPresenter::checkBirthYear(const QString& field, const QString& text) {
    // Only digits are required; the year's range is not checked.
    if (store::isNumeric(text.trimmed()))
        return true;
    panel_.ui().message(Icon::Error,
                        QStringLiteral("Bitte die letzten beiden Stellen des Geburtsjahrganges als "
                                       "Ziffern eingeben!"),
                        Buttons::Ok);
    refuse(field);
    return false;
}

void EntriesPresenter::takeBirthDate(const QString& field, const QString& text) {
    const QString date = dateText(text);
    setValue(field, date);
    // The year field is the date field without its last letter, as "StmJGL" gives "StmJG". For
    // example, "01.02.95" has 8 characters and yields "95", while "1.2.95" is too short and clears
    // the year.
    const QString yearField = field.chopped(1);
    const QString year = date.right(2);
    const bool full =
        date.size() == 8 && year.size() == 2 && year[0].isDigit() && year[1].isDigit();
    setValue(yearField, full ? year : QString());
}

// Primary and secondary classes of an entry: empty means none.
bool EntriesPresenter::checkClassField(const QString& field, const QString& text, bool report) {
    // An empty value is valid and clears the class. A filled one must be an existing class of the
    // right kind: primary for PKl, secondary for SK1 to SK5.
    const QString value = withoutBlanks(text);
    if (value.isEmpty()) {
        if (mode_ != EntryMode::MultiSelection && segler().isEditing())
            segler().setValue(field, QVariant());
        return true;
    }
    const bool primary = is(field, "PKl");
    const int number = parseClassNumber(value);
    QString message;
    if (number == 0) {
        message = QStringLiteral("Eine ungültige Klassen-Nr wurde eingegeben! \rGültige "
                                 "Klassennummern sind 1 bis 15.\rEine Leereingabe wird auch "
                                 "akzeptiert und bedeutet,\rdass keine Zuordnung des Seglers zu "
                                 "einer Klasse besteht.");
    } else if (!panel_.rules().classTable()[number].exists) {
        message = QStringLiteral("Klassen-Nr ") + value + QStringLiteral(" existiert nicht!") +
                  "\r\r" + QStringLiteral("Wenn diese Klasse benötigt wird, muss sie mit") + "\r" +
                  QStringLiteral("der Funktion \"Klassen\" vorher definiert werden.");
    } else if (panel_.rules().classTable()[number].isPrimary() != primary) {
        message =
            QStringLiteral("Die Klassen-Nr  ") + value + QStringLiteral("  kennzeichnet eine ") +
            (primary ? QStringLiteral("sekundäre Wertungsklasse! ")
                     : QStringLiteral("primäre Wertungsklasse! ")) +
            "\r" +
            (primary ? QStringLiteral("Bitte geben Sie hier die Klassen-Nr einer primären ")
                     : QStringLiteral("Bitte geben Sie hier die Klassen-Nr einer sekundären ")) +
            QStringLiteral("Wertungsklasse ein.");
    }
    if (!message.isEmpty()) {
        // report only controls the message box; a bad value is refused either way.
        if (report)
            panel_.ui().message(Icon::Error, message, Buttons::Ok);
        refuse(field);
        return false;
    }
    // The stored text is replaced by the plain class number only when it differs.
    if (mode_ != EntryMode::MultiSelection && segler().isEditing() &&
        segler().text(field) != QString::number(number))
        segler().setValue(field, QString::number(number));
    return true;
}

bool EntriesPresenter::checkCorrection(const QString& field, const QString& text) {
    QString value = withoutBlanks(text);
    // For example, a bare "3" becomes "+3". "+0", "-12" and "x" are refused.
    if (value.size() == 1 && value[0] >= u'1' && value[0] <= u'9')
        value.prepend(u'+');
    const bool valid =
        value.isEmpty() || (value.size() == 2 && (value[0] == u'+' || value[0] == u'-') &&
                            value[1] >= u'1' && value[1] <= u'9');
    if (!valid) {
        panel_.ui().message(
            Icon::Error,
            QStringLiteral("Als Yardstick-Korrektur bitte Werte zwischen  +1 bis +9  oder  "
                           "-1 bis -9  eingeben!"),
            Buttons::Ok);
        refuse(field);
        return false;
    }
    segler().setValue(field, value.isEmpty() ? QVariant() : QVariant(value));
    return true;
}

bool EntriesPresenter::checkTeam(const QString& field, const QString& text) {
    const QString value = text.trimmed();
    // Only a blank or a single digit 1 to 9 is accepted. The value itself was already written by
    // leaveField.
    if (value.isEmpty() || (value.size() == 1 && value[0] >= u'1' && value[0] <= u'9'))
        return true;
    panel_.ui().message(
        Icon::Error,
        QStringLiteral("Zur Kennzeichnung der Teams geben Sie bitte die Ziffern 1 bis 9 "
                       "ein!"),
        Buttons::Ok);
    refuse(field);
    return false;
}

bool EntriesPresenter::checkFee(const QString& field, const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        segler().setValue(field, QVariant());
        return true;
    }
    // As with the factors, a negative result means the fee was not accepted.
    const double fee = store::parseDecimal(value, 5, panel_.ui());
    if (fee < 0) {
        refuse(field);
        return false;
    }
    segler().setValue(field, fee);
    return true;
}

void EntriesPresenter::setFlag(const QString& field, bool on) {
    if (mode_ == EntryMode::MultiSelection) {
        // In multi-selection, a flag is only recorded while entries are marked, but the view is
        // told to redraw either way.
        if (!selected_.isEmpty())
            multiPending_.insert(field, on);
        Q_EMIT changed();
        return;
    }
    if (!ensureEditing())
        return;
    segler().setValue(field, on);
    Q_EMIT changed();
}

void EntriesPresenter::choosePaymentKind(const QString& kind) {
    // For example, " b" is stored as "B". An unknown kind becomes empty and is stored as null.
    const QString value =
        paymentKinds.contains(kind.trimmed().toUpper()) ? kind.trimmed().toUpper() : QString();
    if (mode_ == EntryMode::MultiSelection) {
        if (!selected_.isEmpty())
            multiPending_.insert(QStringLiteral("ZArt"), value);
        Q_EMIT changed();
        return;
    }
    if (!ensureEditing())
        return;
    segler().setValue("ZArt", value.isEmpty() ? QVariant() : QVariant(value));
    Q_EMIT changed();
}

// --- crew members 4 to 6 --------------------------------------------------------------

// The crew record of the entry in front, in edit; a new entry is posted
// first so that its key is known.
bool EntriesPresenter::positionCrew() {
    if (!crew().isOpen() || !hasEntries())
        return false;
    // A new entry must be posted first so that its SSNr is known.
    if (segler().state() == ViewState::Insert && !postEntry())
        return false;
    const QString key = segler().text("SSNr");
    if (key.isEmpty())
        return false;
    // A crew record of another entry still in edit is posted, or cancelled when posting fails,
    // before this entry's record is found or created with the entry's key.
    if (crew().isEditing()) {
        if (sameText(crew().text("SSNr"), key))
            return true;
        if (!crew().post())
            crew().cancel();
    }
    if (crew().findKey({key}))
        return crew().edit();
    if (!crew().insert())
        return false;
    crew().setValue("SSNr", key);
    return true;
}

bool EntriesPresenter::writeCrew(const QString& field, const QString& text) {
    if (!positionCrew())
        return false;
    crew().setValue(field, text);
    return true;
}

bool EntriesPresenter::postCrew() {
    // With no crew record in edit there is nothing to post, and the answer is success. A
    // successful post marks the regatta as changed.
    if (!crew().isOpen() || !crew().isEditing())
        return true;
    if (!crew().post())
        return false;
    panel_.rules().context().markChanged();
    return true;
}

// --- posting -------------------------------------------------------------------------

// A field still being typed is checked before its entry moves on.
bool EntriesPresenter::postEntry() {
    // The panel's post runs postCrew before and afterEntriesChanged after.
    return panel_.post();
}

bool EntriesPresenter::postIfEditing() {
    return !isEditing() || postEntry();
}

void EntriesPresenter::afterEntriesChanged() {
    const store::Table* table = segler().table();
    // Once the table holds no rows and nothing is being inserted, the tab returns to single
    // selection, except for a secondary class, which stays in Search.
    if (table && segler().isOpen() && table->rowCount() == 0 && !isEditing() &&
        mode_ != EntryMode::SingleSelection && !secondary_)
        setMode(EntryMode::SingleSelection);
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

// --- the rules' questions ---------------------------------------------------------------

void EntriesPresenter::focusField(const QString& viewName, const QString& field) {
    // Only requests for the segler view are followed, and the cursor goes to the field without
    // selecting it.
    if (viewName == segler().name())
        Q_EMIT focusRequested(field, false);
}

store::EntryFormView EntriesPresenter::entryFormView() {
    // The first value is true when all classes or no class are shown. The class number is 0 under
    // all classes.
    return {allClasses_ || chosenClass_ == 0, allClasses_ ? 0 : chosenClass_};
}

bool EntriesPresenter::checkPendingEntryFields(store::View& entries) {
    if (&entries != &segler())
        return true;
    // PKl, the secondary classes and the birth fields of the first three persons are checked again
    // before posting. A value is skipped when it is blank or equal to the stored one, and under
    // insert every filled value is checked.
    QStringList fields = {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"};
    for (const char* person : {"Stm", "Vsch", "Vsch2"})
        fields << QLatin1String(person) + QStringLiteral("JGL")
               << QLatin1String(person) + QStringLiteral("JG");
    for (const QString& field : fields) {
        const QString value = segler().text(field);
        if (value.trimmed().isEmpty() || value == storedValue(field).toString())
            continue;
        // A birth date is always accepted; it only updates its year field.
        const bool ok = endsWith(field, "JGL")  ? (takeBirthDate(field, value), true)
                        : endsWith(field, "JG") ? checkBirthYear(field, value)
                                                : checkClassField(field, value);
        if (!ok)
            return false;
    }
    return true;
}

bool EntriesPresenter::runEntryLookups(store::View& entries) {
    if (&entries != &segler())
        return true;
    // The set is copied because each field is removed from unchecked_ while looping. The first
    // failed lookup stops the post and leaves the rest owed.
    const QSet<QString> owed = unchecked_;
    for (const QString& field : owed) {
        unchecked_.remove(field);
        bool ok = true;
        if (endsWith(field, "Club"))
            ok = lookUpClub(field, false);
        else if (endsWith(field, "DSV"))
            ok = lookUpDsv(field, false);
        else if (is(field, "Boot"))
            ok = lookUpBoat(false);
        else if (is(field, "YstckK"))
            ok = checkCorrection(field, segler().text(field));
        if (!ok)
            return false;
    }
    return true;
}

void EntriesPresenter::entryPosted(bool) {
    unchecked_.clear();
}

// --- the tab ------------------------------------------------------------------------------

bool EntriesPresenter::leave() {
    // Leaving is refused only when an open edit cannot be posted and stays in edit. The cursor
    // then goes to the sail number.
    if (segler().isOpen() && segler().isEditing() && !postEntry() && segler().isEditing()) {
        Q_EMIT focusRequested(control(QStringLiteral("SNr")));
        return false;
    }
    // Class counts are recomputed on every leave of an open view, whether or not anything was
    // posted.
    if (segler().isOpen())
        panel_.rules().updateClassCounts();
    return true;
}

void EntriesPresenter::entered() {
    // The view is reread, and the layout is rebuilt from the current regatta options and class
    // table.
    if (segler().isOpen())
        segler().refresh();
    updateLayout();
    if (!isClassChosen())
        Q_EMIT focusRequested(classControl);
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

bool EntriesPresenter::acceptAddress() {
    return postEntry();
}

void EntriesPresenter::cancelAddress() {
    // Pending typed text is dropped together with the edit, so nothing typed in the address
    // survives.
    panel_.clearPending();
    if (isEditing())
        segler().cancel();
    Q_EMIT changed();
}

} // namespace entry
