/*
 * Opens the entry import through the main window's menu actions and drives its dialog and log
 * window as a user would. whenDialogShown() queues the user's steps on a zero timer before the
 * action is triggered. The steps then run while the dialog is open, and the checks after trigger()
 * see the finished import. init() writes the default master files, a field map and a two-boat CSV,
 * shows the window and starts a new file group. cleanup() closes the log window, discards the
 * group and destroys the window. ScriptedUi supplies the chosen file names and records the
 * messages the tests compare.
 */
#include "app/dialogs/entryimportdialog.h"
#include "app/dialogs/entryimportwindows.h"
#include "app/dialogs/importlogwindow.h"
#include "app/frame/mainwindow.h"
#include "exchange/fieldmap.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "shownwindow.h"
#include "store/filegroup.h"
#include "testfiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QScopeGuard>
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
    // Hands out queued file names to file choosers and records every message shown. It is cleared
    // after setup, so counts start at zero.
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QString path(const char* name) const { return programFolder.filePath(name); }

    // Once the dialog is up: runs what the user does there.
    void whenDialogShown(std::function<void(app::EntryImportDialog*)> step) {
        // The step function is copied into the lambda, so it outlives the call that queued it.
        QTimer::singleShot(0, this, [this, step] {
            auto* dialog = window->entryImport()->dialog();
            // Waits, processing events, until the dialog is visible. A failure inside the lambda
            // returns from the lambda only.
            QTRY_VERIFY(dialog->isVisible());
            step(dialog);
        });
    }

