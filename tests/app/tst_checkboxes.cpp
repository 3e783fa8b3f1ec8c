// A screen reader does not click a check box, it toggles it: every check
// box of the tabs must do then what a click does, and the result must last.

#include "app/pages/print/printtab.h"
#include "app/widgets/navigator.h"
#include "entry/exampleregatta.h"
#include "entry/session.h"
#include "output/printmodel.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "tabwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using app::WorkForm;

class TestCheckBoxes : public QObject, TabWindow {
    Q_OBJECT

    store::RegattaViews& views() const { return window->fileGroup().views(); }
    // Clicks the Post button of the named navigator. effect() calls it before reading a stored
    // field, so the value read is the one the posted record holds.
    void post(const char* navigator) {
        control<app::Navigator>(navigator)->button(app::Navigator::Post)->click();
    }
    // The tab in front, with a record whose boxes can be ticked.
    void prepare(WorkForm::Tab tab) {
        window->workForm()->showTab(tab);
        // Only the Drucken tab needs a record first: class number 1 is typed into EdDrKlNr and
        // confirmed with Return. Other tabs are tested as they open.
        if (tab == WorkForm::Drucken) {
            auto* field = control<QLineEdit>(QStringLiteral("EdDrKlNr"));
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("1"));
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Lets queued events run so the tab switch and the typed class have taken effect before
        // the box is looked up.
        QCoreApplication::processEvents();
    }
    // What the program made of the box's state: the stored field or the
    // list's option.
    bool effect(const QString& box) {
        // Reads one field of a view as a bool. The field name is given in Latin-1.
        auto flag = [this](store::View& view, const char* field) {
            return view.value(QString::fromLatin1(field)).toBool();
        };
        const output::PrintModel& print =
            window->workForm()->tabWidget<app::PrintTab>(WorkForm::Drucken)->model();
        // Each known box maps to one outcome. The two Klassen boxes map to a stored field of the
        // klassen view, after posting. The three Drucken boxes map to one bit of the print model's
        // end-of-list flags.
        if (box == QLatin1String("ChBoxMOF")) {
            post("NavKlassen");
            return flag(views().klassen, "ReserveB");
        }
        if (box == QLatin1String("ChBoxTeamW")) {
            post("NavKlassen");
            return flag(views().klassen, "ReserveS");
        }
        if (box == QLatin1String("CbDrRegHinweis"))
            return print.endOfList() & output::EndOfList::Notes;
        if (box == QLatin1String("CbDrWind"))
            return print.endOfList() & output::EndOfList::Wind;
        if (box == QLatin1String("CbDrWfZeit"))
            return print.endOfList() & output::EndOfList::RaceTimes;
        // A box with no known outcome aborts the whole run rather than letting the row pass.
        qFatal("no effect known for %s", qPrintable(box));
    }

private slots:
    void initTestCase() {
        store::setDecimalSeparator(u',');
        QVERIFY(writeMasterFiles());
    }
    void init() {
        QVERIFY(entry::writeExampleRegatta(programFolder.path(), ui));
        QVERIFY(showWindow());
        QVERIFY(window->openFile(programFolder.filePath(entry::exampleRegattaFile)));
        // Forgets what the scripted UI recorded while the regatta was written and opened, so the
        // last check sees only messages raised by toggling.
        ui.clear();
    }
    void cleanup() { closeWindow(); }

    void toggledByAScreenReader_data() {
        QTest::addColumn<WorkForm::Tab>("tab");
        QTest::addColumn<QString>("box");
        QTest::newRow("Klassen MO-F") << WorkForm::Klassen << "ChBoxMOF";
        QTest::newRow("Klassen Team-W") << WorkForm::Klassen << "ChBoxTeamW";
        QTest::newRow("Drucken Hinweis") << WorkForm::Drucken << "CbDrRegHinweis";
        QTest::newRow("Drucken Wind") << WorkForm::Drucken << "CbDrWind";
        QTest::newRow("Drucken Wf-Zeiten") << WorkForm::Drucken << "CbDrWfZeit";
    }
    // Toggled twice, there and back: each state reaches the program once.
    void toggledByAScreenReader() {
        QFETCH(WorkForm::Tab, tab);
        QFETCH(QString, box);
        prepare(tab);
        auto* check = control<QCheckBox>(box);
        // A disabled or hidden box would prove nothing about toggling. The failure message names
        // the box.
        QVERIFY2(check->isEnabled() && check->isVisible(), qPrintable(box));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
        QVERIFY(face && face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        const bool before = check->isChecked();
        // Two rounds from the starting state. With before = false, the expected states are true
        // and then false, so both directions are checked and the box ends as it began.
        for (const bool expected : {!before, before}) {
            face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(check->isChecked(), expected);
            // effect() may post the record. Checking the box again afterwards shows that posting
            // did not undo the toggle.
            QCOMPARE(effect(box), expected);
            QCOMPARE(check->isChecked(), expected);
        }
        QCOMPARE(ui.texts(), QStringList());
    }
};

QTEST_MAIN(TestCheckBoxes)
#include "tst_checkboxes.moc"
