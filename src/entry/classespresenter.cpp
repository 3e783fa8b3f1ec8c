/*
 * Presents the classes tab: the record of the "klassen" view, the regatta header fields and the
 * regatta remark, all edited through one RecordPanel. Typing handlers start an edit on demand
 * through ensureEditing, write the field and emit changed. The class number is kept as typed text
 * in numberText_ and is checked by numberCheck either when the field is left or before a post
 * through the panel's beforePost hook. After a cancel and on leaving the tab, rebuildClassTable
 * pads race marks, reloads the rules' ClassTable, carries qualification races into final classes
 * and reports which group and final tabs to show. Flags such as numberModified_ and
 * rankingFactorChanged_ link a typing step to what a later post or check must do.
 */
#include "entry/classespresenter.h"

#include "entry/classkinds.h"
#include "entry/classnumber.h"
#include "entry/notelength.h"
#include "scoring/teamresult.h"
#include "store/filegroup.h"
#include "store/finalparams.h"
#include "store/grouprules.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <algorithm>
#include <cmath>

namespace entry {

using store::Buttons;
using store::ClassTable;
using store::Icon;
using store::ViewState;

namespace {

const QString numberControl = QStringLiteral("EdKlNr");

const QString invalidNumberText = QStringLiteral(
    "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15");
const QString renumberWithEntriesText = QStringLiteral(
    "Der bisherigen Klassenummer sind noch Segler zugeordnet!\rBitte ordnen Sie die Segler "
    "anderen Klassen zu, oder löschen Sie die Segler!\rDanach können Sie die Nummer der leeren "
    "Klasse ändern!");

// Fifteen start times, whatever part of them a record holds.
QString paddedStartTimes(const QString& startZeit) {
    // Only whole eight-character times are kept, then fifteen "00:00:00" are appended and the
    // result is cut to 120 characters. For a 20-character value, 16 are kept and 104 come from the
    // padding.
    const QString whole = startZeit.left(startZeit.size() - startZeit.size() % 8);
    return (whole + QStringLiteral("00:00:00").repeated(15)).left(120);
}

} // namespace

// A post goes ahead only if the number was not retyped or leaveNumber accepts it. After each post
// attempt, classPosted sees whether it succeeded.
ClassesPresenter::ClassesPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                                   QObject* parent)
    : QObject(parent), panel_({group, rules, ui}, group.views().klassen, this,
                              {.beforePost = [this] { return !numberModified_ || leaveNumber(); },
                               .afterPost = [this](bool posted) { classPosted(posted); }}) {}

ClassesPresenter::~ClassesPresenter() = default;

store::View& ClassesPresenter::klassen() const {
    return panel_.views().klassen;
}

// --- regatta header ------------------------------------------------------------

QString ClassesPresenter::headerText(const QString& field) const {
    // Gives an empty text while the regatta view is closed or holds no record, so callers need not
    // check.
    const store::View& regatta = panel_.views().regatta;
    return regatta.isOpen() && !regatta.isEmpty() ? regatta.text(field) : QString();
}

void ClassesPresenter::leaveHeaderField(const QString& field, const QString& text) {
    store::View& regatta = panel_.views().regatta;
    // Unchanged text starts no edit, so merely leaving a field does not mark the regatta as
    // changed.
    if (!regatta.isOpen() || text == headerText(field))
        return;
    if (!regatta.isEditing() && !regatta.edit())
        return;
    regatta.setValue(field, text);
    panel_.rules().regatta().postByProgram(regatta);
    Q_EMIT changed();
}

// --- what the panel shows ------------------------------------------------------

bool ClassesPresenter::hasClasses() const {
    // An editing view counts as having classes even when empty, which covers a new class being
    // typed into an empty list.
    return klassen().isOpen() && (klassen().isEditing() || !klassen().isEmpty());
}

bool ClassesPresenter::isEditing() const {
    return klassen().isEditing();
}

QString ClassesPresenter::text(const QString& field) const {
    return hasClasses() ? klassen().text(field) : QString();
}

bool ClassesPresenter::isChecked(const QString& field) const {
    if (!hasClasses())
        return false;
    // Team scoring is stored as a number.
    if (field.compare(QLatin1String("ReserveS"), Qt::CaseInsensitive) == 0)
        return klassen().integer(field) != 0;
    return klassen().boolean(field);
}

