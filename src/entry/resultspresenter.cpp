/*
 * Drives the results tab of a regatta: choosing the class or classes, choosing the race, loading
 * its stored results into the entries' work fields, ordering them into the results view, and
 * keeping the lower input panel in step with the current row. The path runs from leaveClass to
 * leaveRace to openRace. openRace empties the view, lays out the panel, loads the race with
 * loadRace and orders it with buildView. Typing goes through typeField into an edit of the results
 * view, and record_.post() calls writeRow, which hands the row to the results rules. built_,
 * race_, rescoring_, the finish counters and the running number are shared with the commands.
 */
#include "entry/resultspresenter.h"

#include "entry/resultsrows.h"

#include "entry/classnumber.h"
#include "entry/classselection.h"
#include "entry/controlgroup.h"
#include "scoring/resultcode.h"
#include "scoring/classscoring.h"
#include "scoring/times.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/regattaviews.h"
#include "store/resultcount.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QHash>
#include <QScopedValueRollback>

#include <algorithm>

namespace entry {

using namespace resultsrows;
using store::Buttons;
using store::Icon;
using store::Row;
using store::RowId;
using store::Table;

namespace {

const QString severalClassesText = QStringLiteral(" >> Mehrere Klassen <<");
const QString invalidClassText = QStringLiteral(
    "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15! ");
const QString secondaryClassText =
    QStringLiteral("Die ausgewählte Klasse ist eine Sekundär-Klasse (S) !\rErgebnisse können "
                   "aber nur für Primär-Klassen (P) eingegeben werden.");
const QString invalidRaceText = QStringLiteral(
    "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 bis 15 !");

QString fixedFinalText(const QString& race) {
    return QStringLiteral("Die Wettfahrt  ") + race +
           QStringLiteral(
               "  gehört zu einer MO-F Wertungsklasse und ist fixiert!\r\r"
               "Die Ergenisse dieser Wettfahrt können  n i c h t  mehr geändert werden.\r"
               "Wenn eine Änderung zwingend erforderlich ist, so muß auf die Sicherungskopie,\r"
               "die nach Abschluß der Qualifikationswettfahrten erstellt wurde, zurückgegriffen "
               "werden.\r"
               "Auf der Basis der Sicherungskopie müssen die Parameter und Ergebnisse des "
               "Finales\r"
               "erneut eingegeben werden und der Wertungslauf der Finalwettfahrt durchgeführt "
               "werden.");
}

QString otherDivisionText(const QString& race) {
    return QStringLiteral("Die Wettfahrt  ") + race +
           QStringLiteral("  wurde in einer anderen Gruppeneinteilung gesegelt!\r"
                          "Möchten Sie trotzdem die Ergebnisse dieser Wettfahrt ändern? \r\r"
                          "Beim Verlassen der Funktion \"Ergebnisse\" erfolgt dann eine "
                          "automatische Wertung,\r"
                          "die die Ergebnisse neu berechnet!");
}

QString divisionRestoredText(const QString& race) {
    return QStringLiteral("Die Gruppeneinteilung entspricht jetzt wieder der, in der die "
                          "Wettfahrt  ") +
           race +
           QStringLiteral("  gesegelt wurde.\r\rSie können nun die Ergebnisse dieser "
                          "Wettfahrt ändern!");
}

// The result work fields of an entry, emptied when a race is loaded.
const QStringList workFields = {"GesegRg", "StartZt", "GestopZt", "GesegZt", "DNF", "WiedGutPk"};

} // namespace

// The record panel works on the results view and uses writeRow as its write hook, so every post
// passes through the results checks.
ResultsPresenter::ResultsPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                                   QObject* parent)
    : QObject(parent), record_({group, rules, ui}, group.views().seg, this,
                               {.write = [this] { return writeRow(); }}) {}

ResultsPresenter::~ResultsPresenter() = default;

store::RegattaViews& ResultsPresenter::views() const {
    return record_.group().views();
}

store::View& ResultsPresenter::view() const {
    return views().seg;
}

store::View& ResultsPresenter::finishList() const {
    return views().segZE;
}

bool ResultsPresenter::isChosen(int classNumber) const {
    // Numbers outside the class range count as not chosen, including the 0 that stands for invalid
    // text.
    return store::ClassTable::isClassNumber(classNumber) &&
           record_.rules().classTable()[classNumber].chosenForResults;
}

