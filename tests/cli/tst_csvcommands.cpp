#include "clirun.h"
#include "directsql.h"
#include "store/groupfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// A table of a saved group and the order of its key.
struct SavedTable {
    QString letter;
    QString name;
    QString order;
};

const QList<SavedTable> savedTables = {{"R", "Regatta", "rowid"},   {"K", "Klassen", "KlNr"},
                                       {"S", "Segler", "SSNr"},     {"C", "Crew", "SSNr"},
                                       {"E", "Ergeb", "SSNr, Wfx"}, {"W", "Wf", "KlWf"}};

// Every row of a table, its fields by name. Text keeps null apart from
// empty; an empty number or yes/no field reads as 0, as the program reads
// it (the file writes it "0" or "N").
QList<QVariantMap> rowsOf(const QString& base, const SavedTable& table) {
    const QString file = store::findSavedFile(base, table.letter);
    QList<QVariantMap> rows;
    const QList<QList<QVariant>> columns = runSql(
        file, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table.name));
    const QList<QList<QVariant>> values =
        runSql(file, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table.name, table.order));
    for (const QList<QVariant>& row : values) {
        QVariantMap fields;
        for (int i = 0; i < row.size(); ++i) {
            const bool number = columns.value(i).value(1).toString() != QLatin1String("TEXT");
            fields.insert(columns.value(i).value(0).toString(),
                          number && row[i].isNull() ? QVariant(0) : row[i]);
        }
        rows << fields;
    }
    return rows;
}

QString shown(const QVariant& value) {
    return value.isNull() ? QStringLiteral("<leer>") : value.toString();
}

// What the file format does not carry, or carries as a value of its own.
// A class's ranking-list factor 0 comes back unset, which reads as 0 too.
void applyDocumentedDifferences(const QString& table, QVariantMap& row) {
    if (table == "Regatta") {
        row["RegBemerk"] = QVariant();
        if (row.value("GrafikName").toString().isEmpty())
            row["GrafikName"] = ",;";
    } else if (table == "Wf") {
        row["WfBemerkung"] = QVariant();
    } else if (table == "Segler") {
        if (row.value("ReserveS").toInt() == 0)
            row["ReserveS"] = 1;
    }
}

} // namespace

