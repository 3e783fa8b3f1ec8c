/*
 * Qt Test case that drives the master-data tab of the main window through its actions, grids and
 * column choosers. Before each test, a fresh temporary program folder is seeded with the default
 * master files, and a main window is opened on a new file with the Stammdaten tab shown. Cleanup
 * discards the file group before the window is dropped. A scripted UI supplies queued file names
 * and answers and records what was shown. The tests cover copying sailors between the sailor file
 * and the master database, Tab focus, accessible names, saved and restored column layouts, and
 * layouts kept from exit to the next start.
 */
#include "app/frame/mainwindow.h"
#include "app/pages/masterdata/columnchooser.h"
#include "app/pages/masterdata/masterdatatab.h"
#include "directsql.h"
#include "entry/masterdatapresenter.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "shownwindow.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "testfiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;
using master::SailorGrid;
using store::TableId;

class TestMasterDataTab : public QObject {
    Q_OBJECT
    QTemporaryDir programFolder;
    // Tests push file names and answers here for dialogs to consume, and read back its recorded
    // messages; clear() empties it between steps.
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    app::MasterDataTab* tab() const {
        // Looked up on each call, so it follows the new window after openWindow replaces the old
        // one.
        return window->workForm()->tabWidget<app::MasterDataTab>(app::WorkForm::Stammdaten);
    }
    QTableView* grid(SailorGrid which) const { return tab()->grid(which); }
    QString path(const QString& name) const { return programFolder.filePath(name); }

    void openWindow() {
        // QVERIFY in a void helper returns early on failure, so the trigger below never runs on a
        // null window.
        window = showMainWindow(ui, programFolder.path(), QSize(1024, 720));
        QVERIFY(window);
        // A new file is needed first so that the Segler table exists for addEntry.
        action("ActFileNew")->trigger();
        window->workForm()->showTab(WorkForm::Stammdaten);
    }
    void addEntry(const QString& sail, const QString& name, const QString& firstName) {
        store::Table& segler = *window->fileGroup().table(TableId::Segler);
        // The row is sized from the table layout, so any field not set here keeps its default
        // value.
        store::Row row(segler.layout().fieldCount());
        row[segler.layout().fieldIndex("SSNr")] = store::composeSSNr(sail, "GER", 0);
        row[segler.layout().fieldIndex("SNr")] = sail;
        row[segler.layout().fieldIndex("Nat")] = "GER";
        row[segler.layout().fieldIndex("StmName")] = name;
        row[segler.layout().fieldIndex("StmVName")] = firstName;
        // The key in SSNr is built from sail number, nation and 0, and the row is normalized
        // before it is inserted.
        segler.insertRow(segler.normalized(row));
    }
    // The fields of the columns a grid shows, in the order shown.
    QStringList shownFields(SailorGrid which) const {
        QStringList fields;
        for (const entry::GridLayout::Column& column : tab()->layout(which).columns)
            if (column.shown)
                fields << column.field;
        return fields;
    }

private Q_SLOTS:
    void init() {
        // Removing and recreating the folder keeps Segler.db and GridView.ini from an earlier test
        // out of this one.
        QDir(programFolder.path()).removeRecursively();
        QDir().mkpath(programFolder.path());
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        // Dropped so that anything recorded while writing the default files does not show up in
        // the test's checks.
        ui.clear();
        openWindow();
    }
    void cleanup() {
        // Discarding first means that destroying the window does not meet unsaved changes.
        if (window)
            window->fileGroup().discard();
        window.reset();
    }

