#include "exchange/entryimport.h"

#include "exchange/csvreader.h"
#include "exchange/itemrules.h"
#include "store/classtable.h"
#include "store/entrykey.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/textencoding.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace exchange {

namespace {

const QString missingSailNumber = QStringLiteral("SNr FEHLT");
const QString missingName = QStringLiteral("NAME FEHLT");
// A key's serial is raised at most this often before the line is given up.
constexpr int keyTries = 100;

// Sail number and helmsman's names, as entries are matched.
QString matchKey(const QString& sailNumber, const QString& name, const QString& firstName) {
    return sailNumber.trimmed().toLower() + QChar(0x1f) + name.trimmed().toLower() + QChar(0x1f) +
           firstName.trimmed().toLower();
}

// A value goes into a one-line field: line breaks and tabs of a quoted CSV
// field become blanks.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

bool isBlank(const CsvLine& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString& f) { return f.trimmed().isEmpty(); });
}

// One entry as the import leaves it: the record it updates (or -1 for a
// new one) and its values so far.
struct Slot {
    store::RowId row = -1;
    QString key;
    store::Row segler;
    store::Row crew;
};

// What one line writes: the entry's values after that line.
struct Step {
    int line = 0;
    int slot = 0;
    bool insert = false;
    QString oldKey; // set when the key changed
    store::Row segler;
    store::Row crew;
};

class Planner {
public:
    Planner(store::RegattaViews& views, const FieldMap& map, const ItemRules& rules)
        : map_(map), rules_(rules), segler_(*views.segler.table()),
          crew_(views.crew.isOpen() ? views.crew.table() : nullptr) {
        const store::TableLayout& layout = segler_.layout();
        keyField_ = layout.fieldIndex("SSNr");
        segler_.forEachRow([&](store::RowId id, const store::Row& row) {
            keys_.insert(row.value(keyField_).toString().toLower());
            existing_.insert(
                matchKey(text(row, "SNr"), text(row, "StmName"), text(row, "StmVName")), id);
        });
    }

    // Works out what one line of the file does to the entries.
    void addLine(const CsvLine& record);

    std::vector<Slot> entries_; // the entries touched
    std::vector<Step> steps;
    QStringList log;
    int lines = 0;

private:
    QString text(const store::Row& row, const char* field) const {
        return row.value(segler_.layout().fieldIndex(field)).toString();
    }
    void set(store::Row& row, const store::Table& table, const QString& field,
             const QVariant& value) const {
        row[table.layout().fieldIndex(field)] = value;
    }
    int slotFor(const QString& match);
    QString freeKey(QString candidate, const QString& ownKey, bool& duplicate, QString& doubt);
    void addLog(const QString& sailNumber, const QString& country, const QString& name,
                const QString& message) {
        log << importLogLine(sailNumber, country, name, message);
    }

    const FieldMap& map_;
    const ItemRules& rules_;
    const store::Table& segler_;
    const store::Table* crew_;
    int keyField_ = 0;
    QSet<QString> keys_;                         // every key in lower case
    QMultiHash<QString, store::RowId> existing_; // entries of the file by match key
    QHash<QString, int> slotOf_;                 // entries touched, by match key
};

int Planner::slotFor(const QString& match) {
    if (const auto it = slotOf_.constFind(match); it != slotOf_.constEnd())
        return *it;
    const QList<store::RowId> ids = existing_.values(match);
    if (ids.isEmpty())
        return -1;
    // The first in key order, as a search through the entries finds it.
    store::RowId id = ids.first();
    QString firstKey = segler_.row(id).value(keyField_).toString().toLower();
    for (store::RowId other : ids) {
        const QString key = segler_.row(other).value(keyField_).toString().toLower();
        if (key < firstKey) {
            id = other;
            firstKey = key;
        }
    }
    Slot slot;
    slot.row = id;
    slot.segler = segler_.row(id);
    slot.key = slot.segler.value(keyField_).toString();
    if (crew_) {
        const store::RowId crewId = crew_->findByKey({slot.key});
        slot.crew = crewId >= 0 ? crew_->row(crewId) : store::Row(crew_->layout().fieldCount());
        set(slot.crew, *crew_, "SSNr", slot.key);
    }
    entries_.push_back(std::move(slot));
    slotOf_.insert(match, int(entries_.size() - 1));
    return int(entries_.size() - 1);
}