int ResultsPresenter::finishCounter(int classNumber) const {
    return store::ClassTable::isClassNumber(classNumber) ? finishCounters_[classNumber] : 0;
}

const store::ClassSlot& ResultsPresenter::classOf(const store::View& row) const {
    // The class comes from the PKl text of the view's current row.
    return record_.rules().classTable()[parseClassNumber(row.text("PKl"))];
}

store::ResultKind ResultsPresenter::kindOf(const store::View& row) const {
    return classOf(row).resultKind();
}

void ResultsPresenter::focus(const QString& control) {
    Q_EMIT focusRequested(control);
}

bool ResultsPresenter::isControlGroupEnabled(int group) const {
    // Unknown groups count as disabled.
    switch (group) {
    case ResultsRaceGroup:
        return raceFieldEnabled_;
    case ResultsGridGroup:
        return gridGroupEnabled_;
    case ResultsLowerGroup:
        return panelGroupEnabled_;
    default:
        return false;
    }
}

void ResultsPresenter::setControlGroup(int group, bool enabled) {
    bool* state = group == ResultsRaceGroup    ? &raceFieldEnabled_
                  : group == ResultsGridGroup  ? &gridGroupEnabled_
                  : group == ResultsLowerGroup ? &panelGroupEnabled_
                                               : nullptr;
    // controlGroupChanged is emitted only when a known group's state really changes.
    if (!state || *state == enabled)
        return;
    *state = enabled;
    Q_EMIT controlGroupChanged(group, enabled);
}

// --- choosing the class --------------------------------------------------------

void ResultsPresenter::typeClass(const QString& text) {
    // Retyping the same text changes nothing. Any new text disables the race and grid groups and
    // empties a built view until leaveClass accepts the class.
    if (text == classText_)
        return;
    if (view().isEditing() && !post())
        cancel();
    classText_ = text;
    classModified_ = true;
    setControlGroup(ResultsRaceGroup, false);
    setControlGroup(ResultsGridGroup, false);
    if (built_ || gridEnabled_) {
        emptyView();
        className_.clear();
    }
    Q_EMIT changed();
}

bool ResultsPresenter::leaveClass() {
    if (!classModified_)
        return true;
    classModified_ = false;
    // Blanks are removed and letters upper-cased, so " m " chooses several classes.
    const QString typed = withoutBlanks(classText_).toUpper();
    if (typed.isEmpty())
        return true;
    if (typed == QLatin1String("M")) {
        classText_ = typed;
        className_ = severalClassesText;
        Q_EMIT changed();
        return chooseSeveral();
    }
    // A 0 from parseClassNumber is refused as an invalid class number.
    const int n = parseClassNumber(typed);
    // Each refusal shows its message, clears the class text and name, and sends the focus back to
    // the class field.
    auto refuse = [&](const QString& message) {
        record_.ui().message(Icon::Error, message, Buttons::Ok);
        classText_.clear();
        className_.clear();
        Q_EMIT changed();
        focus(QStringLiteral("EdEKlNr"));
        return false;
    };
    if (n == 0)
        return refuse(invalidClassText);
    const store::ClassSlot& slot = record_.rules().classTable()[n];
    if (!slot.exists)
        return refuse(QStringLiteral("Die Klassen-Nr. ") + typed +
                      QStringLiteral(" existiert nicht!"));
    // The secondary class's name with (S) is shown while the error is displayed; refuse clears it
    // afterwards.
    if (!slot.isPrimary()) {
        className_ = slot.name + QStringLiteral("  (S)");
        Q_EMIT changed();
        return refuse(secondaryClassText);
    }
    classText_ = classNumberText(n);
    className_ = slot.name;
    chooseOnly(n);
    setControlGroup(ResultsRaceGroup, true);
    Q_EMIT changed();
    focus(QStringLiteral("EdEWfNr"));
    // With a race already typed, a new class reloads that race at once.
    if (!raceText_.trimmed().isEmpty()) {
        raceModified_ = true;
        return leaveRace();
    }
    return true;
}

void ResultsPresenter::chooseOnly(int classNumber) {
    store::ClassTable& classes = record_.rules().classTable();
    // Exactly one slot is marked chosen and every other slot is cleared.
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        classes[n].chosenForResults = n == classNumber;
}

