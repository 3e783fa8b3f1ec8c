/*
 * Drives the scoring tab through its real widgets with Qt Test. Each test builds a Tab fixture,
 * which fills a RegattaFixture with one class of three boats placed in two races, wraps the
 * fixture's views and a ScriptedUi in a ScoringPresenter, then shows and resets the tab. The tests
 * find widgets by object name, type into the class field and click the race boxes and buttons.
 * They then check enabled and visible states, the grid model's cells and headers, focus order,
 * accessible names, the clipboard, and the fields written back to the tables. initTestCase runs
 * first and sets a comma as the decimal separator, which the expected point texts such as "2,0"
 * depend on.
 */
#include "app/pages/scoring/scoringgrid.h"
#include "app/pages/scoring/scoringtab.h"
#include "app/widgets/classnumberfield.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using app::ScoringGrid;
using app::ScoringTab;
using store::TableId;

namespace {

// The tab on a regatta whose class 1 has three boats with places in two
// races, shown as in the work form.
struct Tab {
    // Holds the regatta rows; the presenter reads them through tables.views, and tests read stored
    // class fields back through text() and value().
    RegattaFixture tables;
    // Receives what the presenter reports to the user, so tests assert on ui.messages and
    // ui.texts() without a dialog appearing.
    ScriptedUi ui;
    std::unique_ptr<entry::ScoringPresenter> presenter;
    // Declared after presenter so it is destroyed first, while the presenter it was built from
    // still exists.
    std::unique_ptr<ScoringTab> tab;

