#include "entry/entriespresenter.h"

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

using store::Answer;
using store::Buttons;
using store::Icon;
using store::ViewState;

namespace {

const QString classControl = QStringLiteral("Ed2KlNr");
const QString allClassesName = QStringLiteral("    >>>  Alle Klassen  <<<");
// Writing the sort key of the ages.

const QStringList officeFields = {"StGeld", "ZArt", "Tage", "MeldeKarte", "SegelAnw", "CheckIn"};
const QStringList secondaryFields = {"SK1", "SK2", "SK3", "SK4", "SK5"};
const QStringList flagFields = {"MeldeKarte", "SegelAnw", "CheckIn"};
const QStringList paymentKinds = {"", "B", "S", "U", "F"};

bool is(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool endsWith(const QString& field, const char* part) {
    return field.endsWith(QLatin1String(part), Qt::CaseInsensitive);
}

bool isClassField(const QString& field) {
    return is(field, "PKl") || secondaryFields.contains(field, Qt::CaseInsensitive);
}

// The multi-selection may set these for all marked entries.
bool isMultiField(const QString& field) {
    return isClassField(field) || officeFields.contains(field, Qt::CaseInsensitive);
}

QString control(const QString& field) {
    return QStringLiteral("Ed") + field;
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

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A date field whose mask is still empty reads as no date.
QString dateText(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits.isEmpty() ? QString() : text.trimmed();
}

} // namespace

const QStringList EntriesPresenter::persons = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};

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

store::View& EntriesPresenter::view() const {
    return panel_.views().segler;
}

bool EntriesPresenter::hasEntries() const {
    return segler().isOpen() && (segler().isEditing() || !segler().isEmpty());
}

bool EntriesPresenter::isEditing() const {
    return segler().isOpen() && segler().isEditing();
}

// --- the class of the view -------------------------------------------------------

void EntriesPresenter::typeClass(const QString& text) {
    classNumberText_ = text;
    if (isEditing() && !postEntry() && isEditing())
        segler().cancel();
    Q_EMIT groupsRequested(false, false);
    setPanelEnabled(false);
}

bool EntriesPresenter::applyClass(const QString& text) {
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
    secondary_ = !slot.isPrimary();
    classNumberText_ = entry::classNumberText(number);
    className_ = slot.name + QStringLiteral("  (") + slot.klArt + QLatin1Char(')');
    return chooseClass(number);
}

bool EntriesPresenter::chooseClass(int classNumber) {
    chosenClass_ = classNumber;
    panel_.clearPending();
    unchecked_.clear();
    selected_.clear();
    multiPending_.clear();
    if (segler().isOpen()) {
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
        setMode(segler().isEmpty() ? EntryMode::SingleSelection : mode_);
        if (isFieldEnabled(QStringLiteral("SNr")))
            Q_EMIT focusRequested(
                control(layout_.country ? QStringLiteral("Nat") : QStringLiteral("SNr")));
    }
    return true;
}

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
    const EntriesLayout layout =
        entriesLayout(entryOptionsOf(panel_.views().regatta), panel_.rules().classTable(),
                      allClasses_ ? 0 : chosenClass_, availableWidth_);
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
    return layout_.yachtField.isEmpty() ? QStringLiteral("YachtName") : layout_.yachtField;
}

void EntriesPresenter::setPanelEnabled(bool enabled) {
    panelEnabled_ = enabled;
    Q_EMIT changed();
}

void EntriesPresenter::setMode(EntryMode mode) {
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
    if (!panelEnabled_ || is(field, "Ystck"))
        return false;
    switch (mode_) {
    case EntryMode::Search:
        return false;
    case EntryMode::MultiSelection:
        if (selected_.isEmpty())
            return false;
        if (is(field, "PKl"))
            return allClasses_;
        return isMultiField(field);
    case EntryMode::Edit:
    case EntryMode::SingleSelection:
        break;
    }
    return !is(field, "PKl") || allClasses_;
}

// --- the record ----------------------------------------------------------------------

bool EntriesPresenter::isCrewField(const QString& field) const {
    return field.startsWith(QLatin1String("Crew"), Qt::CaseInsensitive);
}

