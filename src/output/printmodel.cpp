/*
 * Holds the print tab's state and turns it into list jobs: the list type chosen per button group,
 * the accepted class or classes, the race, the print options and the outputs allowed to run.
 * Choosing a type refreshes the outputs and marks an already typed class for another check.
 * acceptClass or chooseClasses then validates the classes against the type, loads their stored
 * print settings and enables the options. run re-checks the class if needed and validates the
 * inputs. It then passes a ListWriter either one job, or one job per chosen class after preparing
 * that class's scores. Every state change ends with stateChanged.
 */
#include "output/printmodel.h"

#include "output/listkind.h"

#include "output/listdescription.h"
#include "output/listpreparation.h"
#include "output/results/headingtexts.h"
#include "output/site/sitewriter.h"
#include "output/teamprecheck.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <algorithm>

namespace output {

using store::Buttons;
using store::Icon;

namespace {

// "1" to "9", or two characters or more starting "10" to "15" read as a
// whole; 0 for anything else (blanks already removed).
int typedNumber(const QString& text) {
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9')
        return text[0].digitValue();
    // For example "7" gives 7 and "12" gives 12, while "16", "0" and "1A" give 0. "123" passes the
    // prefix test and returns 123, so callers still check the upper bound.
    if (text.size() > 1 && text[0] == u'1' && text[1] >= u'0' && text[1] <= u'5') {
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? number : 0;
    }
    return 0;
}

QString shownClassNumber(int number) {
    // Right-justified to three characters: 5 shows as "  5", the same width as the "  M" used for
    // several classes.
    return QString::number(number).rightJustified(3);
}

// Reads a flag from the first regatta record, which moves the view's cursor there. A closed or
// empty view counts as false.
bool regattaFlag(store::View& regatta, const char* field) {
    if (!regatta.isOpen() || regatta.isEmpty())
        return false;
    regatta.first();
    return regatta.boolean(QString::fromLatin1(field));
}

} // namespace

PrintModel::PrintModel(store::RegattaViews& views, store::Ui& ui, QObject* parent)
    : QObject(parent), views_(views), ui_(ui), scoring_(views, ui) {}

// Caches the regatta flags that show or enable controls. The class table is reloaded so later
// class checks see current classes.
void PrintModel::readRegattaOptions() {
    dsvSuppressed_ = regattaFlag(views_.regatta, "DSV");
    checkInMarks_ = regattaFlag(views_.regatta, "CheckIn");
    individualYardstick_ = regattaFlag(views_.regatta, "IndYstK");
    classes_.reload(views_.klass);
}

void PrintModel::enter() {
    readRegattaOptions();
    // Only group 1's remembered type is checked here. If that type is now disabled, for example
    // hidden while the DSV flag is set, it falls back to the group's initial type.
    if (!listTypeEnabled(panelType_[1]))
        panelType_[1] = initialListType(1);
    // A club-name column choice kept from before switches to boat type once the club name control
    // is no longer enabled.
    if (classAccepted_ && options_.entryColumns == EntryColumns::ClubNames &&
        !enabled(Control::RbDrClubName))
        options_.entryColumns = EntryColumns::BoatType;
    applyListType();
}

void PrintModel::selectGroup(int group) {
    // Only groups 1 to 4 exist. Any other value is ignored and nothing is emitted.
    if (group < 1 || group > 4)
        return;
    group_ = group;
    applyListType();
}

int PrintModel::panelType(int group) const {
    // Out-of-range groups report 0, the type that applyListType treats as no list.
    return group >= 1 && group <= 4 ? panelType_[group] : 0;
}

bool PrintModel::listTypeEnabled(int code) const {
    const ListKind* kind = listKind(code);
    // Unknown codes are disabled. So are kinds hidden without DSV while dsvSuppressed_ is set.
    return kind && !(kind->hiddenWithoutDsv && dsvSuppressed_);
}

bool PrintModel::selectListType(int code) {
    if (!listTypeEnabled(code))
        return false;
    // A type printed elsewhere is never selected. The user is told where to print it, and the
    // entry list is tried in its place.
    if (listKind(code)->printedElsewhere) {
        ui_.message(Icon::Information,
                    QStringLiteral("Zum Drucken von Quittungen gehen Sie bitte in die Funktion  "
                                   "\"Segler\" !\rMarkieren Sie dort im Datengitter den Segler, "
                                   "für den eine Quittung gedruckt werden soll.\rDen Druck "
                                   "starten Sie über Menü  \"Bearbeiten - Quittung\" ."),
                    Buttons::Ok);
        code = EntryList;
    }
    const QList<ListTypeButton> panel = listTypeButtons(group_);
    // The code must be on the current group's panel; otherwise nothing changes and false is
    // returned.
    const bool onPanel = std::any_of(panel.begin(), panel.end(),
                                     [code](const ListTypeButton& b) { return b.code == code; });
    if (!onPanel)
        return false;
    panelType_[group_] = code;
    applyListType();
    return true;
}

bool PrintModel::chooseListType(int code) {
    // Types printed elsewhere are refused here without the message that selectListType would show.
    if (const ListKind* kind = listKind(code); !kind || kind->printedElsewhere)
        return false;
    for (const ListTypeButton& button : listTypeButtons()) {
        if (button.code != code)
            continue;
        // The first button carrying this code decides the group, and selectListType then checks
        // its panel.
        group_ = button.group;
        return selectListType(code);
    }
    return false;
}

// Choosing a type: the class is checked again when the field is left, the
// options follow the type, and some outputs are off until then.
void PrintModel::applyListType() {
    // The type comes from the current group's panel, so switching groups also switches the type.
    listType_ = panelType_[group_];
    // A typed class was accepted, if at all, for the previous type. It is flagged so that run
    // checks it again with acceptClass before producing anything.
    if (!classNumberText_.trimmed().isEmpty())
        classFieldEdited_ = true;
    listDescription_ = listDescription(listType_);
    // Type 0 leaves nothing to print, so the class and its options are cleared.
    if (listType_ == 0) {
        clearClass();
        return;
    }
    setOutputsByTable();
    // For kinds whose files wait for a class, every non-printed output stays off even when the
    // table offers it.
    if (listKind(listType_)->filesWaitForClass)
        for (const OutputKind& output : outputs())
            if (!output.printed)
                outputs_[int(output.output)] = false;
    focus_ = Focus::ClassNumber;
    Q_EMIT stateChanged();
}

void PrintModel::setOutputsByTable() {
    const ListKind* kind = listKind(listType_);
    // One slot per output kind, indexed by the Output value.
    outputs_.resize(outputs().size());
    for (const OutputKind& output : outputs())
        outputs_[int(output.output)] = classAccepted_ && kind && output.offeredBy(*kind);
}

bool PrintModel::classFieldEnabled() const {
    return listType_ != 0 && views_.klass.isOpen();
}

// Always returns false, so callers can return its result directly. With clearName the earlier
// selection is dropped and the outputs are turned off; without it only the typed text is cleared.
bool PrintModel::refuseClass(const QString& text, bool clearName) {
    ui_.message(Icon::Error, text, Buttons::Ok);
    classNumberText_.clear();
    if (clearName) {
        className_.clear();
        selection_.clear();
        classAccepted_ = false;
        optionsEnabled_ = false;
        setOutputsByTable();
    }
    focus_ = Focus::ClassNumber;
    Q_EMIT stateChanged();
    return false;
}

PrintModel::ClassResult PrintModel::acceptClass(const QString& typed, bool typedByUser) {
    // Cleared first, so whatever the outcome, the typed class counts as checked for the current
    // type.
    classFieldEdited_ = false;
    classes_.reload(views_.klass);
    // Case and all spaces are ignored, so " m " and "M" both mean several classes.
    QString text = typed.toUpper();
    text.remove(QLatin1Char(' '));
    if (text == QLatin1String("M")) {
        classNumberText_ = QStringLiteral("  M");
        if (listType_ == TeamList) {
            ui_.message(Icon::Error,
                        QStringLiteral("Zum Druck der Ergebnisliste für \"Teamwertung\" geben Sie "
                                       "bitte die Klassennummer ein!\r\"M\" für \"Mehrere Klassen "
                                       "ist hier nicht zulässig!."),
                        Buttons::Ok);
            focus_ = Focus::ClassNumber;
            Q_EMIT stateChanged();
            return ClassResult::Refused;
        }
        // When the user typed "M", or no classes are chosen yet, the class picker is requested. A
        // re-check after a type change instead validates the existing selection.
        if (typedByUser || selection_.isEmpty()) {
            className_ = severalClassesName;
            Q_EMIT stateChanged();
            return ClassResult::ChooseClasses;
        }
        // Checked again for a new list type: the classes chosen before must
        // suit it as well.
        return chooseClasses(selection_) ? ClassResult::Accepted : ClassResult::Refused;
    }

    const int number = typedNumber(text);
    // Cleared before the checks, so any refusal leaves no class accepted. clearClass keeps the
    // pending re-check flag.
    clearClass();
    // typedNumber returns 0 for anything it cannot read, so such input is refused here too.
    if (number < 1 || number > scoring::MaxClasses) {
        refuseClass(QStringLiteral("Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige "
                                   "Klassennummern sind 1 bis 15! "),
                    false);
        return ClassResult::Refused;
    }
    const store::ClassSlot& slot = classes_[number];
    if (!slot.exists) {
        refuseClass(QStringLiteral("Die Klassen-Nr. ") + QString::number(number) +
                        QStringLiteral(" existiert nicht!"),
                    false);
        return ClassResult::Refused;
    }
    // Secondary-class and non-team refusals also drop the class name and selection (clearName
    // true), unlike the number errors above.
    if (primaryClassesOnly(listType_) && !slot.isPrimary()) {
        refuseClass(QStringLiteral("Die Klassen-Nr. ") + QString::number(number) +
                        QStringLiteral(" gehört zu einer Sekundär-Klasse!") + "\r" +
                        QStringLiteral("Für den gewählten Listentyp sind nur Primär-Klassen "
                                       "zulässig."),
                    true);
        return ClassResult::Refused;
    }
    if (listType_ == TeamList && !slot.team) {
        refuseClass(QStringLiteral("Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!\r"
                                   "Bitte setzen Sie dieses Kennzeichen in der Funktion "
                                   "\"Klassen\"."),
                    true);
        return ClassResult::Refused;
    }

    classNumberText_ = shownClassNumber(number);
    // Club lists and fee accounts cover all classes, so the class name is replaced.
    className_ = listType_ == ClubList || listType_ == FeeAccount ? QStringLiteral("Alle Klassen")
                                                                  : slot.name;
    selection_ = {number};
    loadClassSettings(number);
    // Only single race results and types 233 to 246 show the editable class note. A noteClass_ of
    // 0 hides the note field and makes editNote do nothing.
    const bool withNotes = listType_ == SingleRaceResult || (listType_ >= 233 && listType_ <= 246);
    noteClass_ = withNotes ? number : 0;
    noteText_ = withNotes ? classSettings_.note : QString();
    noteModified_ = false;
    // Kept at 1 or more, so the clamp bounds never invert. For example, 0 entries gives a maximum
    // of 1, and a prize count of 5 is then clamped to 1.
    prizeCountMaximum_ = std::max(1, slot.entryCount);
    options_.prizeCount = std::clamp(options_.prizeCount, 1, prizeCountMaximum_);
    acceptSelection();
    // Lists that use a race move the focus to the race field next.
    focus_ = usesRace(listType_) ? Focus::Race : Focus::ClassNumber;
    Q_EMIT stateChanged();
    return ClassResult::Accepted;
}

// One entry for each class number from 1 to MaxClasses. Missing classes are listed but disabled.
QList<ClassChoice> PrintModel::classChoices() const {
    QList<ClassChoice> choices;
    for (int n = 1; n <= scoring::MaxClasses; ++n) {
        const store::ClassSlot& slot = classes_[n];
        ClassChoice choice;
        choice.number = n;
        choice.label = QString::number(n) + QStringLiteral("  ") + slot.name;
        choice.checked = selection_.contains(n);
        choice.enabled = slot.exists && (!primaryClassesOnly(listType_) || slot.isPrimary());
        choices << choice;
    }
    return choices;
}

bool PrintModel::chooseClasses(const QList<int>& classes) {
    QList<int> chosen;
    for (int n : classes) {
        // One missing or unsuitable class refuses the whole choice and clears the earlier
        // selection.
        if (n < 1 || n > scoring::MaxClasses || !classes_[n].exists)
            return refuseClass(QStringLiteral("Die Klassen-Nr. ") + QString::number(n) +
                                   QStringLiteral(" existiert nicht!"),
                               true);
        if (primaryClassesOnly(listType_) && !classes_[n].isPrimary())
            return refuseClass(QStringLiteral("Die Klassen-Nr. ") + QString::number(n) +
                                   QStringLiteral(" gehört zu einer Sekundär-Klasse!") + "\r" +
                                   QStringLiteral("Für den gewählten Listentyp sind nur "
                                                  "Primär-Klassen zulässig."),
                               true);
        // Duplicates are dropped and the list is sorted, so {3, 1, 3} becomes 1, 3 and the name
        // reads "1, 3".
        if (!chosen.contains(n))
            chosen << n;
    }
    // An empty choice clears the class without a message.
    if (chosen.isEmpty()) {
        clearClass();
        Q_EMIT stateChanged();
        return false;
    }
    std::sort(chosen.begin(), chosen.end());
    classNumberText_ = QStringLiteral("  M");
    selection_ = chosen;
    QStringList numbers;
    for (int n : chosen)
        numbers << QString::number(n);
    className_ = numbers.join(QStringLiteral(", "));
    // The settings shown come from the lowest chosen class. Notes are off when several classes are
    // chosen.
    loadClassSettings(chosen.first());
    noteClass_ = 0;
    noteText_.clear();
    noteModified_ = false;
    acceptSelection();
    focus_ = Focus::Copies;
    Q_EMIT stateChanged();
    return true;
}

// A class or a set of classes was accepted: options and outputs on.
void PrintModel::acceptSelection() {
    classAccepted_ = true;
    enableOptions();
    setOutputsByTable();
    // The boat count defaults to the summed entries of the chosen primary classes, capped at 500
    // as in setBoatCount. For example, classes with 30 and 20 entries give 50.
    int boats = 0;
    for (int n : selection_)
        if (classes_[n].isPrimary())
            boats += classes_[n].entryCount;
    options_.boatCount = std::clamp(boats, 0, 500);
}

void PrintModel::enableOptions() {
    optionsEnabled_ = true;
    // Entry-column choices that the new class no longer allows fall back: club names and yardstick
    // reason to boat type, ORC factors to club names.
    if (listType_ == EntryList) {
        if (options_.entryColumns == EntryColumns::ClubNames && !enabled(Control::RbDrClubName))
            options_.entryColumns = EntryColumns::BoatType;
        if (options_.entryColumns == EntryColumns::YardstickReason && !enabled(Control::RbDrYstK))
            options_.entryColumns = EntryColumns::BoatType;
        if (options_.entryColumns == EntryColumns::OrcFactors && !shown(Control::RbDrORC))
            options_.entryColumns = EntryColumns::ClubNames;
    }
}

void PrintModel::loadClassSettings(int classNumber) {
    classSettings_ = readClassPrintSettings(views_.klass, classNumber);
}

void PrintModel::clearClass() {
    // Resetting the class must not cancel a pending re-check, so the flag is saved and restored
    // around the reset.
    const bool wasEdited = classFieldEdited_;
    classNumberText_.clear();
    className_.clear();
    selection_.clear();
    classAccepted_ = false;
    optionsEnabled_ = false;
    // Team discards survive a class change. Every other option returns to its default.
    const int teamDiscards = options_.teamDiscards;
    options_ = PrintOptions();
    options_.teamDiscards = teamDiscards;
    prizeCountMaximum_ = 1;
    classSettings_ = ClassPrintSettings();
    noteClass_ = 0;
    noteText_.clear();
    noteModified_ = false;
    outputs_.fill(false);
    classFieldEdited_ = wasEdited;
}

QStringList PrintModel::pickList() const {
    QStringList lines;
    for (int n = 1; n <= scoring::MaxClasses; ++n) {
        const store::ClassSlot& slot = classes_[n];
        // Uses the same filter as the enabled entries of classChoices, giving one tab-separated
        // line per class.
        if (slot.exists && (!primaryClassesOnly(listType_) || slot.isPrimary()))
            lines << QString::number(n) + QLatin1Char('\t') + slot.name;
    }
    return lines;
}

bool PrintModel::acceptRace(const QString& typed) {
    QString text = typed;
    text.remove(QLatin1Char(' '));
    // An empty race field is accepted and means no race. checkBeforeRun refuses the lists that
    // need one.
    if (text.isEmpty()) {
        race_ = 0;
        Q_EMIT stateChanged();
        return true;
    }
    const int number = typedNumber(text);
    // Reset before the checks, so a refused number leaves no race chosen.
    race_ = 0;
    focus_ = Focus::Race;
    if (number < 1 || number > scoring::MaxRaces) {
        ui_.message(Icon::Error,
                    QStringLiteral("Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige "
                                   "Wettfahrt-Nrn. sind 1 bis ") +
                        QStringLiteral("15") + QStringLiteral(" !"),
                    Buttons::Ok);
        Q_EMIT stateChanged();
        return false;
    }
    if (listType_ == SingleRaceResult) {
        for (int classNumber : selection_) {
            // storedMarks is indexed by race number. A '0' for any one chosen class refuses the
            // race with the not-scored warning.
            if (scoring::storedMarks(views_, classNumber)[number] != '0')
                continue;
            ui_.message(Icon::Error,
                        QStringLiteral("WARNUNG !\rDie Wettfahrt ") + QString::number(number) +
                            QStringLiteral(" wurde in der Funktion \"Wertung\" nicht gewertet.") +
                            "\r" +
                            QStringLiteral("Die Wettfahrt, die für diese Ergebnisliste ausgewählt "
                                           "wird, muß auch in der Funktion \"Wertung\" markiert "
                                           "sein."),
                        Buttons::Ok);
            Q_EMIT stateChanged();
            return false;
        }
    }
    race_ = number;
    Q_EMIT stateChanged();
    return true;
}

void PrintModel::setCopies(int copies) {
    // The setters clamp to the field's range instead of refusing. For example, 0 copies becomes 1
    // and 120 becomes 99.
    options_.copies = std::clamp(copies, 1, 99);
    Q_EMIT stateChanged();
}

void PrintModel::setBlankLines(int lines) {
    options_.blankLines = std::clamp(lines, 0, 150);
    Q_EMIT stateChanged();
}

void PrintModel::setColumns(int columns) {
    options_.columns = std::clamp(columns, 0, 3);
    Q_EMIT stateChanged();
}

void PrintModel::setSailors(int sailors) {
    options_.sailors = std::clamp(sailors, 0, 2);
    // Without check-in marks the sailors choice has no effect, so it is set back to 0 after the
    // warning.
    if (options_.sailors != 0 && !checkInMarks_) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Diese Auswahl von \"Segler drucken\" ist nur wirksam,\rwenn "
                                   "unter Optionen das \"CheckIn-Kennzeichen\" aktiviert wird!"),
                    Buttons::Ok);
        options_.sailors = 0;
    }
    Q_EMIT stateChanged();
}

