/*
 * Imports a regatta CSV file into the open group in two phases. planImport reads the file and
 * hands each record to ImportCheck, which checks its keys against the group and the earlier lines
 * and collects an ImportPlan; no table is touched until the whole file has passed. addRecords then
 * writes the plan in a fixed order: regatta, classes, class rules, entries, crews, results,
 * protocols. Each table it fills gets a transaction, and all are committed together at the end.
 * importRegattaCsv runs the dialog, sets the import flag for its whole run, and reports refusals,
 * skipped crew lines and success.
 */
#include "exchange/regattacsvimport.h"

#include "exchange/regattacsv.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/messageparts.h"
#include "store/racingrules.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace exchange {

using store::Buttons;
using store::Icon;
using store::Row;
using store::RowId;
using store::Table;
using store::TableId;

namespace {

// Shown only when options.reportSuccess is set, with the warning icon.
const QString successText = QStringLiteral(
    "Die Regattadaten wurden erfolgreich aus der CSV-Datei importiert.\rWICHTIG:\rVor der "
    "Verwendung dieser importierten Daten müssen Sie diese mit \"Speichern unter...\"\runter "
    "einem Dateinamen Ihrer Wahl speichern.\rDanach können Sie diese neue Dateigruppe öffnen und "
    "verarbeiten.\rAnmerkung:\rDurch das Speichern und wieder Öffnen erfolgt die notwendige "
    "Initialisierung der importierten Daten.");

// A crew line: it fills the crew record of its entry, or creates it.
struct CrewChange {
    // The 1-based file line, quoted when the crew line is skipped.
    int line = 0;
    QString key;
    // The row id of the crew record already in the group, or -1 when there is no crew table or no
    // record with this key.
    RowId existing = -1;
    FieldValues values;
};

// What the file adds to the group, checked and ready to be written.
struct ImportPlan {
    // Kept apart from regatta, so a regatta line with no values still counts as present.
    bool hasRegatta = false;
    // Kept as field values rather than a Row, so an existing regatta record gets only the fields
    // the line carried.
    FieldValues regatta;
    std::vector<Row> classes;
    std::vector<Row> entries;
    std::vector<CrewChange> crews;
    std::vector<Row> results;
    std::vector<Row> protocols;
    // Filled by planImport after finish, only for classes the file itself adds.
    std::vector<std::pair<int, store::RacingRules>> classRules; // by class number
    QStringList skipped; // the lines left out, with the reason
};

// A field the line lacked and a field given as empty both come back as a null QVariant.
QVariant valueAt(const FieldValues& values, int field) {
    for (const auto& [index, value] : values)
        if (index == field)
            return value;
    return {};
}

Row rowOf(const store::TableLayout& layout, const FieldValues& values) {
    // Fields the line did not carry keep the value the Row was built with.
    Row row(layout.fieldCount());
    for (const auto& [index, value] : values)
        row[index] = value;
    return row;
}

// Checks every record of the file against the group and the records before
// it, and collects what is to be added. The first fault ends the check.
class ImportCheck {
public:
    // Holds a reference: the group must outlive the check.
    explicit ImportCheck(store::FileGroup& group) : group_(group) {}

    bool add(const CsvRecord& record);
    // The checks that need the whole file: the entry of every crew line.
    bool finish();

