/*
 * Copies helmsmen between the regatta's entry table (the seSta view) and the sailor master file,
 * in both directions, and words the result for the user. Each direction first posts pending master
 * edits and builds a hash from a lower-cased identity to row id, so the same helmsman met twice in
 * one batch is updated rather than written twice. Each row is read through Record, the shared
 * fields are copied with copyFields, and the normalized row is written inside transactions that
 * are committed only after the last row. A StoreError leaves them uncommitted and returns a failed
 * SailorTransfer, whose counts and lists transferNotice turns into text.
 */
#include "entry/sailortransfer.h"

#include "master/masterfile.h"
#include "master/sailorrules.h"
#include "store/entrykey.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QHash>

#include <optional>

namespace entry {

using store::Row;
using store::RowId;
using store::StoreError;
using store::Table;

namespace {

// The fields an entry and a master row share and that are copied both ways.
const QStringList sharedFields = {
    "YachtName",  "StmJG",     "StmJGL",   "StmClub",  "StmDSV",    "VschName",   "VschVName",
    "VschJG",     "VschJGL",   "VschClub", "VschDSV",  "Vsch2Name", "Vsch2VName", "Vsch2JG",
    "Vsch2JGL",   "Vsch2Club", "Vsch2DSV", "Boot",     "Ystck",     "YstckK",     "YKGrund",
    "StmStrasse", "StmPLZOrt", "StmTel",   "StmEMail", "Sonstiges"};
// Handicaps are copied only when set: a zero says nothing about the boat.
const QStringList handicapFields = {"ILC", "GPH"};

// Reads and writes the fields of one row of a table by name.
class Record {
public:
    // Keeps a reference to the table, so the table must outlive the record; the second constructor
    // starts from an empty row with one slot per field of the layout.
    Record(const Table& table, Row row) : table_(table), row_(std::move(row)) {}
    Record(const Table& table) : table_(table), row_(table.layout().fieldCount()) {}