void PrintModel::setBoatCount(int boats) {
    options_.boatCount = std::clamp(boats, 0, 500);
    Q_EMIT stateChanged();
}

bool PrintModel::setEntryColumns(EntryColumns columns) {
    // Indexed by the EntryColumns value, so the order of this array matches the enum's order.
    const Control control[] = {Control::RbDrClubName, Control::RbDrBoot, Control::RbDrYstK,
                               Control::RbDrORC};
    const Control c = control[int(columns)];
    // A hidden or disabled column choice is refused and the current option is kept.
    if (!shown(c) || !enabled(c))
        return false;
    options_.entryColumns = columns;
    Q_EMIT stateChanged();
    return true;
}

void PrintModel::setPrizeScope(PrizeScope scope) {
    options_.prizeScope = scope;
    Q_EMIT stateChanged();
}

void PrintModel::setPrizeCount(int count) {
    // The upper bound comes from the accepted class's entries and is at least 1.
    options_.prizeCount = std::clamp(count, 1, prizeCountMaximum_);
    Q_EMIT stateChanged();
}

void PrintModel::setWithoutClub(bool on) {
    options_.withoutClub = on;
    Q_EMIT stateChanged();
}

void PrintModel::setHomeTown(bool on) {
    options_.homeTown = on;
    Q_EMIT stateChanged();
}