    // "Neue Stammdatei", mark the entries, copy them; then the master rows
    // back in multi-select mode.
    void newFileAndBothCopiesByTheMenu() {
        addEntry("123", "Meier", "Jan");
        addEntry("456", "Schulz", "Eva");
        QVERIFY(window->menu("MnStammdaten")->menuAction()->isEnabled());
        QVERIFY(!action("ActSegNachStamm")->isEnabled());
        // Consumed by the file dialog that ActStammNeu opens.
        ui.fileNames << path("Segler.db");
        action("ActStammNeu")->trigger();
        QCOMPARE(tab()->caption()->text(),
                 "   Segler-Stammdatenbank  -  [" + path("Segler.db") + "]");
        // Only the chosen file is created, no default-named file.
        QVERIFY(!QFile::exists(path("Unbenannt1.db")));

        grid(SailorGrid::Entries)->selectAll();
        QVERIFY(action("ActSegNachStamm")->isEnabled());
        action("ActSegNachStamm")->trigger();
        // IndName joins last and first name, and SSNr holds the sail number right-aligned.
        QCOMPARE(queryTexts(path("Segler.db"), "SELECT IndName || '|' || SSNr FROM Stamm"),
                 QStringList({"MeierJan|       123", "SchulzEva|       456"}));
        QCOMPARE(grid(SailorGrid::Master)->model()->rowCount(), 2);

        // Copying back needs the master rows marked in multi-select mode.
        grid(SailorGrid::Master)->selectAll();
        // Marking alone does not enable the copy back; multi-select mode must be on as well.
        QVERIFY(!action("ActStammNachSeg")->isEnabled());
        action("ActStammMultiSel")->trigger();
        grid(SailorGrid::Master)->selectAll();
        QVERIFY(action("ActStammNachSeg")->isEnabled());
        QVERIFY(action("ActStammMultDelete")->isEnabled());
        action("ActStammNachSeg")->trigger();
        store::Table& segler = *window->fileGroup().table(TableId::Segler);
        QStringList keys;
        for (store::RowId id : segler.rowIds())
            keys << segler.row(id).value(0).toString();
        // Both master rows come back with their composed keys, the file counts as changed, and no
        // message was shown.
        QCOMPARE(keys, QStringList({"00       123GER&&&0000", "00       456GER&&&0000"}));
        QVERIFY(window->fileGroup().isChanged());
        QVERIFY(ui.messages.isEmpty());
    }

    // Where rows are only marked, Tab leaves a grid for the next control;
    // in the master grid's edit mode it goes from cell to cell.
    void tabLeavesTheGridsWhereRowsAreMarked() {
        addEntry("123", "Meier", "Jan");
        ui.fileNames << path("Segler.db");
        action("ActStammNeu")->trigger();
        grid(SailorGrid::Entries)->selectAll();
        action("ActSegNachStamm")->trigger();
        action("ActStammMultiSel")->trigger();
        // With multi-select on, both grids pass focus on when Tab is pressed.
        for (SailorGrid which : {SailorGrid::Entries, SailorGrid::Master}) {
            QTableView* view = grid(which);
            view->setFocus();
            QTRY_VERIFY(view->hasFocus());
            QTest::keyClick(view, Qt::Key_Tab);
            QVERIFY(!view->hasFocus());
        }
        action("ActStammEdit")->trigger();
        QTableView* master = grid(SailorGrid::Master);
        master->setFocus();
        QTRY_VERIFY(master->hasFocus());
        // The first cell is made current so Tab must move to column 1 and stay inside the grid.
        master->setCurrentIndex(master->model()->index(0, 0));
        QTest::keyClick(master, Qt::Key_Tab);
        QVERIFY(master->hasFocus());
        QCOMPARE(master->currentIndex().column(), 1);
    }

