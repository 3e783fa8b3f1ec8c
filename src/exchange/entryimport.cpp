/*
 * Imports entries from a registration CSV into the segler table and, when it is open, the crew
 * table, in two phases. importEntries decodes and splits the file and drops comment, blank and
 * header lines. It then hands each line to a Planner, which matches the line to an entry met
 * earlier in the file or to one of the stored group, or plans a new one. For each line the Planner
 * works out the key and values and records a Step with the entry's full values after that line,
 * plus log lines. Only after every line is planned does write apply the steps, and its
 * transactions are committed only when every step succeeded.
 */
#include "exchange/entryimport.h"

#include "exchange/csvreader.h"
#include "exchange/entryfile.h"
#include "exchange/itemrules.h"
#include "exchange/namefolding.h"
#include "store/classtable.h"
#include "store/entrykey.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/messageparts.h"
#include "store/regattaviews.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace exchange {

namespace {

// Written in place of a missing sail number or name; match never looks these values up in the
// class indexes.
const QString missingSailNumber = QStringLiteral("SNr FEHLT");
const QString missingName = QStringLiteral("NAME FEHLT");
// A key's serial is raised at most this often before the line is given up.
constexpr int keyTries = 100;
// How many lines after the first one tell whether it is a header row.
constexpr int headerSampleLines = 5;

// A value goes into a one-line field: line breaks and tabs of a quoted CSV
// field become blanks.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

// A record with no fields counts as blank too, since all_of over an empty list is true.
bool isBlank(const CsvLine& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString& f) { return f.trimmed().isEmpty(); });
}

bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// An item's name as a header names it: letters and digits only, folded.
QString headerWord(const QString& text) {
    QString word;
    // Blanks and punctuation are dropped, so "Segel Nr." and "SegelNr" give the same word.
    for (QChar c : foldForMatch(text))
        if (c.isLetterOrNumber())
            word += c;
    return word;
}

// The key fields are set by addLine through changeKeyField and the key, so addItems skips them.
bool isKeyField(const QString& field) {
    return field == QLatin1String("Nat") || field == QLatin1String("SNr") ||
           field == QLatin1String("StmName") || field == QLatin1String("StmVName");
}

// The field prefix of a crew member's item ("Vsch", "Crew4", ...); empty
// for the helmsman's and the boat's items.
QString crewPrefix(const QString& field) {
    // The suffixes are tried in this order so that "VName" wins over "Name" and "JGL" over "JG":
    // "Crew4VName" gives "Crew4", not "Crew4V". A Vsch or Crew field with none of these suffixes
    // gives empty.
    if (!field.startsWith(QLatin1String("Vsch")) && !field.startsWith(QLatin1String("Crew")))
        return QString();
    for (const char* suffix : {"VName", "Name", "JGL", "JG", "Club", "DSV"})
        if (field.endsWith(QLatin1String(suffix)))
            return field.chopped(qsizetype(qstrlen(suffix)));
    return QString();
}

// Keys of the match indexes.
QString personKey(const QString& sail, const QString& name, const QString& firstName) {
    // The 0x1f separator keeps the parts apart, so sail "1" with name "23" cannot give the same
    // key as sail "12" with name "3".
    return foldForMatch(sail) + QChar(0x1f) + foldForMatch(name) + QChar(0x1f) +
           foldForMatch(firstName);
}
QString sailClassKey(const QString& sail, int classNumber) {
    return foldForMatch(sail) + QChar(0x1f) + QString::number(classNumber);
}
QString nameClassKey(const QString& name, const QString& firstName, int classNumber) {
    return foldForMatch(name) + QChar(0x1f) + foldForMatch(firstName) + QChar(0x1f) +
           QString::number(classNumber);
}

// One entry as the import leaves it: the record it updates (or -1 for a
// new one), its values so far and, for a record of the group, the values
// it had.
struct Slot {
    // -1 marks an entry this import creates; write inserts its row instead of updating one.
    store::RowId row = -1;
    QString key;
    store::Row segler;
    store::Row crew;
    // These copies stay as the tables hold the entry. write compares them to skip unchanged
    // entries, importEntries compares them to count updates, and addLine compares them to see
    // whether any earlier line changed the entry.
    store::Row storedSegler;
    store::Row storedCrew;
};

// What one line writes: the entry's values after that line.
struct Step {
    // The rows hold the full values, not the differences, so write can apply the steps in order
    // and a slot's last step leaves its final values.
    int line = 0;
    int slot = 0;
    bool insert = false;
    QString oldKey; // set when the key changed
    store::Row segler;
    store::Row crew;
};