QString EntriesPresenter::recordText(const QString& field) const {
    if (!isCrewField(field))
        return hasEntries() ? segler().text(field) : QString();
    if (!crew().isOpen() || !hasEntries())
        return {};
    const QString key = segler().text("SSNr");
    if (crew().isEditing() && sameText(crew().text("SSNr"), key))
        return crew().text(field);
    const store::Table* table = crew().table();
    const store::RowId id = key.isEmpty() ? -1 : table->findByKey({key});
    return id < 0 ? QString() : table->row(id).value(table->layout().fieldIndex(field)).toString();
}

QString EntriesPresenter::text(const QString& field) const {
    if (mode_ == EntryMode::MultiSelection && multiPending_.contains(field))
        return multiPending_.value(field).toString();
    if (const int decimals = factorDecimals(field); decimals > 0 || is(field, "StGeld")) {
        if (!hasEntries() || segler().isNull(field))
            return {};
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
    const QScopedValueRollback typing(typing_, true);
    if (mode_ == EntryMode::MultiSelection) {
        panel_.typePending(field, text);
        return;
    }
    panel_.typePending(field, text);
    const bool wasEditing = isEditing();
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
        if (!ensureEditing())
            return true;
        segler().setValue(field, is(field, "Nat") ? text.toUpper() : text);
    }
    const bool accepted = checkField(field, text);
    Q_EMIT changed();
    return accepted;
}

bool EntriesPresenter::checkField(const QString& field, const QString& text) {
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
    clear(field);
    Q_EMIT changed();
    Q_EMIT focusRequested(control(field));
}

bool EntriesPresenter::checkBirthYear(const QString& field, const QString& text) {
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
    const QString yearField = field.chopped(1);
    const QString year = date.right(2);
    const bool full =
        date.size() == 8 && year.size() == 2 && year[0].isDigit() && year[1].isDigit();
    setValue(yearField, full ? year : QString());
}

// Primary and secondary classes of an entry: empty means none.
bool EntriesPresenter::checkClassField(const QString& field, const QString& text, bool report) {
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
        if (report)
            panel_.ui().message(Icon::Error, message, Buttons::Ok);
        refuse(field);
        return false;
    }
    if (mode_ != EntryMode::MultiSelection && segler().isEditing() &&
        segler().text(field) != QString::number(number))
        segler().setValue(field, QString::number(number));
    return true;
}

bool EntriesPresenter::checkCorrection(const QString& field, const QString& text) {
    QString value = withoutBlanks(text);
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
    if (segler().state() == ViewState::Insert && !postEntry())
        return false;
    const QString key = segler().text("SSNr");
    if (key.isEmpty())
        return false;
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
    if (!crew().isOpen() || !crew().isEditing())
        return true;
    if (!crew().post())
        return false;
    panel_.rules().context().markChanged();
    return true;
}

// --- lookups -----------------------------------------------------------------------

bool EntriesPresenter::lookUpClub(const QString& clubField, bool post) {
    const QString person = clubField.chopped(4);
    const QString dsvField = person + QStringLiteral("DSV");
    const QString club = recordText(clubField).trimmed();
    const bool crewMember = isCrewField(clubField);
    auto done = [&] { return !post || (crewMember ? postCrew() : postIfEditing()); };
    if (entryOptionsOf(panel_.views().regatta).dsvSuppressed) {
        setValue(dsvField, QString());
        return done();
    }
    if (club.isEmpty() || !clubs_) {
        if (club.isEmpty())
            setValue(dsvField, QString());
        return done();
    }
    const master::Lookup found = clubs_->numberOf(club);
    if (found.kind == master::Lookup::Kind::Found) {
        setValue(dsvField, found.value);
        return done();
    }
    if (found.kind == master::Lookup::Kind::None)
        setValue(dsvField, QString());
    if (chooseClub_)
        if (const auto pick = chooseClub_(club))
            takeClub(clubField, *pick);
    Q_EMIT changed();
    return done();
}

bool EntriesPresenter::takeClub(const QString& clubField, const std::pair<QString, QString>& pick) {
    const QString dsvField = clubField.chopped(4) + QStringLiteral("DSV");
    setValue(clubField, pick.first);
    setValue(dsvField,
             entryOptionsOf(panel_.views().regatta).dsvSuppressed ? QString() : pick.second);
    return true;
}