void PrintModel::setTeamDiscards(int discards) {
    options_.teamDiscards = std::clamp(discards, 0, 3);
    Q_EMIT stateChanged();
}

bool PrintModel::shown(Control control) const {
    const int t = listType_;
    // Codes from 100 upward count as results lists for the controls below.
    const bool results = t >= 100;
    const bool prizeLists = t == PrizeGivingList || t == PressList;
    switch (control) {
    case Control::EdDrWfNr:
        return usesRace(t);
    case Control::SpinEdDrKop:
        return t != 0 && t != CertificateData;
    case Control::SpinEdDrLeerZ:
        return t == CheckInList || t == StartCheckList || t == MarkCheckWithSailNumbers;
    case Control::CbDrSpalt:
        // Depends on the numeric order of the list type codes between these two types.
        return t >= StartCheckList && t <= MarkCheckWithoutSailNumbers;
    case Control::CbDrSeg:
        return t == CheckInList || t == EntryList;
    case Control::SpinEdDrBoote:
        return t == FinishSheet || t == MarkCheckWithoutSailNumbers;
    case Control::GrBoxDr2:
    case Control::RbDrClubName:
    case Control::RbDrBoot:
    case Control::RbDrYstK:
        return t == EntryList;
    case Control::RbDrORC:
        // Only for a class scored ORC Club time-on-distance.
        return t == EntryList && selection_.size() == 1 &&
               classes_[selection_.first()].scoringKind() == store::ScoringKind::OrcTimeOnDistance;
    case Control::GrBoxDr3:
    case Control::SpinEdDrAnzahl:
        return prizeLists;
    case Control::CbDrSiegEhr:
        return t == PrizeGivingList;
    case Control::CbDrPresse:
        return t == PressList;
    case Control::SpinEdTeamStreich:
        return t == TeamList;
    case Control::CbDrErg:
        // The results-only controls leave out prize lists and certificate data. CbDrErg also
        // leaves out single race results.
        return results && t != SingleRaceResult && !prizeLists && t != CertificateData;
    case Control::GrBoxDrEnde:
    case Control::CbDrWind:
    case Control::CbDrWfZeit:
    case Control::CbDrRegHinweis:
        return results && !prizeLists && t != CertificateData;
    case Control::MemoDrHinweis:
        return noteClass_ != 0;
    }
    return false;
}

