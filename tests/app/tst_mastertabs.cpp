/*
 * Drives the main window's club and boat tabs through their actions, buttons and grids as a user
 * would. The checks cover the grid contents, which menus and buttons are enabled, the messages
 * shown and the rows that reach the club database file. Before each test, init writes the default
 * master files into a temporary program folder, shows the window and starts a new regatta file.
 * After each test, cleanup discards the file group, destroys the window and fails if any message
 * was left in the scripted UI. ScriptedUi hands out the file names and answers queued in it before
 * the action that asks for them, and records every text it was shown.
 */
#include "app/dialogs/clubsearchdialog.h"
#include "app/frame/mainwindow.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "directsql.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "master/masterdatabases.h"
#include "scriptedui.h"
#include "shownwindow.h"
#include "store/filegroup.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace store;
using app::MainWindow;
using app::WorkForm;
using master::MasterKind;

class TestMasterTabs : public QObject {
    Q_OBJECT
    QTemporaryDir programFolder;
    // Records the messages the window shows. It must be empty again at cleanup, so a test that
    // expects a message clears it once it has checked it.
    ScriptedUi ui;
    // Rebuilt for every test in init and destroyed in cleanup. programFolder lives as long as the
    // test object, so files written into it, such as leer.db, remain there from one test to the
    // next.
    std::unique_ptr<MainWindow> window;

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    // Finds a grid anywhere under the window by object name, and yields null when no child
    // matches, as findChild does.
    QTableView* grid(const char* name) const {
        return window->findChild<QTableView*>(QString::fromLatin1(name));
    }
    // Reads the display text the model gives for a cell, so values are compared as the grid shows
    // them.
    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    // Types a cell as the user does: the text goes into the cell's editor.
    static void typeCell(QTableView* grid, int row, int column, const QString& text) {
        // The cell may be open for typing already (a new row opens its first).
        grid->setCurrentIndex(grid->model()->index(row, column));
        // Opens an editor only when the focus is outside the grid's viewport. When a new row has
        // already opened its first cell for typing, that open editor is used as it is.
        if (!grid->viewport()->isAncestorOf(QApplication::focusWidget()))
            grid->edit(grid->currentIndex());
        // The focused widget must be a line editor. QVERIFY returns only from this helper, so the
        // calling test carries on after a failure here.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all first makes the keystrokes replace the cell's old text instead of adding
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    QToolButton* button(const char* name) const {
        return window->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // The club master file held by the session; tests use it to read the editing state and the
    // table behind the grid.
    master::MasterFile& clubs() const {
        return window->regattaSession().masterDatabases().clubs.file();
    }
    QString path(const char* name) const { return programFolder.filePath(name); }

private Q_SLOTS:
    // The default master files are written before the window opens so that the club and boat tabs
    // have data, and ActFileNew gives every test an open regatta file.
    void init() {
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        window = showMainWindow(ui, programFolder.path(), QSize(1024, 720));
        QVERIFY(window);
        action("ActFileNew")->trigger();
    }
    // The file group is discarded before the window is destroyed. The last check fails any test
    // that left a message unread in ui.
    void cleanup() {
        window->fileGroup().discard();
        window.reset();
        QVERIFY(ui.messages.isEmpty());
    }

    // Only the menu of the tab in front is enabled; with Klassen in front, neither the club menu
    // nor the boat menu is.
    void theMenusFollowTheirTabs() {
        WorkForm* form = window->workForm();
        for (WorkForm::Tab tab : {WorkForm::Clubs, WorkForm::Boote, WorkForm::Klassen}) {
            form->showTab(tab);
            QCOMPARE(window->menu("MnClubs")->menuAction()->isEnabled(), tab == WorkForm::Clubs);
            QCOMPARE(window->menu("MnBoote")->menuAction()->isEnabled(), tab == WorkForm::Boote);
        }
    }

    // Checks the boat grid against the default boat file written in init: at least 60 rows, column
    // 1 headed Bootstyp, and fixed values in row 0.
    void theShippedBoatTypesAreShown() {
        window->workForm()->showTab(WorkForm::Boote);
        QTableView* boats = grid("cxGridBoote");
        QVERIFY(boats->model()->rowCount() >= 60);
        QCOMPARE(boats->model()->headerData(1, Qt::Horizontal).toString(), QString("Bootstyp"));
        QCOMPARE(cell(boats, 0, 1), QString("29er"));
        QCOMPARE(cell(boats, 0, 2), QString("92"));
    }

    void anEmptyClubFileIsEditedWithTheInsertButtonShown() {
        window->workForm()->showTab(WorkForm::Clubs);
        // The file dialog opened by ActClubNeu takes this queued name, so the new, empty club file
        // is created as leer.db in the program folder.
        ui.fileNames.enqueue(path("leer.db"));
        action("ActClubNeu")->trigger();
        QVERIFY(clubs().isEmpty());
        QTableView* clubGrid = grid("cxGridClubs");
        QCOMPARE(clubGrid->model()->rowCount(), 0);
        // An empty new file opens straight into edit mode: the grid accepts edits, insert is shown
        // and enabled, and multi-selection is unavailable while editing.
        QVERIFY(clubGrid->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(button("BtnClubInsert")->isVisible());
        QVERIFY(button("BtnClubInsert")->isEnabled());
        QVERIFY(action("ActClubEdit")->isChecked());
        QVERIFY(!action("ActClubMultiSel")->isEnabled());

        // A new row typed into the grid is posted through the club rules,
        // the cell still being typed in included.
        button("BtnClubInsert")->click();
        QCOMPARE(clubGrid->model()->rowCount(), 1);
        // The abbreviation and number are typed in lower case. After the post, the grid shows the
        // number upper-cased as A1, and the query reads both raw stored columns, which queryTexts
        // joins with a bar.
        typeCell(clubGrid, 0, 0, "sck");
        typeCell(clubGrid, 0, 1, "a1");
        // The second cell is still open in its editor when Post is clicked, so the post must also
        // take the text still being typed.
        QVERIFY(button("BtnClubPost")->isEnabled());
        button("BtnClubPost")->click();
        QCOMPARE(queryTexts(path("leer.db"), "SELECT ClubIndex, DSVNr FROM Clubs"),
                 QStringList{"sck     01|A1"});
        QCOMPARE(cell(clubGrid, 0, 1), QString("A1"));
        // Once the row is posted, Post is disabled again and multi-selection becomes available.
        QVERIFY(!button("BtnClubPost")->isEnabled());
        QVERIFY(action("ActClubMultiSel")->isEnabled());
    }

    // A club renamed so that it moves up the grid is posted once, without
    // being taken for a duplicate of itself.
    void aRenamedClubMovesItsRowOnce() {
        window->workForm()->showTab(WorkForm::Clubs);
        ui.fileNames.enqueue(path("zwei.db"));
        action("ActClubNeu")->trigger();
        QTableView* clubGrid = grid("cxGridClubs");
        // Each pass inserts a row at the bottom, types only the abbreviation and posts it, which
        // leaves BBB in row 0 and CCC in row 1.
        for (const char* club : {"BBB", "CCC"}) {
            button("BtnClubInsert")->click();
            typeCell(clubGrid, clubGrid->model()->rowCount() - 1, 0, club);
            button("BtnClubPost")->click();
        }
        // The cell as its editor hands it over.
        QVERIFY(clubGrid->model()->setData(clubGrid->model()->index(1, 0), "AAA"));
        button("BtnClubPost")->click();
        // No message at all, so the post did not take AAA for a duplicate of the record being
        // changed.
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!clubs().view().isEditing());
        // Only two rows remain: CCC was replaced, not kept beside AAA.
        QCOMPARE(queryTexts(path("zwei.db"), "SELECT ClubIndex FROM Clubs ORDER BY ClubIndex"),
                 (QStringList{"AAA     01", "BBB     01"}));
        QCOMPARE(cell(clubGrid, 0, 0), QString("AAA"));
        // The current row follows the record to its new place at row 0, and the view's current
        // record now reads AAA.
        QCOMPARE(clubGrid->currentIndex().row(), 0);
        QCOMPARE(clubs().view().text("Club"), QString("AAA"));
    }

    void aDuplicateTypedIntoTheGridIsRefused() {
        window->workForm()->showTab(WorkForm::Clubs);
        QTableView* clubGrid = grid("cxGridClubs");
        // Works on the club file that is open after init. That file already holds SCK with ZV911,
        // as the expected message shows.
        const int rows = clubGrid->model()->rowCount();
        button("BtnClubInsert")->click();
        typeCell(clubGrid, rows, 0, "SCK");
        typeCell(clubGrid, rows, 1, "ZV911");
        button("BtnClubPost")->click();
        // The message is compared word for word, including its \r line breaks and its spacing.
        QCOMPARE(ui.texts(), QStringList{"Die Clubabkürzung \"SCK\" mit der DSV-Nr \"ZV911\"\r"
                                         "existiert bereits!\rEine doppelte Speicherung ist  "
                                         "n i c h t  möglich."});
        // The refused row stays in edit mode so the user can correct it.
        QVERIFY(clubs().view().isEditing());
        // Esc cancels the new row, with the focus in the grid.
        clubGrid->setFocus();
        QTest::keyClick(clubGrid, Qt::Key_Escape);
        QVERIFY(!clubs().view().isEditing());
        // The cancelled row is gone and the row count is back to its value before the insert.
        QCOMPARE(clubGrid->model()->rowCount(), rows);
        // Clears the expected message so that cleanup's empty-message check passes.
        ui.clear();
    }

    // Esc in a cell being typed in undoes that cell only; the next Esc
    // drops what the row has not posted; what was posted stays.
    void escUndoesTheCellFirstThenTheRow() {
        window->workForm()->showTab(WorkForm::Clubs);
        QTableView* clubGrid = grid("cxGridClubs");
        // First posts known values into columns 3 and 2 of row 0, so that the later presses of
        // Escape have a posted state to return to.
        typeCell(clubGrid, 0, 3, "gesichert");
        typeCell(clubGrid, 0, 2, "Gesichert");
        button("BtnClubPost")->click();
        // Column 2 is changed and completed, while column 3 is left open in its editor.
        typeCell(clubGrid, 0, 2, "Neuer Name");
        typeCell(clubGrid, 0, 3, "halb getippt");
        // The first Escape goes to the open editor. The editor closes and the focus leaves the
        // viewport. Column 3 returns to its posted value, while column 2 keeps its change and the
        // row stays in editing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!clubGrid->viewport()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(clubs().view().isEditing());
        QCOMPARE(cell(clubGrid, 0, 2), QString("Neuer Name"));
        QCOMPARE(cell(clubGrid, 0, 3), QString("gesichert"));
        // The second Escape goes to whatever widget holds the focus once the editor has closed. It
        // cancels the row, so column 2 goes back to its posted value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!clubs().view().isEditing());
        QCOMPARE(cell(clubGrid, 0, 2), QString("Gesichert"));
        QCOMPARE(cell(clubGrid, 0, 3), QString("gesichert"));
    }

    // The workbook is expected in the program folder under the name shown, and the success message
    // quotes that full path.
    void exportWritesTheWorkbookNextToTheFile() {
        window->workForm()->showTab(WorkForm::Boote);
        QVERIFY(action("ActBootExport")->isEnabled());
        action("ActBootExport")->trigger();
        const QString target = path("Boote-4_2012.xlsx");
        QCOMPARE(ui.texts(), QStringList{"Die Bootedaten wurden erfolgreich als Excel-Tabelle "
                                         "unter \r\"" +
                                         target + "\" gespeichert."});
        // Exists with some content.
        QVERIFY(QFileInfo(target).size() > 0);
        ui.clear();
    }

    void searchDialogIsKeptWhereItWasLeft() {
        // The five comma-separated values start with x, y, width and height, as the checks that
        // follow show. The dialog must open with that position and size.
        window->windowPositions()["DlgClSuche"] = "40,50,700,480,0";
        auto& clubDb = window->regattaSession().masterDatabases().clubs;
        {
            app::ClubSearchDialog dialog(clubDb, ui, window.get());
            QCOMPARE(dialog.pos(), QPoint(40, 50));
            QCOMPARE(dialog.size(), QSize(700, 480));
            // choose runs the dialog and returns false when it is rejected. The move and the
            // reject are therefore queued on the event loop, so they run while the dialog is
            // executing.
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.move(60, 70);
                dialog.reject();
            });
            QVERIFY(!dialog.choose("SCK"));
        }
        // Once the dialog is gone, the entry holds the moved position with the size unchanged.
        QCOMPARE(window->windowPositions().value("DlgClSuche"), QString("60,70,700,480,0"));
    }

