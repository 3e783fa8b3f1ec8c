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

class TestEntryImportPresenter : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString iniFolder;
    QString programFolder;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void init() {
        QDir(dir.path()).removeRecursively();
        iniFolder = path("ini");
        programFolder = path("programm");
        QDir().mkpath(iniFolder);
        QDir().mkpath(programFolder);
    }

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

    void raceOfficeWithoutBackup() {
        ScriptedUi ui;
        EntryImportPresenter presenter(ui);
        presenter.setFolders(iniFolder, programFolder);
        QVERIFY(!presenter.prepare(EntryImportPresenter::MapKind::RaceOffice));
        QCOMPARE(ui.messages.size(), 2);
        QVERIFY(ui.lastText().endsWith("wurde auch nicht gefunden!"));
    }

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
        QCOMPARE(log[0][0].toStringList(),
                 QStringList{"         1\t\tKahn\t\tDSV-Nr \"X12\" ist falsch."});
        QVERIFY(ui.lastText().startsWith("Es wurden die Meldedaten von  2  Booten  importiert!\r"
                                         "Es wurden aber Unstimmigkeiten"));
        group.discard();
    }
};

QTEST_GUILESS_MAIN(TestEntryImportPresenter)
#include "tst_entryimportpresenter.moc"
