// A look at a group that loads nothing: the counts and the few fields that
// `info` shows, read by SQLite from the saved files themselves.

#include "store/groupsummary.h"

#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/sqlitecolumns.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlQuery>

#include <memory>
#include <set>

namespace store {

namespace {

// The value as a loaded table would hold it.
QVariant value(const QSqlQuery& q, int column, const TableLayout& layout, const char* field) {
    // Looks the field up by name in the table's layout and passes the raw query value through
    // Table::normalizedValue, so a summary reads each field the way the loaded table would.
    return Table::normalizedValue(layout.field(layout.fieldIndex(QLatin1String(field))),
                                  q.value(column));
}

// QString::toInt gives 0 for anything that is no whole number: " 12 " gives 12, while "" and "x"
// give 0.
int number(const QVariant& value) {
    return value.toString().trimmed().toInt();
}

// Damage of the group that an open refuses and `info` must name too.
QString groupFault;

// Fails when the count query fails, or when the table holds more than one record; in that second
// case groupFault names the count so the caller reports it instead of the inspect reason. An empty
// table is no failure: name and date then stay empty.
bool readRegatta(QSqlDatabase& db, GroupSummary& summary) {
    const TableLayout& layout = tableLayout(TableId::Regatta);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Regatta")) || !q.next())
        return false;
    if (const qlonglong records = q.value(0).toLongLong(); records > 1) {
        groupFault = QStringLiteral("Die Tabelle \"Regatta\" enthält %1 Datensätze statt einem.")
                         .arg(records);
        return false;
    }
    // With no record, q.next() is false and the summary keeps its blank name and date.
    if (!q.exec(QStringLiteral("SELECT RegName, RegDatum FROM Regatta ORDER BY rowid LIMIT 1")))
        return false;
    if (q.next()) {
        summary.name = value(q, 0, layout, "RegName").toString();
        summary.date = value(q, 1, layout, "RegDatum").toString();
    }
    return true;
}

// Fills summary.classes in KlNr order with entries 0 and default rules; readEntries adds the
// counts later. A class number outside ClassTable's range stops the read with groupFault set. A
// second pass then reads the racing-rules column when the file has one.
bool readClasses(QSqlDatabase& db, GroupSummary& summary) {
    const TableLayout& layout = tableLayout(TableId::Klassen);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT KlNr, KlName, W_Art FROM Klassen ORDER BY KlNr")))
        return false;
    while (q.next()) {
        const QVariant classNumber = value(q, 0, layout, "KlNr");
        // A null KlNr passes and becomes class number 0 through number(); only a non-null number
        // that isClassNumber rejects counts as damage.
        if (!classNumber.isNull() && !ClassTable::isClassNumber(classNumber.toInt())) {
            groupFault = QStringLiteral("Die Tabelle \"Klassen\" enthält die Klassen-Nr. %1; "
                                        "gültig sind 1 bis %2.")
                             .arg(classNumber.toInt())
                             .arg(ClassTable::Slots - 1);
            return false;
        }
        summary.classes.append({number(value(q, 0, layout, "KlNr")),
                                value(q, 1, layout, "KlName").toString(),
                                value(q, 2, layout, "W_Art").toString(),
                                0,
                                {}});
    }
    // Only files of classes set to an edition of the racing rules have the
    // column; without it every class keeps the program's rules.
    if (!q.exec(QStringLiteral("SELECT KlNr, %1 FROM Klassen").arg(racingRulesColumn)))
        return true;
    // Every class with the row's number takes that row's rules, so with duplicate numbers the last
    // matching row decides for all of them.
    while (q.next()) {
        const int n = number(value(q, 0, layout, "KlNr"));
        for (ClassSummary& cls : summary.classes)
            if (cls.number == n)
                cls.rules = parseRacingRules(q.value(1).toString());
    }
    return true;
}

// The class number a class field holds as a loaded table reads it: its
// text cut to the field's width, trimmed, as a whole number; 0 when none.
// Plain digits are read straight from SQLite's text.
int classNumber(sqlite3_stmt* statement, int column, const FieldDef& field) {
    // SQL NULL reads as 0, the same as no class.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return 0;
    // The fast path takes only text that fits the field's width; longer text and integer, real or
    // blob values go to the full normalization at the end.
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        int begin = 0, end = sqlite3_column_bytes(statement, column);
        if (end <= field.width) {
            // Blank means a space or a character from tab through carriage return.
            auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
            while (begin < end && blank(text[begin]))
                ++begin;
            while (end > begin && blank(text[end - 1]))
                --end;
            int n = 0;
            // At most nine digits, so n cannot overflow an int. Text that is empty after trimming
            // counts as no digits and goes to the slow path.
            bool digits = begin < end && end - begin < 10;
            // Width 4 and text " 12 ": begin 1, end 3, n = 12. "1a" ends the loop with digits
            // false, and the slow path decides.
            for (int i = begin; i < end && digits; ++i) {
                digits = text[i] >= '0' && text[i] <= '9';
                n = n * 10 + (text[i] - '0');
            }
            if (digits)
                return n;
        }
    }
    // The loaded table's way: normalize to the field, then number(), so unreadable text gives 0.
    return number(Table::normalizedValue(field, columnValue(statement, column)));
}

// Entries per class, primary or secondary; an entry counts once per class.
bool readEntries(QSqlDatabase& db, GroupSummary& summary) {
    // The FieldDef of the primary class column and of the five secondary ones is looked up once,
    // before the loop, so classNumber can apply each field's width on every row.
    const TableLayout& layout = tableLayout(TableId::Segler);
    const char* names[] = {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"};
    const FieldDef* fields[6];
    for (int i = 0; i < 6; ++i)
        fields[i] = &layout.field(layout.fieldIndex(QLatin1String(names[i])));
    // A missing handle fails the same way as a statement that cannot be prepared.
    sqlite3* handle = sqliteHandle(db);
    sqlite3_stmt* statement = nullptr;
    if (!handle || sqlite3_prepare_v2(handle, "SELECT PKl, SK1, SK2, SK3, SK4, SK5 FROM Segler", -1,
                                      &statement, nullptr) != SQLITE_OK)
        return false;
    // Finalizes the statement on every return after a successful prepare, including the one after
    // a failed step.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(statement,
                                                                         sqlite3_finalize);
    std::map<int, int> counts;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        // Every row counts as an entry, even one that holds no class.
        ++summary.entries;
        // A set, so PKl 3 and SK2 3 add 1 to class 3, not 2; class 0, from an empty or null field,
        // is dropped below.
        std::set<int> classes;
        for (int i = 0; i < 6; ++i)
            classes.insert(classNumber(statement, i, *fields[i]));
        for (int classNumber : classes)
            if (classNumber > 0)
                ++counts[classNumber];
    }
    // A step that ends in anything but SQLITE_DONE is a read error, and the whole read fails.
    if (step != SQLITE_DONE)
        return false;
    // operator[] yields 0 for a class with no entries; counts for numbers absent from Klassen are
    // gathered but never shown.
    for (ClassSummary& cls : summary.classes)
        cls.entries = counts[cls.number];
    return true;
}