// The key itself when it is free; else, without class, the next serial; with
// a class the boat is a duplicate and goes without class. Empty when no
// serial is left.
QString Planner::freeKey(QString candidate, const QString& ownKey, bool& duplicate,
                         QString& doubt) {
    for (int i = 0; i < keyTries; ++i) {
        const QString lower = candidate.toLower();
        if (!keys_.contains(lower) || lower == ownKey.toLower())
            return candidate;
        const QString classPart = candidate.mid(18, 2);
        if (classPart == QLatin1String("00")) {
            if (candidate.right(2) == QLatin1String("99"))
                return QString();
            candidate = store::raiseSerial(candidate);
        } else {
            doubt = QStringLiteral("Segel-Nr und Landeskenner in der Klasse \"") +
                    QString::number(classPart.toInt()) + QStringLiteral("\" bereits vorhanden");
            duplicate = true;
            candidate.replace(18, 2, QStringLiteral("00"));
        }
    }
    return QString();
}

void Planner::addLine(const CsvLine& record) {
    const QList<ImportItem>& items = importItems();
    // The value of each mapped item; none beyond the end of the line, and
    // none for the second item of a column.
    QHash<QString, QString> values;
    QSet<int> columns;
    for (const MappedItem& m : map_.items) {
        if (columns.contains(m.column))
            continue;
        columns.insert(m.column);
        if (m.column > record.fields.size())
            continue;
        values.insert(items[m.item].field,
                      oneLine(record.fields[m.column - 1]).left(items[m.item].width));
    }

    const QString country = values.value("Nat").left(3).toUpper();
    QString sailNumber = values.value("SNr");
    if (sailNumber.isEmpty() || sailNumber == QLatin1String(" "))
        sailNumber = missingSailNumber;
    QString name = values.value("StmName");
    if (name.isEmpty())
        name = missingName;
    const QString firstName = values.value("StmVName");
    const bool classGiven = values.contains("PKl");
    int classNumber = ItemRules::classNumber(values.value("PKl").left(2));
    if (!rules_.isPrimaryClass(classNumber))
        classNumber = 0;

    const QString match = matchKey(sailNumber, name, firstName);
    int slotIndex = slotFor(match);
    const bool isNew = slotIndex < 0;
    Step step;
    step.line = record.line;
    step.insert = isNew;

    bool duplicate = false;
    QString doubt;
    QString key;
    if (isNew) {
        key = freeKey(store::composeSSNr(sailNumber, country, classNumber), QString(), duplicate,
                      doubt);
    } else {
        const Slot& slot = entries_[slotIndex];
        key = slot.key;
        if (classGiven && store::classNumber(text(slot.segler, "PKl")) != classNumber)
            key = freeKey(
                store::composeSSNr(text(slot.segler, "SNr"), text(slot.segler, "Nat"), classNumber),
                slot.key, duplicate, doubt);
    }
    const QString logCountry = isNew ? country : text(entries_[slotIndex].segler, "Nat");
    if (key.isEmpty()) {
        addLog(sailNumber, logCountry, name,
               QStringLiteral("Kein freier Schlüssel für Segel-Nr und Landeskenner; die Zeile "
                              "%1 wurde nicht importiert.")
                   .arg(record.line));
        return;
    }
    if (!doubt.isEmpty())
        addLog(sailNumber, logCountry, name, doubt);

    if (isNew) {
        Slot slot;
        slot.segler = store::Row(segler_.layout().fieldCount());
        set(slot.segler, segler_, "SNr", sailNumber);
        set(slot.segler, segler_, "Nat", country.isEmpty() ? QVariant() : QVariant(country));
        set(slot.segler, segler_, "StmName", name);
        set(slot.segler, segler_, "StmVName", firstName.isEmpty() ? QVariant() : firstName);
        set(slot.segler, segler_, "CheckIn", false);
        set(slot.segler, segler_, "SegelAnw", false);
        set(slot.segler, segler_, "MeldeKarte", false);
        if (crew_)
            slot.crew = store::Row(crew_->layout().fieldCount());
        entries_.push_back(std::move(slot));
        slotIndex = int(entries_.size() - 1);
        slotOf_.insert(match, slotIndex);
    }
    Slot& slot = entries_[slotIndex];
    if (key != slot.key) {
        if (!slot.key.isEmpty()) {
            keys_.remove(slot.key.toLower());
            step.oldKey = slot.key;
        }
        keys_.insert(key.toLower());
        slot.key = key;
        set(slot.segler, segler_, "SSNr", key);
        if (crew_)
            set(slot.crew, *crew_, "SSNr", key);
    }

    const QString entryCountry = text(slot.segler, "Nat");
    for (const MappedItem& m : map_.items) {
        const ImportItem& item = items[m.item];
        const auto value = values.constFind(item.field);
        if (value == values.constEnd())
            continue;
        if (item.field == QLatin1String("Nat") || item.field == QLatin1String("SNr") ||
            item.field == QLatin1String("StmName") || item.field == QLatin1String("StmVName"))
            continue; // set with a new entry, kept by an update
        if (item.crew && !crew_)
            continue;
        store::Row& row = item.crew ? slot.crew : slot.segler;
        const store::Table& table = item.crew ? *crew_ : segler_;
        QString club;
        if (item.field.endsWith(QLatin1String("DSV")))
            club = row.value(table.layout().fieldIndex(item.field.chopped(3) + "Club")).toString();
        const ItemValue result = rules_.apply(item.field, *value, entryCountry, club);
        set(row, table, item.field, result.value);
        if (!result.yearField.isEmpty())
            set(row, table, result.yearField, result.year);
        if (!result.log.isEmpty())
            addLog(sailNumber, logCountry, name, result.log);
    }
    if (duplicate)
        set(slot.segler, segler_, "PKl", QVariant());

    step.slot = slotIndex;
    step.segler = slot.segler;
    step.crew = slot.crew;
    steps.push_back(std::move(step));
    ++lines;
}

