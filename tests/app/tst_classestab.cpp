#include "app/dialogs/classselectiondialog.h"
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/classes/classestab.h"
#include "app/widgets/navigator.h"
#include "directsql.h"
#include "entry/classselection.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "tabwindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;

class TestClassesTab : public QObject, TabWindow {
    Q_OBJECT

    void type(const char* name, const QString& text) {
        auto* field = control<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void enter(const char* name) { QTest::keyClick(control(name), Qt::Key_Return); }
    // A key as the user presses it: to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    }
    static void typeKeys(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, text);
    }
    // Number, name and the navigator's remaining columns of each grid row.
    QStringList gridTexts() const {
        QAbstractItemModel* model = control<QTableView>("cxGridKl")->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 3; ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    // A class typed as a keyboard user does: Einfg, number, name, post.
    void typeClass(const QString& number, const QString& name) {
        press(Qt::Key_Insert);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeKeys(number);
        next();
        typeKeys(name);
        press(Qt::Key_Return, Qt::ControlModifier);
    }
    // Enter n times: on to the n-th field after the one with the focus.
    void next(int n = 1) {
        for (int i = 0; i < n; ++i)
            press(Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        // The club and boat-type files that every opened group opens too.
        QVERIFY(writeMasterFiles());
    }
    void init() { QVERIFY(showWindow()); }
    void cleanup() { closeWindow(); }

    void noGroupLeavesTheTabDisabled() {
        QVERIFY(!control("EdRegName")->isEnabled());
        QVERIFY(!control("EdKlNr")->isEnabled());
        QVERIFY(!control("cxGridKl")->isEnabled());
        QVERIFY(!window->action("ActKlBemerk")->isEnabled());
    }

    void typedClassesReachTheGridByKeyboard() {
        QVERIFY(window->fileGroup().newGroup());
        QVERIFY(control("EdKlNr")->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        // An empty list: typing a number starts a new class, every digit of
        // it counting.
        type("EdKlNr", "12");
        QCOMPARE(control<QLineEdit>("EdKlNr")->text(), QStringLiteral("12"));
        QVERIFY(control("NavKlassenPost")->isEnabled());
        type("EdKlNr", "2");
        enter("EdKlNr");
        QCOMPARE(QApplication::focusWidget(), control("EdKlName"));
        type("EdKlName", "Laser");
        control<app::Navigator>("NavKlassen")->button(app::Navigator::Post)->click();
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(gridTexts(), QStringList{"2|Laser|Klassen-Wertung"});
        QCOMPARE(control<QComboBox>("Combo_EArt")->currentText(), QStringLiteral("Rangplatz"));
        QVERIFY(window->fileGroup().isChanged());
    }

    void refusedNumberBringsMessageAndFocusBack() {
        QVERIFY(window->fileGroup().newGroup());
        control<app::Navigator>("NavKlassen")->button(app::Navigator::Insert)->click();
        type("EdKlNr", "16");
        enter("EdKlNr");
        QCOMPARE(ui.texts(), QStringList{"Eine ungültige Klassen-Nr. wurde eingegeben! \r"
                                         "Gültige Klassennummern sind 1 bis 15"});
        QTRY_COMPARE(control<QLineEdit>("EdKlNr")->selectedText(), QStringLiteral("16"));
        QCOMPARE(QApplication::focusWidget(), control("EdKlNr"));
    }

    // New, three classes and save, with the keyboard only. Fields the user
    // passes over keep the defaults of a new class.
    void threeClassesByKeyboardAreSavedAsTyped() {
        press(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        press(Qt::Key_Insert);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        // Number, name, scoring kind ("Y"), on to the crew size, one less.
        typeKeys("1");
        next();
        typeKeys("Laser");
        next();
        typeKeys("Y");
        next(5);
        QCOMPARE(QApplication::focusWidget(), control("ComboMsch"));
        press(Qt::Key_Down);
        press(Qt::Key_Return, Qt::ControlModifier);
        press(Qt::Key_Insert);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeKeys("2");
        next();
        typeKeys("420er");
        next(3);
        QCOMPARE(QApplication::focusWidget(), control("ComboPSyst"));
        typeKeys("B");
        press(Qt::Key_Return, Qt::ControlModifier);
        press(Qt::Key_Insert);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeKeys("3");
        next();
        typeKeys("Gesamt");
        next(8);
        QCOMPARE(QApplication::focusWidget(), control("ComboPriSek"));
        typeKeys("S");
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());

        const QString rFile = programFolder.filePath("Tastatur.R04");
        ui.fileNames.enqueue(rFile);
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(
            queryTexts(programFolder.filePath("Tastatur.K04"),
                       "select KlNr, KlName, Wert_Art, Erg_Art, Pkt_System, Kl_Art, Msch_St "
                       "from Klassen order by KlNr"),
            (QStringList{"1|Laser|Y|Z|LPS|P|1", "2|420er|K|R|BPS|P|2", "3|Gesamt|K|R|LPS|S|2"}));
    }

    // "Beste je Team" is open with team scoring only, and is reached and
    // typed by keyboard after the racing rules.
    void teamBestBoatsByKeyboard() {
        QVERIFY(window->fileGroup().newGroup());
        typeClass("1", "Nationen");
        auto* best = control<QSpinBox>("SpinTeamBeste");
        QVERIFY(!best->isEnabled());
        control("ChBoxTeamW")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control("ChBoxTeamW"));
        press(Qt::Key_Space);
        QVERIFY(best->isEnabled());
        // On past the racing rules (their percentage and A5.3 are closed).
        for (int i = 0; i < 4 && QApplication::focusWidget() != best; ++i)
            next();
        QCOMPARE(QApplication::focusWidget(), best);
        press(Qt::Key_A, Qt::ControlModifier);
        typeKeys("3");
        next();
        QVERIFY(QApplication::focusWidget() != best);
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        const store::View& klassen = window->fileGroup().views().klassen;
        QCOMPARE(klassen.value("ReserveF").toDouble(), 3.0);
        QCOMPARE(best->value(), 3);
    }

    void headerClickOrdersGridAndNavigator() {
        QVERIFY(window->fileGroup().newGroup());
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeClass("3", "Laser");
        typeClass("1", "Pirat");
        typeClass("2", "420er");
        QCOMPARE(ui.texts(), QStringList());
        auto* grid = control<QTableView>("cxGridKl");
        // The grid shows each posted class at once, in the order of KlNr.
        QCOMPARE(gridTexts(), (QStringList{"1|Pirat|Klassen-Wertung", "2|420er|Klassen-Wertung",
                                           "3|Laser|Klassen-Wertung"}));
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(gridTexts(), (QStringList{"2|420er|Klassen-Wertung", "3|Laser|Klassen-Wertung",
                                           "1|Pirat|Klassen-Wertung"}));
        // The navigator walks the classes in the grid's order, the grid's
        // current row following the panel.
        control<app::Navigator>("NavKlassen")->button(app::Navigator::First)->click();
        QCOMPARE(control<QLineEdit>("EdKlNr")->text(), QStringLiteral("2"));
        control<app::Navigator>("NavKlassen")->button(app::Navigator::Next)->click();
        QCOMPARE(control<QLineEdit>("EdKlNr")->text(), QStringLiteral("3"));
        QCOMPARE(grid->currentIndex().row(), 1);
        // A row chosen in the grid is the class in the panel.
        grid->setCurrentIndex(grid->model()->index(2, 1));
        QCOMPARE(control<QLineEdit>("EdKlName")->text(), QStringLiteral("Pirat"));
    }

    // Class 3 renumbered to 1 moves to the top of the grid while it is
    // written: the grid following it must not post it a second time.
    void renumberedClassMovesTheRowOnce() {
        QVERIFY(window->fileGroup().newGroup());
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeClass("2", "420er");
        typeClass("3", "Laser");
        auto* grid = control<QTableView>("cxGridKl");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(control<QLineEdit>("EdKlNr")->text(), QStringLiteral("3"));
        type("EdKlNr", "1");
        enter("EdKlNr");
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!window->fileGroup().views().klassen.isEditing());
        QCOMPARE(gridTexts(), (QStringList{"1|Laser|Klassen-Wertung", "2|420er|Klassen-Wertung"}));
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(control<QLineEdit>("EdKlName")->text(), QStringLiteral("Laser"));
    }

    // Einfg on a class not posted yet posts it and starts the next one,
    // from the panel and from the grid alike; what follows is typed into
    // the new class, not over the pending one.
    void insertPostsThePendingClass() {
        press(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeKeys("2");
        next();
        typeKeys("420er");
        typeClass("3", "Gesamt");
        press(Qt::Key_Insert);
        QTRY_COMPARE(QApplication::focusWidget(), control("EdKlNr"));
        typeKeys("4");
        next();
        typeKeys("Laser");
        // Past the fields of the panel (the racing rules' percentage and
        // A5.3 are off under the program's rules) to the grid.
        next(13);
        QCOMPARE(QApplication::focusWidget(), control("cxGridKl"));
        typeClass("5", "Pirat");
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(gridTexts(), (QStringList{"2|420er|Klassen-Wertung", "3|Gesamt|Klassen-Wertung",
                                           "4|Laser|Klassen-Wertung", "5|Pirat|Klassen-Wertung"}));
    }

    void remarkPanelByTheMenu() {
        QVERIFY(window->fileGroup().newGroup());
        QVERIFY(!control("PanelRegBemerk")->isVisible());
        window->action("ActKlBemerk")->trigger();
        QVERIFY(control("PanelRegBemerk")->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), control("MemoRegBemerk"));
        // Enter in the note is a line break, not the next field.
        QTest::keyClicks(control("MemoRegBemerk"), "Starkwind");
        QTest::keyClick(control("MemoRegBemerk"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), control("MemoRegBemerk"));
        QTest::mouseClick(control("BtnRegBemerkOk"), Qt::LeftButton);
        QVERIFY(!control("PanelRegBemerk")->isVisible());
        QCOMPARE(window->fileGroup().views().regatta.text("RegBemerk"),
                 QStringLiteral("Starkwind\n"));
    }

    void everyControlIsNamedByItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<const char*, const char*>> controls = {
            {"EdRegName", "Name der Veranstaltung"},
            {"EdRegDatum", "Datum"},
            {"EdWfLeiter", "Wettfahrt-Leiter"},
            {"EdKlNr", "KlNr"},
            {"EdKlName", "Klassen-Name"},
            {"Combo_WArt", "Wertungs-Art"},
            {"Combo_EArt", "Ergebnis-Art"},
            {"ComboPSyst", "Pkt-Syst"},
            {"ComboWRegeln", "Wettfahrtregeln"},
            {"SpinStrafe", "Strafe %"},
            {"ChBoxA53", "A5.3"},
            {"ChBoxRLWert", "RL-W"},
            {"EdQFakt", "RL-F"},
            {"ComboMsch", "Msch"},
            {"ChBoxJahrgang", "Jahrg"},
            {"ComboPriSek", "P / S"},
            {"ChBoxGRWert", "GR-W"},
            {"ChBoxMOF", "MO-F"},
            {"ChBoxTeamW", "Team-W"},
            {"SpinTeamBeste", "Beste je Team"},
            {"cxGridKl", "Klassen"},
            {"MemoRegBemerk", "Bemerkung zum Ablauf der Veranstaltung ..."},
            {"NavKlassenInsert", "Datensatz einfügen"},
            {"NavKlassenPost", "Datensatz übernehmen"},
        };
        for (const auto& [name, caption] : controls)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
    }
    void everyControlIsNamedByItsCaption() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget* widget = window->workForm()->findChild<QWidget*>(name);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        // A labelled control is reached by the label's access key.
        for (QLabel* label : window->workForm()->findChildren<QLabel*>())
            if (label->buddy() == widget)
                QCOMPARE(label->text().remove(QLatin1Char('&')).trimmed(), caption);
    }

    void selectionDialogTakesTheTicks() {
        QVERIFY(window->fileGroup().newGroup());
        store::ClassTable classes;
        classes[1] = {true, "Opti A"};
        classes[2] = {true, "Opti B"};
        classes[2].klArt = "S";
        entry::ClassSelection selection(classes, entry::ClassSelection::Purpose::Results);
        app::ClassSelectionDialog dialog(window.get());
        QString chosen;
        QTimer::singleShot(0, &dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl von Klassen"));
            QVERIFY(!dialog.box(2)->isEnabled());
            QCOMPARE(dialog.box(1)->text(), QStringLiteral("1  Opti A"));
            // The first box that can be ticked has the focus.
            QCOMPARE(dialog.focusWidget(), dialog.box(1));
            QTest::keyClick(dialog.box(1), Qt::Key_Space);
            dialog.accept();
        });
        chosen = dialog.choose(selection);
        QCOMPARE(chosen, QStringLiteral("1"));
        QVERIFY(classes[1].chosenForResults);
    }
};

QTEST_MAIN(TestClassesTab)
#include "tst_classestab.moc"