// The values of one line by entry field, whole.
using LineValues = QHash<QString, QString>;

} // namespace

// The first line is a header when any of its fields is a known column word. Failing that, it is a
// header when its sail-number cell is non-empty and has no digit, while at least one sample line,
// and at least half of them, have a digit there. With 5 sample lines, 3 with digits give 6 >= 5, a
// header; 2 give 4 < 5, not a header. Only the first mapped SNr item is checked.
bool isHeaderRow(const CsvLine& first, const QList<CsvLine>& next, const FieldMap& map) {
    const QList<ImportItem>& items = importItems();
    // The items' own names and the words registration services head their
    // columns with.
    static const QSet<QString> words = {
        QStringLiteral("segelnummer"),  QStringLiteral("segelnr"),   QStringLiteral("sailnumber"),
        QStringLiteral("sailno"),       QStringLiteral("name"),      QStringLiteral("nachname"),
        QStringLiteral("vorname"),      QStringLiteral("lastname"),  QStringLiteral("firstname"),
        QStringLiteral("surname"),      QStringLiteral("verein"),    QStringLiteral("club"),
        QStringLiteral("nation"),       QStringLiteral("land"),      QStringLiteral("jahrgang"),
        QStringLiteral("geburtsdatum"), QStringLiteral("bootsname"), QStringLiteral("yachtname"),
        QStringLiteral("bootsklasse"),  QStringLiteral("klasse"),    QStringLiteral("email")};
    QSet<QString> names = words;
    for (const ImportItem& item : items)
        names.insert(headerWord(item.key));
    for (const QString& field : first.fields)
        if (names.contains(headerWord(field)))
            return true;
    // No line of data has a sail number without a digit, when the lines
    // after it have digits there.
    for (const MappedItem& m : map.items) {
        if (items[m.item].field != QLatin1String("SNr"))
            continue;
        // Columns count from 1; value() gives an empty string for a line that is too short.
        const QString sail = first.fields.value(m.column - 1).trimmed();
        if (sail.isEmpty() || hasDigit(sail))
            return false;
        int withDigits = 0;
        for (const CsvLine& line : next)
            withDigits += hasDigit(line.fields.value(m.column - 1));
        // With no sample lines withDigits stays 0, so the line is taken for data.
        return withDigits > 0 && withDigits * 2 >= int(next.size());
    }
    return false;
}

namespace {

// Holds the stored entries' indexes, built once in the constructor, and the slots, steps and log
// that addLine adds to. addLine has to be called in file order, because each line's match depends
// on the slots and indexes the earlier lines left.
class Planner {
public:
    Planner(store::RegattaViews& views, const FieldMap& map, const ItemRules& rules);

    // Works out what one line of the file does to the entries.
    void addLine(const CsvLine& record);
    // A log line that has only a line number, with no person and no doubt.
    void note(int line, const QString& message) { log.append({line, {}, {}, {}, message, false}); }

    std::vector<Slot> entries; // the entries touched
    std::vector<Step> steps;
    QList<ImportLogEntry> log;

private:
    // Field indexes come from the segler layout; set takes the table, so it also serves crew rows.
    int field(const char* name) const { return segler_.layout().fieldIndex(name); }
    QString text(const store::Row& row, const char* name) const {
        return row.value(field(name)).toString();
    }
    void set(store::Row& row, const store::Table& table, const QString& name,
             const QVariant& value) const {
        row[table.layout().fieldIndex(name)] = value;
    }
    LineValues valuesOf(const CsvLine& record) const;
    // A key value cut to its item's width; a longer one is logged.
    QString cut(const ImportItem& item, const QString& value, const QString& person);
    std::optional<int> match(const QString& registration, const QString& sail, const QString& name,
                             const QString& firstName, int classNumber);
    int slotForRow(store::RowId id);
    // A row of the group that a line may take over: not yet met in this file.
    std::optional<store::RowId> untouched(const QHash<QString, QList<store::RowId>>& index,
                                          const QString& key) const;
    void index(int slot);
    QString freeKey(QString candidate, const QString& ownKey, bool& duplicate, QString& doubt);
    void changeKeyField(Slot& slot, const char* name, const QString& caption, const QString& value,
                        const QString& person);
    void addItems(Slot& slot, const LineValues& values, bool fromGroup, const QString& person);
    void addLog(const QString& message, const QString& person, bool doubt = true) {
        log.append({line_, sail_, country_, person, message, doubt});
    }