bool ResultsPresenter::chooseSeveral() {
    ClassSelection selection(record_.rules().classTable(), ClassSelection::Purpose::Results);
    // Without a dialog hook, or when the dialog returns false, nothing is accepted and the focus
    // returns to the class field.
    if (!selectionDialog_ || !selectionDialog_(selection)) {
        focus(QStringLiteral("EdEKlNr"));
        return false;
    }
    className_ = selection.accept();
    setControlGroup(ResultsRaceGroup, true);
    Q_EMIT changed();
    focus(QStringLiteral("EdEWfNr"));
    if (!raceText_.trimmed().isEmpty()) {
        raceModified_ = true;
        return leaveRace();
    }
    return true;
}

QStringList ResultsPresenter::classList() const {
    // The first line offers several classes. Only existing primary classes follow, each like "
    // 3\tName" with the number right-justified to two places.
    QStringList lines = {QStringLiteral(" M\t>> Mehrere Klassen <<")};
    const store::ClassTable& classes = record_.rules().classTable();
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && classes[n].isPrimary())
            lines << QString::number(n).rightJustified(2) + QLatin1Char('\t') + classes[n].name;
    return lines;
}

bool ResultsPresenter::pickClass(const QString& line) {
    // Only the text before the tab is used, so the first line gives M. classModified_ is forced so
    // leaveClass runs even when the text is unchanged.
    typeClass(line.section(QLatin1Char('\t'), 0, 0).trimmed());
    classModified_ = true;
    return leaveClass();
}

// --- choosing the race -----------------------------------------------------------

void ResultsPresenter::typeRace(const QString& text) {
    if (text == raceText_)
        return;
    raceText_ = text;
    raceModified_ = true;
}

bool ResultsPresenter::leaveRace() {
    // Returns true when nothing was typed. A race typed while the race field is disabled is
    // refused and stays pending.
    if (!raceModified_ || !raceFieldEnabled_)
        return !raceModified_;
    raceModified_ = false;
    const QString typed = withoutBlanks(raceText_);
    // An empty race sends the focus back to the class field.
    if (typed.isEmpty()) {
        focus(QStringLiteral("EdEKlNr"));
        return false;
    }
    // Race numbers are parsed like class numbers, so 0 means an invalid race.
    const int n = parseClassNumber(typed);
    if (n == 0) {
        record_.ui().message(Icon::Error, invalidRaceText, Buttons::Ok);
        raceText_.clear();
        setControlGroup(ResultsGridGroup, false);
        emptyView();
        Q_EMIT changed();
        focus(QStringLiteral("EdEWfNr"));
        return false;
    }
    raceText_ = classNumberText(n);
    setControlGroup(ResultsGridGroup, true);
    Table* klassen = record_.group().table(store::TableId::Klassen);
    bool otherDivision = false;
    // Each chosen class's Gewert_Wf text is checked at the race's place. A 2 there leads to one of
    // the two cases below; any other character passes.
    for (int k = 1; klassen && k < store::ClassTable::Slots; ++k) {
        if (!isChosen(k))
            continue;
        const RowId id = klassen->findByKey({k});
        const QString marks =
            id < 0 ? QString() : text(klassen->row(id), Fields{*klassen}("Gewert_Wf"));
        if (marks.mid(n - 1, 1) != QLatin1String("2"))
            continue;
        const store::ClassSlot& slot = record_.rules().classTable()[k];
        // A 2 in a final-series class refuses the race outright and clears it.
        if (slot.finalSeries) {
            record_.ui().message(Icon::Information, fixedFinalText(QString::number(n)),
                                 Buttons::Ok);
            raceText_.clear();
            setControlGroup(ResultsGridGroup, false);
            emptyView();
            Q_EMIT changed();
            return false;
        }
        // A 2 in a group-scored class means the race was sailed in another grouping.
        otherDivision = otherDivision || slot.groupScored;
    }
    // The question is skipped while re-entering the tab.
    if (otherDivision && !reentering_ &&
        record_.ui().message(Icon::Confirmation, otherDivisionText(QString::number(n)),
                             Buttons::YesNo) != store::Answer::Yes) {
        rescoring_ = false;
        raceText_.clear();
        setControlGroup(ResultsGridGroup, false);
        emptyView();
        Q_EMIT changed();
        return false;
    }
    // rescoring_ must be set before openRace, because loadRace moves boats into the group they
    // sailed in only while it is set.
    rescoring_ = otherDivision;
    race_ = n;
    if (!openRace())
        return false;
    if (otherDivision && !reentering_)
        record_.ui().message(Icon::Information, divisionRestoredText(QString::number(n)),
                             Buttons::Ok);
    return true;
}

