#include "app/frame/mainwindow.h"
#include "directsql.h"
#include "entry/exampleregatta.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;
using app::MainWindow;

// The file menu's regatta CSV entries in the real main window: the example
// regatta goes out, a new group takes it in, and the tabs show its classes
// before anything is saved.
class TestRegattaCsvActions : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QString path(const QString& name) const { return folder.filePath(name); }
    void trigger(const char* name) { window->action(QString::fromLatin1(name))->trigger(); }

private Q_SLOTS:
    void init() {
        QVERIFY(master::writeDefaultMasterFiles(folder.path(), ui));
        QVERIFY(entry::writeExampleRegatta(folder.path(), ui));
        ui.clear();
        window = std::make_unique<MainWindow>(ui, folder.path(), QStringLiteral("vindrella"));
        window->fileGroup().setLastFolder(folder.path());
    }
    void cleanup() {
        window->fileGroup().discard();
        window.reset();
    }

    void exportAndImportThroughTheFileMenu() {
        QVERIFY(!window->action("ActExportCSVFile")->isEnabled());
        QVERIFY(!window->action("ActImportCSVFile")->isEnabled());
        QVERIFY(window->openFile(path(entry::exampleRegattaFile)));
        QVERIFY(window->action("ActExportCSVFile")->isEnabled());

        ui.fileNames << path("Kiel.csv");
        trigger("ActExportCSVFile");
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(ui.dialogs.size(), 1);
        QCOMPARE(ui.dialogs.first().fileName, QStringLiteral("Beispiel-Regatta.csv"));
        QVERIFY(QFile::exists(path("Kiel_V4.6.csv")));

        trigger("ActFileNew");
        ui.clear();
        ui.fileNames << path("Kiel_V4.6.csv");
        trigger("ActImportCSVFile");
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith("Die Regattadaten wurden erfolgreich"));
        QVERIFY(!window->regattaSession().rules().flags().import);
        // The classes tab shows the imported classes, and the class table
        // knows them, without saving and opening again.
        auto* grid = window->findChild<QTableView*>(QStringLiteral("cxGridKl"));
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 4);
        // ... with the first of them in the fields above the grid.
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("EdKlNr"))->text(),
                 QStringLiteral("1"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("EdKlName"))->text(),
                 QStringLiteral("Opti A"));
        QVERIFY(window->regattaSession().rules().classTable()[1].exists);
        QVERIFY(window->fileGroup().isChanged());

        // The folder of the file is where the next dialog starts.
        ui.clear();
        trigger("ActImportCSVFile");
        QCOMPARE(ui.dialogs.first().initialFolder, folder.path());

        ui.clear();
        ui.fileNames << path("K.r04");
        trigger("ActFileSaveAs");
        QCOMPARE(queryTexts(path("K.S04"), "SELECT count(*) FROM Segler"), QStringList{"49"});
        QCOMPARE(queryTexts(path("K.E04"), "SELECT count(*) FROM Ergeb"), QStringList{"232"});
    }
};

QTEST_MAIN(TestRegattaCsvActions)
#include "tst_regattacsvactions.moc"
