/*
 * Qt Test cases for the kangaroo start dialog and its menu entry. Most cases build a Fixture,
 * which wires a regatta fixture, a scripted UI, a presenter with an ini file, a PDF printer and
 * the dialog, and adds one kangaroo class with three boats. showDialog runs the dialog's prepare
 * step before showing it. The cases then check names, read-only fields, keyboard entry of the race
 * duration, the computed start list, printing and the settings written on close. Two cases instead
 * build a full main window to check the Ctrl+U shortcut and how activation returns after nested
 * modal dialogs.
 */
#include "app/dialogs/kangaroodialog.h"
#include "app/frame/mainwindow.h"
#include "entry/kangaroopresenter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using entry::KangarooPresenter;

namespace {

// Collects the non-empty accessible names, depth first. An invisible node hides its whole subtree.
void collectNames(QAccessibleInterface* node, QStringList& names) {
    if (!node || node->state().invisible)
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        names << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

// The members are initialised in declaration order. iniFile needs tables, presenter needs tables,
// ui and iniFile, and dialog needs presenter, ui and printer, so reordering them would hand out
// objects that are not yet built.
struct Fixture {
    RegattaFixture tables;
    ScriptedUi ui;
    QString iniFile = tables.folder() + QStringLiteral("/vindrella.ini");
    KangarooPresenter presenter{tables.views, ui, iniFile};
    QPrinter printer;
    app::KangarooDialog dialog{presenter, ui, printer, tables.views.regatta, nullptr};

    Fixture() {
        // A single class with the "Känguruh-Start" scoring, holding three boats with Ystck values
        // 120, 110 and 100.
        tables.addClass(2, {{"KlName", "Jollen"}, {"W_Art", "Känguruh-Start"}});
        tables.addBoat("1", 2, {{"Ystck", "120"}});
        tables.addBoat("2", 2, {{"Ystck", "110"}});
        tables.addBoat("3", 2, {{"Ystck", "100"}});
        // PDF output into the fixture folder keeps printing off any real printer and leaves a file
        // whose size can be checked.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(tables.folder() + QStringLiteral("/liste.pdf"));
    }
    template <typename T> T* child(const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        // qFatal aborts the test run, so callers never receive a null pointer.
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    bool showDialog() {
        // If prepare fails, the dialog is never shown and the caller's QVERIFY fails.
        if (!dialog.prepare())
            return false;
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
};

} // namespace

class TestKangarooDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEntryWarnsWithoutKangarooClass() {
        QTemporaryDir programFolder;
        ScriptedUi ui;
        app::MainWindow window(ui, programFolder.path(), QStringLiteral("vindrella"));
        QVERIFY(window.fileGroup().newGroup());
        // Clears anything recorded while the group was created, so only the shortcut's message is
        // compared.
        ui.clear();
        QAction* action = window.action(QStringLiteral("KaenguruhStart"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        // Typed in a text field, where Ctrl+U would otherwise delete the line.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("EdKlNr"));
        QVERIFY(field);
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
        // The new group has no class with kangaroo scoring, so the shortcut only posts this note
        // and the dialog stays hidden.
        QCOMPARE(ui.texts(), QStringList{KangarooPresenter::noClassMessage});
        QVERIFY(!window.findChild<app::KangarooDialog*>()->isVisible());
        window.fileGroup().discard();
    }

    // Without a window manager nobody activates the dialog again when its
    // preview closes: the main window hands the keyboard back to it.
    void keyboardReturnsToTheDialogAfterItsPreview() {
        QTemporaryDir programFolder;
        ScriptedUi ui;
        app::MainWindow window(ui, programFolder.path(), QStringLiteral("vindrella"));
        window.show();
        QDialog outer(&window);
        outer.setModal(true);
        outer.show();
        QVERIFY(QTest::qWaitForWindowActive(&outer));
        auto* inner = new QDialog(&outer);
        inner->setModal(true);
        inner->show();
        QVERIFY(QTest::qWaitForWindowActive(inner));
        inner->hide();
        // Clearing the active window imitates a platform where nobody reactivates the outer
        // dialog. QTRY_COMPARE then waits for the main window to do it.
        QApplication::setActiveWindow(nullptr); // as when no window manager steps in
        QTRY_COMPARE(QApplication::activeWindow(), &outer);
    }

    void controlsAreNamedByTheirCaptions() {
        Fixture f;
        QVERIFY(f.showDialog());
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Känguruh-Start"));
        // The class number is shown padded to three characters.
        QCOMPARE(f.child<QLineEdit>("EdUKlNr")->text(), QStringLiteral("  2"));
        QCOMPARE(f.child<QLineEdit>("EdUKlName")->text(), QStringLiteral("Jollen"));
        QVERIFY(f.child<QLineEdit>("EdUKlNr")->isReadOnly());
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(&f.dialog), names);
        for (const char* caption :
             {"Kl-Nr", "Kl-Name", "Geplante WF-Dauer", "Wf-Nr", "Anzahl Drucklisten", "Startliste",
              "Drucken", "Vorschau", "Schließen", "Berechnete Startzeiten"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
        // The race number stops at 15 and the copy count at 99.
        QCOMPARE(f.child<QSpinBox>("SpinUWfNr")->maximum(), 15);
        QCOMPARE(f.child<QSpinBox>("SpinUKopie")->maximum(), 99);
    }

    // The class fields are shown, not typed in: a screen reader reaches them
    // and says so, and the keyboard still starts in the duration.
    void classFieldsAreReadOnlyForAScreenReader() {
        Fixture f;
        QVERIFY(f.showDialog());
        for (const char* name : {"EdUKlNr", "EdUKlName"}) {
            auto* field = f.child<QLineEdit>(name);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(face, name);
            const QAccessible::State state = face->state();
            QVERIFY2(state.readOnly, name);
            QVERIFY2(!state.disabled, name);
            QVERIFY2(state.focusable, name);
            QVERIFY(face->textInterface());
            // The text interface must return the whole field text, from 0 up to its character
            // count.
            QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()),
                     field->text());
        }
        // Although the class fields can take the focus, the keyboard starts in the duration field.
        QTRY_COMPARE(QApplication::focusWidget(), f.child<QLineEdit>("EdUWfDauer"));
        // Typing into the read-only name field leaves its text unchanged.
        QTest::keyClicks(f.child<QLineEdit>("EdUKlName"), QStringLiteral("x"));
        QCOMPARE(f.child<QLineEdit>("EdUKlName")->text(), QStringLiteral("Jollen"));
    }

    void keyboardOnly() {
        Fixture f;
        QVERIFY(f.showDialog());
        auto* duration = f.child<QLineEdit>("EdUWfDauer");
        auto* start = f.child<QPushButton>("BtnStart");
        QCOMPARE(QApplication::focusWidget(), duration);
        // The start button stays disabled until a duration is typed.
        QVERIFY(!start->isEnabled());
        QTest::keyClicks(duration, "0140");
        QVERIFY(start->isEnabled());
        QTest::keyClick(duration, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        // Running the calculation posts one note, the presenter's zeroBoatNote.
        QCOMPARE(f.ui.texts(), QStringList{KangarooPresenter::zeroBoatNote});
        auto* list = f.child<QTreeWidget>("lbKaenguruh");
        QCOMPARE(list->topLevelItemCount(), 3);
        // One row per boat. The second row's start time is expected to be 00:08:20.
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("00:08:20"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Ystick"));
        QVERIFY(f.child<QPushButton>("BtnDruck")->isEnabled());
        QVERIFY(f.child<QPushButton>("BtnVorschau")->isEnabled());
        // Another race clears the list.
        f.child<QSpinBox>("SpinUWfNr")->setValue(4);
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(!f.child<QPushButton>("BtnDruck")->isEnabled());
    }

    void minutesAbove59AreRefused() {
        Fixture f;
        QVERIFY(f.showDialog());
        auto* duration = f.child<QLineEdit>("EdUWfDauer");
        QTest::keyClicks(duration, "0175");
        QTest::keyClick(duration, Qt::Key_Return); // Enter moves on as Tab does
        // Minutes of 75 are refused. The presenter keeps no duration, the focus returns to the
        // field and only ":" remains in it.
        QTRY_COMPARE(f.ui.texts(), QStringList{KangarooPresenter::minuteMessage});
        QCOMPARE(f.presenter.duration(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), duration);
        QCOMPARE(duration->text(), QStringLiteral(":"));
        QVERIFY(!f.child<QPushButton>("BtnStart")->isEnabled());
    }

    void printingUsesTheCopiesThenReturnsToOne() {
        Fixture f;
        QVERIFY(f.showDialog());
        QTest::keyClicks(f.child<QLineEdit>("EdUWfDauer"), "0140");
        f.child<QPushButton>("BtnStart")->click();
        f.child<QSpinBox>("SpinUKopie")->setValue(3);
        f.child<QPushButton>("BtnDruck")->click();
        // The printer takes the chosen copy count, and the spin box falls back to 1 after the
        // print.
        QCOMPARE(f.printer.copyCount(), 3);
        QCOMPARE(f.child<QSpinBox>("SpinUKopie")->value(), 1);
        QVERIFY(QFileInfo(f.printer.outputFileName()).size() > 0);
    }

    void closingWritesTheSettings() {
        Fixture f;
        QVERIFY(f.showDialog());
        QTest::keyClicks(f.child<QLineEdit>("EdUWfDauer"), "0230");
        f.child<QSpinBox>("SpinUWfNr")->setValue(5);
        f.child<QPushButton>("BtnCancel")->click();
        QVERIFY(!f.dialog.isVisible());
        const store::KangarooSettings stored =
            store::readKangarooSettings(store::IniFile(f.iniFile));
        // The typed "0230" is stored as "02:30", together with race 5. Closing with the cancel
        // button is enough to write both to the ini file.
        QCOMPARE(stored.wfDauer, QStringLiteral("02:30"));
        QCOMPARE(stored.wfNr, 5);
    }
};

QTEST_MAIN(TestKangarooDialog)
#include "tst_kangaroodialog.moc"
