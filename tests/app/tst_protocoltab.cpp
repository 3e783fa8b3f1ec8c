/*
 * Tests the race-protocol tab of the main window by driving it through the keyboard, using the
 * helpers inherited from TabWindow. The master files are written once, with a comma as decimal
 * separator, and every test gets a freshly shown window that is closed again afterwards. Most
 * tests first call openProtocolTab, which makes a group, types and posts a class, and brings the
 * protocol tab to the front. The tests check which controls are enabled and visible, the file that
 * a saved protocol lands in, renumbering, the refusal of a bad time, and the accessible names of
 * the controls.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "directsql.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "tabwindow.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;

class TestProtocolTab : public QObject, TabWindow {
    Q_OBJECT

    // A new group with class 1 typed on the classes tab, then the protocol
    // tab brought to the front by Ctrl+Tab, all by keyboard.
    void openProtocolTab(bool newGroup = true) {
        // A caller that has already made a group and changed its regatta options passes false, so
        // those options are kept.
        if (newGroup)
            QVERIFY(window->fileGroup().newGroup());
        // The focus arrives through queued events, so the check is retried until the class number
        // field has it.
        QTRY_COMPARE(focus(), control("EdKlNr"));
        typeAndEnter("1");
        keys("Opti A");
        // Ctrl+Return posts the class row typed as number 1, named "Opti A".
        key(Qt::Key_Return, Qt::ControlModifier);
        // Any message here means the class was refused, and the later steps would run without a
        // class.
        QVERIFY(ui.messages.isEmpty());
        // The loop stops after ten presses, so a tab that is never reached fails at the comparison
        // below instead of looping forever.
        for (int i = 0; i < 10 && window->workForm()->currentTab() != WorkForm::WfProtokoll; ++i)
            key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->workForm()->currentTab(), WorkForm::WfProtokoll);
        QTRY_COMPARE(focus(), control("EdWfKlNr"));
    }

private slots:
    void initTestCase() {
        // The comma is why the saved row below reads "5,00" and "9,26".
        store::setDecimalSeparator(u',');
        QVERIFY(writeMasterFiles());
    }
    void init() { QVERIFY(showWindow()); }
    void cleanup() { closeWindow(); }

    // Without a group even the class field is disabled; with a group but no class chosen, the
    // input panel and the grid stay disabled.
    void noClassLeavesThePanelOff() {
        QVERIFY(!control("EdWfKlNr")->isEnabled());
        QVERIFY(window->fileGroup().newGroup());
        QVERIFY(control("EdWfKlNr")->isEnabled());
        QVERIFY(!control("PanelWfEingabe")->isEnabled());
        QVERIFY(!control("cxGridWf")->isEnabled());
    }

    void protocolTypedAndSavedByKeyboard() {
        openProtocolTab();
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("WfNr"));
        QVERIFY(control("PanelWfEingabe")->isEnabled());
        // An empty list: typing the race number starts a protocol.
        typeAndEnter("1");
        // A Return on the status keeps its preselected item, which is saved as "Gültige Wf".
        QCOMPARE(focus(), control("WfArt"));
        key(Qt::Key_Return);
        // The date "120626" is saved as "12.06.26", and "1000", "1100" and "1130" become 10:00,
        // 11:00 and 11:30.
        typeAndEnter("120626");
        typeAndEnter("1000");
        typeAndEnter("1100");
        typeAndEnter("1130");
        QCOMPARE(focus(), control("WindStKn")); // knots until the options say otherwise
        // The 12 knots are saved together with 4 and 6 in the Beaufort and m/s columns.
        typeAndEnter("12");
        typeAndEnter("W");
        QCOMPARE(focus(), control("BahnLaenge"));
        // Five sea miles are saved together with 9,26 in the kilometre column, since 5 × 1,852 =
        // 9,26.
        typeAndEnter("5");
        // Current and counts are not shown for this class: the remark is next.
        QCOMPARE(focus(), control("WfBemerkung"));
        keys("Ruhige See");
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(control<QTableView>("cxGridWf")->model()->rowCount(), 1);

        // The save dialog's answer is queued before Ctrl+S; the protocols are then written to the
        // W04 file beside the r04 file.
        const QString rFile = programFolder.filePath("Name.r04");
        ui.fileNames.enqueue(rFile);
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->fileGroup().isChanged());
        const QString wFile = programFolder.filePath("Name.W04");
        QVERIFY(QFile::exists(wFile));
        QCOMPARE(queryTexts(wFile, "select KlWf, KlNr, WfNr, WfArt, StartDatum, WfStart, "
                                   "ZielErster, WfEnde, WindStaerke, WindSt, WindStKn, "
                                   "WindRichtung, BahnLaenge, BahnL, MGeschw, WfBemerkung from Wf"),
                 QStringList{"0101G1|1|1|Gültige Wf|12.06.26|10:00|11:00|11:30|4|6|12|W|5,00|"
                             "9,26|5,0|Ruhige See"});
    }

    // Race 3 renumbered to 1 moves to the top of the grid while it is
    // written: the grid following it must not post it a second time.
    void renumberedRaceMovesTheRowOnce() {
        openProtocolTab();
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("WfNr"));
        // Insert starts a new row, so races 2 and 3 are each posted as their own protocol.
        for (const char* race : {"2", "3"}) {
            key(Qt::Key_Insert);
            QTRY_COMPARE(focus(), control("WfNr"));
            typeAndEnter(race);
            key(Qt::Key_Return, Qt::ControlModifier);
        }
        store::View& wf = window->fileGroup().views().wf;
        // Race 3 is the current row, and it is the one that is renumbered below.
        QCOMPARE(wf.text("WfNr"), QStringLiteral("3"));
        auto* race = control<QLineEdit>("WfNr");
        race->setFocus();
        race->selectAll();
        typeAndEnter("1");
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(!wf.isEditing());
        QStringList keys;
        for (int i = 0; i < wf.count(); ++i)
            keys << wf.valueAt(i, "KlWf").toString();
        // Exactly two rows, 1 and 2, mean the renumbered race was written once and not added
        // again.
        QCOMPARE(keys, (QStringList{"0101G1", "0102G1"}));
        QCOMPARE(control<QTableView>("cxGridWf")->currentIndex().row(), 0);
        QCOMPARE(race->text(), QStringLiteral("1"));
    }

    void refusedTimeBringsMessageAndFocusBack() {
        openProtocolTab();
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("WfNr"));
        typeAndEnter("2");
        key(Qt::Key_Return);
        typeAndEnter("120626");
        // Hour 25 is outside 00 to 23, so the start time is refused.
        typeAndEnter("2500");
        QCOMPARE(ui.texts(), QStringList{"Der eingegebene Wert \"25:00\" stellt keine gültige "
                                         "Zeit dar!\rBitte Stunden 00 bis 23 und Minuten 00 bis "
                                         "59 eingeben!"});
        QTRY_COMPARE(focus(), control("WfStart"));
        // After the refusal only the field's ":" separator is left; the typed digits are gone.
        QCOMPARE(control<QLineEdit>("WfStart")->text(), QStringLiteral(":"));
    }

    void unitsAndCountsFollowOptionsAndStatus() {
        QVERIFY(window->fileGroup().newGroup());
        store::View& regatta = window->fileGroup().views().regatta;
        QVERIFY(regatta.edit());
        // The regatta options are set and posted before the protocol tab opens, so the tab's
        // controls already follow them.
        regatta.setValue("Wind", "2");
        regatta.setValue("Bahn", "1");
        QVERIFY(regatta.post());
        openProtocolTab(false);
        QVERIFY(control("WindStaerke")->isVisible());
        QVERIFY(!control("WindStKn")->isVisible());
        QVERIFY(control("BahnL")->isVisible());
        QVERIFY(!control("BahnLaenge")->isVisible());
        auto* grid = control<QTableView>("cxGridWf");
        QVERIFY(grid->isColumnHidden(7));  // m/s
        QVERIFY(!grid->isColumnHidden(6)); // Beaufort
        typeAndEnter("1");
        QTRY_COMPARE(focus(), control("WfNr"));
        // The counts stay hidden while the status is still its preselected item.
        QVERIFY(!control("SegGemeldet")->isVisible());
        typeAndEnter("1");
        // One step down in the status list shows the counts, while the current field stays hidden.
        QTest::keyClick(focus(), Qt::Key_Down); // "Abgebrochen"
        QVERIFY(control("SegGemeldet")->isVisible());
        QVERIFY(control("SegGestartet")->isVisible());
        QVERIFY(!control("StromG")->isVisible());
    }

    void everyControlIsNamedByItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<const char*, const char*>> controls = {
            {"EdWfKlNr", "Kl-Nr"},
            {"EdWfKlName", "Klassen-Name"},
            {"WfNr", "WfNr"},
            {"WfArt", "Wf-Status"},
            {"StartDatum", "Wf-Datum"},
            {"WfStart", "Start"},
            {"ZielErster", "Ziel 1."},
            {"WfEnde", "Ende"},
            {"WindStaerke", "Wind (Bft)"},
            {"WindSt", "Wind (m/s)"},
            {"WindStKn", "Wind (kn)"},
            {"WindRichtung", "Wd.Richt."},
            {"BahnLaenge", "Bahn (sm)"},
            {"BahnL", "Bahn (km)"},
            {"StromG", "Strom (km/h)"},
            {"EdWfStromFaktor", "Strom-Faktor"},
            {"SegGemeldet", "gemeldet"},
            {"SegGestartet", "gestartet"},
            {"WfBemerkung", "Bemerkung zum Ablauf und Ergebnis der Wettfahrt ..."},
            {"cxGridWf", "Wettfahrt-Protokoll"},
            {"NavWfInsert", "Datensatz einfügen"},
            {"NavWfPost", "Datensatz übernehmen"},
            {"NavWfNext", "Nächster Datensatz"},
        };
        // The object name is also the row tag; the captions are read as UTF-8 because of their
        // umlauts.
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
        // The accessible name must be the visible caption.
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        // A labelled control is reached by the label's access key.
        for (QLabel* label : window->workForm()->findChildren<QLabel*>())
            if (label->buddy() == widget)
                QCOMPARE(label->text().remove(QLatin1Char('&')).trimmed(), caption);
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestProtocolTab)
#include "tst_protocoltab.moc"
