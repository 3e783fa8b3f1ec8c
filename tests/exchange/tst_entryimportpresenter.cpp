/*
 * Qt Test cases that drive EntryImportPresenter through a ScriptedUi, which records each message
 * and file dialog and answers file dialogs from its queued fileNames. Every test calls setFolders
 * before prepare. prepare then loads, creates or restores the column map of the chosen MapKind.
 * The later tests go on with chooseFile, headerRow and setColumn, then saveMap and start against a
 * store::FileGroup, whose Segler table receives the imported rows. ui.clear() between steps makes
 * the message and dialog counts that follow cover only the next call.
 */
#include "scriptedui.h"
#include "testfiles.h"

#include "exchange/entryimportpresenter.h"
#include "store/filegroup.h"
#include "store/regattaviews.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace exchange;
using store::TableId;

// dir lives as long as the test object, so every test shares one temporary folder; init empties it
// again before each test.
class TestEntryImportPresenter : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString iniFolder;
    QString programFolder;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // Qt Test runs init before every test function. Removing the whole folder keeps a map, backup
    // or CSV file written by one test from being seen by the next one, and the two folders are
    // made again.
    void init() {
        QDir(dir.path()).removeRecursively();
        iniFolder = path("ini");
        programFolder = path("programm");
        QDir().mkpath(iniFolder);
        QDir().mkpath(programFolder);
    }

    // With no map in iniFolder, prepare still succeeds. It shows exactly one notice naming the
    // full path, creates an empty file there and leaves the map with no lines, and that user map
    // can then be edited at that same path.
    void missingUserMapIsCreated() {
        ScriptedUi ui;
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::User));
        const QString map = QDir(iniFolder).filePath("MeldeDaten.ini");
        QCOMPARE(ui.texts(), QStringList{"Die Ini-Datei zum Import der Meldedaten\r\r\"" + map +
                                         "\"\r\rwurde nicht gefunden.\rEs wird eine neue "
                                         "Ini-Datei angelegt."});
        QVERIFY(QFileInfo::exists(map));
        QVERIFY(presenter.mapLines().isEmpty());
        QVERIFY(presenter.canEditMap());
        QCOMPARE(presenter.mapToEdit(), map);
    }

    // "x2" is no column number, so that entry is named in one message and left out. The remaining
    // entry is listed as a tab, the column in two digits, a tab and the key.
    void invalidColumnIsReported() {
        ScriptedUi ui;
        writeBytes(QDir(iniFolder).filePath("MeldeDaten.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nYacht-Name=x2\n");
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::User));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().contains("\r\rYacht-Name=x2\r\rDiese Felder werden nicht "
                                       "importiert."));
        QCOMPARE(presenter.mapLines(), QStringList{"\t01\tSegel-Nr"});
    }

    // The RaceOffice map has no copy in iniFolder, so prepare makes one from the backup in
    // programFolder and says so in one message. Its lines come out sorted by column, so
    // LandesKenner=1 is listed before Segel-Nr=2, and this map kind cannot be edited.
    void raceOfficeMapComesFromItsBackup() {
        ScriptedUi ui;
        writeBytes(QDir(programFolder).filePath("MeldeDatenRaceOfficeBU.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=2\nLandesKenner=1\n");
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::RaceOffice));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().endsWith("Es wird deshalb eine Ini-Datei mit gleichem Inhalt aus "
                                       "einem Back-Up erstellt."));
        QVERIFY(QFileInfo::exists(QDir(iniFolder).filePath("MeldeDatenRaceOffice.ini")));
        QCOMPARE(presenter.mapLines(), QStringList({"\t01\tLandesKenner", "\t02\tSegel-Nr"}));
        QVERIFY(!presenter.canEditMap());
    }

    // Without the map and without its backup, prepare fails after two messages, the last one about
    // the missing backup.
    void raceOfficeWithoutBackup() {
        ScriptedUi ui;
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(!presenter.prepare(EntryImportPresenter::MapKind::RaceOffice));
        QCOMPARE(ui.messages.size(), 2);
        QVERIFY(ui.lastText().endsWith("wurde auch nicht gefunden!"));
    }

    // A new user's first import: the map has no columns yet. Going on is
    // refused before any file is asked for.
    void emptyMapIsRefused() {
        // The group is created in the temporary folder. ui.clear() then drops the notice prepare
        // gave about the new map, so the single Error message checked below comes from start
        // alone.
        ScriptedUi ui;
        store::FileGroup group(ui);
        group.setLastFolder(dir.path());
        QVERIFY(group.newGroup());
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::User));
        ui.clear();
        QVERIFY(!presenter.start(group, nullptr));
        QVERIFY(ui.dialogs.isEmpty());
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().icon, store::Icon::Error);
        QVERIFY2(ui.lastText().contains("ist den Feldern \"Segel-Nr\" und \"Steuermann-Name\" "
                                        "keine Spalte der CSV-Datei zugeordnet."),
                 qPrintable(ui.lastText()));
        QCOMPARE(group.table(TableId::Segler)->rowCount(), 0);
        group.discard();
    }

    // The file's first lines name its columns; the office picks a column for
    // each item by that name, and the map is written as numbers, as before:
    // an old map keeps its spelling and its notes.
    void columnsChosenByHeaderName() {
        // The old map spells the key "Landeskenner" and has a [Hinweis] section. After saving, the
        // start of the file must be unchanged apart from the new numbers. Steuermann-Vorname was
        // not in the file, so it is only checked to be somewhere in it.
        ScriptedUi ui;
        store::FileGroup group(ui);
        group.setLastFolder(dir.path());
        QVERIFY(group.newGroup());
        const QString mapFile = QDir(iniFolder).filePath("MeldeDaten.ini");
        writeBytes(mapFile, "[Hinweis]\nZum Schluß die Ini-Datei speichern.=\n"
                            "[MeldeDatenfelder in der CSV-Datei]\nLandeskenner=\nSegel-Nr=1\n"
                            "Steuermann-Name=\n");
        writeBytes(path("portal.csv"), "Segelnummer;Name;Vorname;Land\n\"218\";\"Kühn\";\"Sören\";"
                                       "GER\n7;Ott;Jan;GER\n");
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::User));
        // The queued name answers the dialog chooseFile opens. The file has a header line and two
        // rows, so previewLines gives 3 and columnCount gives 4; captions number the columns from
        // 1.
        ui.fileNames.enqueue(path("portal.csv"));
        QVERIFY(presenter.chooseFile());
        QVERIFY(presenter.headerRow());
        QCOMPARE(presenter.columnCount(), 4);
        QCOMPARE(presenter.columnCaption(2), QString("2: Name"));
        QCOMPARE(presenter.previewLines().size(), 3);

        // Position of an item in importItems() by its key, or -1 if no item has that key;
        // setColumn takes this position and a 1-based column.
        auto item = [](const QString& key) {
            for (int i = 0; i < importItems().size(); ++i)
                if (importItems()[i].key == key)
                    return i;
            return -1;
        };
        presenter.setColumn(item("Steuermann-Name"), 2);
        presenter.setColumn(item("Steuermann-Vorname"), 3);
        presenter.setColumn(item("LandesKenner"), 4);
        QVERIFY(presenter.mapChanged());
        QVERIFY(presenter.saveMap());
        const QByteArray written = readBytes(mapFile);
        QVERIFY2(written.startsWith("[Hinweis]\nZum Schluß die Ini-Datei speichern.=\n"
                                    "[MeldeDatenfelder in der CSV-Datei]\nLandeskenner=4\n"
                                    "Segel-Nr=1\nSteuermann-Name=2\n"),
                 written.constData());
        QVERIFY(written.contains("Steuermann-Vorname=3"));
        // Read back through readFieldMap, the map is listed by column number, whatever its order
        // in the file.
        QCOMPARE(readFieldMap(mapFile).listLines(),
                 QStringList({"\t01\tSegel-Nr", "\t02\tSteuermann-Name", "\t03\tSteuermann-Vorname",
                              "\t04\tLandesKenner"}));

        ui.clear();
        QVERIFY(presenter.start(group, nullptr));
        QVERIFY(ui.dialogs.isEmpty()); // the file chosen before
        QCOMPARE(group.table(TableId::Segler)->rowCount(), 2);
        QCOMPARE(presenter.result().created, 2);
        QCOMPARE(presenter.result().logLines(),
                 QStringList{"          \t\t\t\tZeile 1: Die Zeile enthält Spaltennamen und wurde "
                             "nicht importiert."});
        group.discard();
    }

    // start is called three times in a row. With no queued file name the dialog counts as
    // cancelled. A name of a file that does not exist gives one not-found message. A real file
    // imports its rows. setCsvFolder decides the dialog's initial folder, and markSaved makes
    // isChanged show whether an import touched the group.
    void start() {
        ScriptedUi ui;
        store::FileGroup group(ui);
        group.setLastFolder(dir.path());
        QVERIFY(group.newGroup());
        writeBytes(QDir(iniFolder).filePath("MeldeDaten.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nSteuermann-Name=2\n"
                   "Steuermann-DSV-Nr=3\n");
        writeBytes(path("m.csv"), "1;Kahn;x12\n2;Boot;\n");
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        presenter.setCsvFolder(dir.path());
        QVERIFY(presenter.prepare(EntryImportPresenter::MapKind::User));
        QSignalSpy imported(&presenter, &EntryImportPresenter::entriesImported);
        QSignalSpy log(&presenter, &EntryImportPresenter::logReady);
        group.markSaved();
        ui.clear();

        // Cancelled: nothing happens.
        QVERIFY(!presenter.start(group, nullptr));
        QCOMPARE(ui.dialogs.size(), 1);
        QCOMPARE(ui.dialogs[0].title, QString("CSV-Datei mit Meldedaten öffnen..."));
        QCOMPARE(ui.dialogs[0].filter, QString("Meldedaten (*.csv)|*.csv"));
        QCOMPARE(ui.dialogs[0].initialFolder, dir.path());
        QVERIFY(ui.messages.isEmpty());

        ui.fileNames.enqueue(path("fehlt.csv"));
        QVERIFY(!presenter.start(group, nullptr));
        QCOMPARE(ui.lastText(), "Die CSV-Datei mit den Meldedaten\r" + path("fehlt.csv") +
                                    "\rwurde nicht gefunden!");
        QVERIFY(!group.isChanged());
        QCOMPARE(group.table(TableId::Segler)->rowCount(), 0);

        ui.clear();
        ui.fileNames.enqueue(path("m.csv"));
        presenter.setPlausibility(true);
        QVERIFY(presenter.start(group, nullptr));
        QCOMPARE(group.table(TableId::Segler)->rowCount(), 2);
        QVERIFY(group.isChanged());
        QCOMPARE(imported.count(), 1);
        QCOMPARE(log.count(), 1);
        // log[0][0] is the first argument of the single logReady emission, the list of log
        // entries.
        QCOMPARE(importLogLines(qvariant_cast<QList<ImportLogEntry>>(log[0][0]), LogOrder::Line),
                 QStringList{"         1\t\tKahn\t\tZeile 1: DSV-Nr \"X12\" ist falsch."});
        QVERIFY(ui.lastText().startsWith("Es wurden die Meldedaten von  2  Booten  importiert!\r"
                                         "Es wurden aber Unstimmigkeiten"));
        group.discard();
    }
};

QTEST_GUILESS_MAIN(TestEntryImportPresenter)
#include "tst_entryimportpresenter.moc"