// A null or non-numeric factor reads as 0, and 0 is shown as an empty field.
QString ClassesPresenter::factorText(const QVariant& factor) {
    const double value = factor.toDouble();
    return value == 0 ? QString() : store::formatNumber(value, 3, 2);
}

QString ClassesPresenter::rankingFactorText() const {
    return hasClasses() ? factorText(klassen().value("Q_Fakt")) : QString();
}

int ClassesPresenter::crewSize() const {
    return hasClasses() ? klassen().integer("Msch_St") : 0;
}

void ClassesPresenter::showRecord() {
    // The shown number text is reset from the stored value, which drops any unchecked typing.
    numberText_ = hasClasses() && !klassen().isNull("KlNr")
                      ? QString::number(klassen().integer("KlNr"))
                      : QString();
    numberModified_ = false;
    Q_EMIT changed();
}

// --- typing into the panel -----------------------------------------------------

// Typing into a class in front starts its edit, as typing into an empty
// list starts a new class.
bool ClassesPresenter::ensureEditing() {
    if (!klassen().isOpen())
        return false;
    if (klassen().isEditing())
        return true;
    // In an empty list the Insert command runs, so the new class also receives its defaults.
    if (klassen().isEmpty())
        return run(Command::Insert);
    return klassen().edit();
}

void ClassesPresenter::setField(const QString& field, const QVariant& value) {
    if (!ensureEditing())
        return;
    klassen().setValue(field, value);
    Q_EMIT changed();
}

void ClassesPresenter::typeNumber(const QString& text) {
    if (!ensureEditing())
        return;
    numberText_ = text;
    numberModified_ = true;
    // Only a valid number reaches the record; the check tells about others
    // when the field is left.
    if (const int number = parseClassNumber(text); number > 0)
        klassen().setValue("KlNr", number);
    else if (withoutBlanks(text).isEmpty())
        klassen().setValue("KlNr", QVariant());
    // The class is edited now: the navigator offers post and cancel.
    Q_EMIT changed();
}

bool ClassesPresenter::leaveNumber() {
    if (!numberModified_ || !klassen().isEditing())
        return true;
    // The number is checked against the number the class had before this edit, as the rules record
    // it.
    if (numberCheck(panel_.rules().classes().oldClassNumber())) {
        numberModified_ = false;
        Q_EMIT changed();
        return true;
    }
    // A class keeps its stored values. A new class stays new with the text
    // selected: cancelling it would leave the focus in the number of the
    // class before, where the next typing would renumber that one.
    if (klassen().state() == ViewState::Edit) {
        klassen().cancel();
        showRecord();
    }
    Q_EMIT focusRequested(numberControl);
    return false;
}

void ClassesPresenter::typeName(const QString& text) {
    // A name is taken without the blanks it ends with while it is typed.
    QString name = text;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    setField("KlName", name);
}

void ClassesPresenter::chooseScoringKind(const QString& wArt) {
    // The letter field is kept in step with the chosen kind, so both are always written together.
    setField("W_Art", wArt);
    setField("Wert_Art", scoringKindLetter(wArt));
    // Handicap scoring needs times.
    if (!scoresFromPlaces(wArt) && klassen().text("E_Art") == QStringLiteral("Rangplatz"))
        chooseResultKind(QStringLiteral("Gestoppte Zeit"));
}

void ClassesPresenter::chooseResultKind(const QString& eArt) {
    setField("E_Art", eArt);
    setField("Erg_Art", resultKindLetter(eArt));
}

void ClassesPresenter::choosePointSystem(const QString& system) {
    setField("Pkt_System", system);
}

void ClassesPresenter::setRankingList(bool on) {
    setField("RL_Wert", on);
}

bool ClassesPresenter::leaveRankingFactor(const QString& text) {
    // Leaving the field without a change writes nothing and starts no edit.
    if (text.trimmed() == rankingFactorText())
        return true;
    QVariant value;
    if (!text.trimmed().isEmpty()) {
        const double factor = store::parseDecimal(text.trimmed(), 1, panel_.ui());
        // The range message is shown only for a non-negative result. Any value outside 1.0 to 2.0
        // is still refused below, and focus returns to the factor field.
        if (factor >= 0 && (factor < 1.0 || factor > 2.0))
            panel_.ui().message(Icon::Error, rankingFactorRangeText(), Buttons::Ok);
        if (factor < 1.0 || factor > 2.0) {
            Q_EMIT focusRequested(QStringLiteral("EdQFakt"));
            return false;
        }
        // The factor is rounded to two decimals: 1.234 becomes 123.4, then 123, then 1.23. Empty
        // text stores null.
        value = std::round(factor * 100) / 100;
    }
    setField("Q_Fakt", value);
    // This tells classPosted to move focus to the crew field after the next successful post.
    rankingFactorChanged_ = true;
    return true;
}