    const FieldMap& map_;
    const ItemRules& rules_;
    const store::Table& segler_;
    const store::Table* crew_;
    int keyField_ = 0;
    int nextNumber_ = 0;                           // LNr of the next new entry
    // Lowercase, so freeKey treats keys that differ only in capitals as the same key.
    QSet<QString> keys_;                           // every key in lower case
    // Built from the stored rows only. A key may list several rows, and untouched takes a row only
    // when its list holds exactly one.
    QHash<QString, QList<store::RowId>> byPerson_; // the group's entries
    QHash<QString, QList<store::RowId>> bySailClass_;
    QHash<QString, QList<store::RowId>> byNameClass_;
    QHash<QString, QList<store::RowId>> byRegistration_;
    // A stored row gets at most one slot, found again through this hash.
    QHash<store::RowId, int> slotOfRow_;
    QHash<QString, int> slotByPerson_; // entries met in this file
    QHash<QString, int> slotByRegistration_;
    // The line being planned, as its log lines name it.
    int line_ = 0;
    QString sail_;
    QString country_;
};

// Walks every stored entry once and collects its key, the highest LNr and the four match indexes.
// The class indexes take an entry only when its PKl gives a class number above 0, and the
// registration index only when its Reserve value is non-empty after folding.
Planner::Planner(store::RegattaViews& views, const FieldMap& map, const ItemRules& rules)
    : map_(map), rules_(rules), segler_(*views.segler.table()),
      crew_(views.crew.isOpen() ? views.crew.table() : nullptr) {
    keyField_ = field("SSNr");
    const int number = field("LNr");
    segler_.forEachRow([&](store::RowId id, const store::Row& row) {
        keys_.insert(row.value(keyField_).toString().toLower());
        nextNumber_ = std::max(nextNumber_, row.value(number).toInt());
        const QString sail = text(row, "SNr"), name = text(row, "StmName"),
                      firstName = text(row, "StmVName");
        byPerson_[personKey(sail, name, firstName)].append(id);
        if (const int classNumber = store::classNumber(text(row, "PKl")); classNumber > 0) {
            bySailClass_[sailClassKey(sail, classNumber)].append(id);
            byNameClass_[nameClassKey(name, firstName, classNumber)].append(id);
        }
        if (const QString registration = foldForMatch(text(row, "Reserve"));
            !registration.isEmpty())
            byRegistration_[registration].append(id);
    });
    // New LNr values start after both the highest stored number and the row count: with 12 rows
    // and a highest LNr of 9, the first new entry gets 13.
    nextNumber_ = std::max(nextNumber_, segler_.rowCount());
}

// The value of each mapped item; none beyond the end of the line, and none
// for the second item of a column.
LineValues Planner::valuesOf(const CsvLine& record) const {
    const QList<ImportItem>& items = importItems();
    LineValues values;
    int lastColumn = 0;
    for (const MappedItem& m : map_.items) {
        // An item gets a value only when its column differs from the previous item's, so of
        // neighbouring items that share a column only the first gets one.
        if (m.column == lastColumn)
            continue;
        lastColumn = m.column;
        // A line that is shorter than the column leaves the item out of values, unlike an empty
        // field, which is present with an empty value; classGiven in addLine depends on this.
        if (m.column <= record.fields.size())
            values.insert(items[m.item].field, oneLine(record.fields[m.column - 1]));
    }
    return values;
}

QString Planner::cut(const ImportItem& item, const QString& value, const QString& person) {
    // The width counts QChar units: a width of 4 and "ABCDEF" keep "ABCD", and both values are
    // logged.
    if (value.size() <= item.width)
        return value;
    const QString kept = value.left(item.width);
    addLog(QStringLiteral("%1 %2 hat mehr als %3 Zeichen; übernommen: %4")
               .arg(item.key, store::quotedValue(value), QString::number(item.width),
                    store::quotedValue(kept)),
           person);
    return kept;
}

std::optional<store::RowId> Planner::untouched(const QHash<QString, QList<store::RowId>>& index,
                                               const QString& key) const {
    const auto found = index.constFind(key);
    // No row when the key is unknown, when several stored rows share it, or when its row already
    // has a slot in this file.
    if (found == index.constEnd() || found->size() != 1 || slotOfRow_.contains(found->first()))
        return std::nullopt;
    return found->first();
}

// The entry a line is about: one met before in this file, else one of the
// group, by registration number, by sail number and names, by sail number
// in the class, by names in the class. None: a new entry.
std::optional<int> Planner::match(const QString& registration, const QString& sail,
                                  const QString& name, const QString& firstName, int classNumber) {
    const QString person = personKey(sail, name, firstName);
    const QString folded = foldForMatch(registration);
    // The registration number is tried first: a slot of this file with it, then a single untouched
    // stored row.
    if (!folded.isEmpty()) {
        if (const auto it = slotByRegistration_.constFind(folded); it != slotByRegistration_.cend())
            return *it;
        if (const auto row = untouched(byRegistration_, folded))
            return slotForRow(*row);
    }
    // Next comes an entry met earlier in this file whose values after its last line have this sail
    // number and these names.
    if (const auto it = slotByPerson_.constFind(person); it != slotByPerson_.constEnd())
        return *it;
    // Stored rows with the same sail number and names are taken even when there are several or one
    // is already met; of several, the one with the lowest lowercase key wins.
    if (const auto it = byPerson_.constFind(person); it != byPerson_.constEnd()) {
        // The first in key order, as a search through the entries finds it.
        store::RowId id = -1;
        QString firstKey;
        for (store::RowId other : *it) {
            const QString key = segler_.row(other).value(keyField_).toString().toLower();
            if (id < 0 || key < firstKey) {
                id = other;
                firstKey = key;
            }
        }
        return slotForRow(id);
    }
    // The class indexes are used only for a primary class, and only for a value other than the
    // missing marker, so boats that all lack a sail number or a name are not joined into one
    // entry.
    if (classNumber > 0 && sail != missingSailNumber)
        if (const auto row = untouched(bySailClass_, sailClassKey(sail, classNumber)))
            return slotForRow(*row);
    if (classNumber > 0 && name != missingName)
        if (const auto row = untouched(byNameClass_, nameClassKey(name, firstName, classNumber)))
            return slotForRow(*row);
    return std::nullopt;
}

int Planner::slotForRow(store::RowId id) {
    // A stored row gets at most one slot; later calls return the same index.
    if (const auto it = slotOfRow_.constFind(id); it != slotOfRow_.constEnd())
        return *it;
    Slot slot;
    slot.row = id;
    slot.segler = segler_.row(id);
    slot.key = slot.segler.value(keyField_).toString();
    if (crew_) {
        const store::RowId crewId = crew_->findByKey({slot.key});
        // Without a stored crew record an empty crew row is started. Its SSNr is set either way,
        // so the crew row carries the entry's key, and write inserts it when no crew record has
        // that key.
        slot.crew = crewId >= 0 ? crew_->row(crewId) : store::Row(crew_->layout().fieldCount());
        set(slot.crew, *crew_, "SSNr", slot.key);
    }
    // Taken before any line changes the slot.
    slot.storedSegler = slot.segler;
    slot.storedCrew = slot.crew;
    // References into entries do not survive this push_back; addLine looks its slot up again by
    // index after adding.
    entries.push_back(std::move(slot));
    slotOfRow_.insert(id, int(entries.size() - 1));
    return int(entries.size() - 1);
}

// Later lines find the entry by its values after this line.
void Planner::index(int slot) {
    const Slot& s = entries[slot];
    slotByPerson_.insert(
        personKey(text(s.segler, "SNr"), text(s.segler, "StmName"), text(s.segler, "StmVName")),
        slot);
    if (const QString registration = foldForMatch(text(s.segler, "Reserve"));
        !registration.isEmpty())
        slotByRegistration_.insert(registration, slot);
}

// The key itself when it is free; else, without class, the next serial; with
// a class the boat is a duplicate and goes without class. Empty when no
// serial is left.
QString Planner::freeKey(QString candidate, const QString& ownKey, bool& duplicate,
                         QString& doubt) {
    // The code reads positions 18 and 19 as the class and the last two characters as a serial. A
    // taken key with class 05 becomes class 00 with a doubt noted; if that key is taken too, its
    // serial is raised until one is free. The loop runs at most keyTries times.
    for (int i = 0; i < keyTries; ++i) {
        const QString lower = candidate.toLower();
        // ownKey lets an entry keep its own key when its changed fields lead back to it, ignoring
        // capitals.
        if (!keys_.contains(lower) || lower == ownKey.toLower())
            return candidate;
        const QString classPart = candidate.mid(18, 2);
        if (classPart == QLatin1String("00")) {
            // A serial of 99 cannot be raised, so there is no key and the line is given up.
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

// A sail number, country or helmsman's name of the file that differs from
// the entry's replaces it, with a note.
void Planner::changeKeyField(Slot& slot, const char* name, const QString& caption,
                             const QString& value, const QString& person) {
    // An empty value, meaning missing in the file, never clears a stored one.
    const QString stored = text(slot.segler, name);
    // Capitals alone are no other name.
    if (value.isEmpty() || value.compare(stored, Qt::CaseInsensitive) == 0)
        return;
    set(slot.segler, segler_, QString::fromLatin1(name), value);
    addLog(QStringLiteral("%1 geändert: %2 -> %3")
               .arg(caption, store::quotedValue(stored), store::quotedValue(value)),
           person, false);
}

void Planner::addLine(const CsvLine& record) {
    const QList<ImportItem>& items = importItems();
    // For an unknown field name this falls back to the first item.
    auto itemOf = [&](const char* name) -> const ImportItem& {
        for (const ImportItem& item : items)
            if (item.field == QLatin1String(name))
                return item;
        return items.first();
    };
    const LineValues values = valuesOf(record);
    line_ = record.line;
    // sail_ and country_ are set before anything is logged, so every log line of this line names
    // them.
    const QString rawSail = values.value("SNr").trimmed();
    const QString rawName = values.value("StmName").trimmed();
    sail_ = rawSail.isEmpty() ? missingSailNumber : rawSail.left(itemOf("SNr").width);
    country_ = values.value("Nat").trimmed().toUpper();
    // A line with neither a sail number nor a name is refused; when only one of them is missing,
    // that one gets its marker.
    if (rawSail.isEmpty() && rawName.isEmpty()) {
        sail_.clear();
        addLog(QStringLiteral("Die Zeile hat weder Segel-Nr noch Namen und wurde nicht "
                              "importiert."),
               QString());
        return;
    }
    QString name = rawName.isEmpty() ? missingName : rawName;
    // The person in log lines is the name cut to its width without a note, so cut's own notes
    // below already name the person cut.
    const QString person = name.left(itemOf("StmName").width);
    const QString sailNumber =
        rawSail.isEmpty() ? missingSailNumber : cut(itemOf("SNr"), rawSail, person);
    name = rawName.isEmpty() ? missingName : cut(itemOf("StmName"), rawName, person);
    const QString firstName = cut(itemOf("StmVName"), values.value("StmVName").trimmed(), person);
    const QString country = cut(itemOf("Nat"), country_, person);
    const QString registration = values.value("Reserve").trimmed();
    // classGiven means the line reaches a mapped class column, even one that is empty; only then
    // can the class change the key of a found entry.
    const bool classGiven = values.contains("PKl");
    // The first two characters are read as the class number; a class that is not a primary class
    // counts as 0, no class.
    int classNumber = ItemRules::classNumber(values.value("PKl").trimmed().left(2));
    if (!rules_.isPrimaryClass(classNumber))
        classNumber = 0;

    const std::optional<int> found = match(registration, sailNumber, name, firstName, classNumber);
    int slotIndex = found.value_or(-1);
    const bool isNew = !found;
    // True for a stored entry that no earlier line has changed; addItems then notes each stored
    // value this line replaces.
    const bool fromGroup =
        found && entries[*found].row >= 0 && entries[*found].segler == entries[*found].storedSegler;
    Step step;
    step.line = record.line;
    step.insert = isNew;

    // A new entry, or the new values of the key fields of one found.
    Slot fresh;
    // A new entry gets its key fields, three false flags and the next LNr; nextNumber_ itself is
    // raised only once a key has been found.
    if (isNew) {
        fresh.segler = store::Row(segler_.layout().fieldCount());
        set(fresh.segler, segler_, "SNr", sailNumber);
        set(fresh.segler, segler_, "Nat", country.isEmpty() ? QVariant() : QVariant(country));
        set(fresh.segler, segler_, "StmName", name);
        set(fresh.segler, segler_, "StmVName", firstName.isEmpty() ? QVariant() : firstName);
        set(fresh.segler, segler_, "CheckIn", false);
        set(fresh.segler, segler_, "SegelAnw", false);
        set(fresh.segler, segler_, "MeldeKarte", false);
        set(fresh.segler, segler_, "LNr", nextNumber_ + 1);
        if (crew_)
            fresh.crew = store::Row(crew_->layout().fieldCount());
    }
    // fresh stays outside entries until its key is known, so a refused new line leaves entries as
    // they were.
    Slot& slot = isNew ? fresh : entries[slotIndex];
    // before and logged let a refused line undo its key-field changes and the log lines written
    // since.
    const store::Row before = slot.segler;
    const qsizetype logged = log.size();
    const QString oldSail = text(slot.segler, "SNr");
    const QString oldCountry = text(slot.segler, "Nat");
    if (!isNew) {
        changeKeyField(slot, "SNr", QStringLiteral("Segel-Nr"),
                       rawSail.isEmpty() ? QString() : sailNumber, person);
        changeKeyField(slot, "Nat", QStringLiteral("LandesKenner"), country, person);
        changeKeyField(slot, "StmName", QStringLiteral("Steuermann-Name"),
                       rawName.isEmpty() ? QString() : name, person);
        changeKeyField(slot, "StmVName", QStringLiteral("Steuermann-Vorname"), firstName, person);
    }

    bool duplicate = false;
    QString doubt;
    QString key = slot.key;
    const QString newSail = text(slot.segler, "SNr");
    const QString newCountry = text(slot.segler, "Nat");
    // A found entry gets a new key only when its sail number or country changed, or when a given
    // class differs from its stored one; a change of name keeps the key.
    if (isNew) {
        key = freeKey(store::composeSSNr(sailNumber, country, classNumber), QString(), duplicate,
                      doubt);
    } else if (newSail != oldSail || newCountry != oldCountry ||
               (classGiven && store::classNumber(text(slot.segler, "PKl")) != classNumber)) {
        // Without a class column the stored class stays part of the key.
        const int keyClass =
            classGiven ? classNumber : store::classNumber(text(slot.segler, "PKl"));
        key =
            freeKey(store::composeSSNr(newSail, newCountry, keyClass), slot.key, duplicate, doubt);
    }
    // freeKey gives empty when no serial is left. The row goes back to before, and the log lines
    // written since then are dropped; notes from cut, written earlier, stay.
    if (key.isEmpty()) {
        // The line changes nothing.
        slot.segler = before;
        log.resize(logged);
        addLog(QStringLiteral("Kein freier Schlüssel für Segel-Nr und Landeskenner; die Zeile "
                              "wurde nicht importiert."),
               person);
        return;
    }
    if (!doubt.isEmpty())
        addLog(doubt, person);

    if (isNew) {
        // LNr was set to nextNumber_ + 1, so raising it here keeps the next new entry's number
        // apart.
        ++nextNumber_;
        entries.push_back(std::move(fresh));
        slotIndex = int(entries.size() - 1);
    }
    Slot& entry = entries[slotIndex];
    // The old key leaves keys_, so a later line of the file may take it; step.oldKey makes write
    // call carryKeyChange.
    if (key != entry.key) {
        if (!entry.key.isEmpty()) {
            keys_.remove(entry.key.toLower());
            step.oldKey = entry.key;
        }
        keys_.insert(key.toLower());
        entry.key = key;
        set(entry.segler, segler_, "SSNr", key);
        if (crew_)
            set(entry.crew, *crew_, "SSNr", key);
    }
    addItems(entry, values, fromGroup, person);
    // A duplicate is cleared of its class after addItems, so a class item of the line cannot put
    // the class back.
    if (duplicate)
        set(entry.segler, segler_, "PKl", QVariant());
    // Indexed after all values are set, so later lines match on this line's final values.
    index(slotIndex);

    step.slot = slotIndex;
    // The step keeps copies, so later lines of the same slot do not change what this step writes.
    step.segler = entry.segler;
    step.crew = entry.crew;
    steps.push_back(std::move(step));
}

// Every mapped item but the key fields, after its rules, into the entry or
// its crew record. fromGroup: the entry is one of the group met for the
// first time, and a value it held that changes is noted.
void Planner::addItems(Slot& slot, const LineValues& values, bool fromGroup,
                       const QString& person) {
    // The country is read after the key fields changed, so the rules see this line's country.
    const QString country = text(slot.segler, "Nat");
    for (const MappedItem& m : map_.items) {
        const ImportItem& item = importItems()[m.item];
        const auto value = values.constFind(item.field);
        // Skips items missing from the line (beyond its end, or second in a column) and the key
        // fields, and crew items too when no crew table is open.
        if (value == values.constEnd() || isKeyField(item.field))
            continue;
        if (item.crew && !crew_)
            continue;
        store::Row& row = item.crew ? slot.crew : slot.segler;
        const store::Table& table = item.crew ? *crew_ : segler_;
        // A crew member's doubts are his.
        QString who = person;
        // For a crew item, the crew member's name from the same line, cut to 20 characters, names
        // the log lines; without such a name the helmsman does.
        if (const QString prefix = crewPrefix(item.field); !prefix.isEmpty()) {
            const QString crewName = values.value(prefix + QStringLiteral("Name")).trimmed();
            if (!crewName.isEmpty())
                who = crewName.left(20);
        }
        // Dates and years are read whole: their rules make them short.
        const bool whole =
            item.field.endsWith(QLatin1String("JGL")) || item.field.endsWith(QLatin1String("JG"));
        const QString taken = whole ? value->trimmed() : cut(item, *value, who);
        QString club;
        // A DSV item reads the club already in the row: "Crew2DSV" reads "Crew2Club". That is this
        // line's club only when the club item comes earlier in map_.items.
        if (item.field.endsWith(QLatin1String("DSV")))
            club = row.value(table.layout().fieldIndex(item.field.chopped(3) + "Club")).toString();
        const ItemValue result = rules_.apply(item.field, taken, country, club);
        const int index = table.layout().fieldIndex(item.field);
        const QVariant before = row.value(index);
        row[index] = result.value;
        // A rule may set a second field, yearField, together with the value.
        if (!result.yearField.isEmpty())
            set(row, table, result.yearField, result.year);
        if (!result.log.isEmpty())
            addLog(result.log, who);
        // Only a change from a non-empty stored value to a different non-null value is noted;
        // clearing a value or filling an empty one is not.
        if (fromGroup && !before.toString().isEmpty() && !result.value.isNull() &&
            before.toString() != result.value.toString())
            addLog(QStringLiteral("%1 geändert: %2 -> %3")
                       .arg(item.key, store::quotedValue(before.toString()),
                            store::quotedValue(result.value.toString())),
                   who, false);
    }
}

// Writes what the planner worked out, line by line, in one transaction per
// table; any failure takes every table back. A line that leaves an entry of
// the group as it was writes nothing. Returns the failed line's message, or
// empty.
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
    std::vector<bool> written(plan.entries.size(), false);
    for (const Slot& slot : plan.entries)
        ids.push_back(slot.row);
    const int keyField = segler.layout().fieldIndex("SSNr");
    for (const Step& step : plan.steps) {
        // failedLine is set before each step, so a thrown error reports its line; a commit failure
        // sets it to 0, which failureText shows without a line.
        failedLine = step.line;
        const Slot& slot = plan.entries[step.slot];
        // An unchanged stored entry is skipped only until its slot has first been written; after
        // that every one of its steps is written, since a later step may bring back values an
        // earlier one changed.
        if (!step.insert && !written[step.slot] && step.oldKey.isEmpty() &&
            step.segler == slot.storedSegler && step.crew == slot.storedCrew)
            continue;
        written[step.slot] = true;
        try {
            const QString key = step.segler.value(keyField).toString();
            if (step.insert) {
                // ids start as the stored row ids; an insert stores the new id, so later steps of
                // the same slot update that row.
                ids[step.slot] = segler.insertRow(step.segler);
            } else {
                segler.updateRow(ids[step.slot], step.segler);
                // A false return from carryKeyChange is turned into a StoreError and handled like
                // any other.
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
            // Returning here leaves every transaction uncommitted.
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

// Lines are separated by CR; a line of 0 leaves the line number out.
QString failureText(const QString& file, int line, const QString& reason) {
    QString text = QStringLiteral("Die Meldedaten aus der CSV-Datei\r\"") +
                   QDir::toNativeSeparators(file) +
                   QStringLiteral("\"\rwurden  n i c h t  importiert.\r\r");
    if (line > 0)
        text += QStringLiteral("Zeile %1: ").arg(line);
    return text + reason;
}

// The lines of the file that hold entries: not the "##" lines at its start,
// not blank lines, not its header row (noted in the log).
QList<CsvLine> entryLines(const QList<CsvLine>& records, const FieldMap& map,
                          std::optional<bool> headerRow, Planner& plan) {
    QList<CsvLine> lines;
    lines.reserve(records.size());
    // "##" lines are skipped only before the first line kept; blank lines in between do not end
    // that start.
    bool start = true;
    for (const CsvLine& record : records) {
        if (start && !record.fields.isEmpty() && record.fields.first().startsWith("##"))
            continue;
        if (isBlank(record))
            continue;
        start = false;
        lines << record;
    }
    if (lines.isEmpty())
        return lines;
    // headerRow from the settings decides when it is set; otherwise up to headerSampleLines of the
    // lines that follow are sampled.
    if (headerRow.value_or(isHeaderRow(lines.first(), lines.mid(1, headerSampleLines), map))) {
        plan.note(lines.first().line, QStringLiteral("Die Zeile enthält Spaltennamen und wurde "
                                                     "nicht importiert."));
        lines.removeFirst();
    }
    return lines;
}

} // namespace

bool EntryImportResult::hasDoubts() const {
    return std::any_of(log.begin(), log.end(), [](const ImportLogEntry& e) { return e.doubt; });
}

EntryImportResult importEntries(store::RegattaViews& views, store::Ui& ui, const FieldMap& map,
                                const QString& csvFile, const EntryImportSettings& settings) {
    EntryImportResult result;
    // Each failure returns a result with only failure set, before any table is touched.
    if (const QString missing = missingKeyItemsText(map); !missing.isEmpty()) {
        result.failure = failureText(csvFile, 0, missing);
        return result;
    }
    QFile file(csvFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = failureText(csvFile, 0, file.errorString());
        return result;
    }
    // A control character refuses the file before any CSV parsing; readCsv below uses its default
    // ';' separator.
    const EntryFileText text = decodeEntryFile(file.readAll());
    if (!text.error.isEmpty()) {
        result.failure = failureText(csvFile, text.errorLine, text.error);
        return result;
    }
    const CsvContents contents = readCsv(text.text);
    if (!contents.error.isEmpty()) {
        result.failure = failureText(csvFile, contents.errorLine, contents.error);
        return result;
    }

    store::ClassTable classes;
    // Without a class table the ClassTable stays as constructed.
    if (views.klassen.table())
        classes.reload(*views.klassen.table());
    ItemRules::Settings ruleSettings;
    ruleSettings.plausibility = settings.plausibility;
    // DSV handling is suppressed when the DSV flag of the first regatta row is set.
    ruleSettings.dsvSuppressed = views.regatta.isOpen() && views.regatta.rowCount() > 0 &&
                                 views.regatta.valueAt(0, "DSV").toBool();
    const QHash<QString, QString> clubs =
        settings.clubs ? clubsByNumber(*settings.clubs) : QHash<QString, QString>();
    // rules keeps a pointer to clubs, so clubs has to live as long as rules.
    const ItemRules rules(ruleSettings, classes, settings.clubs ? &clubs : nullptr);

    Planner plan(views, map, rules);
    // The lines are planned in file order; nothing is written before every line has been planned.
    for (const CsvLine& record : entryLines(contents.records, map, settings.headerRow, plan))
        plan.addLine(record);

    int failedLine = 0;
    const QString failure = write(views, ui, plan, failedLine);
    if (!failure.isEmpty()) {
        result.failure = failureText(csvFile, failedLine, failure);
        return result;
    }
    // Only slots that some step wrote count as imported: new slots count as created, and stored
    // ones as updated when their values differ from those read.
    std::vector<bool> stored(plan.entries.size(), false);
    for (const Step& step : plan.steps)
        stored[step.slot] = true;
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        if (!stored[i])
            continue;
        const Slot& slot = plan.entries[i];
        ++result.imported;
        if (slot.row < 0)
            ++result.created;
        else if (slot.segler != slot.storedSegler || slot.crew != slot.storedCrew)
            ++result.updated;
    }
    result.log = plan.log;
    return result;
}

QString importResultText(const EntryImportResult& result, bool plausibility) {
    // Empty when no boat was imported; the line about doubts appears only when plausibility checks
    // are on and some log line is a doubt.
    if (result.imported == 0)
        return QString();
    QString text = QStringLiteral("Es wurden die Meldedaten von  ") +
                   QString::number(result.imported) +
                   (result.imported == 1 ? QStringLiteral("  Boot") : QStringLiteral("  Booten"));
    if (plausibility && result.hasDoubts())
        text += QStringLiteral("  importiert!\rEs wurden aber Unstimmigkeiten bei den importierten "
                               "Daten festgestellt (s. Fehlerprotokoll)!");
    else
        text += QStringLiteral("  erfolgreich importiert!");
    text += QStringLiteral("\rNeu angelegt:  %1,  geändert:  %2,  unverändert:  %3")
                .arg(result.created)
                .arg(result.updated)
                .arg(result.unchanged());
    return text + QStringLiteral(
                      "\r\rWenn die Nummer der Primärklasse  n i c h t  importiert wurde, dann "
                      "müssen \rdie importierten Boote noch den Wertungsklassen zugeordnet "
                      "werden.\rIn der Funktion Segler wählen Sie bitte \"A\" für \"Alle "
                      "Klassen\" und ordnen Sie\rdie Boote in der Spalte \"P\" den entsprechenden "
                      "Klassen zu.");
}

} // namespace exchange