void ResultsPresenter::emptyView() {
    store::View& seg = view();
    if (seg.isEditing())
        seg.cancel();
    // An open view is narrowed so it shows no entries before results entry is turned off.
    if (seg.isOpen())
        store::narrowResultsEntriesOfClassRange(seg, 16, 16);
    record_.rules().results().setResultsEntryActive(false);
    built_ = false;
    gridEnabled_ = false;
    updateCommands();
    adaptFields();
}

bool ResultsPresenter::openRace() {
    if (!view().isOpen())
        return false;
    try {
        // The order matters: the view is emptied before the layout and the load, and buildView
        // then orders the loaded work fields. A store error in any step leaves the view empty and
        // returns false.
        store::StepGuard step(store::StepRaceOpen);
        emptyView();
        layOutPanel();
        setControlGroup(ResultsLowerGroup, true);
        loadRace();
        buildView();
    } catch (const store::StoreError&) {
        store::showGeneralError(record_.ui(), store::Step::current());
        emptyView();
        Q_EMIT changed();
        return false;
    }
    return true;
}

// Which columns and fields the chosen classes need.
void ResultsPresenter::layOutPanel() {
    // The columns are the union over all chosen classes, so a places class and a timed class
    // together show both the rank and the time columns.
    columns_ = Columns();
    const store::ClassTable& classes = record_.rules().classTable();
    for (int k = 1; k < store::ClassTable::Slots; ++k) {
        if (!isChosen(k))
            continue;
        const store::ResultKind kind = classes[k].resultKind();
        columns_.rank = columns_.rank || kind == store::ResultKind::Places;
        columns_.times = columns_.times || store::isTimed(kind);
        columns_.start = columns_.start || kind == store::ResultKind::IndividualStart;
    }
    const store::View& regatta = views().regatta;
    if (regatta.isOpen() && !regatta.isEmpty()) {
        columns_.country = regatta.boolean("Land");
        const bool yachtNames = regatta.boolean("YachtNa_SNr");
        const bool hullNumbers = regatta.boolean("ResB5");
        columns_.yacht = yachtNames || hullNumbers;
        // Hull numbers without yacht names put the Sonstiges field into the yacht column.
        if (hullNumbers && !yachtNames) {
            columns_.yachtField = QStringLiteral("Sonstiges");
            columns_.yachtCaption = QStringLiteral("   Rumpf-Nr");
        }
    }
}

QString ResultsPresenter::classStart(int classNumber) {
    Table* klassen = record_.group().table(store::TableId::Klassen);
    const RowId id = klassen ? klassen->findByKey({classNumber}) : -1;
    if (id < 0)
        return QStringLiteral("00:00:00");
    const int field = Fields{*klassen}("StartZeit");
    Row row = klassen->row(id);
    const QString startTimes = text(row, field);
    // Fifteen times of eight characters make 120. Any shorter text is replaced entirely by fifteen
    // zero times, and the group is marked changed.
    if (startTimes.size() < 120) {
        // Short start times are written out in full once a time needs one.
        row[field] = QStringLiteral("00:00:00").repeated(15);
        klassen->updateRow(id, row);
        record_.rules().context().markChanged();
    }
    // The time for race_ is read from the row as it is stored after that check.
    return scoring::classStartTime(text(klassen->row(id), field), race_);
}

QString ResultsPresenter::elapsed(const QString& start, const QString& stop) const {
    // An empty start or stop gives an empty elapsed time without calling the scoring code.
    if (scoring::isEmptyTime(start) || scoring::isEmptyTime(stop))
        return {};
    return scoring::elapsedTime(start, stop, record_.ui());
}