store::RacingRules ClassesPresenter::racingRules() const {
    // Without a class or without the rules column, the default rules apply.
    if (!hasClasses() || klassen().layout().fieldIndex(store::racingRulesColumn) < 0)
        return {};
    return store::parseRacingRules(klassen().text(store::racingRulesColumn));
}

// The column is added to the file only when a class leaves the program's
// rules; until then a file stays as other programs wrote it.
void ClassesPresenter::writeRacingRules(const store::RacingRules& rules) {
    store::Table* table = klassen().table();
    if (!table || !ensureEditing())
        return;
    if (table->layout().fieldIndex(store::racingRulesColumn) < 0) {
        // Choosing the program's own rules on a file without the column changes nothing.
        if (rules.edition == store::RulesEdition::Program)
            return;
        table->addField({store::racingRulesColumn, store::FieldType::Text, 0, {}});
    }
    setField(store::racingRulesColumn, store::racingRulesText(rules));
}

void ClassesPresenter::chooseRulesEdition(int index) {
    const store::RulesEdition editions[] = {
        store::RulesEdition::Program, store::RulesEdition::Rrs2021, store::RulesEdition::Rrs2025};
    // Only indexes 0 to 2 map to an edition, and any other index is ignored.
    if (index < 0 || index > 2)
        return;
    store::RacingRules rules = racingRules();
    rules.edition = editions[index];
    rules.editionText.clear();
    // Going back to the program's rules resets every setting. Another edition keeps A5.3 and a
    // valid penalty percent, and replaces an invalid percent with the default.
    if (rules.edition == store::RulesEdition::Program)
        rules = store::RacingRules();
    else if (!store::validPenaltyPercent(rules.penaltyPercent))
        rules.penaltyPercent = store::RacingRules::DefaultPenaltyPercent;
    writeRacingRules(rules);
}

bool ClassesPresenter::leavePenaltyPercent(const QString& text) {
    store::RacingRules rules = racingRules();
    if (text.trimmed() == QString::number(rules.penaltyPercent))
        return true;
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    // Text that is not a whole number or lies outside the valid range is reported, and leaving the
    // field is refused.
    if (!ok || !store::validPenaltyPercent(percent)) {
        panel_.ui().message(Icon::Error, store::penaltyPercentRange(), Buttons::Ok);
        Q_EMIT changed();
        return false;
    }
    rules.penaltyPercent = percent;
    writeRacingRules(rules);
    return true;
}

void ClassesPresenter::setA53(bool on) {
    store::RacingRules rules = racingRules();
    rules.a53 = on;
    writeRacingRules(rules);
}

void ClassesPresenter::setCrewSize(int size) {
    // The size is clamped to 1 to 6 and stored as text, so 8 is stored as "6".
    setField("Msch_St", QString::number(qBound(1, size, 6)));
}

void ClassesPresenter::setBirthYears(bool on) {
    setField("Jahrgang", on);
}

void ClassesPresenter::choosePrimary(const QString& kind) {
    // Only the first letter of the trimmed kind is stored, in upper case: " jugend" gives "J".
    setField("Kl_Art", kind.trimmed().left(1).toUpper());
}

void ClassesPresenter::setGroupScoring(bool on) {
    setField("GR_Wert", on);
}

void ClassesPresenter::setFinalSeries(bool on) {
    setField("ReserveB", on);
}

void ClassesPresenter::setTeamScoring(bool on) {
    setField("ReserveS", on ? 1 : 0);
}

int ClassesPresenter::teamBestBoats() const {
    // The stored double is truncated and a negative value reads as 0.
    return hasClasses() ? std::max(0, int(klassen().value("ReserveF").toDouble())) : 0;
}