// Writes what the planner worked out, line by line, in one transaction per
// table; any failure takes every table back. Returns the failed line's
// message, or empty.
QString write(store::RegattaViews& views, store::Ui& ui, Planner& plan, int& failedLine) {
    store::Table& segler = *views.segler.table();
    store::Table* crew = views.crew.isOpen() ? views.crew.table() : nullptr;
    store::Table* ergeb = views.ergeb.isOpen() ? views.ergeb.table() : nullptr;
    store::Table::Transaction seglerTransaction(segler);
    std::optional<store::Table::Transaction> crewTransaction;
    std::optional<store::Table::Transaction> ergebTransaction;
    if (crew)
        crewTransaction.emplace(*crew);
    if (ergeb)
        ergebTransaction.emplace(*ergeb);
    store::EntryKeyCheck keys(views, ui);
    std::vector<store::RowId> ids;
    for (const Slot& slot : plan.entries_)
        ids.push_back(slot.row);
    const int keyField = segler.layout().fieldIndex("SSNr");
    for (const Step& step : plan.steps) {
        failedLine = step.line;
        try {
            const QString key = step.segler.value(keyField).toString();
            if (step.insert) {
                ids[step.slot] = segler.insertRow(step.segler);
            } else {
                segler.updateRow(ids[step.slot], step.segler);
                if (!step.oldKey.isEmpty() && !keys.carryKeyChange(step.oldKey, key))
                    throw store::StoreError(
                        QStringLiteral("Die Ergebnisse folgen dem neuen Schlüssel nicht."));
            }
            if (crew) {
                const store::RowId crewId = crew->findByKey({key});
                if (crewId >= 0)
                    crew->updateRow(crewId, step.crew);
                else
                    crew->insertRow(step.crew);
            }
        } catch (const store::StoreError& error) {
            return QString::fromStdString(error.what());
        }
    }
    try {
        seglerTransaction.commit();
        if (crewTransaction)
            crewTransaction->commit();
        if (ergebTransaction)
            ergebTransaction->commit();
    } catch (const store::StoreError& error) {
        failedLine = 0;
        return QString::fromStdString(error.what());
    }
    return QString();
}