// Copies the race's stored results of the chosen classes into the entries'
// work fields; every other entry's work fields are emptied.
void ResultsPresenter::loadRace() {
    // The negative-time message and the start warning are armed again for this race.
    scoring::setNegativeTimeMessageArmed(true);
    startWarningArmed_ = true;
    store::ResultSync& sync = record_.rules().results();
    sync.setCurrentRace(race_);
    sync.setResultsEntryActive(true);
    Table& segler = *record_.group().table(store::TableId::Segler);
    Table& ergeb = *record_.group().table(store::TableId::Ergeb);
    const Fields s{segler};
    const Fields e{ergeb};
    QHash<QString, RowId> results;
    // Results are indexed by upper-case sail number. If two rows of this race share a number, the
    // one visited later replaces the earlier one.
    ergeb.forEachRow([&](RowId id, const Row& row) {
        if (row.at(e("Wf")).toInt() == race_)
            results.insert(text(row, e("SSNr")).toUpper(), id);
    });
    std::array<QString, store::ClassTable::Slots> starts;
    // Class start times are read once per chosen class, not once per entry.
    for (int k = 1; k < store::ClassTable::Slots; ++k) {
        Table* klassen = record_.group().table(store::TableId::Klassen);
        const RowId id = isChosen(k) && klassen ? klassen->findByKey({k}) : -1;
        if (id >= 0)
            starts[k] = scoring::classStartTime(
                text(klassen->row(id), Fields{*klassen}("StartZeit")), race_);
    }
    Table::Transaction transaction(segler);
    for (const RowId id : segler.rowIds()) {
        Row row = segler.row(id);
        const Row before = row;
        // Every entry, chosen or not, loses its work fields, and its Count marks it as not shown
        // until buildView places it.
        for (const QString& field : workFields)
            row[segler.layout().fieldIndex(field)] = QVariant();
        row[s("ReserveS")] = 0;
        row[s("Count")] = store::CountNotShown;
        const auto found = results.constFind(text(row, s("SSNr")).toUpper());
        // The move happens before the class check, so a boat is judged by the group it sailed the
        // race in.
        if (rescoring_ && found != results.cend())
            moveToSailedGroup(row, ergeb.row(*found).at(e("PKlGr")).toString(), s("PKl"),
                              s("SavePKl"));
        const int classNumber = parseClassNumber(text(row, s("PKl")));
        if (isChosen(classNumber)) {
            const store::ResultKind kind =
                record_.rules().classTable()[classNumber].resultKind();
            if (found != results.cend()) {
                const Row& result = ergeb.row(*found);
                row[s("GesegRg")] = result.at(e("GesegRang"));
                row[s("GestopZt")] = result.at(e("GestopZeit"));
                row[s("DNF")] = result.at(e("DNF"));
                row[s("WiedGutPk")] = result.at(e("WiedgutPkt"));
                row[s("ReserveS")] = result.at(e("ReserveS")).toInt();
                // For individual starts the start time is kept in the result's ZielZeit field.
                if (kind == store::ResultKind::IndividualStart)
                    row[s("StartZt")] = result.at(e("ZielZeit"));
            }
            // For classes that start together, the class start of this race overwrites any start
            // time.
            if (store::startsWithClass(kind))
                row[s("StartZt")] = starts[classNumber];
            // The elapsed time is recomputed from the start and stopped times, not loaded.
            if (store::isTimed(kind))
                row[s("GesegZt")] =
                    textValue(elapsed(text(row, s("StartZt")), text(row, s("GestopZt"))));
        }
        // Only rows that really changed are written, all inside one transaction.
        if (row != before)
            segler.updateRow(id, row);
    }
    transaction.commit();
}

// Under the group re-scoring a boat of a group class is shown in the group
// it sailed the race in; its current group waits in SavePKl (set once, so
// that loading the race again keeps it).
void ResultsPresenter::moveToSailedGroup(Row& row, const QString& sailedClass, int classField,
                                         int savedField) const {
    const int current = parseClassNumber(text(row, classField));
    const int sailed = parseClassNumber(sailedClass.trimmed());
    // Nothing moves when the sailed class parses to 0, when the current class is not a
    // group-scored class, or when a saved class is already present.
    if (sailed == 0 || !store::ClassTable::isClassNumber(current) ||
        !record_.rules().classTable()[current].groupScored ||
        !text(row, savedField).trimmed().isEmpty())
        return;
    row[savedField] = text(row, classField);
    row[classField] = QString::number(sailed);
}