    QVariant value(const QString& field) const { return row_.value(index(field)); }
    QString text(const QString& field) const { return value(field).toString(); }
    void set(const QString& field, const QVariant& value) { row_[index(field)] = value; }
    Row normalized() const { return table_.normalized(row_); }

private:
    // A field name missing from the layout throws StoreError, which the copy functions catch, so
    // one wrong name aborts the whole copy uncommitted.
    int index(const QString& field) const {
        const int i = table_.layout().fieldIndex(field);
        if (i < 0)
            throw StoreError(QStringLiteral("Feld %1 fehlt.").arg(field));
        return i;
    }
    const Table& table_;
    Row row_;
};

void copyFields(const Record& from, Record& to) {
    for (const QString& field : sharedFields)
        to.set(field, from.value(field));
    for (const QString& field : handicapFields)
        if (from.value(field).toDouble() != 0.0)
            to.set(field, from.value(field));
}

// Lower-cased so that lookups in the identity hashes ignore case.
QString identityKey(const QString& name, const QString& firstName) {
    return master::sailorIdentity(name, firstName).toLower();
}

// The class names by number, for "KlName".
QHash<int, QString> classNames(const store::View& klassen) {
    QHash<int, QString> names;
    // Empty when the class view is closed or has no table; if two rows share a KlNr, the row
    // visited last wins, because insert replaces.
    if (const Table* table = klassen.table(); table && klassen.isOpen()) {
        const int number = table->layout().fieldIndex("KlNr");
        const int name = table->layout().fieldIndex("KlName");
        table->forEachRow([&](RowId, const Row& row) {
            names.insert(row.value(number).toInt(), row.value(name).toString());
        });
    }
    return names;
}

// The first key "00" + sail number + country + "&&&00" + serial that no
// other entry holds, looked up by key; the entry taken over keeps its own.
// Empty when all 100 serials are taken.
QString freeMasterKey(const Table& segler, const QString& sailNumber, const QString& country,
                      RowId own) {
    // Serials are tried from 0 upward; for example, with serial 0 held by another entry and serial
    // 1 by the entry being taken over, the serial-1 key is returned.
    for (int serial = 0; serial < 100; ++serial) {
        const QString key = store::masterEntryKey(sailNumber, country, serial);
        const RowId holder = segler.findByKey({key});
        // A negative holder means that no row has the key; for a new entry own is -1, so only free
        // keys qualify.
        if (holder < 0 || holder == own)
            return key;
    }
    return {};
}

// The crew record of a new entry, empty; a stale one under its key goes.
void newCrewRecord(Table& crew, const QString& key) {
    // Only SSNr is set, so a stale crew row under the same key is overwritten with an empty record
    // instead of being kept.
    Record record(crew);
    record.set("SSNr", key);
    const RowId stale = crew.findByKey({key});
    if (stale >= 0)
        crew.updateRow(stale, record.normalized());
    else
        crew.insertRow(record.normalized());
}

// Counts gathered before the failure are dropped, since no transaction was committed.
SailorTransfer failedTransfer() {
    SailorTransfer transfer;
    transfer.failed = true;
    return transfer;
}

} // namespace

// The master row to update is found by its stored IndName, lower-cased, compared with
// sailorIdentity of the entry's helmsman, lower-cased.
SailorTransfer copyEntriesToMaster(store::RegattaViews& views, master::MasterFile& stamm,
                                   const std::vector<RowId>& entries, store::Ui& ui) {
    SailorTransfer result;
    const Table* segler = views.seSta.table();
    // A closed master file or entry view gives a result with failed false and nothing copied.
    if (!stamm.isOpen() || !segler || !views.seSta.isOpen())
        return result;
    store::StepGuard step(store::StepSailorTransfer);
    try {
        // A refused post gives failed without a message box from this function.
        if (!stamm.postPendingEdits()) {
            result.failed = true;
            return result;
        }
        Table& master = *stamm.table();
        // Built once before the loop; if two master rows share an identity up to case, the last
        // one visited is the one updated.
        QHash<QString, RowId> byIdentity;
        master.forEachRow([&](RowId id, const Row& row) {
            const Record record(master, row);
            byIdentity.insert(record.text("IndName").toLower(), id);
        });
        const QHash<int, QString> classes = classNames(views.klassen);
        QString regattaName, regattaDate;
        // The regatta name and date come from its first row and stay empty when the view is closed
        // or empty.
        if (views.regatta.isOpen() && views.regatta.rowCount() > 0) {
            regattaName = views.regatta.valueAt(0, "RegName").toString();
            regattaDate = views.regatta.valueAt(0, "RegDatum").toString();
        }

        // Committed only after every entry; an exception thrown before that leaves the master
        // table uncommitted.
        Table::Transaction transaction(master);
        for (RowId id : entries) {
            if (!segler->contains(id))
                continue;
            // Set again for each entry because the steps for fields and writing replace it further
            // down.
            step.set(store::StepSailorTransfer);
            const Record entry(*segler, segler->row(id));
            const QString name = entry.text("StmName");
            const QString firstName = entry.text("StmVName");
            // A name of blanks only also counts as nameless.
            if (name.trimmed().isEmpty()) {
                ++result.nameless;
                continue;
            }
            const QString identity = master::sailorIdentity(name, firstName);
            const auto found = byIdentity.constFind(identity.toLower());
            const bool exists = found != byIdentity.constEnd();
            // An existing master row is changed in place; a new one gets the identity and the two
            // name fields, which an existing row keeps.
            Record sailor = exists ? Record(master, master.row(*found)) : Record(master);
            if (!exists) {
                sailor.set("IndName", identity);
                sailor.set("StmName", name);
                sailor.set("StmVName", firstName);
            }
            step.set(store::StepSailorTransferFields);
            sailor.set("Nat", entry.value("Nat"));
            sailor.set("SNr", entry.value("SNr"));
            // The master row's SSNr is derived from the sail number by store::stammSortKey, not
            // taken from the entry's SSNr.
            sailor.set("SSNr", store::stammSortKey(entry.text("SNr")));
            copyFields(entry, sailor);
            sailor.set("RegName", regattaName);
            sailor.set("RegDatum", regattaDate);
            // Only when PKl yields a class number; otherwise an existing master row keeps its
            // KlName, and a number missing from the hash writes an empty name.
            if (const int classNumber = store::classNumber(entry.text("PKl")); classNumber > 0)
                sailor.set("KlName", classes.value(classNumber));
            // Reset on every row that is written.
            sailor.set("Reserve", QString());
            sailor.set("ReserveB", false);
            sailor.set("ReserveS", 0);
            step.set(store::StepSailorTransferWrite);
            if (exists)
                master.updateRow(*found, sailor.normalized());
            else
                byIdentity.insert(identity.toLower(), master.insertRow(sailor.normalized()));
            ++result.copied;
        }
        transaction.commit();
    } catch (const StoreError&) {
        store::showGeneralError(ui, store::Step::current());
        return failedTransfer();
    }
    return result;
}

// An entry is matched to a master row by identityKey of its helmsman's name and first name; the
// key of the entry comes from freeMasterKey.
SailorTransfer copyMasterToEntries(store::RegattaViews& views, master::MasterFile& stamm,
                                   const std::vector<RowId>& rows, store::Ui& ui) {
    SailorTransfer result;
    Table* segler = views.seSta.table();
    if (!stamm.isOpen() || !segler || !views.seSta.isOpen())
        return result;
    store::StepGuard step(store::StepSailorTake);
    try {
        if (!stamm.postPendingEdits()) {
            result.failed = true;
            return result;
        }
        const Table& master = *stamm.table();
        QHash<QString, RowId> byName;
        // If two entries share an identity key, the last one visited is the one taken over.
        segler->forEachRow([&](RowId id, const Row& row) {
            const Record entry(*segler, row);
            byName.insert(identityKey(entry.text("StmName"), entry.text("StmVName")), id);
        });
        // Crew and results tables whose views are closed are left out: they get no transaction,
        // and new entries get no crew record.
        Table* crew = views.crew.isOpen() ? views.crew.table() : nullptr;
        Table* ergeb = views.ergeb.isOpen() ? views.ergeb.table() : nullptr;
        Table::Transaction seglerTransaction(*segler);
        std::optional<Table::Transaction> crewTransaction;
        std::optional<Table::Transaction> ergebTransaction;
        if (crew)
            crewTransaction.emplace(*crew);
        if (ergeb)
            ergebTransaction.emplace(*ergeb);
        // Used only to carry a changed key of a taken-over entry over to its results and crew
        // record.
        store::EntryKeyCheck keys(views, ui);

        for (RowId id : rows) {
            if (!master.contains(id))
                continue;
            step.set(store::StepSailorTake);
            const Record sailor(master, master.row(id));
            const QString name = sailor.text("StmName");
            const QString firstName = sailor.text("StmVName");
            const QString sailNumber = sailor.text("SNr").trimmed();
            const QString country = sailor.text("Nat").trimmed();
            const QString nameKey = identityKey(name, firstName);
            const RowId found = byName.value(nameKey, -1);
            // Passing found lets a taken-over entry keep the key it already holds when no lower
            // serial is free.
            const QString key = freeMasterKey(*segler, sailNumber, country, found);
            if (key.isEmpty()) {
                result.withoutKey << QStringLiteral("%1 %2 (%3 %4)")
                                         .arg(name.trimmed(), firstName.trimmed(), country,
                                              sailNumber);
                continue;
            }
            step.set(store::StepSailorTakeFields);
            Record entry = found >= 0 ? Record(*segler, segler->row(found)) : Record(*segler);
            const QString oldKey = found >= 0 ? entry.text("SSNr") : QString();
            if (found >= 0) {
                // The entry has to be assigned to its classes again.
                QStringList classes;
                // The primary class and the five secondary class fields are cleared; the non-empty
                // ones are collected for the message, for example PKl "3" and SK1 "5" give
                // "Klassen 3, 5".
                for (const char* field : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"}) {
                    if (const QString n = entry.text(field).trimmed(); !n.isEmpty())
                        classes << n;
                    entry.set(field, QVariant());
                }
                if (!classes.isEmpty())
                    result.reassigned
                        << QStringLiteral("%1 %2 (%3 %4, %5 %6)")
                               .arg(entry.text("StmName").trimmed(),
                                    entry.text("StmVName").trimmed(), entry.text("Nat").trimmed(),
                                    entry.text("SNr").trimmed(),
                                    classes.size() == 1 ? QStringLiteral("Klasse")
                                                        : QStringLiteral("Klassen"),
                                    classes.join(QStringLiteral(", ")));
            } else {
                entry.set("StmName", name);
                entry.set("StmVName", firstName);
            }
            entry.set("SSNr", key);
            entry.set("SNr", sailNumber);
            entry.set("Nat", country);
            copyFields(sailor, entry);
            // These three flags start out false on every entry written.
            for (const char* flag : {"CheckIn", "SegelAnw", "MeldeKarte"})
                entry.set(flag, false);
            step.set(store::StepSailorTakeWrite);
            if (found >= 0) {
                // The key is carried over only when it changed, ignoring case; if carrying fails,
                // the function returns a failed transfer with all three transactions uncommitted.
                segler->updateRow(found, entry.normalized());
                // Results and crew record move with the key, as with a sail
                // number changed in the entry form.
                if (oldKey.compare(key, Qt::CaseInsensitive) != 0 &&
                    !keys.carryKeyChange(oldKey, key))
                    return failedTransfer();
            } else {
                // Recorded in byName, so the same helmsman later in rows takes over this fresh
                // entry; it has no classes yet, so it adds nothing to reassigned.
                byName.insert(nameKey, segler->insertRow(entry.normalized()));
                if (crew)
                    newCrewRecord(*crew, key);
            }
            ++result.copied;
        }
        // Entries first, then crew, then results; each commits only if its table was open.
        seglerTransaction.commit();
        if (crewTransaction)
            crewTransaction->commit();
        if (ergebTransaction)
            ergebTransaction->commit();
    } catch (const StoreError&) {
        store::showGeneralError(ui, store::Step::current());
        return failedTransfer();
    }
    return result;
}

// Lines inside a part are joined with '\r' and parts are separated by a blank line; copied and
// failed are not reported.
QString transferNotice(const SailorTransfer& transfer) {
    QStringList parts;
    if (transfer.nameless == 1)
        parts << QStringLiteral("1 Segler ohne Steuermann-Namen wurde  n i c h t  in die "
                                "Segler-Stammdatei übernommen.");
    else if (transfer.nameless > 1)
        parts << QStringLiteral("%1 Segler ohne Steuermann-Namen wurden  n i c h t  in die "
                                "Segler-Stammdatei übernommen.")
                     .arg(transfer.nameless);
    if (!transfer.withoutKey.isEmpty())
        parts << QStringLiteral("Für diese Segler ist unter ihrer Segel-Nr. und ihrem Land kein "
                                "freier Schlüssel mehr vorhanden;\rsie wurden  n i c h t  in die "
                                "Seglerdatei übernommen:\r") +
                     transfer.withoutKey.join(QLatin1Char('\r'));
    if (!transfer.reassigned.isEmpty())
        parts << QStringLiteral("Diese Segler waren schon in der Seglerdatei; sie sind jetzt  "
                                "k e i n e r  Klasse mehr zugeordnet.\rBitte ordnen Sie sie in "
                                "der Funktion Segler wieder ihren Klassen zu:\r") +
                     transfer.reassigned.join(QLatin1Char('\r'));
    return parts.join(QStringLiteral("\r\r"));
}

} // namespace entry