    ImportPlan plan;
    QString error;

private:
    // Returns false so callers can write "return fail(...)".
    bool fail(const QString& text) {
        error = text;
        return false;
    }
    // Whether the key was seen in an earlier line of the file; that line is
    // named in the error, with the record as `what` names it.
    bool seenBefore(QHash<QString, int>& seen, const QString& key, int line,
                    const std::function<QString()>& what);
    // A key must be new: absent from the group and from the lines before.
    bool isNewKey(QHash<QString, int>& seen, TableId table, const Row& key, const QString& seenKey,
                  int line, const std::function<QString()>& what);
    bool addClass(const CsvRecord& record, const FieldValues& values);
    bool addEntry(const CsvRecord& record, const FieldValues& values);
    bool addCrew(const CsvRecord& record, const FieldValues& values);
    bool addResult(const CsvRecord& record, const FieldValues& values);
    bool addProtocol(const CsvRecord& record, const FieldValues& values);
    const store::TableLayout& layout(TableId table) const { return store::tableLayout(table); }
    int field(TableId table, const char* name) const {
        return layout(table).fieldIndex(QLatin1String(name));
    }
    // A missing or empty table counts as not holding the key, and findByKey is then not called.
    bool inGroup(TableId table, const Row& key) const {
        const Table* t = group_.table(table);
        return t && t->rowCount() > 0 && t->findByKey(key) >= 0;
    }

