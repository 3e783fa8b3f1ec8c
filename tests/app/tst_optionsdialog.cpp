/*
 * Tests the main window's options dialog. The checks cover which page each menu entry opens, how
 * OK and Escape carry the check boxes into the regatta record and the settings file or leave both
 * alone, and which controls follow others. They also cover Enter and Tab, the logo preview, the
 * remembered position and the names a screen reader is given. Each test gets a fresh MainWindow on
 * the temporary program folder, with a new file marked as saved, so isChanged reports only what
 * the test itself did. openDialog prepares the dialog for a page and waits until it is exposed
 * before any control is clicked.
 */
#include "app/dialogs/optionsdialog.h"
#include "app/frame/mainwindow.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/inifile.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using app::MainWindow;
using app::OptionsDialog;
using entry::OptionsPage;

namespace {

// The names a screen reader hears, from the dialog down.
void collectNames(QAccessibleInterface* node, QStringList& names) {
    // A null interface ends the branch.
    if (!node)
        return;
    // An invisible node is skipped together with its whole subtree, so controls on pages not in
    // front are not counted as named.
    if (node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name);
    // The walk is depth-first. A node with an empty name adds nothing, but its children are still
    // visited.
    if (!name.isEmpty())
        names << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT

    QTemporaryDir programFolder;
    // Kept for the whole run and cleared at the start of init, so texts or queued answers left by
    // one test do not reach the next.
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    // Fetched through the window on every call, so it stays valid after positionIsKept replaces
    // the window.
    OptionsDialog* dialog() const { return window->optionsDialog(); }
    // Stops the whole run with qFatal when a name is missing, because every caller uses the result
    // directly.
    template <typename T> T* control(const char* name) const {
        T* found = dialog()->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Moves the regatta view to its first record before reading, so the value always comes from
    // that record wherever the view was.
    QVariant record(const QString& field) const {
        store::View& regatta = window->fileGroup().views().regatta;
        regatta.first();
        return regatta.value(field);
    }
    // A click on the box or the start of its caption: the middle of a wide
    // button may lie beyond its text.
    void click(const char* name) const {
        auto* button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // prepare comes before show. Waiting for exposure makes sure the simulated clicks land on
    // widgets that have been laid out. QVERIFY here returns only from this helper.
    void openDialog(OptionsPage page) {
        dialog()->prepare(QStringLiteral("111111111"), page);
        dialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    }

private Q_SLOTS:
    void init() {
        ui.clear();
        // Built directly and not shown; only the tests that need keyboard focus show it.
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        window->fileGroup().setLastFolder(programFolder.path());
        window->action("ActFileNew")->trigger();
        // Marking the new file as saved means that isChanged later reflects only the test's own
        // edits.
        window->fileGroup().markSaved();
    }
    void cleanup() {
        dialog()->hide();
        window->fileGroup().discard();
        window.reset();
    }

    // Escape closes the dialog and the keyboard is the main window's again,
    // also where no window manager hands it back.
    void closingGivesTheKeyboardBack() {
        // The main window must be active before the dialog opens, so that there is a window to
        // give the keyboard back to.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        openDialog(OptionsPage::Veranstalter);
        dialog()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
        // Polls until the check passes, because activation comes back through the event loop.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
    }

    // The menu entries open their page, the toolbar button the page shown
    // last; without a group neither can be chosen.
    void menuEntriesOpenTheirPage() {
        // Each pair names an action and the page index it must show. ActOptionen follows
        // ActOptDaten and expects page 1 because it shows the page shown last.
        const std::pair<const char*, int> entries[] = {
            {"ActOptHtml", 3}, {"ActOptDaten", 1}, {"ActOptionen", 1}, {"ActOptVeranstalter", 0}};
        for (const auto& [name, page] : entries) {
            int shown = -1;
            // The action runs the dialog until it closes. This zero timer fires inside that run,
            // records the page, checks that the dialog is visible and cancels, which lets trigger
            // return.
            QTimer::singleShot(0, this, [&] {
                shown = dialog()->pages()->currentIndex();
                QVERIFY(dialog()->isVisible());
                control<QPushButton>("BtnAbbrechen")->click();
            });
            window->action(name)->trigger();
            QCOMPARE(shown, page);
        }
        // Every run was cancelled, so the file is still unchanged. Closing the group then disables
        // both the options action and the options menu.
        QVERIFY(!window->fileGroup().isChanged());
        QVERIFY(window->fileGroup().close());
        QVERIFY(!window->action("ActOptionen")->isEnabled());
        QVERIFY(!window->menu("MnOptionen")->menuAction()->isEnabled());
    }

    // OK writes the country-code flag into the regatta record, which marks the file as changed,
    // and writes it into the Daten section of the main settings file as 1.
    void countryCodesOnAndOkReachRecordAndSettings() {
        openDialog(OptionsPage::Daten);
        click("ChBoxLand");
        click("BtnOK");
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(record("Land").toBool(), true);
        QVERIFY(window->fileGroup().isChanged());
        const store::IniFile ini(window->iniLocation().mainSettingsFile);
        QCOMPARE(ini.readString("Daten", "Land"), QStringLiteral("1"));
    }

    void cancelLeavesTheRecord() {
        // The starting value is read, not assumed. The click must flip the box, and Escape must
        // then drop the flip without touching the record or the file's changed state.
        const bool before = record("Land").toBool();
        openDialog(OptionsPage::Daten);
        click("ChBoxLand");
        QCOMPARE(control<QCheckBox>("ChBoxLand")->isChecked(), !before);
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(record("Land").toBool(), before);
        QVERIFY(!window->fileGroup().isChanged());
    }

    void dependentControlsFollowTheClicks() {
        openDialog(OptionsPage::Daten);
        // ChBoxYNameListe is enabled by ticking ChBoxYachtNa_SNr, while ChBoxResB5 stays disabled
        // after that click.
        QVERIFY(!control<QCheckBox>("ChBoxYNameListe")->isEnabled());
        click("ChBoxYachtNa_SNr");
        QVERIFY(control<QCheckBox>("ChBoxYNameListe")->isEnabled());
        QVERIFY(!control<QCheckBox>("ChBoxResB5")->isEnabled());
        // A screen reader toggles without a click.
        QVERIFY(!control<QCheckBox>("ChBoxMeldeKarte")->isEnabled());
        // toggle changes the state without a mouse event, so the enabling has to follow the box's
        // state and not its clicks.
        control<QCheckBox>("ChBoxCheckIn")->toggle();
        QVERIFY(control<QCheckBox>("ChBoxMeldeKarte")->isEnabled());

        // The OptionsPage values double as page indices, as the page loop further down also relies
        // on.
        dialog()->pages()->setCurrentIndex(int(OptionsPage::Html));
        QVERIFY(!control<QCheckBox>("ChBoxHTM_Club")->isEnabled());
        QVERIFY(!control<QSpinBox>("SpinEdFont1")->isEnabled());
        // Choosing the extended HTML header enables both the club check box and its font spin box.
        click("RBtnKopfErweit");
        QVERIFY(control<QCheckBox>("ChBoxHTM_Club")->isEnabled());
        QVERIFY(control<QSpinBox>("SpinEdFont1")->isEnabled());
    }

    void enterMovesToTheNextControl() {
        openDialog(OptionsPage::Veranstalter);
        // Makes the dialog the active window so that key events go to its focus widget.
        QApplication::setActiveWindow(dialog());
        auto* first = control<QLineEdit>("EdClubAbkuerzung");
        first->setFocus();
        // Return in a line edit moves the focus to the next control in the tab order, EdClubName.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("EdClubName"));
        // Not even a button closes the dialog by Enter.
        auto* ok = control<QPushButton>("BtnOK");
        ok->setFocus();
        // Return on OK neither closes the dialog nor leaves the focus on OK, so the button too
        // passes the focus on.
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(dialog()->isVisible());
        QVERIFY(QApplication::focusWidget() != ok);
    }

    // Tab enters the wind and course-length choices at the unit in force
    // (knots and nautical miles unless chosen otherwise), not at the first.
    void tabEntersAChoiceAtItsCheckedButton() {
        openDialog(OptionsPage::Daten);
        QApplication::setActiveWindow(dialog());
        QVERIFY(QTest::qWaitForWindowActive(dialog()));
        control<QCheckBox>("ChBoxLand")->setFocus();
        QStringList reached;
        // Forty presses of Tab go round the page's focus chain. Each radio button reached is
        // recorded, marked (leer) when it is not checked.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget()))
                reached << radio->objectName() + (radio->isChecked() ? "" : " (leer)");
        }
        // removeDuplicates keeps the order in which buttons were first reached. The comparison
        // therefore also checks that wind comes before course length, that each group is entered
        // once at its checked button, and that no unchecked button is entered.
        reached.removeDuplicates();
        QCOMPARE(reached, QStringList({"RBtnWind3", "RBtnBahn2"}));
    }

    void chosenLogoIsPreviewedInItsShape() {
        const QString file = programFolder.filePath(QStringLiteral("Wappen.png"));
        // A 40 by 40 red picture saved as a PNG. The preview sizes checked below come from the
        // chosen shape, not from the picture's size.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file));
        openDialog(OptionsPage::ListenDruck);
        auto* browse = control<QPushButton>("BtnLogo");
        // The browse button stays disabled until the graphic box is ticked.
        QVERIFY(!browse->isEnabled());
        click("ChBoxGrafik");
        QVERIFY(browse->isEnabled());
        ui.fileNames.enqueue(file);
        click("BtnLogo");
        // The field shows the chosen path with the platform's native separators.
        QCOMPARE(control<QLineEdit>("EdLogo")->text(), QDir::toNativeSeparators(file));
        auto* preview = control<QLabel>("ImgLogo");
        QVERIFY(preview->isVisible());
        // The first shape gives a 74 by 74 preview and RBtnGrafikForm2 gives 90 by 55. Unticking
        // the graphic box hides the preview.
        QCOMPARE(preview->size(), QSize(74, 74));
        click("RBtnGrafikForm2");
        QCOMPARE(preview->size(), QSize(90, 55));
        click("ChBoxGrafik");
        QVERIFY(!preview->isVisible());
    }

    // The dialog comes back where it was left, under "Fenster", "Option".
    void positionIsKept() {
        // The first window's file is discarded before that window is replaced.
        window->fileGroup().discard();
        {
            // The settings are written and saved in their own scope, before the new window reads
            // them at construction.
            store::IniFile ini(programFolder.filePath(QStringLiteral("vindrella.ini")));
            ini.writeString("Fenster", "Option", "33,44,10,10,0");
            QVERIFY(ini.save());
        }
        // The new window reads the stored position when it is built. The 10 by 10 size in the
        // entry is not checked.
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        QCOMPARE(dialog()->pos(), QPoint(33, 44));
        dialog()->move(50, 60);
        // A Yes is queued for close to take when it asks the user.
        ui.answers.enqueue(store::Answer::Yes);
        QVERIFY(window->close());
        const store::IniFile ini(window->iniLocation().mainSettingsFile);
        // Only the leading x and y are compared after close has written the entry back.
        QVERIFY(ini.readString("Fenster", "Option").startsWith(QStringLiteral("50,60,")));
    }

    // Every control is found by its caption, as a screen reader reads it.
    void everyControlIsNamedByItsCaption() {
        // One list per page, in OptionsPage order from 0 to 3. Each caption must appear among the
        // names collected from the visible tree.
        const QStringList expected[] = {
            {"Club-Abkürzung:", "Club-Name:", "Strasse:", "PLZ - Ort:", "Telefon:", "Revier:", "OK",
             "Abbrechen"},
            {"Landes-Kennzeichen gewünscht?",
             "Yacht-Name zusätzlich zur Segel-Nr.?",
             "Auf Listen nur Yacht-Name (keine S-Nr)?",
             "Rumpf-Nr. zusätzlich zur Segel-Nr.?",
             "Auf Listen nur Rumpf-Nr. (keine S-Nr.)?",
             "Obmann des Schiedsgerichts eingeben?",
             "Individuelle Yardstick-Korrektur ?",
             "Langes Geburtsdatum (TTMMJJ) ?",
             "DSV-Nummer unterdrücken ?",
             "Check-In-Kennzeichen verwenden?",
             "Meldekarte registrieren?",
             "Ausgabe der Segelanweisung registrieren",
             "Yardstick immer einsteuern ?",
             "Anzahl Sekundär-Wertungen?",
             "Windstärke in Meter/Sekunde (m/s)",
             "Windstärke in Beaufort (Bft)",
             "Windstärke in Knoten (Kn)",
             "Bahnlänge in Kilometer (km)",
             "Bahnlänge in Seemeilen (sm)",
             "Strom-Faktor für Stromwertung"},
            {"Seiten-Ränder vergrössern  (oben und/oder unten)",
             "Oberer Rand um . . .  mm  vergrössern", "Unterer Rand um . . .  mm  vergrössern",
             "Grafik oben links auf Ergebnislisten?", "Grafik-Datei", "Durchsuchen...",
             "Quadrad / Kreis", "Rechteck horizontal", "Rechteck vertikal",
             "Werbegrafik am unteren Seitenrand ?", "Werbegrafik-Datei", "Listenkopf in ...",
             "Hans Mustermann", "Mustermann Hans", "Mustermann, Hans",
             "Mannschaft nebeneinander in einem Datensatz"},
            {"Standard Kopf für HTML-Liste", "Erweiterter Kopf für HTML-Liste",
             "Mame des veranstaltenden Clubs", "Schriftgröße: Mame des veranstaltenden Clubs",
             "Revier, auf dem die Regatta gesegelt wurde",
             "Schriftgröße: Revier, auf dem die Regatta gesegelt wurde"},
        };
        for (int page = 0; page < 4; ++page) {
            openDialog(OptionsPage(page));
            QStringList names;
            collectNames(QAccessible::queryAccessibleInterface(dialog()), names);
            for (const QString& caption : expected[page])
                QVERIFY2(names.contains(caption), qPrintable(caption));
        }
        // Each control carries the name of its own caption, and none is
        // left without a name.
        for (QLabel* label : dialog()->findChildren<QLabel*>()) {
            if (!label->buddy())
                continue;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(label->buddy());
            // On Linux a combo box is named by its text and labelled by its caption.
            if (qobject_cast<QComboBox*>(label->buddy())) {
                const auto labels = node->relations(QAccessible::Label);
                QVERIFY(!labels.isEmpty());
                // The combo box's label relation must point to this very label.
                QCOMPARE(labels.first().first->object(), label);
                continue;
            }
            QCOMPARE(node->text(QAccessible::Name), label->text().remove(QLatin1Char('&')));
        }
        // Covers buttons, line edits and spin boxes. A line edit inside a spin box is skipped
        // because the spin box itself carries the name.
        for (QWidget* widget : dialog()->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(widget) ||
                                 qobject_cast<QLineEdit*>(widget) ||
                                 qobject_cast<QAbstractSpinBox*>(widget);
            if (!control || widget->parent()->inherits("QAbstractSpinBox"))
                continue;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(node && !node->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
    }
};

// Creates the application and runs each private slot as a test, calling init before each test and
// cleanup after it.
QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