bool PrintModel::enabled(Control control) const {
    // A control is enabled only while it is shown and only after a class is accepted.
    if (!optionsEnabled_ || !shown(control))
        return false;
    switch (control) {
    case Control::RbDrClubName:
        return !dsvSuppressed_;
    case Control::RbDrYstK: {
        if (!individualYardstick_ || selection_.isEmpty())
            return false;
        const store::ClassSlot& slot = classes_[selection_.first()];
        const store::ScoringKind kind = slot.scoringKind();
        // Judged by the first chosen class. The yardstick-reason column needs the
        // individual-yardstick flag and is off for class scoring without kangaroo and for ORC
        // time-on-time.
        return !((kind == store::ScoringKind::Class && !slot.kangaroo) ||
                 kind == store::ScoringKind::OrcTimeOnTime);
    }
    case Control::SpinEdDrAnzahl:
        return options_.prizeScope == PrizeScope::FirstBoats;
    case Control::CbDrWind:
    case Control::CbDrWfZeit:
        return listType_ != TeamList;
    default:
        return true;
    }
}

void PrintModel::setResultStatus(int status) {
    // Written at once to every chosen class. After a store error the message is shown and the new
    // value stays in memory.
    classSettings_.resultStatus = output::resultStatus(status);
    try {
        writeResultStatus(views_.klass, selection_, classSettings_.resultStatus);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
    }
    Q_EMIT stateChanged();
}

