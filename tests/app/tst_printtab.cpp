/*
 * Tests the print tab in two settings. Tab builds a bare PrintTab over a PrintModel on a small
 * fixture regatta, while Program opens the example regatta in the full main window with the
 * Drucken tab in front. Tests choose a list type by its radio buttons, a class by typing into the
 * class field and pressing Return, and then an output button by its Alt access key. ScriptedUi
 * answers save dialogs from queued names and records the proposed names and the messages. Text and
 * HTML written by the tab must equal the command-line program's files once timestamps are blanked,
 * and PDF output is read back through an external text extractor.
 */
#include "app/dialogs/classselectiondialog.h"
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/pages/print/printtab.h"
#include "clirun.h"
#include "directsql.h"
#include "entry/exampleregatta.h"
#include "entry/optionspresenter.h"
#include "entry/session.h"
#include "master/defaultfiles.h"
#include "master/masterdatabases.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"
#include "testfiles.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>
#include <functional>

using app::PrintTab;
using output::Output;

namespace {

// The tab on a regatta with class 1 of three boats placed in two races.
struct Tab {
    RegattaFixture tables;
    ScriptedUi ui;
    // model is declared before tab, so the tab, which is built on the model, is destroyed first.
    std::unique_ptr<output::PrintModel> model;
    std::unique_ptr<PrintTab> tab;