class TestCsvCommands : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(runCli({"example", path("ex")}).exitCode, 0); }

    // The example regatta goes out as a CSV file and comes back as a new
    // group that equals it table by table, but for what the format does not
    // carry.
    void roundTripKeepsEveryTable() {
        const Result exported = runCli({"export-csv", path("ex/Beispiel-Regatta.r04")});
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.exitCode, 0);
        const QString csv = path("ex/Beispiel-Regatta_V4.6.csv");
        QCOMPARE(exported.out, "CSV-Datei geschrieben: " + csv + "\n");

        const Result imported = runCli({"import-csv", csv, path("kopie/K.r04")});
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(imported.out, "Regatta importiert und gespeichert: " + path("kopie/K.r04") + "\n");

        const QMap<QString, int> counts = {{"Klassen", 4}, {"Segler", 49}, {"Crew", 49},
                                           {"Ergeb", 232}, {"Wf", 16},     {"Regatta", 1}};
        QStringList differences;
        for (const SavedTable& table : savedTables) {
            QList<QVariantMap> expected = rowsOf(path("ex/Beispiel-Regatta"), table);
            const QList<QVariantMap> copied = rowsOf(path("kopie/K"), table);
            QCOMPARE(expected.size(), counts.value(table.name));
            QCOMPARE(copied.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                applyDocumentedDifferences(table.name, expected[i]);
                for (auto field = expected[i].begin(); field != expected[i].end(); ++field)
                    if (shown(copied[i].value(field.key())) != shown(field.value()))
                        differences << QStringLiteral("%1 row %2 %3: %4, expected %5")
                                           .arg(table.name)
                                           .arg(i)
                                           .arg(field.key(), shown(copied[i].value(field.key())),
                                                shown(field.value()));
            }
        }
        QCOMPARE(differences, QStringList());
    }

    // A value far too long for its field is refused with the line, and the
    // message quotes its first 60 characters and says how long it is.
    void longValueIsQuotedByItsBeginning_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        const QString sixty = "Anfang" + QString(54, 'x');
        QTest::newRow("61 characters") << sixty + "y"
                                       << "\"" + sixty + "…\" (61 Zeichen lang)";
        QTest::newRow("a megabyte")
            << sixty + QString(1 << 20, 'y') << "\"" + sixty + "…\" (1048636 Zeichen lang)";
    }
    void longValueIsQuotedByItsBeginning() {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(runCli({"export-csv", path("ex/Beispiel-Regatta.r04"), path("lang.csv"), "--yes"})
                     .exitCode,
                 0);
        QByteArray csv = readBytes(path("lang_V4.6.csv"));
        QVERIFY(csv.contains(";Claussen;"));
        csv.replace(";Claussen;", ";" + value.toLatin1() + ";");
        QVERIFY(writeBytes(path("lang.csv"), csv));
        const Result result = runCli({"import-csv", path("lang.csv"), path("lang/L.r04")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Feld StmName: " + quoted + " ist länger als 20 Zeichen."),
                 qPrintable(result.err.left(500)));
        QVERIFY(result.err.size() < 400);
        QVERIFY(!QFileInfo::exists(path("lang")));
    }

    // Refused calls write nothing: exit 2 for a wrong call, 1 for a refusal
    // with the message on standard error.
    // "-" as the target: the file's bytes on standard output.
    void exportToStandardOutput() {
        const Result written =
            runCli({"export-csv", path("ex/Beispiel-Regatta.r04"), path("R.csv")});
        QCOMPARE(written.exitCode, 0);
        const Result out = runCli({"export-csv", path("ex/Beispiel-Regatta.r04"), "-"});
        QCOMPARE(out.err, QString());
        QCOMPARE(out.exitCode, 0);
        QCOMPARE(out.out.toLatin1(), readBytes(path("R_V4.6.csv")));
    }

    void refusedCallsWriteNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("export without group") << QStringList{"export-csv"} << 2 << "erwartet";
        QTest::newRow("export of no group")
            << QStringList{"export-csv", "ex/Beispiel-Regatta.txt"} << 2 << "kein Name";
        QTest::newRow("export to no csv")
            << QStringList{"export-csv", "ex/Beispiel-Regatta.r04", "neu/x.txt"} << 2
            << "kein Name einer CSV-Datei";
        QTest::newRow("export over a file")
            << QStringList{"export-csv", "ex/Beispiel-Regatta.r04", "alt/Alt.csv"} << 1
            << "Überschreiben?";
        QTest::newRow("import to no group")
            << QStringList{"import-csv", "alt/Alt_V4.6.csv", "neu/x.txt"} << 2 << "kein Name";
        QTest::newRow("import over a group")
            << QStringList{"import-csv", "alt/Alt_V4.6.csv", "ex/Beispiel-Regatta.r04"} << 1
            << "Überschreiben?";
        QTest::newRow("import of no regatta csv")
            << QStringList{"import-csv", "alt/Alt_V4.6.csv", "neu/tief/N.r04"} << 1
            << "ist keine Regatta-CSV-Datei.";
        QTest::newRow("import of a missing file")
            << QStringList{"import-csv", "fehlt.csv", "neu/N.r04"} << 1 << "wurde nicht gefunden!";
    }

    void refusedCallsWriteNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(QDir(path("alt")).exists() || QDir().mkpath(path("alt")));
        QVERIFY(writeBytes(path("alt/Alt_V4.6.csv"), "Name;Vorname;\r\n"));
        const QStringList before =
            QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray example = readBytes(path("ex/Beispiel-Regatta.S04"));
        for (int i = 1; i < arguments.size(); ++i)
            arguments[i] = path(arguments[i]);
        const Result result = runCli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QString());
        QCOMPARE(QDir(path("alt")).entryList(QDir::Files), QStringList{"Alt_V4.6.csv"});
        QCOMPARE(readBytes(path("alt/Alt_V4.6.csv")), QByteArray("Name;Vorname;\r\n"));
        QCOMPARE(readBytes(path("ex/Beispiel-Regatta.S04")), example);
        // Not even the folder of the group it would have made.
        QCOMPARE(QDir(path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

QTEST_GUILESS_MAIN(TestCsvCommands)
#include "tst_csvcommands.moc"