// The order of the view: by the Sort key, or by entry under the sail-number
// choice; each entry of a chosen class gets its place in Count.
void ResultsPresenter::buildView() {
    store::StepGuard step(store::StepResultsOrder);
    Table& segler = *record_.group().table(store::TableId::Segler);
    const Fields s{segler};
    struct Entry {
        RowId id;
        QString sort;
    };
    std::vector<Entry> entries;
    for (const RowId id : segler.rowIds()) {
        const Row& row = segler.row(id);
        const int classNumber = parseClassNumber(text(row, s("PKl")));
        if (!isChosen(classNumber))
            continue;
        const QString code = text(row, s("DNF")).trimmed();
        QString sort;
        // The sort keys put timed boats first, then ranked boats, then coded boats: '3000' plus
        // the stopped time for classes whose ergArt is not R, '5' plus the rank padded to three
        // places, '7' plus the code. Rank 3 gives "5  3", which sorts before "5 12".
        if (!code.isEmpty())
            sort = QLatin1Char('7') + code;
        else if (record_.rules().classTable()[classNumber].ergArt.trimmed().toUpper() !=
                 QLatin1String("R"))
            sort = QStringLiteral("3000") + text(row, s("GestopZt"));
        else
            sort = QLatin1Char('5') + text(row, s("GesegRg")).trimmed().rightJustified(3);
        entries.push_back({id, sort});
    }
    // In the entry list under the sail-number choice the table order is kept. stable_sort also
    // keeps that order among equal keys.
    if (mode_ == Mode::FinishingOrder || !sortBySail_)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.sort < b.sort; });
    if (descending_ && mode_ == Mode::EntryList)
        std::reverse(entries.begin(), entries.end());
    // The counters restart here and are rebuilt from the ranks placed below.
    finishCounters_.fill(0);
    runningNumber_ = 1;
    step.set(store::StepResultsPlaces);
    store::View& seg = view();
    // The view shows nothing while the places are handed out.
    store::narrowResultsEntriesOfClassRange(seg, 16, 16);
    Table::Transaction transaction(segler);
    for (const Entry& entry : entries) {
        Row row = segler.row(entry.id);
        const Row before = row;
        row[s("Sort")] = entry.sort;
        const int rank = text(row, s("GesegRg")).trimmed().toInt();
        const bool hasResult = rank > 0 || !scoring::isEmptyTime(text(row, s("GestopZt"))) ||
                               !text(row, s("DNF")).trimmed().isEmpty();
        // In finishing order only rows with a result get a running number; the rest get
        // CountFinishList and wait in the finish list. In the entry list every row is numbered.
        if (mode_ == Mode::EntryList || hasResult) {
            row[s("Count")] = runningNumber_++;
            const int classNumber = parseClassNumber(text(row, s("PKl")));
            // In finishing order the counter of an R class ends at its highest rank, so
            // recordFinisher continues after it.
            if (mode_ == Mode::FinishingOrder &&
                record_.rules().classTable()[classNumber].ergArt.trimmed().toUpper() ==
                    QLatin1String("R"))
                finishCounters_[classNumber] = std::max(finishCounters_[classNumber], rank);
        } else {
            row[s("Count")] = store::CountFinishList;
        }
        if (row != before)
            segler.updateRow(entry.id, row);
    }
    transaction.commit();
    step.set(store::StepResultsShow);
    // The view is narrowed to the running numbers just handed out.
    store::narrowResultsEntriesBySequence(seg, store::CountFirstShown, store::CountShownEnd);
    if (mode_ == Mode::FinishingOrder) {
        store::narrowFinishEntryList(finishList(), store::CountFinishList, 0);
        finishSorted_ = false;
        // Finishing order starts on the last row, the entry list on the first.
        seg.last();
    } else {
        seg.first();
    }
    built_ = true;
    gridEnabled_ = !seg.isEmpty();
    modified_.clear();
    updateCommands();
    adaptFieldsForNextFinisher();
    Q_EMIT changed();
}

// In finishing order the next boat across the line comes next, by its sail
// number, not a value of the last one recorded.
void ResultsPresenter::adaptFieldsForNextFinisher() {
    adaptFields();
    if (mode_ == Mode::FinishingOrder)
        focus(QStringLiteral("EdESNr"));
}

