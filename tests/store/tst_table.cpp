/*
 * Tests the store's Table class over SQLite files: creating a file from a table layout, opening it
 * with every row read or with rows read on demand, and row inserts, updates, column updates,
 * transactions and the refusal of broken files. Most tests build a file either with Table::create
 * or with raw SQL through runSql, act on it through a Table, and then read the file again with
 * runSql to check that the file and the rows in memory agree. Keys are compared case-folded, text
 * is cut to the field width in characters, and a refused write throws StoreError, leaving both the
 * file and the rows as they were.
 */
#include "directsql.h"
#include "store/errorbox.h"
#include "store/table.h"
#include "store/view.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// Hashes the whole file, so a refused open can be shown to have left it unchanged byte for byte.
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A results file with races 1 and 2 of each entry, opened on demand.
std::unique_ptr<Table> resultsOnDemand(const QString& p, const QStringList& entries) {
    // create refuses a path that already exists, so a reused name makes the helper return null.
    if (!Table::create(p, tableLayout(TableId::Ergeb), nullptr))
        return nullptr;
    // Each entry gets two rows, with Wfx and Wf both 1 and then both 2, so three entries give six
    // rows.
    for (const QString& entry : entries)
        for (int race : {1, 2})
            runSql(p, QString("INSERT INTO Ergeb (SSNr, Wfx, Wf) VALUES ('%1', %2, %2)")
                          .arg(entry)
                          .arg(race));
    // With Rows::OnDemand, open reads no rows up front. They are read when asked for, by key or by
    // a view.
    return Table::open(p, TableId::Ergeb, nullptr, Table::Check::Quick, Table::Rows::OnDemand);
}

} // namespace

// The private fields are shared by all cases, and each case uses its own file name inside the
// temporary directory.
class TestTable : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString& name) { return dir.filePath(name); }

