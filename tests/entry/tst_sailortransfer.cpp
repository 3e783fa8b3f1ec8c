/*
 * Tests copying sailors between the group's entry table (Segler) and the presenter's master file
 * (Stamm), in both directions, through MasterDataPresenter. Each test builds a Fixture, which
 * opens a fresh group in a temporary folder and a new master file beside it, and writes rows
 * straight into the tables. It then calls copyToMaster or copyToEntries and checks three things:
 * the counts in the returned SailorTransfer, selected fields of every row as "|"-joined strings,
 * and the texts the scripted UI received. Cases cover matching a helmsman despite blanks and
 * letter case, keeping a stored handicap against a zero, handing out free entry keys, taking over
 * an existing entry with its results and crew record, nameless and keyless rows, and undoing a
 * copy when the database refuses one row.
 */
#include "directsql.h"
#include "entry/masterdatapresenter.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/keys.h"
#include "store/regattaviews.h"

#include <QTemporaryDir>
#include <QtTest>

using entry::MasterDataPresenter;
using store::RowId;
using store::TableId;

namespace {

// A new group with the record rules and the master tab's presenter on an
// empty sailor master file. Rows are written straight into the tables.
struct Fixture {
    QTemporaryDir dir;
    ScriptedUi ui;
    store::FileGroup group{ui};
    store::GroupRules rules{group, ui};
    MasterDataPresenter presenter{group, rules, ui};

    // markSaved after newGroup means a later isChanged reflects only what the test did, and
    // ui.clear drops setup messages so tests see only the copy's texts.
    Fixture() {
        group.setLastFolder(dir.path());
        group.newGroup();
        group.markSaved();
        presenter.file().createFile(dir.filePath("Segler.db"));
        ui.clear();
    }
    // discard runs in the destructor body, so the group is dropped before its members are
    // destroyed; dir is destroyed last, removing the temporary folder.
    ~Fixture() { group.discard(); }

    // The master table lives in the presenter's own file; every other table belongs to the group.
    store::Table& table(TableId id) {
        return id == TableId::Stamm ? *presenter.file().table() : *group.table(id);
    }
    // Builds a full-width row, fills only the named fields, lets the table normalize it and
    // returns the id of the inserted row.
    RowId insert(TableId id, const QVariantMap& fields) {
        store::Table& t = table(id);
        store::Row row(t.layout().fieldCount());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[t.layout().fieldIndex(it.key())] = it.value();
        return t.insertRow(t.normalized(row));
    }
    // Renames the regatta in the first row of the Regatta table; front() needs that row, so the
    // new group must already hold one.
    void regatta(const QString& name, const QString& date) {
        store::Table& t = table(TableId::Regatta);
        const RowId id = t.rowIds().front();
        store::Row row = t.row(id);
        row[t.layout().fieldIndex("RegName")] = name;
        row[t.layout().fieldIndex("RegDatum")] = date;
        t.updateRow(id, row);
    }
    // Sail number and country are derived from the key itself, so an entry's SSNr, SNr and Nat
    // always agree.
    RowId entry(const QString& key, const QString& name, const QString& firstName,
                const QVariantMap& more = {}) {
        QVariantMap fields = more;
        fields["SSNr"] = key;
        fields["SNr"] = store::sailNumberOfKey(key);
        fields["Nat"] = store::countryOfKey(key);
        fields["StmName"] = name;
        fields["StmVName"] = firstName;
        return insert(TableId::Segler, fields);
    }
    // IndName runs name and first name together, so Meier and Jan give MeierJan. The SSNr sort key
    // pads the sail number to ten characters, so 4711 becomes "      4711" and 123 becomes "
    // 123".
    RowId sailor(const QString& country, const QString& sailNumber, const QString& name,
                 const QString& firstName, const QVariantMap& more = {}) {
        QVariantMap fields = more;
        fields["IndName"] = name + firstName;
        fields["StmName"] = name;
        fields["StmVName"] = firstName;
        fields["Nat"] = country;
        fields["SNr"] = sailNumber;
        fields["SSNr"] = store::stammSortKey(sailNumber);
        return insert(TableId::Stamm, fields);
    }
    QVariant value(TableId id, RowId row, const QString& field) {
        store::Table& t = table(id);
        return t.row(row).value(t.layout().fieldIndex(field));
    }
    // Every row of a table: the given fields joined by "|", in table order.
    QStringList rows(TableId id, const QStringList& fields) {
        QStringList lines;
        store::Table& t = table(id);
        t.forEachRow([&](RowId, const store::Row& row) {
            QStringList cells;
            for (const QString& field : fields)
                cells << row.value(t.layout().fieldIndex(field)).toString();
            lines << cells.join('|');
        });
        return lines;
    }
    std::vector<RowId> all(TableId id) { return table(id).rowIds(); }
};

const QString meierKey = store::composeSSNr("123", "GER", 1);

} // namespace