QString failureText(const QString& file, int line, const QString& reason) {
    QString text = QStringLiteral("Die Meldedaten aus der CSV-Datei\r\"") +
                   QDir::toNativeSeparators(file) +
                   QStringLiteral("\"\rwurden  n i c h t  importiert.\r\r");
    if (line > 0)
        text += QStringLiteral("Zeile %1: ").arg(line);
    return text + reason;
}

} // namespace

QString importLogLine(const QString& sailNumber, const QString& country, const QString& name,
                      const QString& message) {
    return sailNumber.rightJustified(10) + QLatin1Char('\t') + country + QLatin1Char('\t') + name +
           QStringLiteral("\t\t") + message;
}

EntryImportResult importEntries(store::RegattaViews& views, store::Ui& ui, const FieldMap& map,
                                const QString& csvFile, const EntryImportSettings& settings) {
    EntryImportResult result;
    QFile file(csvFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = failureText(csvFile, 0, file.errorString());
        return result;
    }
    const CsvContents contents = readCsv(store::decodeText(file.readAll()).text);
    if (!contents.error.isEmpty()) {
        result.failure = failureText(csvFile, contents.errorLine, contents.error);
        return result;
    }

    store::ClassTable classes;
    if (views.klassen.table())
        classes.reload(*views.klassen.table());
    ItemRules::Settings ruleSettings;
    ruleSettings.plausibility = settings.plausibility;
    ruleSettings.dsvSuppressed = views.regatta.isOpen() && views.regatta.rowCount() > 0 &&
                                 views.regatta.valueAt(0, "DSV").toBool();
    const QHash<QString, QString> clubs =
        settings.clubs ? clubsByNumber(*settings.clubs) : QHash<QString, QString>();
    const ItemRules rules(ruleSettings, classes, settings.clubs ? &clubs : nullptr);

    Planner plan(views, map, rules);
    bool header = true;
    for (const CsvLine& record : contents.records) {
        if (header && !record.fields.isEmpty() && record.fields.first().startsWith("##"))
            continue;
        if (isBlank(record))
            continue;
        header = false;
        plan.addLine(record);
    }

    int failedLine = 0;
    const QString failure = write(views, ui, plan, failedLine);
    if (!failure.isEmpty()) {
        result.failure = failureText(csvFile, failedLine, failure);
        return result;
    }
    result.imported = plan.lines;
    result.log = plan.log;
    std::sort(result.log.begin(), result.log.end());
    return result;
}

QString importResultText(const EntryImportResult& result, bool plausibility) {
    if (result.imported == 0)
        return QString();
    QString text = QStringLiteral("Es wurden die Meldedaten von  ") +
                   QString::number(result.imported) +
                   (result.imported == 1 ? QStringLiteral("  Boot") : QStringLiteral("  Booten"));
    if (plausibility && !result.log.isEmpty())
        text += QStringLiteral("  importiert!\rEs wurden aber Unstimmigkeiten bei den importierten "
                               "Daten festgestellt (s. Fehlerprotokoll)!");
    else
        text += QStringLiteral("  erfolgreich importiert!");
    return text + QStringLiteral(
                      "\r\rWenn die Nummer der Primärklasse  n i c h t  importiert wurde, dann "
                      "müssen \rdie importierten Boote noch den Wertungsklassen zugeordnet "
                      "werden.\rIn der Funktion Segler wählen Sie bitte \"A\" für \"Alle "
                      "Klassen\" und ordnen Sie\rdie Boote in der Spalte \"P\" den entsprechenden "
                      "Klassen zu.");
}

} // namespace exchange