void EntriesPresenter::searchClub(const QString& clubField) {
    if (!isFieldEnabled(clubField) || !chooseClub_)
        return;
    if (!isCrewField(clubField) && !ensureEditing())
        return;
    const auto pick = chooseClub_(recordText(clubField).trimmed());
    if (!pick)
        return;
    takeClub(clubField, *pick);
    unchecked_.remove(clubField);
    isCrewField(clubField) ? postCrew() : postIfEditing();
    Q_EMIT changed();
    // On past the federation number.
    const int person = persons.indexOf(clubField.chopped(4));
    if (person >= 0 && person + 1 < persons.size())
        Q_EMIT focusRequested(control(persons[person + 1] + QStringLiteral("Name")));
}

bool EntriesPresenter::lookUpDsv(const QString& dsvField, bool post) {
    if (entryOptionsOf(panel_.views().regatta).dsvSuppressed)
        return true;
    const QString clubField = dsvField.chopped(3) + QStringLiteral("Club");
    const QString number = recordText(dsvField).trimmed();
    const bool crewMember = isCrewField(dsvField);
    if (!number.isEmpty() && clubs_) {
        const QString club = clubs_->abbreviationOf(number);
        if (club.isEmpty()) {
            panel_.ui().message(
                Icon::Warning,
                QStringLiteral("Die DSV-Nr.  \"") + number +
                    QStringLiteral("\"  wurde in der Clubs-Datei  n i c h t  gefunden!"),
                Buttons::Ok);
            setValue(clubField, QString());
            refuse(dsvField);
            return false;
        }
        setValue(clubField, club);
    }
    return !post || (crewMember ? postCrew() : postIfEditing());
}

// The yardstick is looked up for every type typed when the settings say
// so, else for classes that are sailed on times or started one by one.
bool EntriesPresenter::yardstickWanted() const {
    if (!settingsFile_.isEmpty() && store::readImmerYstick(store::IniFile(settingsFile_)))
        return true;
    int classNumber = store::classNumber(segler().text("PKl"));
    if (classNumber == 0 && !allClasses_)
        classNumber = chosenClass_;
    const store::ClassSlot& slot = panel_.rules().classTable()[classNumber];
    if (!slot.exists)
        return false;
    const QString scoring = slot.wertArt.trimmed().toUpper();
    const QString result = slot.ergArt.trimmed().toUpper();
    const bool timed = !result.isEmpty() && QStringLiteral("ZUS").contains(result);
    return (slot.kangaroo || timed) && scoring != u'I' && scoring != u'G';
}

bool EntriesPresenter::lookUpBoat(bool post) {
    auto done = [&] { return !post || postIfEditing(); };
    const QString type = segler().text("Boot").trimmed();
    if (!yardstickWanted() || type.isEmpty() || !boats_) {
        segler().setValue("Ystck", QVariant());
        return done();
    }
    const master::Lookup found = boats_->yardstickOf(type, false);
    if (found.kind == master::Lookup::Kind::Found) {
        segler().setValue("Ystck", found.value);
        return done();
    }
    if (found.kind == master::Lookup::Kind::None)
        segler().setValue("Ystck", QVariant());
    if (chooseBoat_)
        if (const auto pick = chooseBoat_(type)) {
            segler().setValue("Boot", pick->first);
            segler().setValue("Ystck", pick->second);
        }
    Q_EMIT changed();
    return done();
}

void EntriesPresenter::searchBoat() {
    if (!isFieldEnabled(QStringLiteral("Boot")) || !chooseBoat_ || !ensureEditing())
        return;
    const auto pick = chooseBoat_(segler().text("Boot").trimmed());
    if (!pick)
        return;
    segler().setValue("Boot", pick->first);
    segler().setValue("Ystck", pick->second);
    unchecked_.remove(QStringLiteral("Boot"));
    postIfEditing();
    Q_EMIT changed();
}

void EntriesPresenter::cellChanged(const QString& field) {
    if (!segler().isEditing())
        return;
    if (endsWith(field, "Club"))
        lookUpClub(field, false);
    else if (endsWith(field, "DSV"))
        lookUpDsv(field, false);
    else if (is(field, "Boot"))
        lookUpBoat(false);
    else if (is(field, "Nat"))
        segler().setValue(field, segler().text(field).toUpper());
}

// --- posting -------------------------------------------------------------------------

// A field still being typed is checked before its entry moves on.
bool EntriesPresenter::postEntry() {
    return panel_.post();
}

bool EntriesPresenter::postIfEditing() {
    return !isEditing() || postEntry();
}