    store::FileGroup& group_;
    // One map per record type: case-folded key to the first line that used it.
    QHash<QString, int> classes_, entries_, crews_, results_, protocols_;
};

bool ImportCheck::seenBefore(QHash<QString, int>& seen, const QString& key, int line,
                             const std::function<QString()>& what) {
    // Keys differing only in case count as the same: "ger 7" after "GER 7" is refused.
    const QString folded = key.toCaseFolded();
    const auto earlier = seen.constFind(folded);
    if (earlier == seen.constEnd()) {
        seen.insert(folded, line);
        return false;
    }
    // fail stores the message and returns false, so this returns true: the key was seen.
    return !fail(QStringLiteral("Zeile %1: %2 steht bereits in Zeile %3.")
                     .arg(line)
                     .arg(what())
                     .arg(*earlier));
}

bool ImportCheck::isNewKey(QHash<QString, int>& seen, TableId table, const Row& key,
                           const QString& seenKey, int line, const std::function<QString()>& what) {
    // The group is tested first, so a key found both there and in an earlier line reports the
    // group.
    if (inGroup(table, key))
        return fail(QStringLiteral("Zeile %1: %2 ist in der Regatta bereits vorhanden.")
                        .arg(line)
                        .arg(what()));
    return !seenBefore(seen, seenKey, line, what);
}

bool ImportCheck::add(const CsvRecord& record) {
    const TableId table = record.type->table;
    QString fault;
    // A value that does not convert ends the check before any key test.
    const FieldValues values = csvRecordValues(record, &fault);
    if (!fault.isEmpty())
        return fail(fault);
    switch (table) {
    case TableId::Regatta:
        // No duplicate test: a later regatta line replaces the values of an earlier one.
        plan.hasRegatta = true;
        plan.regatta = values;
        return true;
    case TableId::Klassen:
        return addClass(record, values);
    case TableId::Segler:
        return addEntry(record, values);
    case TableId::Crew:
        return addCrew(record, values);
    case TableId::Ergeb:
        return addResult(record, values);
    case TableId::Wf:
        return addProtocol(record, values);
    // A record of any other table is accepted and adds nothing.
    default:
        return true;
    }
}

bool ImportCheck::addClass(const CsvRecord& record, const FieldValues& values) {
    const QVariant number = valueAt(values, field(TableId::Klassen, "KlNr"));
    const int n = number.toInt();
    // A missing number, 0 or 16 is refused; the message quotes the line's first value as written,
    // not the converted number.
    if (number.isNull() || n < 1 || n > 15)
        return fail(QStringLiteral("Zeile %1: Die Klassen-Nr. \"%2\" ist ungültig; die Klassen "
                                   "haben die Nummern 1 bis 15.")
                        .arg(record.line)
                        .arg(record.values.value(0)));
    // The key in the map is the converted number, so "03" and "3" both become "3" and collide.
    if (!isNewKey(classes_, TableId::Klassen, {n}, QString::number(n), record.line,
                  [n] { return QStringLiteral("Die Klasse %1").arg(n); }))
        return false;
    plan.classes.push_back(rowOf(layout(TableId::Klassen), values));
    return true;
}

bool ImportCheck::addEntry(const CsvRecord& record, const FieldValues& values) {
    // A missing SSNr converts to an empty text and is refused below.
    const QString key = valueAt(values, field(TableId::Segler, "SSNr")).toString();
    if (key.isEmpty())
        return fail(
            QStringLiteral("Zeile %1: Dem Segler fehlt sein Schlüssel (SSNr).").arg(record.line));
    if (!isNewKey(entries_, TableId::Segler, {key}, key, record.line,
                  [&] { return QStringLiteral("Der Segler \"%1\"").arg(key); }))
        return false;
    plan.entries.push_back(rowOf(layout(TableId::Segler), values));
    return true;
}

bool ImportCheck::addCrew(const CsvRecord& record, const FieldValues& values) {
    const QString key = valueAt(values, field(TableId::Crew, "SSNr")).toString();
    if (key.isEmpty())
        return fail(
            QStringLiteral("Zeile %1: Der Crew fehlt ihr Schlüssel (SSNr).").arg(record.line));
    // Crew keys are tested only against earlier crew lines: a crew already in the group is
    // updated, not refused.
    if (seenBefore(crews_, key, record.line,
                   [&] { return QStringLiteral("Die Crew \"%1\"").arg(key); }))
        return false;
    const Table* crew = group_.table(TableId::Crew);
    plan.crews.push_back({record.line, key, crew ? crew->findByKey({key}) : -1, values});
    return true;
}

bool ImportCheck::addResult(const CsvRecord& record, const FieldValues& values) {
    const QString key = valueAt(values, field(TableId::Ergeb, "SSNr")).toString();
    const QVariant race = valueAt(values, field(TableId::Ergeb, "Wfx"));
    if (key.isEmpty() || race.isNull())
        return fail(QStringLiteral("Zeile %1: Dem Ergebnis fehlt die SSNr oder die Wettfahrt "
                                   "(Wfx).")
                        .arg(record.line));
    const QString seenKey = key + QChar(1) + QString::number(race.toInt());
    if (!isNewKey(results_, TableId::Ergeb, {key, race}, seenKey, record.line, [&] {
            return QStringLiteral("Das Ergebnis von \"%1\" in Wettfahrt %2")
                .arg(key)
                .arg(race.toInt());
        }))
        return false;
    plan.results.push_back(rowOf(layout(TableId::Ergeb), values));
    return true;
}

bool ImportCheck::addProtocol(const CsvRecord& record, const FieldValues& values) {
    // Protocols are keyed by KlWf alone, as text.
    const QString key = valueAt(values, field(TableId::Wf, "KlWf")).toString();
    if (key.isEmpty())
        return fail(QStringLiteral("Zeile %1: Dem Wettfahrt-Protokoll fehlt sein Schlüssel (KlWf).")
                        .arg(record.line));
    if (!isNewKey(protocols_, TableId::Wf, {key}, key, record.line,
                  [&] { return QStringLiteral("Das Wettfahrt-Protokoll \"%1\"").arg(key); }))
        return false;
    plan.protocols.push_back(rowOf(layout(TableId::Wf), values));
    return true;
}

// A crew line without its entry changes nothing: it is left out, and the
// user is told which.
bool ImportCheck::finish() {
    // A crew line stays when its crew record exists in the group, when the file adds its entry
    // (case-folded, as seenBefore stored it) or when the group holds the entry; it is dropped
    // otherwise. This step never fails.
    std::vector<CrewChange> kept;
    for (CrewChange& crew : plan.crews) {
        if (crew.existing >= 0 || entries_.contains(crew.key.toCaseFolded()) ||
            inGroup(TableId::Segler, {crew.key})) {
            kept.push_back(std::move(crew));
            continue;
        }
        plan.skipped << QStringLiteral("Zeile %1: Zur Crew \"%2\" gibt es keinen Segler.")
                            .arg(crew.line)
                            .arg(crew.key);
    }
    plan.crews = std::move(kept);
    return true;
}

// Adds the checked records, in one transaction per table: a failure takes
// back what every table took.
void addRecords(store::FileGroup& group, store::GroupRules& rules, const ImportPlan& plan,
                store::StepGuard& step) {
    // The crew table is made before any transaction opens, and only when crew lines survived
    // finish.
    if (!plan.crews.empty() && !group.ensureCrewTable())
        throw store::StoreError(QStringLiteral("Die Crew-Datei kann nicht angelegt werden: ") +
                                group.failedFile());
    std::vector<std::unique_ptr<Table::Transaction>> transactions;
    // Each call opens a new transaction on the table; every table is asked for once in this
    // function.
    auto table = [&](TableId id) -> Table& {
        Table* t = group.table(id);
        if (!t)
            throw store::StoreError(QStringLiteral("Die Tabelle fehlt."));
        transactions.push_back(std::make_unique<Table::Transaction>(*t));
        return *t;
    };
    auto insertAll = [&](int stepNumber, TableId id, const std::vector<Row>& rows) {
        // The step moves even for an empty list, so a later failure is blamed on the right stage.
        step.set(stepNumber);
        if (rows.empty())
            return;
        Table& t = table(id);
        // Many records go in faster when the file's indexes are built
        // once afterwards; the keys were checked above and in memory.
        t.dropKeys();
        for (const Row& row : rows)
            t.insertRow(row);
        // The indexes dropped above are built again once the rows are in.
        t.ensureKeys();
    };

    step.set(store::StepCsvImportRegatta);
    if (plan.hasRegatta) {
        Table& regatta = table(TableId::Regatta);
        // An existing regatta record gets only the fields the line carried; otherwise a new row is
        // built from them.
        if (regatta.rowCount() > 0)
            regatta.updateFields(regatta.rowIds().front(), plan.regatta);
        else
            regatta.insertRow(rowOf(regatta.layout(), plan.regatta));
    }
    insertAll(store::StepCsvImportClasses, TableId::Klassen, plan.classes);
    // Rules exist only for classes of the file, so the class table is already under the
    // transaction opened by insertAll and the class just inserted is found by its number.
    for (const auto& [classNumber, classRules] : plan.classRules) {
        Table& klassen = *group.table(TableId::Klassen);
        store::writeRacingRules(klassen, klassen.findByKey({classNumber}), classRules);
    }
    // The entries meet the classes of the file.
    rules.reloadClassTable();
    // Entries go in only after the class table is reloaded, so they meet the classes just added.
    insertAll(store::StepCsvImportEntries, TableId::Segler, plan.entries);
    step.set(store::StepCsvImportCrews);
    if (!plan.crews.empty()) {
        Table& crew = table(TableId::Crew);
        for (const CrewChange& change : plan.crews) {
            // An existing crew record is updated field by field; a new one is built from the
            // line's values.
            if (change.existing >= 0)
                crew.updateFields(change.existing, change.values);
            else
                crew.insertRow(rowOf(crew.layout(), change.values));
        }
    }
    insertAll(store::StepCsvImportResults, TableId::Ergeb, plan.results);
    insertAll(store::StepCsvImportProtocols, TableId::Wf, plan.protocols);
    // Commit follows only after every table was written; a throw before this leaves every
    // transaction uncommitted.
    for (const auto& transaction : transactions)
        transaction->commit();
}

// Reads and checks the file; empty plan with *error set when it is refused.
bool planImport(store::FileGroup& group, const QString& file, ImportPlan* plan, QString* error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die CSV-Datei\r%1\rkann nicht gelesen werden: %2")
                     .arg(file, in.errorString());
        return false;
    }
    // The whole file is read into memory and parsed at once.
    const CsvReadResult read = readRegattaCsv(in.readAll(), file);
    if (!read.error.isEmpty()) {
        *error = read.error;
        return false;
    }
    ImportCheck check(group);
    // The first refused record ends the import; its message is the only one shown.
    for (const CsvRecord& record : read.records) {
        if (!check.add(record)) {
            *error = check.error;
            return false;
        }
    }
    if (!check.finish()) {
        *error = check.error;
        return false;
    }
    // The rules of a class go with a class of the file.
    for (const CsvClassRules& line : read.classRules) {
        // A first value that is no number converts to 0, which the classNumber > 0 test refuses.
        const int classNumber = line.values.value(0).toInt();
        const bool known =
            std::any_of(check.plan.classes.begin(), check.plan.classes.end(), [&](const Row& row) {
                // Compares with the first field of each class row the file adds.
                return row.value(0).toInt() == classNumber && classNumber > 0;
            });
        // A rules line needs at least one value after the class number.
        if (!known || line.values.size() < 2) {
            *error = QStringLiteral("Zeile %1: Die Wettfahrtregeln gehören zu keiner Klasse der "
                                    "Datei.")
                         .arg(line.line);
            return false;
        }
        check.plan.classRules.emplace_back(
            classNumber, store::parseRacingRules(line.values.mid(1).join(QLatin1Char(';'))));
    }
    *plan = std::move(check.plan);
    return true;
}

} // namespace