void ResultsPresenter::updateCommands() {
    const bool shown = built_ && view().isOpen() && !view().isEmpty();
    gridEnabled_ = shown;
    deleteAllEnabled_ = shown;
    // Deleting the last finisher is offered only in finishing order, and the code buttons only in
    // the entry list.
    deleteLastEnabled_ = shown && mode_ == Mode::FinishingOrder;
    codeButtonsEnabled_ = shown && mode_ == Mode::EntryList;
}

// --- the lower panel ---------------------------------------------------------------

QString ResultsPresenter::primaryControl() const {
    // Untimed classes start at the rank field in the entry list and at the code field in finishing
    // order. Timed classes start at the start field for individual starts, otherwise at the
    // stopped time.
    if (!panel_.stopEnabled)
        return mode_ == Mode::EntryList ? QStringLiteral("EdERang") : QStringLiteral("EdEDNF");
    return panel_.startEnabled ? QStringLiteral("EdEIndStartZt") : QStringLiteral("EdEGestZt");
}

void ResultsPresenter::adaptFields() {
    const store::View& seg = view();
    // The caption is saved before the reset, so a row without a points code keeps the caption the
    // column already had.
    const QString columnCaption = columns_.pointsCaption;
    panel_ = Panel();
    // With no row to show, the panel stays empty after the reset.
    if (!built_ || !seg.isOpen() || seg.isEmpty() || seg.position() < 0) {
        Q_EMIT changed();
        return;
    }
    const QString code = seg.text("DNF");
    // A redress-points code enables the points field and labels it by the code; otherwise the ZFP
    // count is shown only for penalty-count codes.
    if (scoring::codeHas(code, scoring::TakesRedressPoints)) {
        panel_.pointsLabel = pointsLabel(code);
        columns_.pointsCaption = pointsCaption(code);
        panel_.pointsEnabled = true;
    } else {
        columns_.pointsCaption = columnCaption;
        panel_.zfpShown = scoring::codeHas(code, scoring::PenaltyCount);
    }
    const store::ResultKind kind = kindOf(seg);
    const store::ClassSlot& slot = classOf(seg);
    panel_.classNumber = seg.text("PKl").trimmed();
    if (!store::isTimed(kind)) {
        panel_.rankEnabled = mode_ == Mode::EntryList;
    } else {
        panel_.stopEnabled = true;
        // StoppedTime classes label the class start as a time offset.
        panel_.classStartLabel = kind == store::ResultKind::StoppedTime
                                     ? QStringLiteral("Zeitversatz")
                                     : QStringLiteral("Startzeit");
        if (kind == store::ResultKind::IndividualStart) {
            panel_.startEnabled = true;
        } else {
            panel_.classStartShown = true;
            // An empty stored start shows as 00:00:00.
            panel_.classStartText =
                seg.text("StartZt").isEmpty() ? QStringLiteral("00:00:00") : seg.text("StartZt");
        }
    }
    Q_UNUSED(slot);
    Q_EMIT changed();
    // Each time the panel is adapted, the focus moves to the field that fits the row's class.
    focus(primaryControl());
}

bool ResultsPresenter::recordShown() const {
    return built_ && view().isOpen() && !view().isEmpty();
}

bool ResultsPresenter::searchEnabled() const {
    return recordShown() || finishListShown();
}

QString ResultsPresenter::fieldText(const QString& field) const {
    const store::View& seg = view();
    if (!built_ || !seg.isOpen() || seg.isEmpty())
        return {};
    return seg.text(field);
}

int ResultsPresenter::zfpCount() const {
    const store::View& seg = view();
    // ReserveS holds the ZFP count, which is 0 when no row is shown.
    return built_ && seg.isOpen() && !seg.isEmpty() ? seg.integer("ReserveS") : 0;
}

bool ResultsPresenter::ensureEditing() {
    store::View& seg = view();
    if (!built_ || !seg.isOpen() || seg.isEmpty())
        return false;
    // An edit already open is reused; otherwise a new one is started, which may fail.
    return seg.isEditing() || seg.edit();
}

void ResultsPresenter::typeField(const QString& field, const QString& text) {
    if (!ensureEditing())
        return;
    // The text is stored through textValue and kept in modified_ until a post or a cancel clears
    // it.
    view().setValue(field, textValue(text));
    modified_.insert(field, text);
}

