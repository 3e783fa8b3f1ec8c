/*
 * Tests that export an open group's records to a regatta CSV file and import such a file into
 * another group, driving both through a ScriptedUi that hands out queued file names and answers
 * and records every dialog and message. Each test builds a Group fixture in its own temporary
 * folder and usually fills it, exports it, then imports into a fresh Group and checks row counts,
 * texts and icons. Refused imports are checked by comparing sqlite3 dumps of every .db file in the
 * folder before and after, so any write would show. The fixture's folder is handed to both calls,
 * which set it to the folder of the chosen file.
 */
#include "exchange/regattacsv.h"
#include "exchange/regattacsvexport.h"
#include "exchange/regattacsvimport.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/racingrules.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;
using exchange::exportRegattaCsv;
using exchange::importRegattaCsv;

namespace {

// Keys of the two entries; the leading spaces belong to the key, and the edits below search the
// exported bytes for them exactly.
const QString entryA = QStringLiteral("       100GER&&&1 1");
const QString entryB = QStringLiteral("       200GER&&&1 1");

// The last message of every successful import; as in all UI texts here, lines are split by '\r'.
const QString successText = QStringLiteral(
    "Die Regattadaten wurden erfolgreich aus der CSV-Datei importiert.\rWICHTIG:\rVor der "
    "Verwendung dieser importierten Daten müssen Sie diese mit \"Speichern unter...\"\runter "
    "einem Dateinamen Ihrer Wahl speichern.\rDanach können Sie diese neue Dateigruppe öffnen und "
    "verarbeiten.\rAnmerkung:\rDurch das Speichern und wieder Öffnen erfolgt die notwendige "
    "Initialisierung der importierten Daten.");

// An open group in a folder of its own, with its record rules.
struct Group {
    // Members are built in declaration order: group needs ui, and rules need group and ui, so this
    // order must stay.
    QTemporaryDir dir;
    ScriptedUi ui;
    FileGroup group{ui};
    GroupRules rules{group, ui};
    // Export takes it by reference and import through RegattaCsvImportOptions; the tests expect it
    // to end up as the folder of the file chosen.
    QString folder; // the dialogs' folder