    Tab() {
        // Class 1 is named Opti A. Boats 101 to 103 each sail two races, and boat b takes rank b
        // in both, so boat 101 is first twice and boat 103 third twice.
        tables.addClass(1, {{"KlName", "Opti A"}, {"Gewert_Wf", "11"}, {"Anz_Segler", 3}});
        for (int b = 1; b <= 3; ++b) {
            const QString key = tables.addBoat(QString::number(100 + b), 1);
            for (int race = 1; race <= 2; ++race)
                tables.addRace(key, race, {{"GesegRang", QString::number(b)}});
        }
        model = std::make_unique<output::PrintModel>(tables.views, ui);
        tab = std::make_unique<PrintTab>(*model, tables.views);
        tab->resize(1000, 700);
        tab->show();
        // A failed activation is only logged, and the fixture carries on.
        QApplication::setActiveWindow(tab.get());
        if (!QTest::qWaitForWindowActive(tab.get()))
            qWarning() << "the tab did not become active";
        tab->reset();
    }
    // Logs a warning and returns null for a missing name; each caller decides whether that fails
    // the test.
    template <typename T> T* find(const QString& name) const {
        T* widget = tab->findChild<T*>(name);
        if (!widget)
            qWarning() << "missing" << name;
        return widget;
    }
    QLineEdit* classField() const { return find<QLineEdit>("EdDrKlNr"); }
    // Return commits the typed class. processEvents then lets queued reactions run before the test
    // reads the results.
    void chooseClass(const QString& text) {
        classField()->setFocus();
        QTest::keyClicks(classField(), text);
        QTest::keyClick(classField(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// The program with the example regatta open and the tab "Drucken" in
// front, its club file the one the program ships.
struct Program {
    QTemporaryDir folder;
    ScriptedUi ui;
    std::unique_ptr<app::MainWindow> window;

    // `prepare` changes the example's files before the program opens them.
    explicit Program(const std::function<void(const QString& folder)>& prepare = {}) {
        // The default master files come first, then the example regatta, both in the same folder.
        // prepare can then edit them before the window opens them.
        if (!master::writeDefaultMasterFiles(folder.path(), ui) ||
            !entry::writeExampleRegatta(folder.path(), ui))
            qWarning() << "no example";
        if (prepare)
            prepare(folder.path());
        window = std::make_unique<app::MainWindow>(ui, folder.path(), QStringLiteral("vindrella"));
        // This queued name answers the file dialog of ActFileOpen.
        ui.fileNames.enqueue(regatta());
        window->action(QStringLiteral("ActFileOpen"))->trigger();
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning() << "the window did not become active";
        window->workForm()->showTab(app::WorkForm::Drucken);
        // Drops the texts produced while opening, so each test sees only its own messages and
        // dialogs.
        ui.clear();
    }
    ~Program() {
        // The open file is discarded before the window goes. The folder, declared first, is
        // destroyed after the window.
        window->fileGroup().discard();
        window.reset();
    }
    QString regatta() const { return folder.filePath(entry::exampleRegattaFile); }
    // Asked from the work form on every call instead of being kept.
    PrintTab* tab() const {
        return window->workForm()->tabWidget<app::PrintTab>(app::WorkForm::Drucken);
    }
    template <typename T> T* find(const QString& name) const {
        T* widget = tab()->findChild<T*>(name);
        if (!widget)
            qWarning() << "missing" << name;
        return widget;
    }
    QLineEdit* classField() const { return find<QLineEdit>("EdDrKlNr"); }
    // A list type as the user chooses it: its group, then its button.
    void chooseType(const QString& group, const QString& type) {
        // The group button comes first because the group choice shows the panel that holds the
        // type buttons, as PaRep1 shows for RBtnRep1.
        QTest::mouseClick(find<QRadioButton>(group), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>(type), Qt::LeftButton);
    }
    void typeClass(const QString& text) {
        classField()->setFocus();
        QTest::keyClicks(classField(), text);
        QTest::keyClick(classField(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // An output button by its access key, as a keyboard user presses it.
    void press(char key) {
        // Sent with Alt to whichever widget has the focus, so the shortcut works from anywhere in
        // the active window. Callers pass upper-case letters, whose Qt key codes equal their
        // character codes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCoreApplication::processEvents();
    }
};

// A file's text with the time it was made blanked out: the two files of a
// comparison may be made a minute apart.
QString withoutTimestamp(const QString& path) {
    // Matches one or two digits, a dot, slash or dash, the same again, two to four digits, two
    // spaces, then hours and minutes. Each match becomes <Zeit>.
    static const QRegularExpression timestamp(
        QStringLiteral("\\d{1,2}[./-]\\d{1,2}[./-]\\d{2,4}  \\d{1,2}:\\d{2}"));
    // Decoded as Latin-1 so that any byte sequence converts, and both files of a comparison are
    // decoded the same way.
    return QString::fromLatin1(readBytes(path)).replace(timestamp, QStringLiteral("<Zeit>"));
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // Gives an empty string when the widget has no accessible interface.
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestPrintTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A decimal comma for the whole run. The team PDF check below counts values of the form
    // digits, comma, digit.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void everyControlHasItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Each row pairs an object name with the expected accessible name. The captions hold
        // non-ASCII characters and are read as UTF-8.
        const char* const controls[][2] = {
            {"RBtnRep1", "Listen für Meldebüro ..."},
            {"RBtnRep3", "Ergebnis-Listen, 1 bis 4 Wettfahrten ..."},
            {"RBtnRep3_3", "4 WF, mehrzeilig, Rang + Punkte pro WF ..."},
            {"EdDrKlNr", "Kl-Nr"},
            {"EdDrWfNr", "Wf-Nr"},
            {"SpinEdDrKop", "Kopien"},
            {"SpinEdDrLeerZ", "Leerzeilen"},
            {"CbDrSpalt", "Spalten"},
            {"CbDrSeg", "Segler drucken"},
            {"CbDrWind", "Wind- und Bahn-Daten"},
            {"MemoDrHinweis", "Hinweis für die Ergebnisliste dieser Klasse ..."},
            {"BtnDrPrev", "Vorschau"},
            {"BtnDrDatei", "Text-Datei"},
            {"BtnDrPDF", "PDF-Datei"},
            {"BtnDrWeb", "Webseite…"},
            {"Description", "Bescheibung"}};
        // The object name also serves as the row's tag in test output.
        for (const auto& control : controls)
            QTest::newRow(control[0]) << control[0] << QString::fromUtf8(control[1]);
    }
    void everyControlHasItsCaption() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Tab t;
        QWidget* widget = t.find<QWidget>(name);
        QVERIFY(widget);
        // On Linux a combo box is named by its current item; a screen reader
        // finds its caption through the label it is the buddy of.
        if (qobject_cast<QComboBox*>(widget)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            const auto labels = face->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            // The & access-key markers are removed before comparing with the plain caption.
            QCOMPARE(labels.first().first->text(QAccessible::Name).remove('&'), caption);
            return;
        }
        QCOMPARE(accessibleName(widget), caption);
    }

    void typeButtonsReachTheModel() {
        Tab t;
        // A fresh tab starts at list type 235.
        QCOMPARE(t.tab->model().listType(), 235);
        // Choosing group 1 selects its button RBtnRep1_2, which is list type 12, and shows the
        // panel PaRep1.
        t.find<QRadioButton>("RBtnRep1")->click();
        QCOMPARE(t.tab->model().listType(), 12);
        QVERIFY(t.find<QRadioButton>("RBtnRep1_2")->isChecked());
        QVERIFY(t.find<QGroupBox>("PaRep1")->isVisible());
        // RBtnRep1_1 is list type 11. It shows the blank-lines spin box, hides the end-of-list
        // group and puts its description's first line in Description.
        t.find<QRadioButton>("RBtnRep1_1")->click();
        QCOMPARE(t.tab->model().listType(), 11);
        QVERIFY(t.find<QSpinBox>("SpinEdDrLeerZ")->isVisible());
        QVERIFY(!t.find<QGroupBox>("GrBoxDrEnde")->isVisible());
        QCOMPARE(t.find<QPlainTextEdit>("Description")->toPlainText().section('\n', 0, 0),
                 QStringLiteral("Check-In-Liste der gewählten Klasse."));
    }

    void classAndTextFile() {
        Tab t;
        // The text-file button stays disabled until a class is chosen.
        QVERIFY(!t.find<QPushButton>("BtnDrDatei")->isEnabled());
        t.chooseClass("1");
        QCOMPARE(t.find<QLineEdit>("EdDrKlName")->text(), QStringLiteral("Opti A"));
        QVERIFY(t.find<QPushButton>("BtnDrDatei")->isEnabled());
        QVERIFY(t.find<QPushButton>("BtnDrHTML")->isEnabled());

        // setCurrentIndex does not emit activated, which Qt emits only for user choices. The test
        // emits it itself, so status 2 reaches Erg_Status of class 1 in the fixture's class table.
        t.find<QComboBox>("CbDrErg")->setCurrentIndex(2);
        Q_EMIT t.find<QComboBox>("CbDrErg")->activated(2);
        QCOMPARE(t.tables.value(store::TableId::Klassen, {1}, "Erg_Status").toInt(), 2);

        const QString file = t.tables.folder() + QStringLiteral("/liste.txt");
        t.ui.fileNames.enqueue(file);
        t.find<QPushButton>("BtnDrDatei")->click();
        // One save dialog, proposing Erg_ followed by the class name.
        QCOMPARE(t.ui.dialogs.size(), 1);
        QCOMPARE(t.ui.dialogs[0].fileName, QStringLiteral("Erg_Opti A.txt"));
        QVERIFY(readBytes(file).startsWith("E N D G"));
    }

    // The tab and `vindrella-cli list` make each list from the same code:
    // what "&Text-Datei" or "&HTML-Datei" writes for a class equals the
    // command's file, full club names from the club file included.
    void tabWritesWhatTheCommandLineWrites_data() {
        // key is the button's Alt access key, T for the text file and H for the HTML file.
        // proposed is the name the save dialog offers, arguments pick the same list type and class
        // on the command line, and contains is a text the file must hold.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("contains");
        QTest::newRow("results 245, text")
            << "RBtnRep4"
            << "RBtnRep4_2"
            << "1" << 'T' << "Erg_Opti A.txt"
            << QStringList{"--type", "245", "--class", "1", "--text"} << "Ges.Pkt";
        QTest::newRow("entry list with club names, text")
            << "RBtnRep1"
            << "RBtnRep1_2"
            << "1" << 'T' << "Mel_Opti A.txt"
            << QStringList{"--type", "12", "--class", "1", "--text"}
            << "Segelverein Alte Oevelgönner Elbe (Beispiel)";
        QTest::newRow("certificates, text")
            << "RBtnRep1"
            << "RBtnRep1_6"
            << "2" << 'T' << "Urk_Jollen Yardstick.txt"
            << QStringList{"--type", "248", "--class", "2", "--text"} << "Jollen Yardstick";
        QTest::newRow("results 246, page")
            << "RBtnRep4"
            << "RBtnRep4_3"
            << "3" << 'H' << "Erg_ORC Club.htm"
            << QStringList{"--type", "246", "--class", "3", "--html"} << "<TABLE";
        QTest::newRow("prize-giving with club names, page")
            << "RBtnRep2"
            << "RBtnRep2_6"
            << "1" << 'H' << "Erg_Opti A.htm"
            << QStringList{"--type", "249", "--class", "1", "--html"}
            << "<TD>F&ouml;rdesegelclub am Falkenstein (Beispiel)</TD>";
    }
    void tabWritesWhatTheCommandLineWrites() {
        QFETCH(QString, group);
        QFETCH(QString, button);
        QFETCH(QString, classNumber);
        QFETCH(char, key);
        QFETCH(QString, proposed);
        QFETCH(QStringList, arguments);
        QFETCH(QString, contains);
        // A whole program for each row, so that each row writes fresh example files into its own
        // folder.
        Program p;
        p.chooseType(group, button);
        p.typeClass(classNumber);
        const QString fromTab = p.folder.filePath(QStringLiteral("tab"));
        p.ui.fileNames.enqueue(fromTab);
        p.press(key);
        // The tab shows no message and exactly one save dialog, with the row's proposed name.
        QCOMPARE(p.ui.texts(), QStringList());
        QCOMPARE(p.ui.dialogs.size(), 1);
        QCOMPARE(p.ui.dialogs[0].fileName, proposed);

        const QString fromCli = p.folder.filePath(QStringLiteral("cli"));
        // The command line gets list, the regatta file, the row's arguments and finally the output
        // path.
        const CliResult cli =
            runCliProgram(QStringList{"list", p.regatta()} + arguments + QStringList{fromCli});
        QCOMPARE(cli.exitCode, 0);
        // Exit code 0 is not enough on its own: the error output must not contain Fehler either.
        QVERIFY2(!cli.err.contains(QStringLiteral("Fehler")), qPrintable(cli.err));
        const QString written = withoutTimestamp(fromTab);
        // The contains check comes first, so a wrong list fails with the first 2000 characters of
        // the file shown.
        QVERIFY2(written.contains(contains), qPrintable(written.left(2000)));
        QCOMPARE(written, withoutTimestamp(fromCli));
        // After writing, the focus is back in the class field.
        QCOMPARE(p.classField()->hasFocus(), true);
    }

    // "m" opens the class selection; the ticked classes get a file each.
    void severalClassesThroughTheSelection() {
        Program p;
        p.chooseType("RBtnRep4", "RBtnRep4_2");
        QString heading;
        // Typing m opens a modal class selection, and typeClass does not return until it closes.
        // This zero timer runs inside it, ticks boxes 1 and 2 with Space and presses OK. When no
        // such dialog is modal it does nothing, and the heading check then fails.
        QTimer::singleShot(0, [&] {
            auto* dialog =
                qobject_cast<app::ClassSelectionDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            heading = dialog->findChild<QLabel*>("LblKlAuswahl")->text();
            QTest::keyClick(dialog->box(1), Qt::Key_Space);
            QTest::keyClick(dialog->box(2), Qt::Key_Space);
            QTest::mouseClick(dialog->findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
        });
        p.typeClass("m");
        QCOMPARE(heading, QStringLiteral("Drucklisten / Dateiausgaben für Klassen . ."));
        // The class field shows M after two spaces, and the name field lists the chosen classes as
        // 1, 2.
        QCOMPARE(p.classField()->text(), QStringLiteral("  M"));
        QCOMPARE(p.find<QLineEdit>("EdDrKlName")->text(), QStringLiteral("1, 2"));
        // The focus the window gets back when the dialog has gone.
        QCOMPARE(p.window->focusWidget(), p.find<QSpinBox>("SpinEdDrKop"));
        // Activates the window again so that the Alt key reaches the tab.
        QApplication::setActiveWindow(p.window.get());
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));

        // One queued name per chosen class, taken in order: eins.txt for class 1 and zwei.txt for
        // class 2, each offered in its own save dialog.
        p.ui.fileNames.enqueue(p.folder.filePath("eins.txt"));
        p.ui.fileNames.enqueue(p.folder.filePath("zwei.txt"));
        p.press('T');
        QCOMPARE(p.ui.dialogs.size(), 2);
        QCOMPARE(p.ui.dialogs[0].fileName, QStringLiteral("Erg_Opti A.txt"));
        QCOMPARE(p.ui.dialogs[1].fileName, QStringLiteral("Erg_Jollen Yardstick.txt"));
        QVERIFY(readBytes(p.folder.filePath("eins.txt")).contains("Opti A"));
        QVERIFY(readBytes(p.folder.filePath("zwei.txt")).contains("Yardstick"));
    }

    // OK in the options dialog reaches the tab at once: suppressed federation
    // numbers take the club list and the club names away, and a new
    // organizer heads the next page.
    void optionsReachTheTab() {
        Program p;
        p.chooseType("RBtnRep1", "RBtnRep1_2");
        p.typeClass("1");
        // Before any options change, list 12 offers RBtnRep1_3 and has club names checked.
        QVERIFY(p.find<QRadioButton>("RBtnRep1_3")->isEnabled());
        QVERIFY(p.find<QRadioButton>("RbDrClubName")->isChecked());

        // Drives the presenter behind the options dialog directly. It gets the settings file and
        // loads before the changes, and accept comes last.
        entry::OptionsPresenter& options = p.window->optionsPresenter();
        options.setSettingsFile(p.window->iniLocation().mainSettingsFile);
        options.load(QString());
        options.setFlag("DSV", true);
        options.setClubText("Name", "Segelclub Neuer Name");
        QVERIFY(options.accept());

        // The tab follows at once: the club list and the club-name choice are disabled, and the
        // boat column is checked in their place.
        QVERIFY(!p.find<QRadioButton>("RBtnRep1_3")->isEnabled());
        QVERIFY(!p.find<QRadioButton>("RbDrClubName")->isEnabled());
        QVERIFY(p.find<QRadioButton>("RbDrBoot")->isChecked());
        p.ui.clear();
        p.ui.fileNames.enqueue(p.folder.filePath("mel.htm"));
        // The focus goes back to the class field so that the H shortcut reaches the tab.
        p.classField()->setFocus();
        p.press('H');
        QCOMPARE(p.ui.texts(), QStringList());
        const QByteArray page = readBytes(p.folder.filePath("mel.htm"));
        QVERIFY(page.contains("<TITLE>Segelclub Neuer Name</TITLE>"));
        QVERIFY(!page.contains("(Beispiel)"));
    }

    // The team list by keyboard alone: the list type by the arrow keys, the
    // class, one team discard, the preview, then a PDF file whose team
    // table sums the totals of class 4 team by team.
    void teamListByKeyboard() {
        // Team numbers for class 4's sailors in SSNr order, three boats in each of teams 1, 2 and
        // 3. The tenth entry is empty, and value also gives an empty string for any sailor beyond
        // the list.
        const QStringList teams{"1", "2", "1", "3", "2", "3", "1", "2", "3", ""};
        Program p([&teams](const QString& folder) {
            // Sets ReserveS to 1 for class 4 in the K04 file, then writes each sailor's team
            // number into Tage in the S04 file.
            const QString base = folder + QStringLiteral("/Beispiel-Regatta.");
            runSql(base + "K04", "UPDATE Klassen SET ReserveS = 1 WHERE KlNr = 4");
            const QStringList keys =
                queryTexts(base + "S04", "SELECT SSNr FROM Segler WHERE PKl = '4' ORDER BY SSNr");
            for (int i = 0; i < keys.size(); ++i)
                runSql(base + "S04",
                       QStringLiteral("UPDATE Segler SET Tage = '%1' WHERE SSNr = '%2'")
                           .arg(teams.value(i), keys[i]));
        });
        // Back from the class field to the list types, down to the team
        // list, and the space bar.
        for (int step = 0; step < 20 && !QApplication::focusWidget()->objectName().startsWith(
                                            QStringLiteral("RBtnRep3_"));
             ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        auto* teamList = p.find<QRadioButton>("RBtnRep3_5");
        // The Down arrow moves within the group, at most five times, until RBtnRep3_5 has the
        // focus.
        for (int step = 0; step < 5 && QApplication::focusWidget() != teamList; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), teamList);
        // Space is pressed only when the arrow keys have not already checked the button.
        if (!teamList->isChecked())
            QTest::keyClick(teamList, Qt::Key_Space);
        QVERIFY(teamList->isChecked());
        QCOMPARE(p.tab()->model().listType(), 240);

        auto* discards = p.find<QSpinBox>("SpinEdTeamStreich");
        QVERIFY(discards->isVisible());
        QCOMPARE(accessibleName(discards), QStringLiteral("Streicher für Teamwertung"));
        QCOMPARE(discards->toolTip(),
                 QStringLiteral("Anzahl Team-Streicher. Pro Team werden die Boote mit den "
                                "schlechtesten  Gesamtpunkten gestrichen und in der Teamwertung "
                                "nicht berücksichtigt."));
        p.typeClass("4");
        // Presses Tab forward to the team-discard spin box. One press of Up must then set
        // teamDiscards to 1 in the model.
        for (int step = 0; step < 20 && QApplication::focusWidget() != discards; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), discards);
        QTest::keyClick(discards, Qt::Key_Up);
        QCOMPARE(p.tab()->model().options().teamDiscards, 1);

        QString previewTitle;
        // The preview dialog is modal. This zero timer records its title and rejects it so that
        // the press returns.
        QTimer::singleShot(0, [&previewTitle] {
            if (auto* preview =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                previewTitle = preview->windowTitle();
                preview->reject();
            }
        });
        p.press('V');
        QCOMPARE(previewTitle, QStringLiteral("Vorschau: Team-Ergebnis:  470er"));
        QCOMPARE(p.ui.texts(), QStringList());
        QApplication::setActiveWindow(p.window.get());
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));

        const QString pdf = p.folder.filePath(QStringLiteral("team.pdf"));
        p.ui.fileNames.enqueue(pdf);
        p.press('F');
        QCOMPARE(p.ui.texts(), QStringList());
        QCOMPARE(p.ui.dialogs.size(), 1);
        // The save dialog proposes Team_ followed by the class name, with the pdf extension.
        QCOMPARE(p.ui.dialogs[0].fileName, QStringLiteral("Team_470er.pdf"));

        // Team by team, the best two of three boats count (the order of the
        // list is the class's overall order).
        QProcess pdftotext;
        // Runs pdftotext from the search path with layout kept, writing the text to standard
        // output.
        pdftotext.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char* row : {"Gesamtpunkte pro Team", "Punktedurchschnitt pro Team", "Rangfolge",
                                "() = Team-Streicher"})
            QVERIFY2(text.contains(QString::fromUtf8(row)), row);
        // Exactly three bracketed values with one decimal after a comma. With one discard and
        // three boats in each of the three teams, one boat is struck per team, and the legend
        // shows that brackets mark such boats.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\(\\d+,\\d\\)"))), 3);
    }