void PrintModel::setEndOfList(int bits) {
    // Only the low three bits are kept: 9 is stored as 1.
    classSettings_.endOfList = bits & 7;
    try {
        writeEndOfList(views_.klass, selection_, classSettings_.endOfList);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
    }
    Q_EMIT stateChanged();
}

void PrintModel::editNote(const QString& text) {
    if (noteClass_ == 0)
        return;
    // The note is cut to classNoteLength. The warning already appears when the typed text reaches
    // that length, not only when it goes beyond it.
    noteText_ = text.left(classNoteLength);
    noteModified_ = true;
    if (text.size() >= classNoteLength)
        ui_.message(Icon::Warning,
                    QStringLiteral("Sie haben für diesen Hinweis 250 Zeichen eingegeben.\rDies ist "
                                   "leider die maximal mögliche Anzahl!"),
                    Buttons::Ok);
    Q_EMIT stateChanged();
}

void PrintModel::saveNote() {
    if (noteClass_ == 0)
        return;
    try {
        writeClassNote(views_.klass, noteClass_, noteText_);
        // The cached note is updated only after the write succeeds. noteModified_ is cleared in
        // either case.
        classSettings_.note = noteText_;
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
    }
    noteModified_ = false;
    Q_EMIT stateChanged();
}

void PrintModel::discardNote() {
    if (noteClass_ == 0)
        return;
    // Rereads the stored note, which drops unsaved edits.
    noteText_ = readClassPrintSettings(views_.klass, noteClass_).note;
    noteModified_ = false;
    Q_EMIT stateChanged();
}