QVariant ClassesPresenter::teamBestBoatsValue(int best) {
    // The value is clamped to 0 to MaxTeamBestBoats. A result of 0 is stored as null, and 3 is
    // stored as 3.0.
    best = std::clamp(best, 0, scoring::MaxTeamBestBoats);
    return best > 0 ? QVariant(double(best)) : QVariant();
}

void ClassesPresenter::setTeamBestBoats(int best) {
    // Writing only on a change avoids starting an edit when the same value is chosen again.
    if (best != teamBestBoats())
        setField("ReserveF", teamBestBoatsValue(best));
}

// --- the number check ----------------------------------------------------------

int ClassesPresenter::shownClassNumber(const store::View& view) {
    // A number no field could show (0, 99 from a file written elsewhere)
    // counts as none, so that the check runs before such a class is posted.
    const int number = view.isNull("KlNr") ? 0 : view.integer("KlNr");
    return ClassTable::isClassNumber(number) ? number : ClassTable::NoClass;
}

// The view is not used: the check always runs on the klassen view.
bool ClassesPresenter::checkClassNumber(store::View&, int oldNumber) {
    return numberCheck(oldNumber);
}

// Every post of a class passes here, a save of the group with the class
// still in edit too: values a file brought in stay refused until corrected.
bool ClassesPresenter::checkClassRecord(store::View& view) {
    // An empty fault text means the record passes.
    const QString fault = classRecordFault(view);
    if (fault.isEmpty())
        return true;
    panel_.ui().message(Icon::Error, fault, Buttons::Ok);
    return false;
}

void ClassesPresenter::focusField(const QString& viewName, const QString& field) {
    if (viewName == klassen().name())
        Q_EMIT focusRequested(field);
}

bool ClassesPresenter::numberCheck(int oldNumber) {
    store::View& view = klassen();
    // Typed text takes precedence. Otherwise the stored number is checked, and a null number gives
    // empty text, which parses as 0.
    const QString text = numberModified_       ? numberText_
                         : view.isNull("KlNr") ? QString()
                                               : QString::number(view.integer("KlNr"));
    const int number = parseClassNumber(text);
    if (number == 0) {
        panel_.ui().message(Icon::Error, invalidNumberText, Buttons::Ok);
        return false;
    }
    // Keeping the old number skips the duplicate and entries checks. Only an existing class in
    // edit is held to the entries rule, while a new class being inserted may take any free number.
    if (number != oldNumber) {
        const store::Table* table = view.table();
        if (table && table->findByKey({number}) >= 0) {
            panel_.ui().message(Icon::Error,
                                QStringLiteral("Klassen-Nr ") + QString::number(number) +
                                    QStringLiteral(" ist schon vorhanden!"),
                                Buttons::Ok);
            return false;
        }
        if (view.state() == ViewState::Edit && ClassTable::isClassNumber(oldNumber) &&
            store::classHasEntries(panel_.views().seg, oldNumber)) {
            panel_.ui().message(Icon::Error, renumberWithEntriesText, Buttons::Ok);
            return false;
        }
    }
    view.setValue("KlNr", number);
    ClassTable& classes = panel_.rules().classTable();
    // The rules' ClassTable is updated before the post, moving the class from its old slot to the
    // new one. For this reason a cancel rebuilds the table.
    if (number != oldNumber)
        classes.clear(oldNumber);
    classes[number].exists = true;
    // A record without its fifteen start times or race marks is a new class.
    if (view.text("StartZeit").size() < 120 || view.text("Gewert_Wf").size() < 15) {
        if (view.state() == ViewState::Insert) {
            applyNewClassDefaults(true);
        } else {
            // A class of a file written elsewhere keeps its settings.
            view.setValue("StartZeit", paddedStartTimes(view.text("StartZeit")));
            view.setValue("Gewert_Wf", paddedRaceMarks(view.text("Gewert_Wf")));
        }
    }
    return true;
}

void ClassesPresenter::applyNewClassDefaults(bool onlyEmpty) {
    // With onlyEmpty false, every default overwrites the record, as after an insert. With true,
    // only null fields are filled.
    for (const auto& [field, value] : newClassDefaults())
        if (!onlyEmpty || klassen().isNull(field))
            klassen().setValue(field, value);
}

// --- navigator and grid --------------------------------------------------------

bool ClassesPresenter::postPending() {
    // The panel's post runs the beforePost and afterPost hooks given in the constructor.
    return panel_.post();
}