    // A screen reader toggles a check box without clicking it: the choice
    // reaches the model all the same.
    void endOfListToggledByScreenReader() {
        Tab t;
        auto* notes = t.find<QCheckBox>("CbDrRegHinweis");
        // Whether the list offers it is not the point here: the wiring is.
        notes->setEnabled(true);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notes);
        QVERIFY(face && face->actionInterface());
        // The Notes bit is read before the toggle. The accessibility toggle must then flip both
        // the check box and that bit in the model.
        const bool before = t.model->endOfList() & output::EndOfList::Notes;
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(notes->isChecked(), !before);
        QCOMPARE(bool(t.model->endOfList() & output::EndOfList::Notes), !before);
    }

    // The results web site from the tab's button (by its key) and from the
    // file menu: every class into the chosen folder, then the offer to look
    // at it.
    void siteFromTabAndMenu() {
        Program p;
        QTemporaryDir web;
        QStringList asked;
        int folders = 0;
        // The first hook returns a new folder on each call, seite1 and then seite2, and records
        // Ordner. The second hook is empty. The third records the index page offered for viewing.
        p.tab()->setSiteHooks({[&] {
                                   asked << QStringLiteral("Ordner");
                                   return web.filePath(QStringLiteral("seite%1").arg(++folders));
                               },
                               {},
                               [&](const QString& index) { asked << index; }});
        // Yes accepts the offer to look at the first site.
        p.ui.answers.enqueue(store::Answer::Yes);
        p.classField()->setFocus();
        p.press('I');
        const QString first = web.filePath(QStringLiteral("seite1"));
        QVERIFY2(QFileInfo::exists(first + QStringLiteral("/index.html")),
                 qPrintable(p.ui.texts().join('\n')));
        QCOMPARE(asked,
                 (QStringList{QStringLiteral("Ordner"), first + QStringLiteral("/index.html")}));
        QVERIFY(p.ui.lastText().startsWith(
            QStringLiteral("Die Ergebnis-Webseite steht im Ordner \"%1\" (")
                .arg(QDir::toNativeSeparators(first))));
        // One subfolder per class of the example regatta, each named by its number and its name in
        // lower case with hyphens.
        for (const char* classFolder : {"1-opti-a", "2-jollen-yardstick", "3-orc-club", "4-470er"})
            QVERIFY2(QFileInfo::exists(first + QLatin1Char('/') + classFolder + "/index.html"),
                     classFolder);

        // No declines the offer the second time, so only the folder hook runs: asked ends with
        // Ordner, index page, Ordner.
        p.ui.answers.enqueue(store::Answer::No);
        QAction* menu = p.window->action(QStringLiteral("ActErgWebseite"));
        QVERIFY(menu && menu->isEnabled());
        QCOMPARE(menu->text(), QStringLiteral("Ergebnis-&Webseite erstellen…"));
        QVERIFY(p.window->menu(QStringLiteral("MnDatei"))->actions().contains(menu));
        menu->trigger();
        QVERIFY2(QFileInfo::exists(web.filePath(QStringLiteral("seite2/index.html"))),
                 qPrintable(p.ui.texts().join('\n')));
        QCOMPARE(asked.size(), 3); // no browser the second time
    }