    // The class fields go straight to class 1, so a test can switch on scoring options before the
    // tab first reads the class.
    explicit Tab(const QVariantMap& classFields = {}) {
        tables.addClass(1, classFields);
        // Boat b gets sail number 1200 + b and place b in both races, so 1202 is "Boot 2" and is
        // placed 2 in races 1 and 2.
        for (int b = 1; b <= 3; ++b) {
            const QString key =
                tables.addBoat(QString::number(1200 + b), 1,
                               {{"StmName", QStringLiteral("Boot %1").arg(b)}, {"StmClub", "SVW"}});
            for (int race = 1; race <= 2; ++race)
                tables.addRace(key, race, {{"GesegRang", QString::number(b)}});
        }
        presenter = std::make_unique<entry::ScoringPresenter>(tables.views, ui);
        tab = std::make_unique<ScoringTab>(*presenter);
        tab->resize(1000, 700);
        tab->show();
        // Runs after show(), so the tab starts from its empty state with only the class field
        // enabled.
        tab->reset();
    }
    template <typename T> T* find(const QString& name) const {
        T* widget = tab->findChild<T*>(name);
        // Logs the missing object name before the null is returned, so a misspelt name shows in
        // the output before a crash on use.
        if (!widget)
            qWarning() << "missing" << name;
        return widget;
    }
    QLineEdit* classField() const { return find<QLineEdit>("EdWeKlNr"); }
    QCheckBox* race(int n) const { return find<QCheckBox>(QStringLiteral("ChBWeWf%1").arg(n)); }
    ScoringGrid* grid() const { return find<ScoringGrid>("StrGridE"); }
    // Types into the focused field and presses Return, then processes events so the presenter's
    // reaction is in place before the caller asserts.
    void chooseClass(const QString& text) {
        classField()->setFocus();
        QTest::keyClicks(classField(), text);
        QTest::keyClick(classField(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QStringList gridRow(int row) const {
        QStringList texts;
        const QAbstractItemModel* model = grid()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(row, c).data().toString().trimmed();
        return texts;
    }
};

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // Returns an empty string when Qt has no accessible interface for the widget, which makes the
    // name checks fail rather than crash.
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestScoringTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Must run before any tab exists, because every expected point text uses a comma.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void withoutClassOnlyTheClassFieldIsOn() {
        Tab t;
        QVERIFY(t.classField()->isEnabled());
        // All 15 race boxes are checked, not only the two races that have results.
        for (int race = 1; race <= 15; ++race)
            QVERIFY(!t.race(race)->isEnabled());
        QVERIFY(!t.find<QSpinBox>("SpinEdWeStreich")->isEnabled());
        QCOMPARE(t.find<QSpinBox>("SpinEdWeStreich")->value(), 0);
        QVERIFY(!t.find<QGroupBox>("GrBoxWeSek")->isVisible());
        QVERIFY(!t.find<QGroupBox>("GrBoxWe1")->isEnabled());
        QVERIFY(!t.find<QGroupBox>("GrBoxWe2")->isEnabled());
        QVERIFY(!t.find<QPlainTextEdit>("MemoKlHinweis")->isEnabled());
        QVERIFY(!t.grid()->isEnabled());
        QVERIFY(!t.find<QCheckBox>("ChBWeWf1F")->isVisible());
    }

    void choosingAndStartingFillsTheGrid() {
        Tab t({{"KlName", "Optimist A"}, {"KlHinweis", "Vorläufig"}, {"Anz_Strei", 1}});
        // The leading space still chooses class 1.
        t.chooseClass(" 1");
        QCOMPARE(t.find<QLineEdit>("EdWeKlName")->text(), QStringLiteral("Optimist A"));
        QCOMPARE(t.find<QPlainTextEdit>("MemoKlHinweis")->toPlainText(),
                 QStringLiteral("Vorläufig"));
        // Only races that have results become selectable: 1 and 2 exist in the fixture, race 3
        // does not.
        QVERIFY(t.race(2)->isEnabled());
        QVERIFY(!t.race(3)->isEnabled());
        QCOMPARE(t.find<QSpinBox>("SpinEdWeStreich")->value(), 1);
        // Focus moves through queued events, so QTRY waits for it instead of reading it at once.
        QTRY_COMPARE(QApplication::focusWidget(), t.race(1));

        t.race(1)->click();
        t.race(2)->click();
        // After races 1 and 2 are clicked, the marks text has "1" in its first two of 15 positions
        // and "0" in the rest.
        QCOMPARE(t.tab->presenter().marks().text(), QStringLiteral("110000000000000"));
        // With no discards, the total is the plain sum: boat 2 gets 2,0 + 2,0 = 4,0 in the second
        // to last column.
        t.find<QSpinBox>("SpinEdWeStreich")->setValue(0);
        t.find<QPushButton>("WeStart")->click();
        QVERIFY(t.ui.messages.isEmpty());
        QCOMPARE(t.grid()->model()->rowCount(), 3);
        // Boat 2 came second twice.
        QCOMPARE(t.gridRow(1),
                 (QStringList{"2", "1202", "Boot 2", "2", "2,0", "2", "2,0", "4,0", ""}));
        // The visible points header spans two lines and holds the arrow text; the accessible role
        // below replaces it.
        QCOMPARE(t.grid()->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("1  ====>\n    Pkt"));
        // A screen reader reads the race, not the arrows.
        QCOMPARE(t.grid()->model()->headerData(3, Qt::Horizontal, Qt::AccessibleTextRole),
                 QVariant(QStringLiteral("Wettfahrt 1 Rang")));
        QCOMPARE(t.grid()->model()->headerData(4, Qt::Horizontal, Qt::AccessibleTextRole),
                 QVariant(QStringLiteral("Wettfahrt 1 Punkte")));
        // Starting the run stores the same marks in the class's Gewert_Wf field.
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "Gewert_Wf"),
                 QStringLiteral("110000000000000"));
    }