void ClassesPresenter::classPosted(bool posted) {
    // A refused post keeps the edit and what is shown unchanged.
    if (!posted)
        return;
    showRecord();
    if (rankingFactorChanged_) {
        rankingFactorChanged_ = false;
        Q_EMIT focusRequested(QStringLiteral("ComboMsch"));
    }
}

bool ClassesPresenter::run(Command command) {
    if (!klassen().isOpen())
        return false;
    const bool done = panel_.run(command);
    // Delete refreshes the shown record whether or not it succeeded, and passes on the panel's
    // result.
    if (command == Command::Delete) {
        showRecord();
        return done;
    }
    if (!done)
        return false;
    switch (command) {
    case Command::Insert:
        applyNewClassDefaults(false);
        rankingFactorChanged_ = false;
        showRecord();
        Q_EMIT focusRequested(numberControl);
        break;
    case Command::Cancel:
        rankingFactorChanged_ = false;
        // The rebuild undoes the ClassTable changes numberCheck made before the cancel.
        rebuildClassTable();
        showRecord();
        break;
    case Command::Post:
        // A successful post is already shown by classPosted through the afterPost hook.
        break;
    default:
        showRecord();
        break;
    }
    return true;
}

void ClassesPresenter::selectRow(int position) {
    // A row choice the panel ignores leaves the shown record as it is.
    if (panel_.selectRow(position) != RecordPanel::RowChoice::Ignored)
        showRecord();
}

void ClassesPresenter::sortBy(const QString& field) {
    // A pending edit must post before sorting. If the post is refused, the order stays as it is.
    if (!klassen().isOpen() || !postPending())
        return;
    klassen().setOrderFields({field}, false, store::View::TextOrder::Reader);
    showRecord();
}

// --- leaving the tab -----------------------------------------------------------

void ClassesPresenter::leave() {
    if (klassen().isOpen() && klassen().isEditing() && !postPending()) {
        // The only tab that may refuse to be left is the entries tab: a
        // class that cannot be posted goes back to what was stored.
        klassen().cancel();
        showRecord();
    }
    rebuildClassTable();
    // Header edits still open are posted by the program rules, so they are not lost when the tab
    // is left.
    if (panel_.views().regatta.isOpen() && panel_.views().regatta.isEditing())
        panel_.rules().regatta().postByProgram(panel_.views().regatta);
}

void ClassesPresenter::padRaceMarks() {
    store::View& klass = panel_.views().klass;
    store::ViewStateGuard guard(klass);
    // Order and filter are cleared so that every class record is visited.
    klass.setOrder({});
    klass.clearFilter();
    for (const store::RowId id : klass.rowIds()) {
        klass.moveToRow(id);
        const QString marks = klass.text("Gewert_Wf");
        // Records with at least 15 race marks, and records that cannot be edited, are skipped.
        if (marks.size() >= 15 || !klass.edit())
            continue;
        klass.setValue("Gewert_Wf", paddedRaceMarks(marks));
        klass.post();
    }
}

// While a final is planned, its classes carry the races of the
// qualification as fixed races, with the qualification's discards.
void ClassesPresenter::takeOverQualification() {
    const store::Table* record = panel_.views().regatta.table();
    if (!record)
        return;
    const store::FinalParams finals =
        store::readFinalParams(*record, panel_.rules().context().qualificationClass);
    ClassTable& classes = panel_.rules().classTable();
    // Without a final race there is no telling the qualification's races.
    if (!finals.planned || finals.race < 1 || !classes[finals.qualificationClass].exists)
        return;
    store::View& klass = panel_.views().klass;
    store::ViewStateGuard guard(klass);
    klass.setOrder({});
    klass.clearFilter();
    if (!klass.locate({QStringLiteral("KlNr")}, {finals.qualificationClass}, false))
        return;
    const QString qualification = klass.text("Gewert_Wf");
    const int discards = klass.integer("Anz_Strei");
    using store::FinalRole;
    // Only classes whose role is a final, a fleet final group or a fleet overall take over the
    // qualification's races and discards.
    for (int n = 1; n < ClassTable::Slots; ++n) {
        const FinalRole role = classes[n].finalRole;
        if (role != FinalRole::Final && role != FinalRole::FleetFinalGroup &&
            role != FinalRole::FleetOverall)
            continue;
        if (!klass.locate({QStringLiteral("KlNr")}, {n}, false))
            continue;
        const QString marks =
            store::finalClassMarks(qualification, klass.text("Gewert_Wf"), finals.race);
        // A class already matching in marks and discards is not edited, which avoids needless
        // posts.
        if (marks == klass.text("Gewert_Wf") && discards == klass.integer("Anz_Strei"))
            continue;
        if (!klass.edit())
            continue;
        klass.setValue("Gewert_Wf", marks);
        klass.setValue("Anz_Strei", discards);
        // After a successful post the ClassTable's discards are set directly, so no reload is
        // needed. A refused post is cancelled.
        if (klass.post())
            classes[n].anzStrei = discards;
        else
            klass.cancel();
    }
}