bool PrintModel::outputEnabled(Output output) const {
    // QList::value yields false for an index out of range, so an output whose slot does not exist
    // counts as disabled.
    return outputs_.value(int(output));
}

bool PrintModel::checkBeforeRun(Output output) {
    // Printed finish sheets and printed mark checks without sail numbers need a boat count above
    // 0.
    if (isPrinted(output) &&
        (listType_ == FinishSheet || listType_ == MarkCheckWithoutSailNumbers) &&
        options_.boatCount == 0) {
        ui_.message(Icon::Error,
                    QStringLiteral("Bitte die max. Anzahl Boote für ") +
                        (listType_ == FinishSheet ? QStringLiteral("den Zieleinlauf")
                                                  : QStringLiteral("die Bahnmarken-Kontrolle")) +
                        QStringLiteral(" eingegeben!"),
                    Buttons::Ok);
        return false;
    }
    // Single race results always need a race; finishing orders need one only when printed.
    const bool needsRace =
        listType_ == SingleRaceResult || (isPrinted(output) && listType_ == FinishingOrder);
    if (needsRace && race_ == 0) {
        ui_.message(Icon::Error, QStringLiteral("Bitte eine Wettfahrt-Nr. eingegeben!"),
                    Buttons::Ok);
        focus_ = Focus::Race;
        return false;
    }
    // The team pre-check runs for each chosen class before anything is printed, and the first
    // failure stops the run.
    if (isPrinted(output) && listType_ == TeamList) {
        for (int classNumber : selection_)
            if (!teamPreCheck(views_, ui_, classNumber, options_.teamDiscards))
                return false;
    }
    return true;
}