class TestSailorTransfer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the master rows stored beforehand, the spelling of Meier's entry, and every
    // master row expected afterwards. A leading blank or other letter case still matches the
    // stored Meier row, which keeps IndName MeierJan. A different helmsman stays untouched, with
    // empty class and regatta fields, and Meier is appended.
    void entriesToMaster_data() {
        QTest::addColumn<QStringList>("stored"); // master rows already there: "Name/Vorname"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QStringList>("expected"); // IndName|SSNr|KlName|RegName|RegDatum
        const QString meier = "MeierJan|       123|Opti A|Pfingstregatta|06.-08.06.2026";
        QTest::newRow("new helmsman") << QStringList() << "Meier"
                                      << "Jan" << QStringList{meier};
        QTest::newRow("leading blank, same row") << QStringList{"Meier/Jan"} << " Meier"
                                                 << "Jan" << QStringList{meier};
        QTest::newRow("other letter case, same row") << QStringList{"Meier/Jan"} << "MEIER"
                                                     << "jan" << QStringList{meier};
        QTest::newRow("another helmsman") << QStringList{"Schulz/Eva"} << "Meier"
                                          << "Jan" << QStringList{"SchulzEva|      4711|||", meier};
    }
    void entriesToMaster() {
        QFETCH(QStringList, stored);
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(QStringList, expected);
        Fixture f;
        f.regatta("Pfingstregatta", "06.-08.06.2026");
        f.insert(TableId::Klassen, {{"KlNr", 1}, {"KlName", "Opti A"}});
        for (const QString& sailor : stored)
            f.sailor("GER", "4711", sailor.section('/', 0, 0), sailor.section('/', 1));
        // PKl " 1", with its leading blank, puts the entry in class 1, so the master row gets the
        // class name Opti A besides the regatta name and date.
        const RowId entry = f.entry(meierKey, name, firstName, {{"PKl", " 1"}});
        const entry::SailorTransfer transfer = f.presenter.copyToMaster({entry});
        QCOMPARE(transfer.copied, 1);
        QCOMPARE(f.rows(TableId::Stamm, {"IndName", "SSNr", "KlName", "RegName", "RegDatum"}),
                 expected);
        // A copy where every entry goes through raises no message.
        QVERIFY(f.ui.messages.isEmpty());
        // The regatta is not changed by it.
        QVERIFY(!f.group.isChanged());
    }

    // Each direction keeps a stored handicap when the source holds zero.
    void zeroHandicapKeepsStoredValue_data() {
        QTest::addColumn<bool>("toMaster");
        QTest::addColumn<double>("source");
        QTest::addColumn<double>("expected");
        QTest::newRow("entry 0 to master") << true << 0.0 << 1.0234;
        QTest::newRow("entry value to master") << true << 1.5 << 1.5;
        QTest::newRow("master 0 to entry") << false << 0.0 << 1.0234;
        QTest::newRow("master value to entry") << false << 1.5 << 1.5;
    }
    // When copying to the master, the master holds ILC 1.0234 and GPH 600 and the entry holds the
    // source ILC and GPH 0; the other direction swaps the roles. In both, a 0 never overwrites
    // 1.0234 or 600, while 1.5 does.
    void zeroHandicapKeepsStoredValue() {
        QFETCH(bool, toMaster);
        QFETCH(double, source);
        QFETCH(double, expected);
        Fixture f;
        const RowId sailor = f.sailor("GER", "123", "Meier", "Jan",
                                      {{"ILC", toMaster ? 1.0234 : source}, {"GPH", 600.0}});
        const RowId entry =
            f.entry(meierKey, "Meier", "Jan", {{"ILC", toMaster ? source : 1.0234}, {"GPH", 0.0}});
        if (toMaster) {
            QCOMPARE(f.presenter.copyToMaster({entry}).copied, 1);
            QCOMPARE(f.value(TableId::Stamm, sailor, "ILC").toDouble(), expected);
            QCOMPARE(f.value(TableId::Stamm, sailor, "GPH").toDouble(), 600.0);
        } else {
            f.presenter.setMode(master::TabMode::MultiSelect);
            QCOMPARE(f.presenter.copyToEntries({sailor}).copied, 1);
            QCOMPARE(f.value(TableId::Segler, entry, "ILC").toDouble(), expected);
            QCOMPARE(f.value(TableId::Segler, entry, "GPH").toDouble(), 600.0);
        }
    }

    // Both master rows are GER 123, so they need distinct entry keys. The copy gives serials 0000
    // and 0001 in table order, copies Boot, and leaves PKl empty and CheckIn 0.
    void masterRowsGetFreeKeys() {
        Fixture f;
        f.sailor("GER", "123", "Meier", "Jan", {{"Boot", "Opti"}});
        f.sailor("GER", "123", "Schulz", "Eva");
        const entry::SailorTransfer transfer = f.presenter.copyToEntries(f.all(TableId::Stamm));
        QCOMPARE(transfer.copied, 2);
        QCOMPARE(f.rows(TableId::Segler, {"SSNr", "StmName", "PKl", "Boot", "CheckIn"}),
                 QStringList({"00       123GER&&&0000|Meier||Opti|0",
                              "00       123GER&&&0001|Schulz|||0"}));
        // Each new entry has its crew record.
        QCOMPARE(f.rows(TableId::Crew, {"SSNr"}),
                 QStringList({"00       123GER&&&0000", "00       123GER&&&0001"}));
        // Unlike copying to the master, new entries mark the group changed.
        QVERIFY(f.group.isChanged());
    }

    // The entry of the same helmsman is taken over: out of its classes, its
    // flags cleared, and its results and crew record follow its new key.
    void masterRowTakesOverEntryWithItsResults() {
        Fixture f;
        f.insert(TableId::Klassen, {{"KlNr", 1}, {"KlName", "Opti A"}, {"Anz_Segler", 1}});
        f.insert(TableId::Klassen, {{"KlNr", 3}, {"KlName", "Opti B"}, {"Anz_Segler", 1}});
        // The old serial 0100 differs from the 0000 the copy assigns, so the key change is visible
        // in the results and crew rows.
        const QString oldKey = "00       123GER&&&0100";
        const RowId entry = f.entry(oldKey, "meier", "JAN",
                                    {{"PKl", " 1"},
                                     {"SK1", " 3"},
                                     {"CheckIn", true},
                                     {"SegelAnw", true},
                                     {"MeldeKarte", true},
                                     {"YachtName", "Alt"}});
        f.insert(TableId::Crew, {{"SSNr", oldKey}, {"Crew4Name", "Vier"}});
        for (int race = 1; race <= 3; ++race)
            f.insert(
                TableId::Ergeb,
                {{"SSNr", oldKey}, {"Wfx", race}, {"Wf", race}, {"SNr", "123"}, {"Nat", "GER"}});
        const RowId sailor = f.sailor("GER", "123", "Meier", "Jan", {{"YachtName", "Neu"}});

        f.presenter.setMode(master::TabMode::MultiSelect);
        // copyToEntries() without arguments works on the marked sailors; the action is checked to
        // be enabled first.
        f.presenter.setMarkedSailors({sailor});
        QVERIFY(f.presenter.actions().copyToEntries);
        const entry::SailorTransfer transfer = f.presenter.copyToEntries();
        QCOMPARE(transfer.copied, 1);
        const QString newKey = "00       123GER&&&0000";
        // The entry keeps its row id, as the StmName check on the old id shows. It gets the new
        // key, loses PKl, all SK slots and the three flags, and takes YachtName from the master
        // row, while its StmName keeps the entry's own spelling.
        QCOMPARE(f.rows(TableId::Segler, {"SSNr", "PKl", "SK1", "SK2", "SK3", "SK4", "SK5",
                                          "CheckIn", "SegelAnw", "MeldeKarte", "YachtName"}),
                 QStringList{newKey + "|||||||0|0|0|Neu"});
        QCOMPARE(f.value(TableId::Segler, entry, "StmName").toString(), QString("meier"));
        QCOMPARE(f.rows(TableId::Ergeb, {"SSNr", "Wfx"}),
                 QStringList({newKey + "|1", newKey + "|2", newKey + "|3"}));
        QCOMPARE(f.rows(TableId::Crew, {"SSNr", "Crew4Name"}), QStringList{newKey + "|Vier"});
        // The classes count the entry no more, and the user is told whom to
        // assign again.
        QCOMPARE(f.rows(TableId::Klassen, {"KlNr", "Anz_Segler"}), QStringList({"1|0", "3|0"}));
        // The message names the sailor in the entry's spelling, with the classes it was removed
        // from.
        QCOMPARE(f.ui.texts(),
                 QStringList{"Diese Segler waren schon in der Seglerdatei; sie sind jetzt  "
                             "k e i n e r  Klasse mehr zugeordnet.\rBitte ordnen Sie sie in der "
                             "Funktion Segler wieder ihren Klassen zu:\rmeier JAN (GER 123, "
                             "Klassen 1, 3)"});
    }

    // An empty name and a name of blanks are both nameless; a first name alone is not enough.
    void entryWithoutNameIsSkippedAndCounted() {
        Fixture f;
        f.entry(meierKey, "Meier", "Jan");
        f.entry(store::composeSSNr("7", "GER", 1), "", "Eva");
        f.entry(store::composeSSNr("8", "GER", 1), "  ", "");
        const entry::SailorTransfer transfer = f.presenter.copyToMaster(f.all(TableId::Segler));
        QCOMPARE(transfer.copied, 1);
        QCOMPARE(transfer.nameless, 2);
        QCOMPARE(f.rows(TableId::Stamm, {"IndName"}), QStringList{"MeierJan"});
        // The message carries the count of skipped entries, here 2.
        QCOMPARE(f.ui.texts(), QStringList{"2 Segler ohne Steuermann-Namen wurden  n i c h t  "
                                           "in die Segler-Stammdatei übernommen."});
    }

    void masterRowWithoutFreeKeyIsNamed() {
        Fixture f;
        // Serials 0 to 99 of GER 123 leave no key for another GER 123 entry. Meier is therefore
        // refused and listed as "Name Vorname (Nat SNr)", Schulz with 124 is copied, and the table
        // ends with 100 + 1 = 101 entries.
        for (int serial = 0; serial < 100; ++serial)
            f.entry(store::masterEntryKey("123", "GER", serial), "Name" + QString::number(serial),
                    "");
        const RowId full = f.sailor("GER", "123", "Meier", "Jan");
        f.sailor("GER", "124", "Schulz", "Eva");
        const entry::SailorTransfer transfer = f.presenter.copyToEntries(f.all(TableId::Stamm));
        QCOMPARE(transfer.copied, 1);
        QCOMPARE(transfer.withoutKey, QStringList{"Meier Jan (GER 123)"});
        QCOMPARE(f.table(TableId::Segler).rowCount(), 101);
        QCOMPARE(f.ui.messages.size(), 1);
        // Exactly one message is raised, and it ends with the refused sailors, each after a \r.
        QVERIFY(f.ui.lastText().endsWith("\rMeier Jan (GER 123)"));
        Q_UNUSED(full);
    }

    // A row that cannot be written takes the whole copy back.
    void failedRowWritesNothing_data() {
        QTest::addColumn<bool>("toMaster");
        QTest::addColumn<int>("step");
        QTest::newRow("entries to master") << true << 759;
        QTest::newRow("master to entries") << false << 767;
    }
    // Schulz Eva is in both tables, so each copy must update her target row, and the trigger fires
    // only on updates with StmName Schulz.
    void failedRowWritesNothing() {
        QFETCH(bool, toMaster);
        QFETCH(int, step);
        Fixture f;
        f.entry(meierKey, "Meier", "Jan");
        f.entry(store::composeSSNr("124", "GER", 1), "Schulz", "Eva");
        f.sailor("GER", "5", "Adam", "Ute");
        f.sailor("GER", "6", "Schulz", "Eva");
        const TableId target = toMaster ? TableId::Stamm : TableId::Segler;
        const QString table = toMaster ? "Stamm" : "Segler";
        const QString file = f.table(target).path();
        // The snapshot is taken before the trigger exists and is compared afterwards, both through
        // the table and straight from the file.
        const QStringList before = f.rows(target, {"StmName", "SNr"});
        // Another program refuses every row of Schulz.
        runSql(file, QString("CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN NEW.StmName = "
                             "'Schulz' BEGIN SELECT RAISE(ABORT, 'nein'); END")
                         .arg(table));
        const entry::SailorTransfer transfer =
            toMaster ? f.presenter.copyToMaster(f.all(TableId::Segler))
                     : f.presenter.copyToEntries(f.all(TableId::Stamm));
        QVERIFY(transfer.failed);
        // The only message is the general error text for the step number that direction reports.
        QCOMPARE(f.ui.texts(), QStringList{store::generalErrorText(step)});
        QCOMPARE(f.rows(target, {"StmName", "SNr"}), before);
        QCOMPARE(queryTexts(file, "SELECT StmName || '|' || SNr FROM " + table), before);
        // After the copy is taken back, the group is not marked changed.
        QVERIFY(!f.group.isChanged());
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestSailorTransfer)
#include "tst_sailortransfer.moc"