    Group() {
        // Points the group at the temporary folder before newGroup, so dump() finds its .db files
        // there.
        group.setLastFolder(dir.path());
        if (!group.newGroup())
            qFatal("no new group");
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Builds a row with the table's full field count and sets only the named fields; every other
    // field keeps the Row default.
    void insert(TableId id, const QVariantMap& fields) {
        Table& table = *group.table(id);
        Row row(table.layout().fieldCount());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[table.layout().fieldIndex(it.key())] = it.value();
        table.insertRow(row);
    }

    // A class with two boats, one with a crew, their results in two races
    // and a protocol.
    void fill() {
        // A new group already holds one regatta row, so it is updated through front() instead of
        // inserted.
        Table& regatta = *group.table(TableId::Regatta);
        regatta.updateFields(regatta.rowIds().front(),
                             {{regatta.layout().fieldIndex("RegName"), "Kieler Woche"}});
        insert(TableId::Klassen, {{"KlNr", 3}, {"KlName", "J/24"}, {"Msch_St", "4"}});
        insert(TableId::Segler, {{"SSNr", entryA}, {"SNr", "100"}, {"PKl", "3"}});
        insert(TableId::Segler, {{"SSNr", entryB}, {"SNr", "200"}, {"PKl", "3"}});
        // Crew rows need the crew table to exist first; a failing QVERIFY here returns from fill()
        // only, not from the calling test.
        QVERIFY(group.ensureCrewTable());
        insert(TableId::Crew, {{"SSNr", entryA}, {"Crew4Name", "Meier"}});
        // Two races for each of the two entries give the four result rows the import tests count.
        for (int race : {1, 2}) {
            insert(TableId::Ergeb, {{"SSNr", entryA}, {"Wfx", race}, {"WfPkt", "1,0"}});
            insert(TableId::Ergeb, {{"SSNr", entryB}, {"Wfx", race}, {"DNF", "DNF"}});
        }
        insert(TableId::Wf, {{"KlWf", "03011G"}, {"KlNr", "3"}, {"WfNr", "1"}});
    }

    // Queues the name the save dialog will return; the export puts the version into it, so
    // "Kiel.csv" is written as "Kiel_V4.6.csv". An empty result means nothing was written.
    QString exportTo(const QString& name) {
        ui.fileNames << path(name);
        return exportRegattaCsv(group, ui, folder);
    }
    // Queues the file for the open dialog; with nothing queued the dialog counts as cancelled.
    bool importFrom(const QString& file) {
        ui.fileNames << file;
        exchange::RegattaCsvImportOptions options;
        options.folder = &folder;
        return importRegattaCsv(group, rules, ui, options);
    }
    // -1 tells a missing table from an empty one.
    int count(TableId id) const { return group.table(id) ? group.table(id)->rowCount() : -1; }

    // Every working file as the sqlite3 tool dumps it, and which files there are.
    QStringList dump() const {
        QStringList lines;
        const QStringList files = QDir(dir.path()).entryList({"*.db"}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            QProcess sqlite;
            sqlite.start("sqlite3", {dir.filePath(file), ".dump"});
            sqlite.waitForFinished();
            lines << file << QString::fromUtf8(sqlite.readAllStandardOutput());
        }
        return lines;
    }
};

} // namespace

class TestRegattaCsvExchange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Saving as Kiel.r04 gives the export its proposed name; ui.clear() drops the save's dialog so
    // only the export dialog is counted.
    void exportAsksForFileAndInsertsVersion() {
        Group g;
        g.ui.fileNames << g.path("Kiel.r04");
        QVERIFY(g.group.saveAs());
        g.ui.clear();
        // A folder that does not exist is still passed on as the dialog's initial folder, then
        // replaced by the folder of the chosen file.
        g.folder = "/nirgends";
        const QString written = g.exportTo("Kiel.csv");
        QCOMPARE(written, g.path("Kiel_V4.6.csv"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(g.ui.dialogs.size(), 1);
        const FileDialog& dialog = g.ui.dialogs.first();
        QCOMPARE(dialog.title, QStringLiteral("CSV-Datei Speichern unter..."));
        QCOMPARE(dialog.filter, QStringLiteral("CSV-Datei (*.csv)|*.csv"));
        QCOMPARE(dialog.defaultExtension, QStringLiteral("csv"));
        QCOMPARE(dialog.fileName, QStringLiteral("Kiel.csv"));
        QCOMPARE(dialog.initialFolder, QStringLiteral("/nirgends"));
        QCOMPARE(g.folder, g.dir.path());
        QCOMPARE(g.ui.texts(), QStringList());
        QVERIFY(readBytes(written).startsWith("#Reg_V4.6;"));
        QCOMPARE(exchange::versionedCsvName("Kiel"), QStringLiteral("Kiel_V4.6.csv"));
    }

    void exportAsksBeforeOverwriting() {
        Group g;
        // An older file already sits at the versioned name; answering No must return empty and
        // leave it untouched, Yes must overwrite it.
        QVERIFY(writeBytes(g.path("Unbenannt_V4.6.csv"), "alt"));
        g.ui.answers << Answer::No;
        QCOMPARE(g.exportTo("Unbenannt.csv"), QString());
        QCOMPARE(g.ui.texts(),
                 QStringList{"Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"});
        QCOMPARE(g.ui.messages.first().buttons, Buttons::YesNo);
        QCOMPARE(readBytes(g.path("Unbenannt_V4.6.csv")), QByteArray("alt"));

        g.ui.clear();
        g.ui.answers << Answer::Yes;
        QCOMPARE(g.exportTo("Unbenannt.csv"), g.path("Unbenannt_V4.6.csv"));
        QVERIFY(readBytes(g.path("Unbenannt_V4.6.csv")).startsWith("#Reg_V4.6;"));
    }

    void exportToUnwritableTargetWritesNothing() {
        Group g;
        // The folder "fehlt" is never created, and the message names both the versioned path and
        // the missing folder.
        QCOMPARE(g.exportTo("fehlt/Kiel.csv"), QString());
        // The file and the reason, not a guess.
        QCOMPARE(g.ui.texts(), QStringList{"Fehler beim Speichern der CSV-Datei!\r" +
                                           g.path("fehlt/Kiel_V4.6.csv") + "\rDer Ordner \"" +
                                           g.path("fehlt") + "\" existiert nicht."});
        QVERIFY(!QFile::exists(g.path("fehlt")));
        // A cancelled dialog does nothing at all.
        g.ui.clear();
        // No file name queued, so the dialog is cancelled: empty result and no message.
        QCOMPARE(exportRegattaCsv(g.group, g.ui, g.folder), QString());
        QCOMPARE(g.ui.texts(), QStringList());
    }

    void exportNamesWhatTheFormatChanged() {
        Group g;
        g.fill();
        Table& segler = *g.group.table(TableId::Segler);
        // A ';' in a field would split the record; the export writes "A,B" and warns once, naming
        // table, key and field.
        segler.updateFields(segler.findByKey({entryB}),
                            {{segler.layout().fieldIndex("YachtName"), "A;B"}});
        QVERIFY(!g.exportTo("K.csv").isEmpty());
        QCOMPARE(g.ui.messages.size(), 1);
        QCOMPARE(g.ui.messages.first().icon, Icon::Warning);
        QVERIFY2(g.ui.lastText().endsWith(":\rSegler 200GER&&&1 1: YachtName"),
                 qPrintable(g.ui.lastText()));
        QVERIFY(readBytes(g.path("K_V4.6.csv")).contains(";A,B;"));
    }

    void importAddsEveryRecordToTheOpenGroup() {
        Group source;
        source.fill();
        const QString file = source.exportTo("Quelle.csv");

        Group g;
        QVERIFY(g.importFrom(file));
        QCOMPARE(g.ui.texts(), QStringList{successText});
        QCOMPARE(g.ui.messages.first().icon, Icon::Warning);
        QCOMPARE(g.ui.dialogs.first().title,
                 QStringLiteral("CSV-Datei mit Regatta-Daten öffnen..."));
        QCOMPARE(g.ui.dialogs.first().filter, QStringLiteral("CSV-Datei (*.csv)|*.csv"));
        QCOMPARE(g.folder, source.dir.path());
        QVERIFY(g.group.isChanged());
        // The rules' import flag must be down again once the import is over.
        QVERIFY(!g.rules.flags().import);
        QCOMPARE(g.count(TableId::Klassen), 1);
        QCOMPARE(g.count(TableId::Segler), 2);
        QCOMPARE(g.count(TableId::Ergeb), 4);
        QCOMPARE(g.count(TableId::Wf), 1);
        // The crew line made the crew table and the crew record.
        QCOMPARE(g.count(TableId::Crew), 1);
        const Table& crew = *g.group.table(TableId::Crew);
        QCOMPARE(crew.row(crew.findByKey({entryA})).value(crew.layout().fieldIndex("Crew4Name")),
                 QVariant("Meier"));
        // The tabs see the class at once.
        QVERIFY(g.rules.classTable()[3].exists);
        QCOMPARE(g.rules.classTable()[3].name, QStringLiteral("J/24"));
        QCOMPARE(g.group.views().regatta.text("RegName"), QStringLiteral("Kieler Woche"));
    }

    // A refused import leaves every file of the group exactly as it was.
    void refusedImportChangesNothing_data() {
        // Empty edit means the unchanged file is imported once beforehand, so the tested import
        // meets a class that already exists.
        QTest::addColumn<QByteArray>("edit"); // a line of the file to change: "old|new"
        QTest::addColumn<QString>("error");
        QTest::newRow("second import") << QByteArray()
                                       << "Zeile 2: Die Klasse 3 ist in der Regatta bereits "
                                          "vorhanden.";
        QTest::newRow("broken number in the last result")
            << QByteArray("#Er;       200GER&&&1 1;2;|#Er;       200GER&&&1 1;2x;")
            << "Zeile 9: Ergebnis 200GER&&&1 1, Wf 2x, Feld Wfx: \"2x\" ist keine ganze Zahl.";
        QTest::newRow("entry twice")
            << QByteArray("#Seg;       200GER&&&1 1;|#Seg;       100GER&&&1 1;")
            << "Zeile 4: Der Segler \"       100GER&&&1 1\" steht bereits in Zeile 3.";
        // Inserting a line end right after the race number ends the record there, 2 of its 19
        // values.
        QTest::newRow("record cut short")
            << QByteArray("#Er;       200GER&&&1 1;2;|#Er;       200GER&&&1 1;2;\r\n")
            << "Zeile 9: Der Satz \"#Er\" ist unvollständig: 2 von 19 Werten. Die Datei ist wohl "
               "abgeschnitten oder beschädigt.";
        // The explicit length keeps the embedded NUL, where the constructor from a plain char
        // pointer would stop at it.
        QTest::newRow("NUL byte")
            << QByteArray(";Meier;|;Me\0er;", 16)
            << "Zeile 5: Die Zeile enthält NUL-Bytes; die Datei ist beschädigt oder keine "
               "Regatta-CSV-Datei.";
        // A changed header tag makes the file no regatta CSV at all; the empty error is filled in
        // below with the file's path.
        QTest::newRow("no regatta csv") << QByteArray("#Reg_V4.6;|#Rex;") << "";
    }

    void refusedImportChangesNothing() {
        QFETCH(QByteArray, edit);
        QFETCH(QString, error);
        Group source;
        source.fill();
        QString file = source.exportTo("Quelle.csv");

        Group g;
        if (edit.isEmpty()) {
            QVERIFY(g.importFrom(file));
        } else {
            // The edited bytes go to a file in g's own folder, so its dump includes that file both
            // before and after.
            QByteArray bytes = readBytes(file);
            const QList<QByteArray> parts = edit.split('|');
            QVERIFY(bytes.contains(parts[0]));
            bytes.replace(parts[0], parts[1]);
            file = g.path("Geaendert.csv");
            QVERIFY(writeBytes(file, bytes));
        }
        if (error.isEmpty())
            error = "Die Datei " + file + " ist keine Regatta-CSV-Datei.";
        g.ui.clear();
        // The state is taken after the first import, if any, so only the refused import is
        // measured.
        const QStringList before = g.dump();
        const bool changed = g.group.isChanged();
        QVERIFY(!g.importFrom(file));
        QCOMPARE(g.ui.texts(), QStringList{error});
        QCOMPARE(g.ui.messages.first().icon, Icon::Error);
        QCOMPARE(g.dump(), before);
        QCOMPARE(g.group.isChanged(), changed);
        QVERIFY(!g.rules.flags().import);
    }

    // A file cut off within any line is refused; cut at a line end it is a
    // shorter regatta, which no reader can tell.
    void fileCutWithinALineIsRefused() {
        Group source;
        source.fill();
        const QByteArray bytes = readBytes(source.exportTo("Quelle.csv"));
        QVERIFY(bytes.size() > 500);
        int refused = 0;
        // Each cut that ends inside a line is tried: positions right after '\r' or '\n' or right
        // before '\r' would leave whole lines and are skipped.
        for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
            const char before = bytes[cut - 1];
            if (before == '\n' || before == '\r' || bytes[cut] == '\r')
                continue;
            // On failure the message gives the cut and the hex of its last 40 bytes.
            const exchange::CsvReadResult read = exchange::readRegattaCsv(bytes.left(cut), "x");
            QVERIFY2(!read.error.isEmpty(),
                     qPrintable(QString::number(cut) + ": " +
                                QString::fromLatin1(bytes.left(cut).right(40).toHex())));
            ++refused;
        }
        // Guards against the loop skipping nearly every position.
        QVERIFY(refused > 400);

        Group g;
        const QString cutFile = g.path("Abgeschnitten.csv");
        // Also through the whole import, a cut file must leave the group's files unchanged.
        QVERIFY(writeBytes(cutFile, bytes.left(bytes.size() - 10)));
        const QStringList before = g.dump();
        QVERIFY(!g.importFrom(cutFile));
        QVERIFY2(g.ui.lastText().contains("ist wohl abgeschnitten"), qPrintable(g.ui.lastText()));
        QCOMPARE(g.dump(), before);
    }

    // A crew line without its entry changes nothing: the rest is imported,
    // and a warning names the line.
    void orphanCrewLineIsSkipped() {
        Group source;
        source.fill();
        QByteArray bytes = readBytes(source.exportTo("Quelle.csv"));
        // The crew key now names an entry the file lacks; the import still succeeds, with the skip
        // warning shown before the success text.
        bytes.replace("#Crw;       100GER&&&1 1;", "#Crw;       300GER&&&1 1;");
        Group g;
        const QString file = g.path("Waise.csv");
        QVERIFY(writeBytes(file, bytes));
        QVERIFY(g.importFrom(file));
        QCOMPARE(g.ui.texts(),
                 QStringList({"Diese Zeilen der CSV-Datei wurden übersprungen:\rZeile 5: Zur Crew "
                              "\"       300GER&&&1 1\" gibt es keinen Segler.",
                              successText}));
        QCOMPARE(g.ui.messages.first().icon, Icon::Warning);
        QCOMPARE(g.count(TableId::Segler), 2);
        QCOMPARE(g.count(TableId::Ergeb), 4);
        // Either the crew table was never made (-1) or it stays empty.
        QVERIFY(g.count(TableId::Crew) <= 0);
    }

    void importOfMissingFileWarns() {
        Group g;
        const QString missing = g.path("fehlt.csv");
        QVERIFY(!g.importFrom(missing));
        QCOMPARE(g.ui.texts(), QStringList{"Die CSV-Datei mit den Regattadaten\r" + missing +
                                           "\rwurde nicht gefunden!"});
        QCOMPARE(g.ui.messages.first().icon, Icon::Warning);
        g.ui.clear();
        // Default options and no queued file: the dialog is cancelled and nothing is shown.
        QVERIFY(!importRegattaCsv(g.group, g.rules, g.ui));
        QCOMPARE(g.ui.texts(), QStringList());
    }

    // A class scored by an edition of the racing rules keeps it on the way
    // through the file; rules of a class the file lacks refuse the import.
    void racingRulesTravelWithTheClass() {
        Group source;
        source.fill();
        Table& klassen = *source.group.table(TableId::Klassen);
        // Exported as "2025;30;1", right after the class line and before the first entry.
        const RacingRules rules{RulesEdition::Rrs2025, {}, 30, true};
        writeRacingRules(klassen, klassen.findByKey({3}), rules);
        const QString file = source.exportTo("Quelle.csv");
        QByteArray bytes = readBytes(file);
        QVERIFY2(bytes.contains("\r\n#KlaRegeln;3;2025;30;1;\r\n#Seg;"), bytes.constData());

        Group g;
        QVERIFY(g.importFrom(file));
        const Table& imported = *g.group.table(TableId::Klassen);
        const RacingRules read = readRacingRules(imported, imported.row(imported.findByKey({3})));
        QCOMPARE(racingRulesText(read), QString("2025;30;1"));
        QCOMPARE(racingRulesText(g.rules.classTable()[3].rules), QString("2025;30;1"));

        Group other;
        bytes.replace("#KlaRegeln;3;", "#KlaRegeln;4;");
        const QString changed = other.path("Geaendert.csv");
        QVERIFY(writeBytes(changed, bytes));
        const QStringList before = other.dump();
        QVERIFY(!other.importFrom(changed));
        QCOMPARE(other.ui.texts(),
                 QStringList{"Zeile 3: Die Wettfahrtregeln gehören zu keiner Klasse der Datei."});
        QCOMPARE(other.dump(), before);
    }

    void crewLineFillsTheCrewRecordThere() {
        Group source;
        source.fill();
        const QString file = source.exportTo("Quelle.csv");
        Group g;
        // The group keeps an orphan crew record under the key of the file.
        QVERIFY(g.group.ensureCrewTable());
        // An existing crew record under entryA with a different field filled.
        g.insert(TableId::Crew, {{"SSNr", entryA}, {"Crew5Name", "Alt"}});
        QVERIFY(g.importFrom(file));
        const Table& crew = *g.group.table(TableId::Crew);
        // The file's crew line replaces that record's fields instead of merging: one record,
        // Crew4Name from the file and Crew5Name null.
        QCOMPARE(crew.rowCount(), 1);
        const Row& row = crew.row(crew.findByKey({entryA}));
        QCOMPARE(row.value(crew.layout().fieldIndex("Crew4Name")), QVariant("Meier"));
        QVERIFY(row.value(crew.layout().fieldIndex("Crew5Name")).isNull());
    }
};

// A main without a GUI application; the moc include is needed because the Q_OBJECT class lives in
// this .cpp.
QTEST_GUILESS_MAIN(TestRegattaCsvExchange)
#include "tst_regattacsvexchange.moc"