ListJob PrintModel::makeJob(Output output) const {
    ListJob job;
    job.listType = listType_;
    job.output = output;
    job.classes = selection_;
    job.race = race_;
    // An explicitly set language wins; otherwise the regatta's language is used.
    job.language = language_ ? *language_ : listLanguage(views_.regatta);
    job.vocabulary = ListVocabulary::forRegatta(views_.regatta);
    job.options = options_;
    job.clubName = clubName_;
    job.clubKnown = clubKnown_;
    job.classTable = classes_;
    return job;
}

void PrintModel::produceClass(Output output, ListWriter& writer, int classNumber,
                              RunResult& result) {
    ListJob job = makeJob(output);
    job.classNumber = classNumber;
    job.classSlot = classes_[classNumber];
    // Settings are loaded per class, so after the loop classSettings_ holds the last class's
    // values.
    loadClassSettings(classNumber);
    job.classSettings = classSettings_;
    if (isResultsList(listType_)) {
        // The step set here is the one showGeneralError reports if a store error escapes.
        store::Step::set(store::StepListResults);
        PreparationRequest request{classNumber, listType_, race_, output};
        // A class that cannot be prepared is counted as skipped, and the loop continues with the
        // next class.
        if (!prepareClass(scoring_, views_, ui_, request)) {
            focus_ = Focus::ClassNumber;
            ++result.skipped;
            return;
        }
        job.results = &scoring_.workingSet();
    } else {
        store::Step::set(store::StepListAdministration);
    }
    if (writer.produce(job, views_, ui_))
        ++result.produced;
    else
        ++result.skipped;
}