    void everyControlHasItsCaption() {
        QStringList names;
        for (QWidget* widget : tab()->findChildren<QWidget*>()) {
            // Labels are skipped; only tool buttons and table views must carry an accessible name.
            if (!widget->isVisible() || qobject_cast<QLabel*>(widget))
                continue;
            if (!qobject_cast<QToolButton*>(widget) && !qobject_cast<QTableView*>(widget))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            const QString name = accessible->text(QAccessible::Name);
            // The object name in the failure message shows which control lacks a caption.
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
            names << name;
        }
        for (const char* caption :
             {"Stammdaten editieren", "Suchen und Multi-Auswahl", "Markierte Segler löschen",
              "Seglerdatei nach SeglerStamm", "Seglerstamm nach Seglerdatei",
              "Aktuelle Segler-Datei", "Segler-Stammdatenbank"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    }

    // Ticking an item shows its column at once; "Als Standard speichern" and
    // "Standard wiederherstellen" bring a layout back.
    void chooserAndStandardLayout() {
        app::ColumnChooser* chooser = tab()->chooser(SailorGrid::Master);
        chooser->refresh();
        QCOMPARE(chooser->windowTitle(), QString("Stamm-Datenbank..."));
        QListWidget* list = chooser->list();
        // The master chooser lists 33 columns, three more than the entries chooser checked below.
        QCOMPARE(list->count(), 33);
        QCOMPARE(list->item(0)->text(), QString("Land"));
        QListWidgetItem* yacht = list->item(2);
        QCOMPARE(yacht->text(), QString("Name der Yacht"));
        QCOMPARE(yacht->checkState(), Qt::Unchecked);
        // The column appears without any apply step, as shownFields reads the live layout.
        yacht->setCheckState(Qt::Checked);
        QVERIFY(shownFields(SailorGrid::Master).contains("YachtName"));

        action("ActStammGridSpeichern")->trigger();
        const QStringList saved = shownFields(SailorGrid::Master);
        yacht->setCheckState(Qt::Unchecked);
        // Item 0 is Land, whose field is Nat.
        list->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!shownFields(SailorGrid::Master).contains("Nat"));
        // Restoring brings back both the shown columns and the check boxes.
        action("ActStammGridLaden")->trigger();
        QCOMPARE(shownFields(SailorGrid::Master), saved);
        QCOMPARE(yacht->checkState(), Qt::Checked);
        // The standard layout is kept under its own section of GridView.ini.
        QVERIFY(readBytes(path("GridView.ini")).contains("[StammTemp]"));
        // The entries grid has its own chooser, without the regatta columns.
        QCOMPARE(tab()->chooser(SailorGrid::Entries)->list()->count(), 30);
    }

    // The layouts are written at exit, after the master file was closed, and
    // read at the next start.
    void layoutsLastFromExitToStart() {
        ui.fileNames << path("Segler.db");
        action("ActStammNeu")->trigger();
        entry::MasterDataPresenter& presenter = window->regattaSession().masterData();
        QVERIFY(presenter.file().isOpen());
        QHeaderView* header = grid(SailorGrid::Entries)->horizontalHeader();
        // The column at visual position 3 is moved to the front, which the check after restart
        // expects to be SNr.
        header->moveSection(header->visualIndex(3), 0); // Segel-Nr first
        const entry::GridLayout entries = tab()->layout(SailorGrid::Entries);
        ui.clear();
        // Consumed in order: yes to quitting, no to saving.
        ui.answers << store::Answer::Yes << store::Answer::No; // quit, do not save
        // On failure, every text the scripted UI showed is printed.
        QVERIFY2(window->confirmExit(), qPrintable(ui.texts().join(" / ")));
        QVERIFY(!presenter.file().isOpen());
        window->fileGroup().discard();
        window.reset();
        // The entries layout was written under [StaSe] at exit.
        QVERIFY(readBytes(path("GridView.ini")).contains("[StaSe]"));
        // init does not run again, so the GridView.ini written at exit is read by this start.
        openWindow();
        QCOMPARE(tab()->layout(SailorGrid::Entries).columns.first().field, QString("SNr"));
        QCOMPARE(tab()->layout(SailorGrid::Entries), entries);
    }
};

// Runs each private slot as a test, with init before and cleanup after every one.
QTEST_MAIN(TestMasterDataTab)
#include "tst_masterdatatab.moc"