    // Tab from the class field reaches every enabled control of the tab,
    // the copies, the status, the end-of-list boxes and the output buttons.
    // Tab and Shift+Tab enter every group of radio buttons at its checked
    // button, so a screen reader announces the choice in force, whoever
    // checked it; the arrow keys move within the group.
    void tabEntersRadioGroupsAtTheCheckedButton() {
        Program p;
        p.typeClass("1");
        // Chosen by the program, not by a click that gave them the focus.
        output::PrintModel& model = p.tab()->model();
        // Group 1, list 12 and the boat-type column are set through the model.
        model.selectGroup(1);
        model.selectListType(12);
        model.setEntryColumns(output::EntryColumns::BoatType);
        QSet<QString> reached;
        // Forty presses of Tab forward, then forty backward from where the focus ended. Every
        // radio button reached on the way must be checked.
        for (const Qt::KeyboardModifier direction : {Qt::NoModifier, Qt::ShiftModifier})
            for (int step = 0; step < 40; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, direction);
                if (auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget())) {
                    QVERIFY2(radio->isChecked(), qPrintable(radio->objectName()));
                    reached << radio->objectName();
                }
            }
        // Exactly the checked button of each group is reached: the group, the list type and the
        // column choice RbDrBoot.
        QCOMPARE(reached, QSet<QString>({"RBtnRep1", "RBtnRep1_2", "RbDrBoot"}));
        p.find<QRadioButton>("RbDrBoot")->setFocus();
        // Up moves within the column group to RbDrClubName, and the focus and the check move
        // together.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        auto* clubNames = p.find<QRadioButton>("RbDrClubName");
        QVERIFY(clubNames->hasFocus());
        QVERIFY(clubNames->isChecked());
    }

    void tabReachesEveryControl() {
        Program p;
        p.typeClass("1");
        QStringList reached;
        // Forty presses of Tab forward from the class field record the name of every widget
        // reached. Each output control listed below must be among them.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        for (const char* name :
             {"SpinEdDrKop", "CbDrErg", "CbDrWind", "CbDrRegHinweis", "BtnDrPrev", "BtnDrDruck",
              "BtnDrPDF", "BtnDrDatei", "BtnDrHTML", "BtnDrWeb"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), qPrintable(reached.join(' ')));
    }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(TestPrintTab)
#include "tst_printtab.moc"