QStringList PrintModel::writeSite(const QString& folder, const SiteRequest& request) {
    // The wait cursor stays for the whole write. Scoring settings are reloaded first so the site
    // uses the current factors.
    store::WaitCursor wait(ui_);
    scoring_.reloadSettings(currentFactor_, qualificationClass_);
    QStringList files;
    try {
        store::Step::set(store::StepListRun);
        files = output::writeSite(folder, request, scoring_, views_, ui_);
        // Reached only on success. After an error the step is still set, so the error message can
        // name it.
        store::Step::reset();
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
    }
    Q_EMIT stateChanged();
    return files;
}

PrintModel::RunResult PrintModel::run(Output output, ListWriter& writer) {
    RunResult result;
    // A list type chosen after the class: the class is checked for it first.
    if (classFieldEdited_ && acceptClass(classNumberText_, false) != ClassResult::Accepted) {
        result.refused = true;
        return result;
    }
    if (!outputEnabled(output) || selection_.isEmpty() || !checkBeforeRun(output)) {
        result.refused = true;
        Q_EMIT stateChanged();
        return result;
    }
    store::WaitCursor wait(ui_);
    // Scoring settings and the class table are reloaded so every job sees current data.
    scoring_.reloadSettings(currentFactor_, qualificationClass_);
    classes_.reload(views_.klass);
    try {
        store::Step::set(store::StepListRun);
        // Lists produced once get a single job covering all chosen classes, with the settings
        // currently loaded. Every other list gets one job per class.
        if (producedOnce(listType_)) {
            store::Step::set(store::StepListOnce);
            ListJob job = makeJob(output);
            job.classSettings = classSettings_;
            if (writer.produce(job, views_, ui_))
                ++result.produced;
            else
                ++result.skipped;
        } else {
            for (int classNumber : selection_)
                produceClass(output, writer, classNumber, result);
        }
        store::Step::reset();
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, store::Step::current());
        // A store error ends the whole run; jobs already produced stay counted.
        result.failed = true;
    }
    // Copies go back to 1 after every run that gets this far, including one that failed.
    options_.copies = 1;
    focus_ = Focus::ClassNumber;
    Q_EMIT stateChanged();
    return result;
}

} // namespace output