private Q_SLOTS:
    void init() {
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        // The map assigns five fields to CSV columns 1 to 5.
        writeBytes(path("MeldeDaten.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nLandeskenner=2\n"
                   "Steuermann-Name=3\nSteuermann-Club=4\nSteuermann-DSV-Nr=5\n");
        writeBytes(path("meldungen.csv"), "##Kopf\n7;GER;Kahn;KYC;ZV901\n8;GER;Boot;KYC;12345\n");
        window = showMainWindow(ui, programFolder.path(), QSize(1024, 720));
        QVERIFY(window);
        // A new group gives the import a table to fill. Its messages are then cleared.
        window->action("ActFileNew")->trigger();
        ui.clear();
    }
    void cleanup() {
        window->entryImport()->logWindow()->close();
        window->fileGroup().discard();
        window.reset();
    }

    void dialogShowsTheMapAndImportsByKeyboard() {
        // The queued name answers the file chooser the import opens.
        ui.fileNames.enqueue(path("meldungen.csv"));
        whenDialogShown([](app::EntryImportDialog* dialog) {
            auto* map = dialog->findChild<QTreeWidget*>("LBoxMeldeImp");
            // Every item, those with a column first.
            QCOMPARE(map->topLevelItemCount(), int(exchange::importItems().size()));
            // Item 5 has no column, so its first text is empty. Item 3 shows column 04 for
            // Steuermann-Club, as mapped by the field map.
            QCOMPARE(map->topLevelItem(5)->text(0), QString());
            QCOMPARE(map->topLevelItem(3)->text(0), QString("04"));
            QCOMPARE(map->topLevelItem(3)->text(1), QString("Steuermann-Club"));
            QVERIFY(dialog->findChild<QCheckBox*>("cbPlausiMeldeImp")->isChecked());
            QVERIFY(dialog->findChild<QPushButton*>("BtnIniDatei")->isEnabled());
            // "Weiter" is the default button.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        window->action("ActMeldeImport")->trigger();

        // Both boats are imported despite the logged error. Exactly one message, the summary, is
        // shown.
        QCOMPARE(window->fileGroup().table(store::TableId::Segler)->rowCount(), 2);
        QVERIFY(window->fileGroup().isChanged());
        QCOMPARE(ui.dialogs.size(), 1);
        QVERIFY(ui.lastText().startsWith("Es wurden die Meldedaten von  2  Booten  importiert!"));
        app::ImportLogWindow* log = window->entryImport()->logWindow();
        QVERIFY(log->isVisible());
        QVERIFY(log->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(log->findChild<QPlainTextEdit*>("LBoxMeldeImpProt")->toPlainText(),
                 QString("         8\tGER\tBoot\t\tZeile 3: DSV-Nr \"12345\" hat ungültiges "
                         "Format"));
        QVERIFY(
            log->printText().startsWith("FEHLERPROTOKOLL - Meldedatenimport\r\n\t\t\t\t\t\t\t\t"));
        QVERIFY(log->printText().endsWith(" \r\n         8\tGER\tBoot\t\tZeile 3: DSV-Nr "
                                          "\"12345\" hat ungültiges Format\r\n"));
    }

    void cancelChangesNothing() {
        whenDialogShown([](app::EntryImportDialog* dialog) {
            dialog->findChild<QPushButton*>("BtnAbbrechen")->click();
        });
        // Marking the group saved first means isChanged() afterwards can only come from the
        // cancelled import.
        window->fileGroup().markSaved();
        window->action("ActMeldeImport")->trigger();
        QVERIFY(ui.dialogs.isEmpty());
        QCOMPARE(window->fileGroup().table(store::TableId::Segler)->rowCount(), 0);
        QVERIFY(!window->fileGroup().isChanged());
    }

    void raceOfficeMapCannotBeEdited() {
        // A separate field map exists for this import. Its item 1 is Segel-Nr, and both the map
        // button and the column choice are disabled.
        writeBytes(path("MeldeDatenRaceOffice.ini"),
                   "[MeldeDatenfelder in der CSV-Datei]\nLandesKenner=1\nSegel-Nr=2\n");
        whenDialogShown([](app::EntryImportDialog* dialog) {
            QVERIFY(!dialog->findChild<QPushButton*>("BtnIniDatei")->isEnabled());
            auto* map = dialog->findChild<QTreeWidget*>("LBoxMeldeImp");
            QCOMPARE(map->topLevelItem(1)->text(1), QString("Segel-Nr"));
            QVERIFY(!dialog->findChild<QComboBox*>("CbMeldeImpSpalte")->isEnabled());
            dialog->reject();
        });
        window->action("ActRaceOfficeImport")->trigger();
        QVERIFY(ui.messages.isEmpty());
    }

    // A portal's export with its header row, by keyboard: the file chosen
    // in the dialog shows its first lines under their names; a column is
    // picked for the first name by its name, the map saved, and "Weiter"
    // imports the file without asking for it again.
    void headerFileByKeyboard() {
        // The field map is replaced with three fields, and the CSV starts with a row of column
        // names.
        writeBytes(path("MeldeDaten.ini"), "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\n"
                                           "Landeskenner=2\nSteuermann-Name=3\n");
        writeBytes(path("portal.csv"), "Segelnummer;Nation;Name;Vorname;Verein\n"
                                       "218;GER;Kühn;Sören;KYC\n7;GER;Ott;Jan;KYC\n");
        ui.fileNames.enqueue(path("portal.csv"));
        whenDialogShown([this](app::EntryImportDialog* dialog) {
            // A failed step leaves no dialog waiting.
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            // Presses a button with Space while it has the focus, the way a keyboard user does.
            auto press = [](QPushButton* button) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
            };
            // The chooser takes the queued portal.csv. The preview then shows its two data rows
            // under headers of the form "number: name", with the column-name box ticked.
            press(dialog->findChild<QPushButton*>("BtnMeldeImpDatei")); // "A&uswählen..."
            auto* preview = dialog->findChild<QTableWidget*>("GridMeldeImpVorschau");
            QCOMPARE(preview->rowCount(), 2);
            QCOMPARE(preview->horizontalHeaderItem(3)->text(), QString("4: Vorname"));
            QCOMPARE(preview->item(0, 3)->text(), QString("Sören"));
            QVERIFY(dialog->findChild<QCheckBox*>("ChBoxMeldeImpSpaltennamen")->isChecked());

            auto* map = dialog->findChild<QTreeWidget*>("LBoxMeldeImp");
            map->setFocus();
            // Steps down the map at most 60 times, so a missing item fails the check instead of
            // looping forever.
            for (int i = 0; i < 60 && map->currentItem()->text(1) != "Steuermann-Vorname"; ++i)
                QTest::keyClick(map, Qt::Key_Down);
            QCOMPARE(map->currentItem()->text(1), QString("Steuermann-Vorname"));
            auto* column = dialog->findChild<QComboBox*>("CbMeldeImpSpalte");
            column->setFocus(); // "&Spalte für das gewählte Feld"
            // Steps through the column choice at most 10 times. The chosen column then shows in
            // the map item as 04 and as "4: Vorname".
            for (int i = 0; i < 10 && column->currentText() != "4: Vorname"; ++i)
                QTest::keyClick(column, Qt::Key_Down);
            QCOMPARE(map->currentItem()->text(0), QString("04"));
            QCOMPARE(map->currentItem()->text(2), QString("4: Vorname"));
            // Saving writes the new assignment into the field map file.
            press(dialog->findChild<QPushButton*>("BtnMeldeImpSpeichern"));
            QVERIFY(readBytes(path("MeldeDaten.ini")).contains("Steuermann-Vorname=4"));
            // "Weiter" is the default button.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        window->action("ActMeldeImport")->trigger();

        QCOMPARE(ui.dialogs.size(), 1);
        QCOMPARE(window->fileGroup().table(store::TableId::Segler)->rowCount(), 2);
        QVERIFY(ui.lastText().startsWith("Es wurden die Meldedaten von  2  Booten  erfolgreich "
                                         "importiert!\rNeu angelegt:  2,"));
        auto* log =
            window->entryImport()->logWindow()->findChild<QPlainTextEdit*>("LBoxMeldeImpProt");
        QCOMPARE(log->toPlainText(), QString("          \t\t\t\tZeile 1: Die Zeile enthält "
                                             "Spaltennamen und wurde nicht importiert."));
    }

    void controlsAreNamed() {
        whenDialogShown([](app::EntryImportDialog* dialog) {
            for (const char* name :
                 {"MemoMeldeImp", "LBoxMeldeImp", "GridMeldeImpVorschau", "CbMeldeImpSpalte"}) {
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