void ClassesPresenter::rebuildClassTable() {
    if (!panel_.views().klass.isOpen())
        return;
    // Padding comes first so that the reload reads complete race marks. The takeover comes after
    // the reload because it reads final roles from the reloaded table.
    padRaceMarks();
    panel_.rules().reloadClassTable();
    ClassTable& classes = panel_.rules().classTable();
    if (!panel_.rules().ensureCrewTable(panel_.group()))
        panel_.ui().message(Icon::Error,
                            QStringLiteral("Die Mannschafts-Datei für Boote mit mehr als drei "
                                           "Personen konnte nicht angelegt werden!\r") +
                                panel_.group().failedFile(),
                            Buttons::Ok);
    takeOverQualification();
    showGroupAndFinalTabs();
    Q_EMIT classTableRebuilt();
}

// The tabs "Gruppen" and "Finale" follow the classes' flags, from the
// opening of a group on.
void ClassesPresenter::showGroupAndFinalTabs() {
    const ClassTable& classes = panel_.rules().classTable();
    bool groupScoring = false;
    bool finalSeries = false;
    for (int n = 1; n < ClassTable::Slots; ++n) {
        // A flag shown on any existing class turns on its tab.
        groupScoring = groupScoring || (classes[n].exists && classes[n].groupScored);
        finalSeries = finalSeries || (classes[n].exists && classes[n].finalSeries);
    }
    // Once a final is scored the groups are formed for good.
    const store::Table* regatta = panel_.views().regatta.table();
    const bool formationClosed = regatta && store::readFinalParams(*regatta, 0).scored;
    // The groups tab is hidden once the final has been scored, while the final tab follows only
    // the flags.
    Q_EMIT groupAndFinalTabs(groupScoring && !formationClosed, finalSeries);
}

void ClassesPresenter::classesReplaced() {
    rebuildClassTable();
    // After classes are replaced, the first class is shown and groupOpened resets the remark and
    // focus.
    if (klassen().isOpen())
        klassen().first();
    groupOpened();
}

void ClassesPresenter::groupOpened() {
    if (panel_.views().klass.isOpen())
        showGroupAndFinalTabs();
    // A newly opened group starts with the remark hidden and focus in the class number.
    remarkShown_ = false;
    Q_EMIT remarkShownChanged(false);
    showRecord();
    Q_EMIT focusRequested(numberControl);
}

// --- the regatta remark --------------------------------------------------------

QString ClassesPresenter::remarkText() const {
    return headerText(QStringLiteral("RegBemerk"));
}

void ClassesPresenter::showRemark() {
    // The draft starts from the stored remark. Typing changes only the draft until it is accepted.
    remarkDraft_ = remarkText();
    remarkShown_ = true;
    Q_EMIT remarkShownChanged(true);
    Q_EMIT focusRequested(QStringLiteral("MemoRegBemerk"));
}

QString ClassesPresenter::typeRemark(const QString& text) {
    // The draft becomes whatever checkNoteLength returns for the previous draft and the new text.
    // The caller shows the returned text.
    remarkDraft_ = checkNoteLength(panel_.ui(), NoteKind::RegattaRemark, remarkDraft_, text);
    return remarkDraft_;
}

void ClassesPresenter::acceptRemark(const QString& text) {
    // The text is cut to maxNoteLength and is written only if it differs from the stored remark.
    leaveHeaderField(QStringLiteral("RegBemerk"), text.left(maxNoteLength));
    hideRemark();
}

void ClassesPresenter::hideRemark() {
    // Hiding discards the draft, so text that was not accepted is lost.
    remarkDraft_.clear();
    remarkShown_ = false;
    Q_EMIT remarkShownChanged(false);
}

} // namespace entry