    // Tab walks the race boxes along their row before it leaves them for
    // the discards and the run's buttons.
    void tabWalksTheRacesInARow() {
        Tab t({{"Anz_Strei", 1}});
        t.chooseClass("1");
        QTRY_COMPARE(QApplication::focusWidget(), t.race(1));
        const QList<QWidget*> walk = {t.race(2), t.find<QSpinBox>("SpinEdWeStreich"),
                                      t.find<QPushButton>("WeStart")};
        for (QWidget* next : walk) {
            // Each Tab press must land on the next widget in walk; the Backtab at the end must
            // return from the start button to the spin box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), walk.at(1));
    }

    // Every stop of the Tab key is a control a screen reader names; none is
    // an empty frame around the others.
    void everyTabStopIsNamed() {
        Tab t({{"Anz_Strei", 1}});
        // Runs once before and once after a class is chosen, because the enabled controls, and so
        // the Tab stops, differ between the two states.
        for (const bool chosen : {false, true}) {
            if (chosen)
                t.chooseClass("1");
            t.classField()->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), t.classField());
            // 25 presses go past the last stop and wrap, so every stop in both directions of the
            // cycle is visited.
            for (int stop = 0; stop < 25; ++stop) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                // On failure the message names the widget's class, which identifies the unnamed
                // stop.
                QVERIFY2(!accessibleName(focus).trimmed().isEmpty(),
                         qPrintable(focus->metaObject()->className()));
            }
        }
    }

    void refusedClassKeepsTheFieldEmpty() {
        Tab t;
        t.chooseClass("A7"); // the field takes no letter
        // Exactly one message is reported, and it names the number that was actually typed.
        QCOMPARE(t.ui.texts(), QStringList{"Die Klassen-Nr. 7  existiert nicht!"});
        QCOMPARE(t.classField()->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), t.classField());
        QVERIFY(!t.race(1)->isEnabled());
    }

    // A double click lists the classes as they are now; a picked line
    // chooses its class.
    void classListPicksAClass() {
        Tab t({{"KlName", "Optimist A"}});
        t.tables.addClass(4, {{"KlName", "Laser"}});
        auto* field = t.find<app::ClassNumberField>("EdWeKlNrPanel");
        QTest::mouseDClick(t.classField(), Qt::LeftButton);
        QVERIFY(field->isListShown());
        // The list shows class 4, which was added after the tab was built, as the second line, in
        // the form number, tab, name.
        QListWidget* list = field->list();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("4\tLaser"));
        // Row 0 is class 1, so Return on it must choose class 1 and fill its name.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(t.tab->presenter().classNumber(), 1);
        QCOMPARE(t.classField()->text().trimmed(), QStringLiteral("1"));
        QCOMPARE(t.find<QLineEdit>("EdWeKlName")->text(), QStringLiteral("Optimist A"));
        QTRY_COMPARE(t.tab->focusWidget(), t.race(1));
    }

    void detailBoxesRebuildTheGridAndAreStored() {
        Tab t({{"Wert_Art", "K"}, {"Erg_Art", "R"}});
        t.chooseClass("1");
        t.race(1)->click();
        t.find<QPushButton>("WeStart")->click();
        // Column count before the club box is ticked, so the added column can be counted.
        const int plain = t.grid()->model()->columnCount();
        QVERIFY(!t.find<QCheckBox>("ChBoxWeGesZt")->isEnabled());
        QVERIFY(!t.find<QCheckBox>("ChBoxWeBerZt")->isEnabled());
        t.find<QCheckBox>("ChBoxWeClub")->click();
        QCOMPARE(t.grid()->model()->columnCount(), plain + 1);
        QCOMPARE(t.gridRow(0).at(3), QStringLiteral("SVW"));
        // The ticked detail is stored in the class's WeDetails field, not only shown.
        QCOMPARE(t.tables.value(TableId::Klassen, {1}, "WeDetails").toInt(), 1);
        // The name stays in place; the club scrolls with the races.
        auto* fixed = t.grid()->findChild<QTableView*>("StrGridEFixed");
        QVERIFY(fixed);
        // Column 2, the name, is shown in the fixed part; column 3, the club, is hidden there, so
        // it is shown in the scrolling part.
        QVERIFY(!fixed->isColumnHidden(2));
        QVERIFY(fixed->isColumnHidden(3));
    }

    void fixedRowOfGroupScoredClass() {
        // GR_Wert makes the fixed race boxes visible for this class.
        Tab t({{"GR_Wert", true}});
        t.chooseClass("1");
        auto* fixed = t.find<QCheckBox>("ChBWeWf2F");
        QVERIFY(fixed->isVisible());
        fixed->click();
        t.race(1)->click();
        // Fixing race 2 and then choosing race 1 gives "1" and "2" in the first two positions of
        // the marks text.
        QCOMPARE(t.tab->presenter().marks().text(), QStringLiteral("120000000000000"));
    }

    void abortClearsTheTab() {
        Tab t;
        t.chooseClass("1");
        t.race(1)->click();
        t.find<QPushButton>("WeStart")->click();
        t.find<QPushButton>("WeAbbrechen")->click();
        QCOMPARE(t.classField()->text(), QString());
        QVERIFY(!t.race(1)->isChecked());
        // After abort the grid falls back to its empty layout of four columns and one row.
        QCOMPARE(t.grid()->model()->columnCount(), 4);
        QCOMPARE(t.grid()->model()->rowCount(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), t.classField());
    }

    void leavingTheTabStartsItOver() {
        Tab t;
        t.chooseClass("1");
        t.race(1)->click();
        t.find<QPushButton>("WeStart")->click();
        // Hiding alone resets the presenter to class 0 and empties the field and grid; no button
        // is pressed.
        t.tab->hide();
        QCOMPARE(t.tab->presenter().classNumber(), 0);
        QCOMPARE(t.classField()->text(), QString());
        QCOMPARE(t.grid()->model()->rowCount(), 1);
        t.tab->show();
        QTRY_COMPARE(t.tab->focusWidget(), t.classField());
    }

    // Alt+S starts the run although the menu bar has "&Stammdaten".
    void accessKeysWinOverTheMenuBar() {
        Tab t;
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Stammdaten"));
        // The window reparents the tab while the fixture's unique_ptr still owns it;
        // takeCentralWidget at the end hands it back, so the tab is not deleted twice.
        window.setCentralWidget(t.tab.get());
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        t.chooseClass("1");
        t.race(1)->click();
        QTRY_VERIFY(t.tab->isAncestorOf(QApplication::focusWidget()));
        // Alt+S must trigger the start button; the check on activePopupWidget below proves the
        // menu did not open instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(t.grid()->model()->rowCount(), 3);
        QVERIFY(!QApplication::activePopupWidget());
        window.takeCentralWidget();
    }

    void classNoteIsStored() {
        Tab t;
        t.chooseClass("1");
        auto* note = t.find<QPlainTextEdit>("MemoKlHinweis");
        note->setFocus();
        // The note is stored while typing, without any button being pressed.
        QTest::keyClicks(note, "Bahn B");
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "KlHinweis"), QStringLiteral("Bahn B"));
    }

    void ctrlCCopiesSelectionOrAll() {
        Tab t;
        t.chooseClass("1");
        t.race(1)->click();
        t.find<QPushButton>("WeStart")->click();
        ScoringGrid* grid = t.grid();
        grid->setFocus();
        // Cells 1 and 2 of row 0 are boat 1's sail number and name, so the copy is one
        // tab-separated line ended by a newline.
        grid->selectionModel()->select(grid->model()->index(0, 1), QItemSelectionModel::Select);
        grid->selectionModel()->select(grid->model()->index(0, 2), QItemSelectionModel::Select);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1201\tBoot 1\n"));
        grid->selectAll();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        // Two header lines, three boat rows, and the empty piece that split() leaves after the
        // final newline.
        QCOMPARE(lines.size(), 2 + 3 + 1);
        // Race 2 has results, so its (empty) group is there too.
        QCOMPARE(lines[1], QStringLiteral("Rang\tSegel-Nr\tStmann/frau\tRang\tPkt\tRang\tPkt\tPkt\t"
                                          "RL-Pkt"));
    }

    // Each row pairs an object name with the accessible name its caption must give it.
    void controlsAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::newRow("class") << "EdWeKlNr"
                               << "Kl-Nr";
        QTest::newRow("discards") << "SpinEdWeStreich"
                                  << "Streicher";
        QTest::newRow("race") << "ChBWeWf3"
                              << "Wettfahrt 3";
        QTest::newRow("fixed race") << "ChBWeWf3F"
                                    << "Wettfahrt 3 fixieren";
        QTest::newRow("start") << "WeStart"
                               << "Start";
        QTest::newRow("abort") << "WeAbbrechen"
                               << "Abbrechen";
        QTest::newRow("detail") << "ChBoxWeBoot"
                                << "Boot/Yardstick";
        QTest::newRow("take-over") << "RBtnWePrim"
                                   << "Wertung von Primärklasse übernehmen  (empfohlen)";
        QTest::newRow("note") << "MemoKlHinweis"
                              << "Hinweis für die Ergebnisliste dieser Klasse ...";
        QTest::newRow("grid") << "StrGridE"
                              << "Ergebnisse des Wertungslaufs";
    }
    void controlsAreNamedByTheirCaptions() {
        QFETCH(QString, object);
        Tab t;
        auto* widget = t.find<QWidget>(object);
        QVERIFY(widget);
        // Compares against the "name" column of the current data row.
        QTEST(accessibleName(widget), "name");
    }
};

// Creates the QApplication that the widgets, focus handling and clipboard in these tests need.
QTEST_MAIN(TestScoringTab)
#include "tst_scoringtab.moc"