private Q_SLOTS:
    void createdFileHasTheLayoutsColumns() {
        const QString p = path("created.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Ergeb), nullptr));
        const auto columns = runSql(p, "PRAGMA table_info(Ergeb)");
        QCOMPARE(columns.size(), tableLayout(TableId::Ergeb).fieldCount());
        QCOMPARE(columns[0][1].toString(), QString("SSNr"));
        QCOMPARE(columns[0][2].toString(), QString("TEXT"));
        QCOMPARE(columns[1][1].toString(), QString("Wfx"));
        QCOMPARE(columns[1][2].toString(), QString("INTEGER"));
        QCOMPARE(runSql(p, "SELECT name FROM sqlite_master").size(), 1);
        QVERIFY(!Table::create(p, tableLayout(TableId::Ergeb), nullptr)); // replaces nothing
    }

    // The inner block destroys the Table before the raw read. A 30-character name comes back cut,
    // true comes back as 1, and an empty QString comes back as NULL.
    void writeCloseReopenRoundTrip() {
        const QString p = path("round.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Segler), nullptr));
        {
            auto t = Table::open(p, TableId::Segler, nullptr);
            QVERIFY(t);
            Row r(t->layout().fieldCount());
            r[t->layout().fieldIndex("SSNr")] = "00      1234GER&&&0300";
            r[t->layout().fieldIndex("StmName")] = QString("Müller-Lüdenscheidt-Oberhausen");
            r[t->layout().fieldIndex("LNr")] = 7;
            r[t->layout().fieldIndex("CheckIn")] = true;
            r[t->layout().fieldIndex("ILC")] = 0.9876;
            r[t->layout().fieldIndex("YachtName")] = QString();
            t->insertRow(r);
        }
        // Stored as another program reads it: typed columns, NULL for empty.
        const auto direct = runSql(p, "SELECT StmName, LNr, CheckIn, ILC, YachtName FROM Segler");
        QCOMPARE(direct.size(), 1);
        QCOMPARE(direct[0][0].toString(), QString("Müller-Lüdenscheidt-")); // 20 characters
        QCOMPARE(direct[0][1].toInt(), 7);
        QCOMPARE(direct[0][2].toInt(), 1);
        QCOMPARE(direct[0][3].toDouble(), 0.9876);
        QVERIFY(direct[0][4].isNull());

        auto t = Table::open(p, TableId::Segler, nullptr);
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 1);
        const Row& row = t->row(t->rowIds().front());
        // A lowercase field name still resolves, so fieldIndex ignores case.
        QCOMPARE(row[t->layout().fieldIndex("stmname")].toString().size(), 20);
        QCOMPARE(row[t->layout().fieldIndex("LNr")].toInt(), 7);
    }

    // "Müller" is six characters but more than six bytes in UTF-8, and it is kept whole.
    // "Müllerin" is cut to six characters. An empty string becomes null.
    void widthCountsCharactersNotBytes() {
        const FieldDef name{"StmName", FieldType::Text, 6, {}};
        QCOMPARE(Table::normalizedValue(name, QString("Müller")).toString(), QString("Müller"));
        QCOMPARE(Table::normalizedValue(name, QString("Müllerin")).toString(), QString("Müller"));
        QVERIFY(Table::normalizedValue(name, QString("")).isNull());
    }

    // Totals of four or five digits happen in any big fleet: the points the
    // scoring run computes go into the file as they are, and come back so.
    void computedPointsAreStoredWhole_data() {
        // The values are text in point columns, with a decimal comma, brackets and an asterisk,
        // and each must come back exactly as given.
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("total") << int(TableId::Segler) << "GesamtPk"
                               << "1234,5";
        QTest::newRow("five-digit total") << int(TableId::Segler) << "GesamtPk"
                                          << "11552,5";
        QTest::newRow("ranking-list points") << int(TableId::Segler) << "RLPk"
                                             << "1234,56";
        QTest::newRow("discarded race points") << int(TableId::Ergeb) << "WfPkt"
                                               << " (1234,0)*";
        QTest::newRow("non-finisher points") << int(TableId::Wf) << "PkDnf"
                                             << "1001,0";
    }

    void computedPointsAreStoredWhole() {
        QFETCH(int, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const TableLayout& layout = tableLayout(TableId(table));
        // Each data row gets its own file, named after its tag, so rows never share a table.
        const QString p = path(QString("whole%1.db").arg(QTest::currentDataTag()));
        QVERIFY(Table::create(p, layout, nullptr));
        {
            auto t = Table::open(p, TableId(table), nullptr);
            Row r(layout.fieldCount());
            r[0] = "00      1234GER&&&0300";
            r[layout.fieldIndex(field)] = value;
            const RowId id = t->insertRow(r);
            // The value is checked three times: in memory right after the insert, raw from the
            // file, and after a fresh open.
            QCOMPARE(t->row(id)[layout.fieldIndex(field)].toString(), value);
        }
        QCOMPARE(runSql(p, QString("SELECT %1 FROM %2").arg(field, layout.name()))[0][0].toString(),
                 value);
        auto t = Table::open(p, TableId(table), nullptr);
        QCOMPARE(t->row(t->rowIds().front())[layout.fieldIndex(field)].toString(), value);
    }

    // "abc     00" clashes with "ABC     00" because keys are case-folded. The throw leaves one
    // row, and a mixed-case lookup finds it.
    void primaryKeyIsUniqueWithoutRegardToCase() {
        const QString p = path("keys.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Clubs), nullptr));
        auto t = Table::open(p, TableId::Clubs, nullptr);
        t->insertRow({"ABC     00", "ABC"});
        QVERIFY_THROWS_EXCEPTION(StoreError, t->insertRow({"abc     00", "abc"}));
        QCOMPARE(t->rowCount(), 1);
        QVERIFY(t->findByKey({"aBc     00"}) >= 0);
        // a key change onto an existing key is refused and changes nothing
        const RowId second = t->insertRow({"XYZ     00", "XYZ"});
        // Moving a row onto an existing key throws. Both the row in memory and the file keep the
        // old key, as the count of exactly one XYZ row shows.
        QVERIFY_THROWS_EXCEPTION(StoreError, t->updateRow(second, {"ABC     00", "XYZ"}));
        QCOMPARE(t->row(second)[0].toString(), QString("XYZ     00"));
        QCOMPARE(runSql(p, "SELECT count(*) FROM Clubs WHERE ClubIndex='XYZ     00'")[0][0].toInt(),
                 1);
    }

    // ensureKeys builds the indexes the test expects for Segler, and dropKeys removes every index
    // from the file.
    void keysAreBuiltAndDropped() {
        const QString p = path("indexes.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Segler), nullptr));
        auto t = Table::open(p, TableId::Segler, nullptr);
        t->ensureKeys();
        QCOMPARE(runSql(p, "SELECT count(*) FROM sqlite_master WHERE type='index'")[0][0].toInt(),
                 7);
        t->dropKeys();
        QCOMPARE(runSql(p, "SELECT count(*) FROM sqlite_master WHERE type='index'")[0][0].toInt(),
                 0);
    }

    // The raw table has an extra column, Zusatz, that the layout lacks. The open still succeeds,
    // and an update writes only layout fields, so Zusatz keeps its value.
    void extraColumnsAreKept() {
        const QString p = path("extra.db");
        runSql(p, "CREATE TABLE Clubs (ClubIndex TEXT, Club TEXT, DSVNr TEXT, ClubName TEXT, "
                  "Bemerkung TEXT, Zusatz TEXT)");
        runSql(
            p,
            "INSERT INTO Clubs VALUES ('KYC     00', 'KYC', '123', 'Kieler YC', NULL, 'bleibt')");
        auto t = Table::open(p, TableId::Clubs, nullptr);
        QVERIFY(t);
        const RowId id = t->rowIds().front();
        Row r = t->row(id);
        r[t->layout().fieldIndex("ClubName")] = "Kieler Yacht-Club";
        t->updateRow(id, r);
        // Closing the table before the raw read lets runSql see the committed update.
        t.reset();
        const auto direct = runSql(p, "SELECT ClubName, Zusatz FROM Clubs");
        QCOMPARE(direct[0][0].toString(), QString("Kieler Yacht-Club"));
        QCOMPARE(direct[0][1].toString(), QString("bleibt"));
    }

    // Each kind names a differently broken file. The open must return null with an error text,
    // create no file, change no byte and leave no journal.
    void brokenFilesFailWithoutChange_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("missing") << QByteArray("missing");
        QTest::newRow("empty") << QByteArray("empty");
        QTest::newRow("not sqlite") << QByteArray("text");
        QTest::newRow("truncated") << QByteArray("truncated");
        QTest::newRow("read-only") << QByteArray("readonly");
        QTest::newRow("other table") << QByteArray("othertable");
        QTest::newRow("missing column") << QByteArray("column");
        QTest::newRow("duplicate key") << QByteArray("duplicate");
    }
    void brokenFilesFailWithoutChange() {
        QFETCH(QByteArray, kind);
        const QString p = path("broken-" + kind + ".db");
        if (kind == "empty") {
            QFile f(p);
            f.open(QIODevice::WriteOnly);
        } else if (kind == "text") {
            QFile f(p);
            f.open(QIODevice::WriteOnly);
            f.write("KlNr;KlName\n1;Optimist\n");
        } else if (kind == "truncated" || kind == "readonly" || kind == "duplicate") {
            QVERIFY(Table::create(p, tableLayout(TableId::Klassen), nullptr));
            for (int i = 0; i < 400; ++i)
                runSql(p, QString("INSERT INTO Klassen (KlNr, KlName) VALUES (%1, '%2')")
                              .arg(kind == "duplicate" ? 1 : i)
                              .arg(QString(200, 'x')));
            if (kind == "truncated") {
                QFile f(p);
                f.resize(f.size() / 2);
            }
            // The owner and group keep read permission only, and the open must still refuse the
            // file.
            if (kind == "readonly")
                QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        } else if (kind == "othertable") {
            // The file holds a Wf table, while Klassen is asked for.
            QVERIFY(Table::create(p, tableLayout(TableId::Wf), nullptr));
        } else if (kind == "column") {
            // This hand-built Klassen table has two columns, fewer than the layout needs.
            runSql(p, "CREATE TABLE Klassen (KlNr INTEGER, KlName TEXT)");
        }
        // Whether the file existed is noted before the open, so a missing file can be checked to
        // stay missing.
        const bool existed = QFile::exists(p);
        const QByteArray before = existed ? digest(p) : QByteArray();
        QString error;
        auto t = Table::open(p, TableId::Klassen, &error);
        QVERIFY(!t);
        QVERIFY(!error.isEmpty());
        QCOMPARE(QFile::exists(p), existed);
        if (existed)
            QCOMPARE(digest(p), before);
        // SQLite's rollback journal sits next to the file under this name, and its absence shows
        // that the open left no write behind.
        QVERIFY(!QFile::exists(p + "-journal"));
    }

    // Records come from the file in the order they were added, which may
    // be any order of keys: they are still in key order once read, and a
    // key held twice is found wherever the two stand.
    void rowsAreReadInKeyOrder_data() {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<bool>("readable");
        QTest::newRow("in order") << QList<int>{1, 2, 3, 4} << true;
        QTest::newRow("in runs") << QList<int>{5, 6, 9, 1, 2, 7, 8, 3, 4} << true;
        QTest::newRow("odd number of runs") << QList<int>{3, 1, 2, 5, 4} << true;
        QTest::newRow("backwards") << QList<int>{6, 5, 4, 3, 2, 1} << true;
        QTest::newRow("twice, in one run") << QList<int>{1, 2, 2, 3} << false;
        QTest::newRow("twice, runs apart") << QList<int>{4, 5, 1, 2, 3, 1, 6} << false;
    }
    void rowsAreReadInKeyOrder() {
        QFETCH(QList<int>, added);
        QFETCH(bool, readable);
        const QString p = path(QString("order-%1.db").arg(QTest::currentDataTag()));
        QVERIFY(Table::create(p, tableLayout(TableId::Klassen), nullptr));
        for (int classNumber : added)
            runSql(p, QString("INSERT INTO Klassen (KlNr) VALUES (%1)").arg(classNumber));
        QString error;
        auto t = Table::open(p, TableId::Klassen, &error);
        // Whether the open succeeded must match readable, and a duplicate is reported with this
        // exact text.
        QCOMPARE(bool(t), readable);
        if (!readable) {
            QCOMPARE(error, QString("Die Tabelle \"Klassen\" enthält einen Schlüssel doppelt."));
            return;
        }
        QList<int> read;
        // forEachRow yields rows in key order, so the numbers read must equal the sorted insert
        // list.
        t->forEachRow([&](RowId, const Row& row) { read << row[0].toInt(); });
        std::sort(added.begin(), added.end());
        QCOMPARE(read, added);
    }

    // One field of many rows in one statement: the file holds each value
    // with its type, the rows in memory the same, and a value as it was is
    // no change. A key field goes row by row, so a clash is still refused.
    void columnIsWrittenWhole_data() {
        // changed is the number of rowChanged signals expected. For Anz_Segler it is 2, because
        // the third value is null and that field is already null after the inserts. Text with a
        // quote, backslash and tab is stored as it is, 30 x's are cut to 25, and the int 3 in
        // Q_Fakt becomes 3.0.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariantList>("values"); // for classes 1, 2, 3
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<int>("changed");
        QTest::newRow("text, cut to its width")
            << "KlName" << QVariantList{"Opti \"A\" \\\t1", QVariant(), QString(30, 'x')}
            << QVariantList{"Opti \"A\" \\\t1", QVariant(), QString(25, 'x')} << 3;
        QTest::newRow("whole number") << "Anz_Segler" << QVariantList{999, -5, QVariant()}
                                      << QVariantList{999, -5, QVariant()} << 2;
        QTest::newRow("decimal") << "Q_Fakt" << QVariantList{1.25, 3, 0.1}
                                 << QVariantList{1.25, 3.0, 0.1} << 3;
        QTest::newRow("key") << "KlNr" << QVariantList{11, 12, 13} << QVariantList{11, 12, 13} << 3;
    }
    void columnIsWrittenWhole() {
        QFETCH(QString, field);
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, stored);
        QFETCH(int, changed);
        const QString p = path(QString("column-%1.db").arg(field));
        QVERIFY(Table::create(p, tableLayout(TableId::Klassen), nullptr));
        auto t = Table::open(p, TableId::Klassen, nullptr);
        std::vector<RowId> ids;
        for (int classNumber = 1; classNumber <= 3; ++classNumber)
            ids.push_back(t->insertRow({classNumber, "Klasse"}));
        const int index = t->layout().fieldIndex(field);
        std::vector<std::pair<RowId, QVariant>> changes;
        for (int i = 0; i < 3; ++i)
            changes.emplace_back(ids[i], values[i]);
        int told = 0;
        // The signal count covers both calls, and the second call sends the same values again, so
        // it must add nothing.
        connect(t.get(), &Table::rowChanged, this, [&] { ++told; });
        t->updateColumn(index, changes);
        t->updateColumn(index, changes); // nothing changes any more
        QCOMPARE(told, changed);
        // Rows were inserted in the order of ids, so ordering by rowid lines the file up with ids.
        const auto file = runSql(p, QString("SELECT %1 FROM Klassen ORDER BY rowid").arg(field));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t->row(ids[i])[index], stored[i]);
            if (stored[i].isNull())
                QVERIFY(file[i][0].isNull());
            else
                QCOMPARE(file[i][0], stored[i]);
        }
        // ids[0] is moved to 20 and ids[1] to 13, but ids[2] already holds 13. The throw leaves
        // ids[0] at 11 both in memory and in the file, so a rejected column update changes no row,
        // not even the rows before the clash.
        if (field == "KlNr") {
            changes = {{ids[0], 20}, {ids[1], 13}};
            QVERIFY_THROWS_EXCEPTION(StoreError, t->updateColumn(index, changes));
            QCOMPARE(t->row(ids[0])[index], QVariant(11));
            QCOMPARE(runSql(p, "SELECT KlNr FROM Klassen ORDER BY rowid")[0][0], QVariant(11));
        }
    }

    // Running numbers moved on by an insert or a delete: the file ends as
    // the rows in memory, whether a number elsewhere lies in the range they
    // move or a foreign file keeps the numbers as text.
    void runningNumbersMoveInFileAsInMemory_data() {
        // Six rows have KlNr 1 to 6. The first five shift their Anz_Segler by one, as after an
        // insert or a delete. The sixth row sits inside or outside the shifted range, before or
        // after, or the column is declared TEXT.
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantList>("after");
        QTest::addColumn<bool>("textColumn");
        const QVariant none;
        QTest::newRow("insert before all")
            << QVariantList{1, 2, 3, 4, 5, none} << QVariantList{2, 3, 4, 5, 6, 1} << false;
        QTest::newRow("delete") << QVariantList{1, 3, 4, 5, 6, none}
                                << QVariantList{1, 2, 3, 4, 5, none} << false;
        QTest::newRow("another row in the range")
            << QVariantList{1, 2, 3, 4, 5, 3} << QVariantList{2, 3, 4, 5, 6, 3} << false;
        QTest::newRow("every row changes, one of them inside the range")
            << QVariantList{1, 2, 3, 4, 5, 3} << QVariantList{2, 3, 4, 5, 6, 9} << false;
        QTest::newRow("every row changes, one of them from outside the range")
            << QVariantList{1, 2, 3, 4, 5, 9} << QVariantList{2, 3, 4, 5, 6, 1} << false;
        QTest::newRow("numbers kept as text")
            << QVariantList{1, 2, 3, 4, 5, none} << QVariantList{2, 3, 4, 5, 6, 1} << true;
    }
    void runningNumbersMoveInFileAsInMemory() {
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, after);
        QFETCH(bool, textColumn);
        const QString p = path(QString("numbers-%1.db").arg(QTest::currentDataTag()));
        const TableLayout& layout = tableLayout(TableId::Klassen);
        // The hand-built table declares Anz_Segler and the text fields TEXT, and every other field
        // INTEGER.
        if (textColumn) {
            QStringList columns;
            for (const FieldDef& field : layout.fields())
                columns << field.name + (field.type == FieldType::Text || field.name == "Anz_Segler"
                                             ? " TEXT"
                                             : " INTEGER");
            runSql(p, "CREATE TABLE Klassen (" + columns.join(',') + ")");
        } else {
            QVERIFY(Table::create(p, layout, nullptr));
        }
        const int field = layout.fieldIndex("Anz_Segler");
        for (int i = 0; i < before.size(); ++i)
            runSql(p, QString("INSERT INTO Klassen (KlNr, Anz_Segler) VALUES (%1, %2)")
                          .arg(i + 1)
                          .arg(before[i].isNull() ? "NULL" : "'" + before[i].toString() + "'"));
        auto t = Table::open(p, TableId::Klassen, nullptr);
        QVERIFY(t);
        // rowIds come in key order, so ids[i] is the row with KlNr i+1, which matches the ORDER BY
        // KlNr below.
        const std::vector<RowId> ids = t->rowIds();
        std::vector<std::pair<RowId, QVariant>> changes;
        for (int i = 0; i < after.size(); ++i)
            changes.emplace_back(ids[i], after[i]);
        t->updateColumn(field, changes);
        const auto file = runSql(p, "SELECT Anz_Segler FROM Klassen ORDER BY KlNr");
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(t->row(ids[i])[field], after[i]);
            // Comparing nullness and the integer value lets the text '3' in a TEXT column count as
            // equal to 3 in memory.
            QCOMPARE(file[i][0].isNull(), after[i].isNull());
            QCOMPARE(file[i][0].toInt(), after[i].toInt());
        }
    }

    // Renaming row 1 and then moving it onto key 2 throws inside the transaction. Leaving the
    // scope undoes the rename both in memory and in the file.
    void failedTransactionLeavesFileAndRowsAsBefore() {
        const QString p = path("tx.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Klassen), nullptr));
        auto t = Table::open(p, TableId::Klassen, nullptr);
        const RowId a = t->insertRow({1, "Optimist"});
        t->insertRow({2, "Laser"});
        {
            Table::Transaction tx(*t);
            t->updateRow(a, {1, "Opti B"});
            QVERIFY_THROWS_EXCEPTION(StoreError, t->updateRow(a, {2, "Opti B"}));
        } // not committed: rolled back
        QCOMPARE(t->row(t->findByKey({1}))[1].toString(), QString("Optimist"));
        QCOMPARE(runSql(p, "SELECT KlName FROM Klassen WHERE KlNr=1")[0][0].toString(),
                 QString("Optimist"));

        // A field added inside a rolled back transaction goes with it, and
        // rows go on being written with the table's own fields.
        const int fields = t->layout().fieldCount();
        {
            Table::Transaction tx(*t);
            // Both the new field and the insert of KlNr 3 vanish with the rollback, which is why
            // KlNr 3 can be inserted again afterwards.
            t->addField({"Extra", FieldType::Text, 0, {}});
            t->insertRow({3, "Finn"});
        }
        QCOMPARE(t->layout().fieldCount(), fields);
        QCOMPARE(t->rowCount(), 2);
        t->insertRow({3, "Finn"});
        QCOMPARE(runSql(p, "SELECT KlName FROM Klassen WHERE KlNr=3")[0][0].toString(),
                 QString("Finn"));
        // Inserts after a field was added write it too.
        t->addField({"Extra", FieldType::Text, 0, {}});
        Row row(t->layout().fieldCount());
        row[0] = 4;
        row[t->layout().fieldIndex("Extra")] = "x";
        t->insertRow(row);
        QCOMPARE(runSql(p, "SELECT Extra FROM Klassen WHERE KlNr=4")[0][0].toString(),
                 QString("x"));
    }

    // Rows on demand are checked as a read of all rows checks them: every
    // damage an open of all refuses is refused with the same reason, keys
    // compared as the held rows compare them (case folded, numbers by
    // value), and sound files open both ways.
    void rowsOnDemandAreCheckedAsAll_data() {
        // Each string is raw SQL values added to 600 other rows. The key is SSNr with Wfx. 'Äöü'
        // and 'äÖÜ' fold to the same key, while 'äöu' differs in a letter. ' 2' and 2 count as
        // equal by value. 40000, 2.5, 'x' and 70000 are not valid numbers for their fields. The
        // last case's keys differ only beyond the field width, so once cut and folded they are
        // equal.
        QTest::addColumn<QStringList>("rows"); // values for (SSNr, Wfx, Wf)
        QTest::newRow("sound") << QStringList{"'a', 1, 1", "'b', 1, 1", "'a', 2, 2"};
        QTest::newRow("key twice") << QStringList{"'a', 1, 1", "'b', 1, 1", "'a', 1, 3"};
        QTest::newRow("key twice, other case") << QStringList{"'abc', 1, 1", "'ABC', 1, 2"};
        QTest::newRow("key twice, other case beyond ASCII")
            << QStringList{"'Äöü', 1, 1", "'äÖÜ', 1, 2"};
        QTest::newRow("same letters beyond ASCII, other keys")
            << QStringList{"'Äöü', 1, 1", "'äöu', 1, 2"};
        QTest::newRow("race number as text") << QStringList{"'a', 2, 1", "'a', ' 2', 1"};
        QTest::newRow("whole number too large") << QStringList{"'a', 1, 1", "'b', 1, 40000"};
        QTest::newRow("not a whole number") << QStringList{"'a', 1, 1", "'b', 1, 2.5"};
        QTest::newRow("text for a number") << QStringList{"'a', 1, 'x'", "'b', 1, 1"};
        QTest::newRow("key number too large") << QStringList{"'a', 70000, 1"};
        QTest::newRow("key cut to its width")
            << QStringList{QString("'%1a', 1, 1").arg(QString(22, 'x')),
                           QString("'%1b', 1, 1").arg(QString(22, 'X'))};
    }
    void rowsOnDemandAreCheckedAsAll() {
        QFETCH(QStringList, rows);
        const QString p = path(QString("ondemand-%1.db").arg(QTest::currentDataTag()));
        QVERIFY(Table::create(p, tableLayout(TableId::Ergeb), nullptr));
        // Among hundreds of other keys, as in a group that is worth it.
        runSql(p, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                  "INSERT INTO Ergeb (SSNr, Wfx, Wf) SELECT 'other' || i, i % 15, 1 FROM n");
        for (const QString& values : rows)
            runSql(p, QString("INSERT INTO Ergeb (SSNr, Wfx, Wf) VALUES (%1)").arg(values));
        QString all, onDemand;
        auto whole = Table::open(p, TableId::Ergeb, &all);
        auto held =
            Table::open(p, TableId::Ergeb, &onDemand, Table::Check::Quick, Table::Rows::OnDemand);
        // The on-demand open must succeed exactly when the full open does, and with the same error
        // text.
        QCOMPARE(bool(held), bool(whole));
        QCOMPARE(onDemand, all);
        if (held) {
            QVERIFY(!held->holdsAllRows());
            // "A" reads the rows of 'a', since first keys are case-folded too.
            held->readRowsWithFirstKey({"A", "other7"});
            QCOMPARE(held->rowsWithFirstKey("a"), whole->rowsWithFirstKey("a"));
            QCOMPARE(held->rowsWithFirstKey("Other7"), whole->rowsWithFirstKey("other7"));
            QCOMPARE(held->rowIds(), whole->rowIds());
        }
    }

    // Only what is asked for is read; what is found is what a table holding
    // every row finds, and a write meets the keys of rows not held yet.
    void rowsOnDemandAnswerAsAll() {
        const QString p = path("ondemand-work.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Ergeb), nullptr));
        for (const char* entry : {"Anna", "Bert", "Cora"})
            for (int race : {3, 1, 2})
                runSql(p, QString("INSERT INTO Ergeb (SSNr, Wfx, Wf, GesegRang) "
                                  "VALUES ('%1', %2, %2, '%3')")
                              .arg(entry)
                              .arg(race)
                              .arg(race * 10));
        auto t =
            Table::open(p, TableId::Ergeb, nullptr, Table::Check::Quick, Table::Rows::OnDemand);
        QVERIFY(t);
        const int wf = t->layout().fieldIndex("Wf");
        const int rang = t->layout().fieldIndex("GesegRang");

        // Finding a single row reads what it needs, and its GesegRang is race times 10, so 20 for
        // race 2.
        const RowId found = t->findByKey({"BERT", 2});
        QVERIFY(found >= 0);
        QCOMPARE(t->row(found)[rang].toString(), QString("20"));
        QCOMPARE(t->findByKey({"Bert", 4}), RowId(-1));
        QList<int> races;
        for (RowId id : t->rowsWithFirstKey("cora"))
            races << t->row(id)[wf].toInt();
        // Cora's races were inserted in the order 3, 1, 2 but come back in key order.
        QCOMPARE(races, (QList<int>{1, 2, 3}));

        int scanned = 0;
        // scan reads only the listed fields, so GesegRang stays null. The sum is three entries
        // times 1+2+3, which is 18.
        t->scan({wf}, [&](RowId, const Row& row) {
            scanned += row[wf].toInt();
            QVERIFY(row[rang].isNull());
        });
        QCOMPARE(scanned, 18);

        // (ANNA, 1) clashes with Anna's row in the file even though that row is not held.
        QVERIFY_THROWS_EXCEPTION(StoreError, t->insertRow({"ANNA", 1, 1}));
        Row other(t->layout().fieldCount());
        other[0] = "Dora";
        other[1] = 1;
        const RowId dora = t->insertRow(other);
        // Dora has Wfx 1, so renaming her to anna would clash with (Anna, 1).
        QVERIFY_THROWS_EXCEPTION(StoreError, t->updateFields(dora, {{0, "anna"}}));
        // The ten rows are the nine from the setup plus Dora, and the refused writes added
        // nothing.
        QCOMPARE(runSql(p, "SELECT count(*) FROM Ergeb")[0][0].toInt(), 10);
        QVERIFY(!t->holdsAllRows());

        View race("Ergeb", TableId::Ergeb);
        race.bind(t.get());
        // A view with a filter on Wf lists its rows without making the table read every row.
        race.setFilter(Filter::equal("Wf", 2));
        race.open();
        QVERIFY(!t->holdsAllRows()); // narrowed, not read yet
        QStringList shown;
        for (bool more = race.first(); more; more = race.next())
            shown << race.text("SSNr");
        QCOMPARE(shown, (QStringList{"Anna", "Bert", "Cora"}));
        QVERIFY(!t->holdsAllRows());

        View all("Ergeb", TableId::Ergeb);
        all.bind(t.get());
        all.open();
        // An unfiltered view needs every row, and after it opens the table holds them all.
        QCOMPARE(all.count(), 10);
        QVERIFY(t->holdsAllRows());
    }

    // Rows read by their first key until none is left (a class that is its
    // whole group): the table holds all rows, one deleted on the way included.
    void rowsOnDemandReadToTheLastAreAll() {
        const QString p = path("ondemand-last.db");
        auto t = resultsOnDemand(p, {"Anna", "Bert", "Cora"});
        QVERIFY(t);
        // Rows are read for two of the three entries, so the table does not yet hold every row.
        t->readRowsWithFirstKey({"anna", "BERT"});
        QVERIFY(!t->holdsAllRows());
        t->removeRow(t->findByKey({"Bert", 1}));
        // Reading the last unread first key completes the set. The row removed on the way counts
        // as gone, leaving 5 in memory and in the file.
        t->readRowsWithFirstKey({"Cora"});
        QVERIFY(t->holdsAllRows());
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(runSql(p, "SELECT count(*) FROM Ergeb")[0][0].toInt(), 5);
        QCOMPARE(t->findByKey({"CORA", 2}) >= 0, true);
    }

    // Many first keys at once are found by one pass over the key hashes,
    // a few by their sorted order: either way the same rows, case folded.
    void rowsOnDemandByManyFirstKeys() {
        QStringList entries;
        for (int e = 0; e < 20; ++e)
            entries << QString("Boot%1").arg(e);
        auto t = resultsOnDemand(path("ondemand-many.db"), entries);
        QVERIFY(t);
        QList<QVariant> many;
        for (int e = 0; e < 17; ++e)
            many << QString("BOOT%1").arg(e);
        // Seventeen uppercase keys are read in one call, and the remaining three are read by the
        // lowercase lookups below.
        t->readRowsWithFirstKey(many);
        QVERIFY(!t->holdsAllRows());
        for (int e = 0; e < 20; ++e)
            QCOMPARE(t->rowsWithFirstKey(QString("boot%1").arg(e)).size(), size_t(2));
        QVERIFY(t->holdsAllRows());
        QCOMPARE(t->rowCount(), 40);
    }

    // A transaction rolled back goes back to the rows of the file, held or
    // not.
    void rowsOnDemandRollBack() {
        const QString p = path("ondemand-tx.db");
        QVERIFY(Table::create(p, tableLayout(TableId::Segler), nullptr));
        for (const char* key : {"a", "b", "c"})
            runSql(p, QString("INSERT INTO Segler (SSNr, StmName) VALUES ('%1', 'alt')").arg(key));
        auto t =
            Table::open(p, TableId::Segler, nullptr, Table::Check::Quick, Table::Rows::OnDemand);
        const int name = t->layout().fieldIndex("StmName");
        const RowId a = t->findByKey({"a"});
        {
            Table::Transaction tx(*t);
            // The rename succeeds, but moving a to "B" clashes with b under case folding. The
            // rollback then restores "alt" on row a.
            t->updateFields(a, {{name, "neu"}});
            QVERIFY_THROWS_EXCEPTION(StoreError, t->updateFields(a, {{0, "B"}}));
        }
        QCOMPARE(t->row(a)[name].toString(), QString("alt"));
        // Row c was never read before the rollback, and it still reads "alt" from the file.
        QCOMPARE(t->row(t->findByKey({"C"}))[name].toString(), QString("alt"));
        QCOMPARE(runSql(p, "SELECT count(*) FROM Segler WHERE StmName = 'alt'")[0][0].toInt(), 3);
    }
};

// This provides main without a GUI application, and the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTable)
#include "tst_table.moc"