bool importRegattaCsv(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                      const RegattaCsvImportOptions& options) {
    if (!group.isOpen())
        return false;
    // The import flag is true for this whole function and restored on every return, including a
    // throw.
    QScopedValueRollback<bool> importing(rules.flags().import, true);
    store::StepGuard step(store::StepCsvImport);
    store::FileDialog dialog;
    dialog.title = QStringLiteral("CSV-Datei mit Regatta-Daten öffnen...");
    dialog.filter = QStringLiteral("CSV-Datei (*.csv)|*.csv");
    if (options.folder)
        dialog.initialFolder = *options.folder;
    const QString file = ui.openFileName(dialog);
    if (file.isEmpty())
        return false;
    // A path that is no regular file is refused with the missing-file text.
    if (!QFileInfo(file).isFile()) {
        ui.message(Icon::Warning,
                   store::missingFileText(file, QStringLiteral("Die CSV-Datei mit den "
                                                               "Regattadaten\r") +
                                                    file + "\r" +
                                                    QStringLiteral("wurde nicht gefunden!")),
                   Buttons::Ok);
        return false;
    }
    // The folder is remembered before reading, so it is kept even when the import is refused.
    if (options.folder)
        *options.folder = QFileInfo(file).absolutePath();

    ImportPlan plan;
    QString error;
    try {
        store::WaitCursor wait(ui);
        // addRecords runs only for a plan that passed; a refusal leaves error set for the message
        // below. A StoreError from either phase shows the general error box for the step reached.
        if (planImport(group, file, &plan, &error))
            addRecords(group, rules, plan, step);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, step.current());
        return false;
    }
    if (!error.isEmpty()) {
        ui.message(Icon::Error, error, Buttons::Ok);
        return false;
    }
    // The group is marked changed only after every table was committed.
    group.markChanged();
    // A reload given by the caller replaces the rules' own; addRecords has already reloaded the
    // class table once after the classes.
    if (options.reloadClassTable)
        options.reloadClassTable();
    else
        rules.reloadClassTable();
    // The skipped crew lines are reported after the data is in, since they did not stop the
    // import.
    if (!plan.skipped.isEmpty())
        ui.message(Icon::Warning,
                   QStringLiteral("Diese Zeilen der CSV-Datei wurden übersprungen:\r") +
                       plan.skipped.join(QLatin1Char('\r')),
                   Buttons::Ok);
    if (options.reportSuccess)
        ui.message(Icon::Warning, successText, Buttons::Ok);
    return true;
}

} // namespace exchange