// Each keystroke reaches the record at once, except while the text ends
// with a blank (the record keeps what was there before the blank).
void ResultsPresenter::typeKeystroke(const QString& field, const QString& text) {
    if (text.endsWith(QLatin1Char(' ')))
        return;
    typeField(field, text);
}

void ResultsPresenter::typeRank(const QString& text) {
    typeKeystroke(QStringLiteral("GesegRg"), text);
}

void ResultsPresenter::typeStartTime(const QString& text) {
    // An empty time is stored as empty text.
    typeField(QStringLiteral("StartZt"), scoring::isEmptyTime(text) ? QString() : text);
}

void ResultsPresenter::typeStoppedTime(const QString& text) {
    typeField(QStringLiteral("GestopZt"), scoring::isEmptyTime(text) ? QString() : text);
}

void ResultsPresenter::typeCode(const QString& text) {
    // Codes are upper-cased as they are typed.
    typeKeystroke(QStringLiteral("DNF"), text.toUpper());
}

void ResultsPresenter::typePoints(const QString& text) {
    typeKeystroke(QStringLiteral("WiedGutPk"), text);
}

void ResultsPresenter::setZfpCount(int count) {
    if (count == zfpCount() || !ensureEditing())
        return;
    // The count is kept within 1 to 5, so -2 becomes 1 and 7 becomes 5. An unchanged count starts
    // no edit.
    view().setValue(QStringLiteral("ReserveS"), std::clamp(count, 1, 5));
}

bool ResultsPresenter::post() {
    // Posting goes through record_, which calls writeRow.
    return record_.post();
}

// The row's checks run in the results rules; a refusal may ask for the
// row's edit to be dropped and for the focus in one of the fields.
bool ResultsPresenter::writeRow() {
    store::View& seg = view();
    // Both refusal outputs are reset before each post, so an earlier refusal cannot carry over
    // into this one.
    cancelAfterRefusal_ = false;
    refusedControl_.clear();
    bool posted = false;
    try {
        posted = record_.rules().results().postResultsRow();
    } catch (const store::StoreError&) {
        store::showGeneralError(record_.ui(), store::Step::current());
        // A store error always drops the edit.
        cancelAfterRefusal_ = true;
    }
    if (!posted) {
        if (cancelAfterRefusal_ && seg.isEditing())
            cancel();
        if (!refusedControl_.isEmpty())
            focus(refusedControl_);
        Q_EMIT changed();
        return false;
    }
    // After a successful post the stored keystrokes are forgotten and the panel follows the posted
    // row.
    modified_.clear();
    adaptFields();
    return true;
}

void ResultsPresenter::cancel() {
    store::View& seg = view();
    if (seg.isOpen() && seg.isEditing())
        seg.cancel();
    modified_.clear();
    adaptFields();
}

bool ResultsPresenter::enterPressed(const QString& control) {
    // Nothing moves while the row is refused. Then the first matching rule picks the focus: from
    // the code to the points field when points apply, from the individual start to the stopped
    // time, back to the search after a search, or else to the next row in the entry list or to the
    // row's first field.
    if (!post())
        return false;
    if (control == QLatin1String("EdEDNF") && panel_.pointsEnabled) {
        focus(QStringLiteral("EdEWiedGut"));
        return true;
    }
    if (control == QLatin1String("EdEIndStartZt")) {
        focus(QStringLiteral("EdEGestZt"));
        return true;
    }
    if (cameFromSearch_) {
        cameFromSearch_ = false;
        focus(QStringLiteral("EdESNr"));
        return true;
    }
    store::View& seg = view();
    if (mode_ == Mode::EntryList && seg.position() + 1 < seg.count())
        seg.next();
    else
        focus(primaryControl());
    return true;
}

bool ResultsPresenter::selectRow(int position) {
    store::View& seg = view();
    if (!built_ || position < 0 || position >= seg.count())
        return false;
    // Choosing the current row again succeeds without a post.
    if (position == seg.position())
        return true;
    // Only a Refused answer from the record panel counts as failure.
    return record_.selectRow(position) != RecordPanel::RowChoice::Refused;
}

void ResultsPresenter::showResultsRow(store::View& seg) {
    // The panel is updated only for the presenter's own results view, and only once that view is
    // built.
    if (&seg == &view() && built_)
        adaptFields();
}

} // namespace entry
