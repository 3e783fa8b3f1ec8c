/*
 * Drives the entries tab of the main window by keyboard, grid, menu actions and the entries
 * presenter, then checks the rows of the segler view. Every test gets a fresh window from init()
 * and cleanup(). Most tests reach the tab through openEntriesTab(), which creates a new group,
 * types class 1 on the classes tab and chooses it on the entries tab; later steps rely on that
 * chosen class. addEntries() bypasses the widgets and runs the presenter's Insert command and
 * field leave directly. column() reads one field of every row so whole columns can be compared.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/entries/entriestab.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/entriespresenter.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "tabwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;
using entry::EntryMode;

class TestEntriesTab : public QObject, TabWindow {
    Q_OBJECT

    entry::EntriesPresenter& entries() const { return window->regattaSession().entries(); }
    // Returns a reference into the file group's views, so every call reflects the rows and editing
    // state at that moment.
    store::View& segler() const { return window->fileGroup().views().segler; }
    // Gives one string per row, in the view's order, and an empty list when there are no rows. For
    // example, after Schulz is set on row 1 of two entries, column("StmName") gives {"",
    // "Schulz"}.
    QStringList column(const QString& field) const {
        QStringList values;
        for (int i = 0; i < segler().count(); ++i)
            values << segler().valueAt(i, field).toString();
        return values;
    }

    // A new group with class 1 typed on the classes tab, then the entries
    // tab brought to the front by Ctrl+Tab and class 1 chosen, all by
    // keyboard.
    void openEntriesTab() {
        // A new group puts the focus on the class number field of the classes tab. QTRY_COMPARE
        // waits for it.
        QVERIFY(window->fileGroup().newGroup());
        QTRY_COMPARE(focus(), control("EdKlNr"));
        // Return after the number moves on to the name. Ctrl+Return then posts class 1; any
        // message means it was refused.
        typeAndEnter("1");
        keys("Opti A");
        key(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(ui.messages.isEmpty());
        // Ctrl+Tab must bring the entries tab (Segler) to the front. Its class field then gets the
        // focus.
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Segler);
        QTRY_COMPARE(focus(), control("Ed2KlNr"));
        // Choosing class 1 here is what gives later entries PKl "1".
        typeAndEnter("1");
        QCOMPARE(entries().chosenClass(), 1);
    }
    // Entries typed straight into the presenter.
    void addEntries(const QStringList& sailNumbers) {
        for (const QString& sail : sailNumbers) {
            // Each sail number goes through Insert, typing and leaving the field. leaveField()
            // returning false means the number was refused. The final count proves each number
            // became its own row, so a repeated number in the list fails the test.
            QVERIFY(entries().run(entry::EntriesPresenter::Command::Insert));
            entries().typeField("SNr", sail);
            QVERIFY(entries().leaveField("SNr", sail));
        }
        QCOMPARE(segler().count(), int(sailNumbers.size()));
    }

private slots:
    void initTestCase() {
        // With a comma as decimal separator, "25,5" typed into EdStGeld is stored as "25.5".
        store::setDecimalSeparator(u',');
        QVERIFY(writeMasterFiles());
    }
    void init() { QVERIFY(showWindow()); }
    void cleanup() { closeWindow(); }

    void panelPostsTypedEntries() {
        openEntriesTab();
        // After the class is chosen, the focus lands on either the nation field or the sail number
        // field. If it is on the nation, GER is typed first, so both starts reach EdSNr.
        QTRY_VERIFY(focus() == control("EdSNr") || focus() == control("EdNat"));
        if (focus() == control("EdNat"))
            typeAndEnter("GER");
        QCOMPARE(focus(), control("EdSNr"));
        typeAndEnter("123");
        QCOMPARE(focus(), control("EdStmName"));
        keys("Meier");
        // Return from the name field already leaves a row with the sail number and class. The name
        // is checked only after Ctrl+Return.
        key(Qt::Key_Return);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(segler().count(), 1);
        QCOMPARE(segler().valueAt(0, "SNr").toString(), QString("123"));
        QCOMPARE(segler().valueAt(0, "PKl").toString(), QString("1"));
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(segler().valueAt(0, "StmName").toString(), QString("Meier"));
        auto* grid = control<QTableView>("cxGridSe");
        QCOMPARE(grid->model()->rowCount(), 1);
        // With an entry the menu's entries commands are on.
        QVERIFY(window->action("ActAllSegDelete")->isEnabled());
        QVERIFY(window->action("ActSegQuittung")->isEnabled());
        // Leaving the tab with a duplicate is refused.
        key(Qt::Key_Insert);
        QTRY_COMPARE(focus(), control("EdSNr"));
        keys("123");
        key(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(ui.lastText().startsWith("Diese Segel-Nummer ist unter diesem"));
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Segler);
        QTRY_COMPARE(focus(), control("EdSNr"));
    }

    void gridEditsOnlyInEditMode() {
        openEntriesTab();
        addEntries({"7", "8"});
        auto* grid = control<QTableView>("cxGridSe");
        // Outside edit mode the grid is read-only. ActSegEdit switches the presenter to Edit and
        // turns on the grid's edit triggers.
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        window->action("ActSegEdit")->trigger();
        QCOMPARE(entries().mode(), EntryMode::Edit);
        QVERIFY(window->action("ActSegEdit")->isChecked());
        QVERIFY(grid->editTriggers() != QAbstractItemView::NoEditTriggers);
        // Delete-marked is off while editing in the grid.
        QVERIFY(!window->action("ActMultSegDelete")->isEnabled());
        auto* model =
            window->workForm()->tabWidget<app::EntriesTab>(app::WorkForm::Segler)->model();
        const QModelIndex name = model->index(1, model->columnOf("StmName"));
        QVERIFY(model->flags(name) & Qt::ItemIsEditable);
        // Even in edit mode the class column PKl stays read-only, while StmName can be edited.
        QVERIFY(!(model->flags(model->index(1, model->columnOf("PKl"))) & Qt::ItemIsEditable));
        // Writing through the model puts the view into editing without posting. The panel shows
        // the name and Post becomes enabled. Only clicking Post ends the edit, leaving row 0's
        // name empty.
        QVERIFY(model->setData(name, "Schulz"));
        QVERIFY(segler().isEditing());
        QToolButton* post = control<app::Navigator>("NavSe")->button(app::Navigator::Post);
        QTRY_VERIFY(post->isEnabled());
        QCOMPARE(control<QLineEdit>("EdStmName")->text(), QString("Schulz"));
        post->click();
        QVERIFY(!segler().isEditing());
        QCOMPARE(column("StmName"), (QStringList{"", "Schulz"}));
    }

    void multiSelectionEditsTheMarkedEntries() {
        openEntriesTab();
        addEntries({"1", "2", "3"});
        // In multi-selection mode the EdStGeld field and delete-marked stay off until rows are
        // marked. Marking rows 0 and 2 turns them on and locks EdSNr.
        window->action("ActSegMultiSel")->trigger();
        auto* team = control<QLineEdit>("EdStGeld");
        QVERIFY(!team->isEnabled());
        QVERIFY(!window->action("ActMultSegDelete")->isEnabled());
        auto* grid = control<QTableView>("cxGridSe");
        QCOMPARE(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
        auto* model = grid->model();
        grid->selectionModel()->select(model->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(model->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(entries().selectedCount(), 2);
        QVERIFY(team->isEnabled());
        QVERIFY(!control<QLineEdit>("EdSNr")->isEnabled());
        QVERIFY(window->action("ActMultSegDelete")->isEnabled());
        team->setFocus();
        keys("25,5");
        control<QCheckBox>("ChBCheckIn")->setFocus();
        auto* navigator = control<app::Navigator>("NavSe");
        // Inserting is not offered while rows are marked.
        QVERIFY(!navigator->button(app::Navigator::Insert)->isVisible());
        navigator->button(app::Navigator::Post)->click();
        QVERIFY(ui.messages.isEmpty());
        // Post wrote the typed value to both marked rows only; row 1 keeps its empty field.
        QCOMPARE(column("StGeld"), (QStringList{"25.5", "", "25.5"}));
        QVERIFY(!team->isEnabled());
    }

    // The entry moves up in the grid while its new key is written: the grid
    // following it must not post it a second time.
    void changedSailNumberMovesTheRowOnce() {
        openEntriesTab();
        addEntries({"123", "ger"});
        // Row 1 holds "ger", which sorts after "123". Its new number 45 must move it to the front.
        entries().selectRow(1);
        auto* sail = control<QLineEdit>("EdSNr");
        sail->setFocus();
        QTRY_COMPARE(sail->text(), QString("ger"));
        sail->selectAll();
        keys("45");
        // Clears earlier records and queues Yes as the answer to the question that leaving the
        // changed field asks.
        ui.clear();
        ui.answers.enqueue(store::Answer::Yes);
        // Leaving the field asks exactly once. Afterwards the view is not editing, the row is
        // first and the current record is 45, so it was posted a single time.
        key(Qt::Key_Tab);
        QCOMPARE(ui.texts(), QStringList{"Sie haben die Segel-Nr. oder das Landeskennzeichen "
                                         "geändert!\rSoll die geänderte Segel-Nr. Übernommen "
                                         "werden?"});
        QVERIFY(!segler().isEditing());
        QCOMPARE(column("SNr"), (QStringList{"45", "123"}));
        QCOMPARE(segler().text("SNr"), QString("45"));
    }

    void everyControlHasItsCaption() {
        openEntriesTab();
        auto* tab = window->workForm()->tabWidget<app::EntriesTab>(app::WorkForm::Segler);
        // Every line edit, check box and table on the tab needs a non-empty accessible name. A
        // failure names the widget by its objectName.
        for (QWidget* widget : tab->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QCheckBox*>(widget) ||
                qobject_cast<QTableView*>(widget))
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(control("EdSNr")->accessibleName(), QString("Segel-Nr"));
        QCOMPARE(control("EdVschName")->accessibleName(), QString("Vorschoter Name"));
    }

    // "Quittung drucken" while a new entry is typed prints nothing: not the
    // boat shown on the results tab either.
    void receiptOfANewEntryPrintsNoOtherBoat() {
        openEntriesTab();
        addEntries({"1", "2"});
        WorkForm* form = window->workForm();
        // Class 1, race 1 is chosen on the results tab, so its seg view has rows and a boat is
        // shown there. Insert on the entries tab then leaves a new, unposted entry current.
        form->showTab(WorkForm::Ergebnisse);
        auto* classNumberEdit = form->findChild<QLineEdit*>("EdEKlNr");
        classNumberEdit->setFocus();
        typeAndEnter("1");
        QTRY_VERIFY(focus() && focus()->objectName() == QLatin1String("EdEWfNr"));
        typeAndEnter("1");
        QTRY_VERIFY(!window->fileGroup().views().seg.isEmpty());
        form->showTab(WorkForm::Segler);
        key(Qt::Key_Insert);
        QTRY_COMPARE(focus(), control("EdSNr"));
        const QString pdf = programFolder.filePath("Quittung.pdf");
        // Printing goes to a PDF file, so whether anything was printed shows as whether the file
        // exists.
        window->printer().setOutputFormat(QPrinter::PdfFormat);
        window->printer().setOutputFileName(pdf);
        window->action("ActSegQuittung")->trigger();
        QVERIFY(!QFile::exists(pdf));
    }

    // Spare width of the window goes to no column: the payment kind stays
    // as narrow as its letter, narrower than a name.
    void lastColumnTakesNoSpareWidth() {
        openEntriesTab();
        addEntries({"1"});
        // At 2400 pixels the grid grows past 2000, leaving spare width. QTRY_VERIFY waits for the
        // layout.
        window->resize(2400, 768);
        auto* grid = control<QTableView>("cxGridSe");
        QTRY_VERIFY(grid->width() > 2000);
        auto* model = qobject_cast<app::ViewModel*>(grid->model());
        QVERIFY(model);
        // A hidden ZArt column would make the width comparison meaningless.
        QVERIFY(!grid->isColumnHidden(model->columnOf("ZArt")));
        QVERIFY(grid->columnWidth(model->columnOf("ZArt")) <
                grid->columnWidth(model->columnOf("StmName")));
    }
};

QTEST_MAIN(TestEntriesTab)
#include "tst_entriestab.moc"