void EntriesPresenter::afterEntriesChanged() {
    const store::Table* table = segler().table();
    if (table && segler().isOpen() && table->rowCount() == 0 && !isEditing() &&
        mode_ != EntryMode::SingleSelection && !secondary_)
        setMode(EntryMode::SingleSelection);
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

// --- the rules' questions ---------------------------------------------------------------

void EntriesPresenter::focusField(const QString& viewName, const QString& field) {
    if (viewName == segler().name())
        Q_EMIT focusRequested(field, false);
}

store::EntryFormView EntriesPresenter::entryFormView() {
    return {allClasses_ || chosenClass_ == 0, allClasses_ ? 0 : chosenClass_};
}

bool EntriesPresenter::checkPendingEntryFields(store::View& entries) {
    if (&entries != &segler())
        return true;
    QStringList fields = {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"};
    for (const char* person : {"Stm", "Vsch", "Vsch2"})
        fields << QLatin1String(person) + QStringLiteral("JGL")
               << QLatin1String(person) + QStringLiteral("JG");
    for (const QString& field : fields) {
        const QString value = segler().text(field);
        if (value.trimmed().isEmpty() || value == storedValue(field).toString())
            continue;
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

// --- grid, navigator and deleting ---------------------------------------------------------

void EntriesPresenter::selectRow(int position) {
    if (panel_.selectRow(position) != RecordPanel::RowChoice::Ignored)
        Q_EMIT changed();
}

void EntriesPresenter::setSelectedRows(const QList<int>& positions) {
    selected_.clear();
    for (const int position : positions) {
        const QString key = segler().valueAt(position, QStringLiteral("SSNr")).toString();
        if (!key.isEmpty())
            selected_ << key;
    }
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

QStringList EntriesPresenter::selectedKeys() const {
    if (mode_ == EntryMode::MultiSelection)
        return selected_;
    if (!segler().isOpen() || segler().isEmpty() || segler().state() == ViewState::Insert)
        return {};
    return {segler().text("SSNr")};
}

QString EntriesPresenter::ageSortKey(const QString& birth, bool fullDate) {
    auto century = [](const QString& year) {
        return year.toInt() <= 30 ? QStringLiteral("20") : QStringLiteral("19");
    };
    auto digits = [](const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (fullDate) {
        if (birth.size() != 8 || !digits(birth.mid(0, 2) + birth.mid(3, 2) + birth.mid(6, 2)))
            return {};
        const QString year = birth.mid(6, 2);
        return century(year) + year + birth.mid(3, 2) + birth.mid(0, 2);
    }
    if (birth.size() != 2 || !digits(birth))
        return {};
    return century(birth) + birth;
}

void EntriesPresenter::sortBy(const QString& field) {
    if (!segler().isOpen() || !postEntry())
        return;
    if (is(field, "SNr") || is(field, "SSNr")) {
        const bool byKey = !sortedByAge_ && segler().orderFields() == QStringList{"SSNr"};
        keyAscending_ = byKey ? !keyAscending_ : true;
        sortedByAge_ = false;
        segler().setOrderFields({QStringLiteral("SSNr")}, !keyAscending_);
    } else if (is(field, "StmJG") || is(field, "StmJGL")) {
        store::StepGuard step(store::StepEntriesAgeSort);
        try {
            if (panel_.views().seg.isOpen() && panel_.views().seg.isEditing())
                panel_.views().seg.post();
            const bool fullDate = entryOptionsOf(panel_.views().regatta).birthDates;
            store::Table& table = *segler().table();
            const int sort = table.layout().fieldIndex("Sort");
            const int birth = table.layout().fieldIndex(fullDate ? "StmJGL" : "StmJG");
            store::Table::Transaction transaction(table);
            for (const store::RowId id : table.rowIds()) {
                store::Row row = table.row(id);
                const QString key = ageSortKey(row.value(birth).toString(), fullDate);
                if (row.value(sort).toString() == key)
                    continue;
                row[sort] = key.isEmpty() ? QVariant() : QVariant(key);
                table.updateRow(id, row);
            }
            transaction.commit();
            ageAscending_ = sortedByAge_ && !ageAscending_;
            sortedByAge_ = true;
            segler().setOrderFields({QStringLiteral("Sort")}, !ageAscending_);
        } catch (const store::StoreError&) {
            store::showGeneralError(panel_.ui(), step.current());
        }
    } else {
        sortedByAge_ = false;
        segler().setOrderFields({field}, false, store::View::TextOrder::Reader);
    }
    Q_EMIT changed();
}

bool EntriesPresenter::applyMultiEdit() {
    if (multiPending_.isEmpty() || selected_.isEmpty())
        return false;
    store::Table& table = *segler().table();
    const QStringList keys = selected_;
    bool allPosted = true;
    for (const QString& key : keys) {
        const store::RowId id = table.findByKey({key});
        if (id < 0 || !segler().moveToRow(id) || !segler().edit())
            continue;
        for (auto it = multiPending_.cbegin(); it != multiPending_.cend(); ++it) {
            const QVariant& value = it.value();
            const bool empty = value.typeId() == QMetaType::QString && value.toString().isEmpty();
            if (is(it.key(), "StGeld") && !empty)
                segler().setValue(it.key(), store::parseDecimal(value.toString(), 5, panel_.ui()));
            else
                segler().setValue(it.key(), empty ? QVariant() : value);
        }
        if (!segler().post()) {
            if (segler().isEditing())
                segler().cancel();
            allPosted = false;
            break;
        }
    }
    multiPending_.clear();
    selected_.clear();
    afterEntriesChanged();
    return allPosted;
}

bool EntriesPresenter::run(Command command) {
    if (!panelEnabled_ || !segler().isOpen())
        return false;
    if (mode_ == EntryMode::MultiSelection) {
        if (command == Command::Post)
            return applyMultiEdit();
        if (command == Command::Cancel) {
            multiPending_.clear();
            Q_EMIT changed();
            return true;
        }
        if (command == Command::Insert || command == Command::Delete)
            return false;
    }
    if (mode_ == EntryMode::Search && (command == Command::Insert || command == Command::Delete)) {
        if (command == Command::Delete)
            panel_.clearPending();
        return false;
    }
    if (command == Command::Cancel) {
        unchecked_.clear();
        if (crew().isOpen() && crew().isEditing())
            crew().cancel();
    }
    if (!panel_.run(command))
        return false;
    if (command == Command::Insert) {
        if (!allClasses_ && chosenClass_ > 0)
            segler().setValue("PKl", QString::number(chosenClass_));
        if (mode_ == EntryMode::Edit)
            Q_EMIT focusRequested(layout_.country ? QStringLiteral("Nat") : QStringLiteral("SNr"),
                                  true);
        else
            Q_EMIT focusRequested(control(QStringLiteral("SNr")));
    }
    afterEntriesChanged();
    return true;
}

bool EntriesPresenter::deleteMarked() {
    if (!segler().isOpen() || segler().isEmpty())
        return false;
    if (panel_.ui().message(Icon::Confirmation,
                            QStringLiteral("Möchten Sie die markierten Datensätze löschen ?"),
                            Buttons::YesNo) != Answer::Yes)
        return false;
    if (segler().isEditing())
        segler().cancel();
    panel_.clearPending();
    const QStringList keys = selectedKeys();
    {
        QScopedValueRollback multi(panel_.rules().flags().multiDelete, true);
        store::Table& table = *segler().table();
        for (const QString& key : keys) {
            const store::RowId id = table.findByKey({key});
            if (id >= 0 && segler().moveToRow(id) && !segler().remove())
                break;
        }
    }
    store::renumberEntries(segler());
    selected_.clear();
    afterEntriesChanged();
    return true;
}

bool EntriesPresenter::deleteAll() {
    if (!segler().isOpen())
        return false;
    if (panel_.ui().message(
            Icon::Warning,
            QStringLiteral("Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) "
                           "löschen ? "),
            Buttons::YesNo) != Answer::Yes)
        return false;
    if (segler().isEditing())
        segler().cancel();
    panel_.clearPending();
    {
        QScopedValueRollback multi(panel_.rules().flags().multiDelete, true);
        store::removeAll(segler());
    }
    store::renumberEntries(segler());
    setMode(EntryMode::SingleSelection);
    afterEntriesChanged();
    return true;
}

// --- the tab ------------------------------------------------------------------------------

bool EntriesPresenter::leave() {
    if (segler().isOpen() && segler().isEditing() && !postEntry() && segler().isEditing()) {
        Q_EMIT focusRequested(control(QStringLiteral("SNr")));
        return false;
    }
    if (segler().isOpen())
        panel_.rules().updateClassCounts();
    return true;
}

void EntriesPresenter::entered() {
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
    panel_.clearPending();
    if (isEditing())
        segler().cancel();
    Q_EMIT changed();
}

} // namespace entry