    void deleteMarkedAsksAndNoDeletesNothing() {
        window->workForm()->showTab(WorkForm::Clubs);
        QTableView* clubGrid = grid("cxGridClubs");
        const int rows = clubGrid->model()->rowCount();
        // Multi-delete stays disabled until multi-selection is on and rows are marked.
        QVERIFY(!action("ActClubMultDelete")->isEnabled());
        action("ActClubMultiSel")->trigger();
        // Multi-selection mode makes the grid read-only and disables insert.
        QCOMPARE(clubGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!button("BtnClubInsert")->isEnabled());
        // Marks rows 0 and 2 but not row 1, so the selection is not contiguous.
        clubGrid->selectRow(0);
        clubGrid->selectionModel()->select(clubGrid->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(action("ActClubMultDelete")->isEnabled());
        // Answering No shows the question and deletes nothing, neither from the file's table nor
        // from the grid.
        ui.answers.enqueue(Answer::No);
        action("ActClubMultDelete")->trigger();
        QCOMPARE(ui.texts(), QStringList{"Möchten Sie die markierten Clubs löschen ?"});
        QCOMPARE(clubs().table()->rowCount(), rows);
        QCOMPARE(clubGrid->model()->rowCount(), rows);

        // Marks the same two rows again before the run that answers Yes.
        clubGrid->selectRow(0);
        clubGrid->selectionModel()->select(clubGrid->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ui.answers.enqueue(Answer::Yes);
        action("ActClubMultDelete")->trigger();
        // Yes removes exactly the two marked rows from both the grid and the table. With nothing
        // marked any more, multi-delete is disabled again.
        QCOMPARE(clubGrid->model()->rowCount(), rows - 2);
        QCOMPARE(clubs().table()->rowCount(), rows - 2);
        QVERIFY(!action("ActClubMultDelete")->isEnabled());
        ui.clear();
    }
};

// Creates the application and runs each private slot as a test, calling init before each test and
// cleanup after it.
QTEST_MAIN(TestMasterTabs)
#include "tst_mastertabs.moc"
