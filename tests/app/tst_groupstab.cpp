/*
 * Qt Test cases for the group formation tab, using the TabWindow base to show and close a main
 * window around each case. groupRegatta builds a fresh file group with two primary classes, one
 * secondary class and ten boats ranked by "Quali", then brings the tab to the front. The cases
 * check accessible names and grid headings, and when the tab shows or hides. They walk the
 * grouping wizard by keyboard from inside its modal loop and save the result to disk, where it is
 * checked with SQL queries. They also type into the grid's "Quali" column.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/groups/groupstab.h"
#include "app/pages/groups/groupwizarddialog.h"
#include "directsql.h"
#include "entry/groupspresenter.h"
#include "entry/workformpresenter.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/table.h"
#include "tabwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;
using store::TableId;

namespace {

// Walks the accessibility tree depth first and collects every non-empty name. Invisible nodes are
// skipped with their whole subtree.
void collectNames(QAccessibleInterface* node, QStringList& names) {
    if (!node || node->state().invisible)
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        names << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

// Fields that the map leaves out keep the row's default values.
void insert(store::Table& table, const QVariantMap& fields) {
    store::Row row(table.layout().fieldCount());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row[table.layout().fieldIndex(it.key())] = it.value();
    table.insertRow(row);
}

QWidget* focus() {
    return QApplication::focusWidget();
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focus(), key, modifiers);
}

// Tab until the button has the focus, then Enter presses it.
bool pressByKeyboard(QWidget* window, const char* name) {
    // Gives up after 20 Tab presses, or when nothing has the focus.
    for (int i = 0; i < 20 && focus() && focus()->objectName() != QLatin1String(name); ++i)
        key(Qt::Key_Tab);
    // The focused control must also belong to the given window, so a control with the same name in
    // another window is never pressed.
    if (!focus() || focus()->objectName() != QLatin1String(name) || focus()->window() != window)
        return false;
    key(Qt::Key_Return);
    return true;
}

} // namespace

class TestGroupsTab : public QObject, TabWindow {
    Q_OBJECT

    // Classes 1 and 2 (primary, "Gr-W") and 9 (secondary, "Gr-W"), ten boats
    // with "Quali" 1 to 10, and the tab "Gruppen" in front.
    void groupRegatta() {
        // Starting a new group leaves only the rows inserted below.
        QVERIFY(window->fileGroup().newGroup());
        store::Table& klassen = *window->fileGroup().table(TableId::Klassen);
        // GR_Wert is true for all three classes. Kl_Art marks classes 1 and 2 as primary and class
        // 9 as secondary.
        for (const auto& [number, kind] : {std::pair{1, "P"}, {2, "P"}, {9, "S"}})
            insert(klassen, {{"KlNr", number},
                             {"KlName", QStringLiteral("Klasse %1").arg(number)},
                             {"Wert_Art", "K"},
                             {"W_Art", "Klassen-Wertung"},
                             {"Erg_Art", "R"},
                             {"E_Art", "Rangplatz"},
                             {"Pkt_System", "LPS"},
                             {"Kl_Art", kind},
                             {"Msch_St", "1"},
                             {"GR_Wert", true},
                             {"Gewert_Wf", QString(15, QLatin1Char('0'))}});
        store::Table& segler = *window->fileGroup().table(TableId::Segler);
        // Sail numbers count down while "Quali" counts up: q=1 gets "199" and q=10 gets "190".
        // Sorting by sail number therefore differs from sorting by "Quali".
        for (int q = 1; q <= 10; ++q) {
            const QString sail = QString::number(200 - q);
            insert(segler, {{"SSNr", store::composeSSNr(sail, "GER", 1)},
                            {"SNr", sail},
                            {"Nat", "GER"},
                            {"StmName", QStringLiteral("Segler %1").arg(q)},
                            {"QualRg", q}});
        }
        window->workFormPresenter().setTabShown(entry::Gruppen, true);
        window->workForm()->showTab(WorkForm::Gruppen);
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Gruppen);
    }

private slots:
    void initTestCase() {
        // Runs once for the whole test run, before init opens the first window.
        store::setDecimalSeparator(u',');
        QVERIFY(writeMasterFiles());
    }
    void init() { QVERIFY(showWindow()); }
    void cleanup() { closeWindow(); }

    void controlsAreNamedByTheirCaptions() {
        groupRegatta();
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(
                         window->workForm()->tabWidget<app::GroupsTab>(app::WorkForm::Gruppen)),
                     names);
        for (const char* caption :
             {"Gruppenbildung vor dem ersten Start", "Neue Gruppen nach gesegelten Wettfahrten",
              "Gruppenbildung für Final-Wettfahrten", "Ende der Manuellen Gruppenbildung.",
              "Quali-Spalte mit Zufallszahlen füllen ", "Grundstellung:  Gruppen löschen",
              "Gruppen"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
        auto* grid = control<QTableView>("cxGridSeGr");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Land", "Segel-Nr", "St´mann-Name", "Vorname", "Club",
                                        "Quali", "P-Kl", "S-Kl"}));
        QVERIFY(!control("BtnManualDone")->isEnabled());

        // Every panel the first grouping walks through names its controls.
        QStringList wizardNames;
        // runWizard hands the dialog to the callback. The callback checks the panel sequence 1, 2,
        // 11, moves on with next after each panel, and collects the names shown on each one.
        window->workForm()
            ->tabWidget<app::GroupsTab>(app::WorkForm::Gruppen)
            ->runWizard(entry::GroupWizard::Start::First, [&](app::GroupWizardDialog& dialog) {
                // On failure, QCOMPARE returns from the lambda and records the failure for the
                // test.
                QCOMPARE(dialog.objectName(), QStringLiteral("DlgGrup"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Gruppen bilden für Gruppenwertung"));
                for (int panel : {1, 2, 11}) {
                    QCOMPARE(dialog.wizard().panel(), panel);
                    collectNames(QAccessible::queryAccessibleInterface(&dialog), wizardNames);
                    dialog.wizard().next();
                }
            });
        for (const char* caption :
             {"Art der Gruppenwertung . . .", "Zurück", "Weiter", "Abbrechen",
              "Wechselnde Gruppenzuordnung der Boote nach dem Meandersystem.",
              "Feste Zuordnung der Boote zu den Gruppen B, G, R und Y.",
              "Anzahl der geplanten Gruppen", "Automatische Gruppenzuordnung der Boote.",
              "Manuelle Gruppenzuordnung der Boote."})
            QVERIFY2(wizardNames.contains(QString::fromUtf8(caption)), caption);
    }

    // The tab is shown while a class has group scoring, decided when the
    // classes tab is left, and hidden for good once a final is scored.
    void tabHidesOnceAFinalIsScored_data() {
        // One row leaves ResB4 false and the other sets it, and both rows run the same test body.
        QTest::addColumn<bool>("finalScored");
        QTest::newRow("no final") << false;
        QTest::newRow("final scored") << true;
    }
    void tabHidesOnceAFinalIsScored() {
        QFETCH(bool, finalScored);
        groupRegatta();
        store::Table& regatta = *window->fileGroup().table(TableId::Regatta);
        const store::RowId id = regatta.rowIds().front();
        // The first Regatta row's ResB4 holds the flag that the test checks.
        regatta.updateFields(id, {{regatta.layout().fieldIndex("ResB4"), finalScored}});
        window->workForm()->showTab(WorkForm::Klassen);
        // The other way round first, so that leaving the classes decides.
        window->workFormPresenter().setTabShown(entry::Gruppen, finalScored);
        // Leaving the classes tab for the boats tab is the moment at which the visibility must be
        // decided again. With finalScored true the tab was forced visible and must now be hidden;
        // with false it was forced hidden and must come back.
        window->workForm()->showTab(WorkForm::Segler);
        QCOMPARE(window->workForm()->isTabShown(WorkForm::Gruppen), !finalScored);
    }

    // By keyboard: "Gruppenbildung vor dem ersten Start", meander, two
    // groups, automatic, "Beenden", save.
    void firstGroupingByKeyboard() {
        groupRegatta();
        QPushButton* first = control<QPushButton>("BtnAnfang");
        first->setFocus();
        QTRY_COMPARE(focus(), first);
        QStringList panels;
        bool driven = false;
        // The zero-delay timer runs once Return has opened the wizard. Because the wizard is
        // modal, the lambda runs inside its event loop, and key returns only after the wizard
        // closes.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<app::GroupWizardDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The dialog is activated explicitly so that the key presses reach it even where no
            // window manager activates it.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // At most four presses of "Weiter". The loop stops early if the dialog hides, and
            // records each panel number before pressing.
            for (int step = 0; step < 4 && dialog->isVisible(); ++step) {
                panels << QString::number(dialog->wizard().panel());
                QVERIFY(pressByKeyboard(dialog, "BtnGrWeiter"));
            }
            driven = true;
        });
        key(Qt::Key_Return);
        // QTRY_VERIFY waits until the timer's lambda has finished, whatever happened inside it.
        QTRY_VERIFY(driven);
        QCOMPARE(panels, (QStringList{"1", "2", "11", "3"}));
        // The single information message reports the classes used.
        QCOMPARE(ui.messages.size(), 1); // the classes used
        QCOMPARE(ui.messages.first().icon, store::Icon::Information);

        const QString rFile = programFolder.filePath("Name.r04");
        // The queued file name answers the save dialog that Ctrl+S opens, so saving runs without a
        // real file chooser.
        ui.fileNames.enqueue(rFile);
        // The main window must be active again after the wizard closes, or Ctrl+S would not reach
        // its shortcut.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->fileGroup().isChanged());
        // Reads the saved boats file. In "Quali" order the primary class runs 1, 2, 2, 1, 1, 2, 2,
        // 1, 1, 2, and every boat gets secondary class 9.
        QCOMPARE(queryTexts(programFolder.filePath("Name.S04"),
                            "select QualRg, PKl, SK1 from Segler order by QualRg"),
                 (QStringList{"1|1|9", "2|2|9", "3|2|9", "4|1|9", "5|1|9", "6|2|9", "7|2|9",
                              "8|1|9", "9|1|9", "10|2|9"}));
        QCOMPARE(queryTexts(rFile, "select GrupArt, GrupZahl, GrupWfn from Regatta"),
                 QStringList{"1|2|0"});
    }

    // "Quali" is typed in the grid; a refused text leaves the old value.
    void qualiTypedInTheGrid() {
        groupRegatta();
        auto* grid = control<QTableView>("cxGridSeGr");
        // Model column 5 is expected to be "Quali". The header check right after makes the test
        // fail plainly if the column order changes.
        const int column = 5;
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(),
                 QStringLiteral("Quali"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, column));
        QTRY_COMPARE(focus(), grid);
        // The first key opens the editor, which takes the next.
        QTest::keyClick(grid, Qt::Key_4);
        QTest::keyClicks(focus(), "2");
        QTest::keyClick(focus(), Qt::Key_Return);
        QTRY_COMPARE(grid->model()->index(0, column).data().toString().trimmed(),
                     QStringLiteral("42"));
        // Typing "x" opens a new editor with a non-numeric text. Return then commits it, and the
        // input is refused.
        QTest::keyClick(grid, Qt::Key_X);
        QTest::keyClick(focus(), Qt::Key_Return);
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.lastText(), QStringLiteral("Der eingegebene Wert  \"x\"  ist ungültig! \r"
                                               "Bitte nur numerische Werte eingeben!"));
        // After the refusal the cell still shows "42".
        QCOMPARE(grid->model()->index(0, column).data().toString().trimmed(), QStringLiteral("42"));
        // The file group still counts as changed because of the accepted "42" edit earlier.
        QVERIFY(window->fileGroup().isChanged());
    }
};

QTEST_MAIN(TestGroupsTab)
#include "tst_groupstab.moc"
