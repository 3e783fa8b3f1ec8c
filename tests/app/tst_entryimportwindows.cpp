#include "app/dialogs/entryimportdialog.h"
#include "app/dialogs/entryimportwindows.h"
#include "app/dialogs/importlogwindow.h"
#include "app/frame/mainwindow.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "shownwindow.h"
#include "store/filegroup.h"
#include "testfiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using app::MainWindow;

// The import dialog and the log window in the program, driven by the menu
// entry and the keyboard.
class TestEntryImportWindows : public QObject {
    Q_OBJECT
    QTemporaryDir programFolder;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QString path(const char* name) const { return programFolder.filePath(name); }

    // Once the dialog is up: runs what the user does there.
    void whenDialogShown(std::function<void(app::EntryImportDialog*)> step) {
        QTimer::singleShot(0, this, [this, step] {
            auto* dialog = window->entryImport()->dialog();
            QTRY_VERIFY(dialog->isVisible());
            step(dialog);
        });
    }

private Q_SLOTS:
    void init() {
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        writeBytes(path("MeldeDaten.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nLandeskenner=2\n"
                   "Steuermann-Name=3\nSteuermann-Club=4\nSteuermann-DSV-Nr=5\n");
        writeBytes(path("meldungen.csv"), "##Kopf\n7;GER;Kahn;KYC;ZV901\n8;GER;Boot;KYC;12345\n");
        window = showMainWindow(ui, programFolder.path(), QSize(1024, 720));
        QVERIFY(window);
        window->action("ActFileNew")->trigger();
        ui.clear();
    }
    void cleanup() {
        window->entryImport()->logWindow()->close();
        window->fileGroup().discard();
        window.reset();
    }

    void dialogShowsTheMapAndImportsByKeyboard() {
        ui.fileNames.enqueue(path("meldungen.csv"));
        whenDialogShown([](app::EntryImportDialog* dialog) {
            auto* map = dialog->findChild<QTreeWidget*>("LBoxMeldeImp");
            QCOMPARE(map->topLevelItemCount(), 5);
            QCOMPARE(map->topLevelItem(3)->text(0), QString("04"));
            QCOMPARE(map->topLevelItem(3)->text(1), QString("Steuermann-Club"));
            QVERIFY(dialog->findChild<QCheckBox*>("cbPlausiMeldeImp")->isChecked());
            QVERIFY(dialog->findChild<QPushButton*>("BtnIniDatei")->isEnabled());
            // "Weiter" is the default button.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        window->action("ActMeldeImport")->trigger();

        QCOMPARE(window->fileGroup().table(store::TableId::Segler)->rowCount(), 2);
        QVERIFY(window->fileGroup().isChanged());
        QCOMPARE(ui.dialogs.size(), 1);
        QVERIFY(ui.lastText().startsWith("Es wurden die Meldedaten von  2  Booten  importiert!"));
        app::ImportLogWindow* log = window->entryImport()->logWindow();
        QVERIFY(log->isVisible());
        QVERIFY(log->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(log->findChild<QPlainTextEdit*>("LBoxMeldeImpProt")->toPlainText(),
                 QString("         8\tGER\tBoot\t\tDSV-Nr \"12345\" hat ungültiges Format"));
        QVERIFY(
            log->printText().startsWith("FEHLERPROTOKOLL - Meldedatenimport\r\n\t\t\t\t\t\t\t\t"));
        QVERIFY(log->printText().endsWith(" \r\n         8\tGER\tBoot\t\tDSV-Nr \"12345\" hat "
                                          "ungültiges Format\r\n"));
    }

    void cancelChangesNothing() {
        whenDialogShown([](app::EntryImportDialog* dialog) {
            dialog->findChild<QPushButton*>("BtnAbbrechen")->click();
        });
        window->fileGroup().markSaved();
        window->action("ActMeldeImport")->trigger();
        QVERIFY(ui.dialogs.isEmpty());
        QCOMPARE(window->fileGroup().table(store::TableId::Segler)->rowCount(), 0);
        QVERIFY(!window->fileGroup().isChanged());
    }

    void raceOfficeMapCannotBeEdited() {
        writeBytes(path("MeldeDatenRaceOffice.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nLandesKenner=1\nSegel-Nr=2\n");
        whenDialogShown([](app::EntryImportDialog* dialog) {
            QVERIFY(!dialog->findChild<QPushButton*>("BtnIniDatei")->isEnabled());
            QCOMPARE(dialog->findChild<QTreeWidget*>("LBoxMeldeImp")->topLevelItemCount(), 2);
            dialog->reject();
        });
        window->action("ActRaceOfficeImport")->trigger();
        QVERIFY(ui.messages.isEmpty());
    }

    void controlsAreNamed() {
        whenDialogShown([](app::EntryImportDialog* dialog) {
            for (const char* name : {"MemoMeldeImp", "LBoxMeldeImp"}) {
                QWidget* control = dialog->findChild<QWidget*>(name);
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
                QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(), name);
            }
            dialog->reject();
        });
        window->action("ActMeldeImport")->trigger();
    }
};

QTEST_MAIN(TestEntryImportWindows)
#include "tst_entryimportwindows.moc"
