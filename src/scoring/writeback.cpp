/*
 * Writes a finished run back to four tables. Totals and ranks go to the sailors table, computed
 * race fields to the results table, scored flags and marks to the class table, and per-race counts
 * to the race protocols. writeBack opens a transaction on each table, then runs writeEntries,
 * writeClasses and writeProtocols in that order. It records each stage for the error message and
 * commits only after all three have finished. Writer throws StoreError for any missing field. That
 * error, like every StoreError raised here, skips the commits, restores the class settings and
 * returns an empty result.
 */
#include "scoring/writeback.h"

#include "scoring/numbertexts.h"
#include "scoring/racepoints.h"
#include "scoring/timetext.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"


#include <optional>
#include <set>
#include <unordered_map>

namespace scoring {

namespace {

using store::Row;
using store::RowId;
using store::Table;

const QString validRace = QStringLiteral("Gültige Wf");

class Writer {
public:
    explicit Writer(Table& table) : table_(table) {}
    // Names are string literals: their address is their identity, and the
    // lookup by name is done once per write-back, not once per record.
    int field(const char* name) const {
        const auto known = indexes_.find(name);
        if (known != indexes_.end())
            return known->second;
        const int index = table_.layout().fieldIndex(QLatin1String(name));
        if (index < 0)
            throw store::StoreError(QStringLiteral("Feld fehlt: ") + QLatin1String(name));
        indexes_.emplace(name, index);
        return index;
    }
    Table& table() { return table_; }

private:
    Table& table_;
    mutable std::unordered_map<const char*, int> indexes_;
};

QVariant textOrEmpty(const QString& text) {
    // An empty text is written as a null value, not as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString countText(float points) {
    // Zero or negative points leave the protocol field empty.
    return points > 0.0f ? pointsText(points) : QString();
}

using Fields = std::vector<std::pair<int, QVariant>>;

// The computed fields of one race result.
Fields raceResultFields(const Writer& w, const RaceSlot& slot) {
    Fields fields;
    // A result code takes the rank's place in BerechRang. With no code and no positive rank, the
    // field is not written and its stored value stays.
    if (!slot.code.isEmpty())
        fields.emplace_back(w.field("BerechRang"), slot.code);
    else if (slot.computedRank > 0)
        fields.emplace_back(w.field("BerechRang"), QString::number(slot.computedRank));
    // BerechZeit is always written and is cleared below one second. GesegZeit is written only for
    // a positive sailed time and otherwise keeps its stored value.
    fields.emplace_back(w.field("BerechZeit"), slot.correctedTime >= 1
                                                   ? QVariant(toTimeText(slot.correctedTime))
                                                   : QVariant());
    if (slot.sailedTime > 0)
        fields.emplace_back(w.field("GesegZeit"), toTimeText(slot.sailedTime));
    fields.emplace_back(w.field("WfPkt"),
                        racePointsText(slot));
    return fields;
}

// The result of a fleet final that was not held: every boat gets its record.
void addMissingFleetFinal(Writer& w, const ScoringEntry& entry, int race) {
    // Starts from an empty row of the table's width. BerechRang is forced to "0" after the
    // computed fields, so it overrides any code or rank they set.
    Row row(w.table().layout().fieldCount());
    row[w.field("SSNr")] = entry.key;
    row[w.field("Wfx")] = race;
    row[w.field("Wf")] = race;
    row[w.field("Nat")] = textOrEmpty(entry.country);
    row[w.field("SNr")] = textOrEmpty(entry.sailNumber);
    row[w.field("GesegRang")] = QStringLiteral("0");
    for (auto& [field, value] : raceResultFields(w, entry.race(race)))
        row[field] = std::move(value);
    row[w.field("BerechRang")] = QStringLiteral("0");
    w.table().insertRow(row);
}

void writeEntries(Writer& segler, Writer* ergeb, const WorkingSet& set,
                  const WriteBackOptions& options, std::set<int>& classes) {
    const bool rankingList = set.rankingList;
    for (const ScoringEntry& entry : set.entries) {
        // Every class an entry belongs to is gathered, including 0 from empty secondary slots;
        // writeClasses skips out-of-range numbers.
        classes.insert(entry.primaryClass);
        for (qint16 k : entry.secondaryClasses)
            classes.insert(k);
        const RowId id = segler.table().findByKey({entry.key});
        // Entries no longer found in the sailors table are skipped without a message.
        if (id < 0)
            continue;
        // Negative ranks are written as 0, and RLPk is cleared when the run was not scored for the
        // ranking list.
        segler.table().updateFields(
            id, {{segler.field("GesamtRg"), qMax<int>(entry.overallRank, 0)},
                 {segler.field("GesamtPk"), pointsText(entry.totalPoints)},
                 {segler.field("RLPk"),
                  rankingList ? QVariant(rankingListPointsText(entry.rankingListPoints))
                              : QVariant()}});
        if (!ergeb)
            continue;
        for (const RowId result : ergeb->table().rowsWithFirstKey(entry.key)) {
            const Row& r = ergeb->table().row(result);
            const int key = r[ergeb->field("Wfx")].toInt();
            // Only records whose Wfx lies within the highest key found at load, and whose race is
            // marked, get new values; the others keep what is stored.
            if (key < 1 || key > options.highestRaceKey)
                continue;
            const int race = r[ergeb->field("Wf")].toInt();
            if (race < 1 || race > MaxRaces || !set.marks.marked(race))
                continue;
            ergeb->table().updateFields(result, raceResultFields(*ergeb, entry.race(race)));
        }
        if (set.finalSeries.fleetFinalNotHeld)
            for (int race = 1; race <= MaxRaces; ++race)
                if (set.marks[race] == '4' && ergeb->table().findByKey({entry.key, race}) < 0)
                    addMissingFleetFinal(*ergeb, entry, race);
    }
}

void writeClasses(Writer& klassen, WorkingSet& set, const WriteBackOptions& options,
                  const std::set<int>& classes) {
    Table& table = klassen.table();
    // Every class touched by the entries is set to unscored first, in the table and in the
    // settings. The scored class is set to 'J' afterwards, so it ends up scored even when it is
    // among them.
    for (int number : classes) {
        if (number < 1 || number > MaxClasses)
            continue;
        const RowId id = table.findByKey({number});
        if (id < 0)
            continue;
        Row row = table.row(id);
        row[klassen.field("Gewert_Ok")] = QStringLiteral("N");
        table.updateRow(id, row);
        set.settings[number].scored = false;
    }
    const RowId id = table.findByKey({set.classNumber});
    if (id >= 0) {
        Row row = table.row(id);
        // With keepStoredMarks, the stored marks and discard count stay as they are. Otherwise
        // both are replaced, and the discards are copied into the settings.
        if (!options.keepStoredMarks) {
            row[klassen.field("Gewert_Wf")] = set.marks.text();
            row[klassen.field("Anz_Strei")] = set.discards;
            set.scoredClass().anzStrei = set.discards;
        }
        row[klassen.field("Gewert_Ok")] = QStringLiteral("J");
        row[klassen.field("PrimWert")] = options.primaryTakeOver ? 1 : 0;
        table.updateRow(id, row);
    }
    set.scoredClass().scored = true;
}

QString protocolKey(int classNumber, int race) {
    return store::twoDigits(classNumber) + store::twoDigits(race) + QStringLiteral("G1");
}

void writeProtocols(Writer& wf, const WorkingSet& set, WriteBackResult& result) {
    Table& table = wf.table();
    const int klNr = wf.field("KlNr");
    const int art = wf.field("WfArt");
    const int key = wf.field("KlWf");
    const int countFields[] = {wf.field("SegGemeldet"), wf.field("SegGestartet"),
                               wf.field("SegGezeitet"), wf.field("PkDnf"), wf.field("PkDna")};
    // First pass over this class's protocols. Full and short protocols are renamed to valid ones,
    // keeping the first four key characters and ending in "G1". The counts of every valid protocol
    // are then cleared, so races no longer marked end up with empty counts.
    for (RowId id : table.rowIds()) {
        Row row = table.row(id);
        if (store::toInteger(row[klNr].toString()) != set.classNumber)
            continue;
        const QString kind = row[art].toString().trimmed();
        if (kind == QLatin1String("Voll-Wf") || kind == QLatin1String("Kurz-Wf")) {
            const QString oldKey = row[key].toString();
            const QString newKey = oldKey.left(4) + QStringLiteral("G1");
            // A valid protocol of the same race already holds the key: the
            // old one stays as it is rather than break the key.
            if (table.findByKey({newKey}) >= 0)
                continue;
            row[key] = newKey;
            row[art] = validRace;
            result.renamedProtocols.append({oldKey, newKey});
        }
        if (row[art].toString().trimmed() != validRace)
            continue;
        for (int field : countFields)
            row[field] = QVariant();
        table.updateRow(id, row);
    }
    // Second pass: each marked race gets its protocol, created under the standard key when
    // missing, and then its counts.
    for (int race = 1; race <= MaxRaces; ++race) {
        if (!set.marks.marked(race))
            continue;
        const QString k = protocolKey(set.classNumber, race);
        RowId id = table.findByKey({k});
        if (id < 0) {
            Row row(table.layout().fieldCount());
            row[key] = k;
            row[klNr] = QString::number(set.classNumber);
            row[wf.field("WfNr")] = QString::number(race);
            row[art] = validRace;
            id = table.insertRow(row);
            result.addedProtocols.append(k);
        }
        const RaceCounts& counts = set.raceCounts(race);
        Row row = table.row(id);
        row[countFields[0]] = QString::number(counts.registered);
        row[countFields[1]] = QString::number(counts.started);
        row[countFields[2]] = QString::number(counts.timed);
        // The points fields stay empty when the points are zero or less.
        row[countFields[3]] = textOrEmpty(countText(counts.nonFinisherPoints));
        row[countFields[4]] = textOrEmpty(countText(counts.notArrivedPoints));
        table.updateRow(id, row);
    }
}

} // namespace

WriteBackResult writeBack(store::RegattaViews& views, WorkingSet& set,
                          const WriteBackOptions& options, store::Ui& ui) {
    WriteBackResult result;
    Table* segler = views.segDr.table();
    Table* ergeb = views.ergDr.table();
    Table* klassen = views.klassDr.table();
    Table* wf = views.wfDr.table();
    if (!segler || !klassen || !wf)
        return result;
    store::WaitCursor wait(ui);
    // The settings are copied because writeClasses changes their scored flags and discards.
    const ClassSettings before = set.settings; // rolled back with the tables
    store::StepGuard step(store::StepScoringEntries);
    try {
        // Every table is written in its own transaction; all of them are
        // committed only when every change went in.
        std::optional<Table::Transaction> inSegler(std::in_place, *segler);
        // The results table is optional; without it no results are written and no fleet-final
        // records are added.
        std::optional<Table::Transaction> inErgeb;
        if (ergeb)
            inErgeb.emplace(*ergeb);
        std::optional<Table::Transaction> inKlassen(std::in_place, *klassen);
        std::optional<Table::Transaction> inWf(std::in_place, *wf);

        Writer s(*segler), k(*klassen), w(*wf);
        std::optional<Writer> e;
        if (ergeb)
            e.emplace(*ergeb);
        std::set<int> classes;
        writeEntries(s, e ? &*e : nullptr, set, options, classes);
        step.set(store::StepScoringClasses);
        writeClasses(k, set, options, classes);
        step.set(store::StepScoringProtocols);
        writeProtocols(w, set, result);

        // Nothing is committed until every stage has finished, so a throw in any stage leaves all
        // four transactions uncommitted.
        inSegler->commit();
        if (inErgeb)
            inErgeb->commit();
        inKlassen->commit();
        inWf->commit();
        result.written = true;
    } catch (const store::StoreError&) {
        // step.current() names the stage that failed: entries, classes or protocols.
        store::showGeneralError(ui, step.current());
        set.settings = before;
        // After the settings are restored, the scored class is marked unscored even if it was
        // scored before the run.
        set.scoredClass().scored = false;
        result = WriteBackResult();
    }
    return result;
}

} // namespace scoring