// Only counts the rows of Ergeb; none of them is read.
bool countResults(QSqlDatabase& db, GroupSummary& summary) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Ergeb")) || !q.next())
        return false;
    summary.results = q.value(0).toLongLong();
    return true;
}

} // namespace

// Returns false without touching summary when close() fails or changes are still pending
// afterwards. It then recovers an interrupted save of the chosen group, checks that every table's
// file exists, and inspects each file with Table::inspect, handing it the read that fills summary
// for that table.
bool FileGroup::readSummary(const QString& rFile, GroupSummary& summary) {
    try {
        if (!close() || changed_)
            return false;
        const QFileInfo chosen(rFile);
        const QString base = groupBase(chosen.absoluteFilePath());
        if (!recoverInterruptedSave(base, chosen.fileName(), false))
            return false;
        // The Regatta file is the file that was chosen; every other table's file is found from the
        // group base and the table's letter.
        auto fileOf = [&](TableId id) {
            return id == TableId::Regatta ? chosen.absoluteFilePath()
                                          : findSavedFile(base, tableLayout(id).letter());
        };
        for (TableId id : groupTables()) {
            if (isOtherThanFile(fileOf(id))) {
                failedFile_ = fileOf(id);
                failedReason_ = notAFileReason();
                warnFailedFile(QStringLiteral("Beim Öffnen der Datei"));
                return false;
            }
            // The Crew file may be missing; any other missing file ends the summary with a warning
            // naming the file expected.
            if (id == TableId::Crew || QFileInfo(fileOf(id)).isFile())
                continue;
            const QString missing = id == TableId::Regatta
                                        ? chosen.absoluteFilePath()
                                        : savedFileName(base, tableLayout(id).letter());
            ui_.message(Icon::Warning,
                        QStringLiteral("Die Datei  \"") + missing + QStringLiteral("\"") +
                            QStringLiteral("\r") + QStringLiteral("wurde nicht gefunden!"),
                        Buttons::Ok);
            return false;
        }
        // Reset only once every file is present, so the early returns above leave the caller's
        // summary as it was; a later failure can leave it partly filled.
        summary = GroupSummary();
        // Tables with no entry here are still inspected, with a read that does nothing.
        const std::map<TableId, std::function<bool(QSqlDatabase&)>> reads = {
            {TableId::Regatta, [&](QSqlDatabase& db) { return readRegatta(db, summary); }},
            {TableId::Klassen, [&](QSqlDatabase& db) { return readClasses(db, summary); }},
            {TableId::Segler, [&](QSqlDatabase& db) { return readEntries(db, summary); }},
            {TableId::Ergeb, [&](QSqlDatabase& db) { return countResults(db, summary); }}};
        for (TableId id : groupTables()) {
            const QString path = fileOf(id);
            if (id == TableId::Crew && !QFileInfo(path).isFile())
                continue;
            const auto read = reads.find(id);
            // Both are cleared for each table, so a reason or fault left by an earlier table is
            // never reported for this one.
            failedReason_.clear();
            groupFault.clear();
            if (!Table::inspect(
                    path, tableLayout(id), &failedReason_,
                    read != reads.end() ? read->second : [](QSqlDatabase&) { return true; })) {
                failedFile_ = path;
                // A fault set by readRegatta or readClasses replaces the reason inspect gave, so
                // the warning names the damage itself.
                if (!groupFault.isEmpty())
                    failedReason_ = groupFault;
                warnFailedFile(QStringLiteral("Beim Öffnen der Datei"));
                return false;
            }
        }
        return true;
    } catch (const StoreError& error) {
        reportFailure(error);
        return false;
    }
}

} // namespace store
