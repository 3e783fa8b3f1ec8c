/*
 * Tests the main window through a ScriptedUi: questions and file dialogs are answered from queues
 * filled before the triggering action, and every message shown is recorded. init builds a new
 * window over a temporary program folder that holds the default club and boat files. cleanup
 * discards the open group and deletes every file in the folder, so each test starts with no group
 * open. Tests trigger actions by object name and check enabled and visible states, menu texts and
 * access keys, tab order, help URLs and keyboard handling. Some tests destroy and rebuild the
 * window to check what it wrote to its ini file. Modal dialogs are driven by zero-delay timers
 * queued before the action that opens them.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/helptopics.h"
#include "app/frame/page.h"
#include "app/frame/recentfiles.h"
#include "app/frame/statusline.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/pages/print/printtab.h"
#include "app/widgets/hint.h"
#include "entry/exampleregatta.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "master/defaultfiles.h"
#include "master/masterdatabases.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/inifile.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace store;
using app::MainWindow;
using app::WorkForm;

namespace {

// Disabled while no group is open.
const QStringList groupActions = {"ActFileSave",    "ActFileClose",        "ActFileSaveAs",
                                  "ActFilePrint",   "ActExportCSVFile",    "ActImportCSVFile",
                                  "ActMeldeImport", "ActRaceOfficeImport", "KaenguruhStart",
                                  "ActOptionen"};
// These menus have their title action disabled while no group is open; verifyNoGroupState checks
// them through menuAction.
const QStringList groupMenus = {"MnOptionen", "MnBearbeiten"};
// Enabled in both states.
const QStringList alwaysActions = {
    "ActFileNew",         "ActFileOpen",     "DateiBackup",      "DateiDelete", "MnUserPath",
    "MeldeDatenIniDatei", "DateiSetPrinter", "AnwendungBeenden", "ActHilfe",    "ActInfo"};

// Comparing ui.texts() with this question alone shows that no other prompt, such as a save
// question, came with it.
const QString exitQuestion = QStringLiteral("Möchten Sie Vindrella wirklich beenden?");

// Gives an empty array when the file can't be opened, so a file missing both before and after
// compares as unchanged.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a menu shows: its entries' texts, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Takes the URLs the program hands the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in the order received; helpKeyInADialog expects exactly one URL.
    QList<QUrl> urls;
public slots:
    // The slot name must match the "open" passed to QDesktopServices::setUrlHandler, which calls
    // it by name instead of handing the URL to the desktop.
    void open(const QUrl& url) { urls << url; }
};

// Qt Test runs init before and cleanup after every slot. programFolder lives as long as this
// object, so cleanup has to empty it for the next test.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir programFolder;
    // answers and fileNames are queues consumed in order by the window's questions and file
    // dialogs. messages, dialogs and texts() record what was shown.
    ScriptedUi ui;
    // Held by pointer so tests can destroy the window and build a new one, the way a restart reads
    // back the ini file the window wrote.
    std::unique_ptr<MainWindow> window;

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    bool menuEnabled(const QString& name) const {
        return window->menu(name)->menuAction()->isEnabled();
    }
    FileGroup& group() const { return window->fileGroup(); }
    QString path(const QString& name) const { return programFolder.filePath(name); }

    // A saved, unchanged group "Regatta.r04" with a regatta name.
    void makeSavedGroup() {
        action("ActFileNew")->trigger();
        ui.fileNames.enqueue(path(QStringLiteral("Regatta.r04")));
        action("ActFileSave")->trigger();
        QVERIFY(!group().isChanged());
        ui.clear();
    }
    // Edits the first regatta record through the usual first, edit, setValue and post steps.
    // markChanged then flags the group, so Save becomes enabled and closing asks about saving.
    void changeRegattaName(const QString& name) {
        View& regatta = group().views().regatta;
        regatta.first();
        regatta.edit();
        regatta.setValue(QStringLiteral("RegName"), name);
        regatta.post();
        group().markChanged();
    }
    // qPrintable(name) puts the failing action or menu into the failure message.
    void verifyNoGroupState() {
        for (const QString& name : groupActions)
            QVERIFY2(!window->action(name)->isEnabled(), qPrintable(name));
        for (const QString& name : groupMenus)
            QVERIFY2(!menuEnabled(name), qPrintable(name));
        for (const QString& name : alwaysActions)
            QVERIFY2(window->action(name)->isEnabled(), qPrintable(name));
    }

private Q_SLOTS:
    // The master files are written before the window is built, so it finds them at start. The
    // window is built with the temporary folder as program folder.
    void init() {
        // The club and boat-type files, as an installation ships them.
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        ui.clear();
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        // Points save dialogs and new files at the temporary folder.
        window->fileGroup().setLastFolder(programFolder.path());
    }
    void cleanup() {
        // The open group is discarded before the window is destroyed, so no test leaves a group to
        // be handled on destruction.
        if (window)
            window->fileGroup().discard();
        window.reset();
        // Only plain files are removed; folders a test created inside the program folder stay.
        for (const QString& name : QDir(programFolder.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }

    // In the texts below, "&" marks the access key and "-" stands for a separator.
    void menusCarryTheirEntries() {
        QStringList titles;
        for (const QAction* menu : window->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, QStringList({"&Datei", "&Bearbeiten", "&Stammdaten", "&Clubs", "Boo&te",
                                      "&Optionen", "&?"}));
        QCOMPARE(entries(window->menu("MnDatei")),
                 QStringList({"&Neu",
                              "Oe&ffnen...",
                              "S&chließen",
                              "-",
                              "&Speichern",
                              "Speichern &Unter...",
                              "Daten kopieren/sic&hern...",
                              "&Löschen Datei...",
                              "-",
                              "Dateigruppe von CSV-Datei im&portieren...",
                              "Dateigruppe als CSV-Datei e&xportieren...",
                              "XRR-Ergebnisse impor&tieren…",
                              "Er&gebnisse als XRR exportieren…",
                              "Ergebnis-&Webseite erstellen…",
                              "Ergebnisse &veröffentlichen…",
                              "-",
                              "&Ordner für Ini-Dateien wählen...",
                              "-",
                              "&Meldedaten importieren...",
                              "Meldedaten &Ini-Datei...",
                              "&RaceOffice Meldedaten-Import...",
                              "-",
                              "&Känguruh-Startliste erstellen...",
                              "-",
                              "Drucker&einrichtung...",
                              "&Drucken",
                              "-",
                              "&Beenden"}));
        // The menu shows the desktop's Ctrl+O for open; the old Ctrl+F works too.
        QCOMPARE(action("ActFileOpen")->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+O"), QKeySequence("Ctrl+F")}));
        QCOMPARE(action("AnwendungBeenden")->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(action("ActFileNew")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(action("ActFileSave")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(action("KaenguruhStart")->shortcut(), QKeySequence("Ctrl+U"));
        QCOMPARE(action("ActFilePrint")->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(entries(window->menu("MnHilfe")),
                 QStringList({"Vindrella-&Hilfe", "-", "Inf&o..."}));
        QCOMPARE(entries(window->menu("MnOptionen")),
                 QStringList({"&Veranstalter", "&Daten", "&ListenDruck", "&HTML-Datei"}));
        // The club and boat help entries are hidden on the tab shown at start.
        QVERIFY(!action("ActClubHilfe")->isVisible());
        QVERIFY(!action("ActBootHilfe")->isVisible());
    }

    // An access key shared by two entries of one menu (or two menu titles)
    // only moves between them and opens neither. Hidden entries count too:
    // which of them show depends on the tab in front.
    void accessKeysAreUniqueInEveryMenu() {
        QStringList clashes;
        // Written as a std::function so the lambda can call itself for submenus. Each level gets
        // its own table of taken keys, so a key is only a clash inside one menu or among the menu
        // titles.
        std::function<void(const QString&, const QList<QAction*>&)> walk =
            [&](const QString& where, const QList<QAction*>& entries) {
                QHash<QKeySequence, QString> taken;
                for (const QAction* entry : entries) {
                    // mnemonic gives Alt plus the letter after "&"; for example "&Datei" gives
                    // Alt+D. A text without "&" gives an empty sequence and is not counted.
                    const QKeySequence key = QKeySequence::mnemonic(entry->text());
                    // A clash is recorded as "where: first text / second text", naming the menu by
                    // the text of its parent entry.
                    if (!key.isEmpty() && taken.contains(key))
                        clashes
                            << QStringLiteral("%1: %2 / %3").arg(where, taken[key], entry->text());
                    else if (!key.isEmpty())
                        taken.insert(key, entry->text());
                    if (entry->menu())
                        walk(entry->text(), entry->menu()->actions());
                }
            };
        walk(QStringLiteral("Menüleiste"), window->menuBar()->actions());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // Every entry of these menus (and of their submenus) can be chosen by
    // its key, the recent files by their number.
    void everyEntryHasAnAccessKey_data() {
        QTest::addColumn<QString>("menu");
        for (const char* name : {"MnDatei", "MnStammdaten", "MnClubs", "MnBoote"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyEntryHasAnAccessKey() {
        QFETCH(QString, menu);
        // A saved group makes the group-dependent entries and one recent-file entry appear, so
        // they are checked as well.
        makeSavedGroup();
        QStringList missing;
        std::function<void(const QMenu*)> walk = [&](const QMenu* each) {
            for (const QAction* entry : each->actions()) {
                // Separators are skipped because they have no text and so no key.
                if (entry->isSeparator())
                    continue;
                if (QKeySequence::mnemonic(entry->text()).isEmpty())
                    missing << entry->text();
                if (entry->menu())
                    walk(entry->menu());
            }
        };
        walk(window->menu(menu));
        // Comparing with an empty list prints the entries without a key when the check fails.
        QCOMPARE(missing, QStringList());
    }

    // The last eight regattas opened or saved, latest first, with the keys
    // 1 to 8 before "&Beenden"; one chosen opens, one gone is taken off
    // with a word; the list is kept in the settings.
    void recentFilesInTheFileMenu() {
        QStringList saved;
        // Nine saves, each path prepended, so saved[0] is Regatta9. The list keeps eight entries,
        // so Regatta1 falls out.
        for (int i = 1; i <= 9; ++i) {
            action("ActFileNew")->trigger();
            saved.prepend(path(QStringLiteral("Regatta%1.r04").arg(i)));
            ui.fileNames.enqueue(saved.first());
            action("ActFileSave")->trigger();
            QVERIFY(!group().isChanged());
        }
        QCOMPARE(ui.texts(), QStringList());
        const QList<QAction*> shown = window->recentFiles()->entries();
        QCOMPARE(shown.size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(shown[i]->text(),
                     QStringLiteral("&%1 ").arg(i + 1) + QDir::toNativeSeparators(saved[i]));
        const QList<QAction*> file = window->menu("MnDatei")->actions();
        // Exactly one action, the separator, lies between the last recent entry and the exit
        // entry.
        QCOMPARE(file.indexOf(shown.last()) + 2, file.indexOf(action("AnwendungBeenden")));

        // saved runs 9, 8, 7…, so saved[2] is Regatta7. Opening it moves it to the top of the
        // list.
        shown[2]->trigger(); // Regatta7
        QCOMPARE(group().groupFileName(), saved[2]);
        QCOMPARE(window->recentFiles()->entries().first()->text(),
                 "&1 " + QDir::toNativeSeparators(saved[2]));

        // The list now reads Regatta7, 9, 8, 6, 5, 4, 3, 2, so index 4 is Regatta5, which is also
        // saved[4]. Its file is deleted before the entry is chosen.
        QVERIFY(QFile::remove(saved[4]));
        window->recentFiles()->entries()[4]->trigger();
        QCOMPARE(ui.texts(),
                 QStringList{"Die Datei-Gruppe\r\"" + QDir::toNativeSeparators(saved[4]) +
                             "\"\rgibt es nicht mehr. Sie wird aus der Liste der zuletzt "
                             "geöffneten Dateien genommen."});
        // The missing entry is taken off and no group is opened; Regatta7 stays open.
        QCOMPARE(window->recentFiles()->entries().size(), 7);
        QCOMPARE(group().groupFileName(), saved[2]);

        // Yes answers the exit question, and confirmExit writes the recent list to the Zuletzt
        // section. Datei8 is empty because only seven entries remain.
        ui.answers.enqueue(Answer::Yes);
        QVERIFY(window->confirmExit());
        IniFile settings(window->iniLocation().mainSettingsFile);
        QCOMPARE(settings.readString(QStringLiteral("Zuletzt"), QStringLiteral("Datei1")),
                 saved[2]);
        QCOMPARE(settings.readString(QStringLiteral("Zuletzt"), QStringLiteral("Datei8")),
                 QString());
        // A rebuilt window reads the seven entries back from the settings.
        window.reset();
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        QCOMPARE(window->recentFiles()->entries().size(), 7);
    }

    // "Gruppen" and "Finale" hidden are no tabs to a screen reader either.
    void hiddenTabsAreNotInTheAccessibilityTree() {
        // The window is shown so the tab bar has an on-screen accessibility tree.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTabBar* bar = window->workForm()->tabs()->tabBar();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(face);
        QStringList shown;
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* tab = face->child(i);
            // Only children with the PageTab role count, and hidden tabs must carry the invisible
            // state.
            if (tab && tab->role() == QAccessible::PageTab && !tab->state().invisible)
                shown << tab->text(QAccessible::Name);
        }
        // Gruppen and Finale are missing here; all other tabs keep their order.
        QCOMPARE(shown, (QStringList{"Klassen", "Segler", "Ergebnisse", "Wertung", "Wf-Protokoll",
                                     "Drucken", "Stammdaten", "Clubs", "Boote"}));
    }

    void tabsInOrder() {
        QTabWidget* tabs = window->workForm()->tabs();
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        // "Gruppen" and "Finale" come in their places when a class needs them.
        QCOMPARE(captions, QStringList({"Klassen", "Segler", "Ergebnisse", "Wertung", "Wf-Protokoll",
                                        "Drucken", "Stammdaten", "Clubs", "Boote"}));
        WorkForm* form = window->workForm();
        QVERIFY(!form->isTabShown(WorkForm::Gruppen));
        QVERIFY(!form->isTabShown(WorkForm::Finale));
        QVERIFY(form->isTabShown(WorkForm::Ergebnisse));
        // A shown Finale tab goes in at index 2, right after Segler.
        form->presenter().setTabShown(entry::Finale, true);
        QCOMPARE(tabs->tabText(2), QStringLiteral("Finale"));
        QCOMPARE(tabs->widget(2), form->page(WorkForm::Finale));
        // Gruppen also goes in at index 2, which pushes Finale to index 3. With both shown, the
        // count equals tabCount.
        form->presenter().setTabShown(entry::Gruppen, true);
        QCOMPARE(tabs->tabText(2), QStringLiteral("Gruppen"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("Finale"));
        QCOMPARE(tabs->count(), WorkForm::tabCount);
    }

    void longCaptionLeavesEveryTabInSight() {
        // The path is long enough to compete with the tab bar for width in a 1000 px window.
        const QString rFile = QStringLiteral("/home/wettfahrtbuero/Regatten/Saison-2026/"
                                             "Kieler-Woche-Vorbereitung/Auswertung/"
                                             "Beispiel-Regatta.r04");
        WorkForm* form = window->workForm();
        form->setCaption(rFile);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTabBar* bar = form->tabs()->tabBar();
        // A tab bar at least as wide as its size hint has no tab scrolled out of view.
        QVERIFY(bar->width() >= bar->sizeHint().width());
        auto* label = form->findChild<QLabel*>(QStringLiteral("LblCaption"));
        // The caption label ends with the file name, while the tooltip and the window title carry
        // the full path.
        QVERIFY(label->text().endsWith(QStringLiteral("Beispiel-Regatta.r04")));
        QCOMPARE(label->toolTip(), rFile);
        QVERIFY(window->windowTitle().contains(rFile));
    }

    void invalidTableFolderIsReportedAndStartGoesOn() {
        // The window from init is dropped so the constructor below produces the only recorded
        // message.
        window.reset();
        // Neither the program folder nor the per-user folder can be made.
        QFile blocker(path(QStringLiteral("keinOrdner")));
        // A plain file named keinOrdner stands where a folder is needed, so no folder beneath it
        // can be created.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
        // The scope guard restores the environment even when a check below fails and returns
        // early.
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config); });
        window = std::make_unique<MainWindow>(ui, blocker.fileName() + QStringLiteral("/programm"),
                                              QStringLiteral("vindrella"));
        // Exactly one error about the folder, and the window still comes up with New usable.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].icon, Icon::Error);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("Ein ungültiges Verzeichnis  ")));
        QVERIFY(ui.lastText().endsWith(QStringLiteral("\r  wurde als Database-Name zugeordnet!")));
        QVERIFY(action("ActFileNew")->isEnabled());
    }

    // F1 opens the page of the tab in front; a page missing from the
    // installation falls back to the first page.
    void helpFollowsTheTabInFront_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("pageInstalled");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::newRow("Segler") << int(WorkForm::Segler) << true << "segler.html"
                                << "";
        // Each tab has a page of its own: a browser opened without a desktop
        // drops the anchor of a page.
        QTest::newRow("Klassen") << int(WorkForm::Klassen) << true << "klassen.html"
                                 << "";
        QTest::newRow("Wertung") << int(WorkForm::Wertung) << true << "wertung.html"
                                 << "";
        QTest::newRow("Drucken") << int(WorkForm::Drucken) << true << "drucken.html"
                                 << "";
        QTest::newRow("Clubs") << int(WorkForm::Clubs) << true << "clubs.html"
                               << "";
        QTest::newRow("Boote") << int(WorkForm::Boote) << true << "boote.html"
                               << "";
        QTest::newRow("Wf-Protokoll") << int(WorkForm::WfProtokoll) << true << "wf-protokoll.html"
                                      << "";
        QTest::newRow("page missing")
            << int(WorkForm::Ergebnisse) << false << "vindrella-hilfe.html"
            << "";
    }
    void helpFollowsTheTabInFront() {
        QFETCH(int, tab);
        QFETCH(bool, pageInstalled);
        QFETCH(QString, file);
        QFETCH(QString, section);
        QStringList pages = {"vindrella-hilfe.html", "wf-protokoll.html", "segler.html",
                             "klassen.html",         "wertung.html",      "drucken.html",
                             "clubs.html",           "boote.html"};
        if (pageInstalled)
            pages << QStringLiteral("ergebnisse.html");
        // Empty files are enough here; each page only has to exist at its path.
        for (const QString& page : pages) {
            QFile help(path(page));
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        makeSavedGroup();
        window->workForm()->showTab(WorkForm::Tab(tab));
        const QUrl url = window->helpUrl();
        // Only the file name is compared, so the program folder's path doesn't matter.
        QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), file);
        QCOMPARE(url.fragment(), section);
    }

    // Every page F1 opens is one of the built help pages, and so is every
    // section it names.
    void everyHelpTopicIsAShippedPage() {
        // The pages are taken from the build folder named by the environment variable.
        const QString help = qEnvironmentVariable("VINDRELLA_BINARY_DIR") + "/src/app/";
        QStringList topics;
        for (int tab = 0; tab < WorkForm::tabCount; ++tab)
            if (const app::Page* page = window->page(WorkForm::Tab(tab)))
                topics << page->helpTopic();
        for (const char* dialog :
             {"Option", "TMeldeImp", "TMeldeImpProt", "Kaenguruh", "DlgStartZt", "SeglerWahlZE",
              "FormKlAuswahl", "DialogClub", "DialogBoot", "DlgIniOrdner", "DlgStaCol", "DlgGrup"})
            topics << app::dialogHelpTopic(QString::fromLatin1(dialog));
        // A topic has the form "file#section": the part before '#' must be a readable page, and a
        // section, if given, must occur in it as id="section".
        for (const QString& topic : topics) {
            QFile page(help + topic.section('#', 0, 0));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(topic));
            const QString section = topic.section('#', 1);
            if (!section.isEmpty())
                QVERIFY2(page.readAll().contains("id=\"" + section.toUtf8() + '"'),
                         qPrintable(topic));
        }
    }

    // F1 in a dialog opens the dialog's page, or the tab's page when the
    // dialog has none of its own.
    void helpKeyInADialog_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        // The options dialog has its own page.
        QTest::newRow("options") << "ActOptionen"
                                 << "optionen.html"
                                 << "";
        // Info has no page of its own, so F1 gives the page of the tab in front, which is Segler.
        QTest::newRow("info, no page of its own") << "ActInfo"
                                                  << "segler.html"
                                                  << "";
    }
    void helpKeyInADialog() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, section);
        for (const QString& page : {"vindrella-hilfe.html", "optionen.html", "segler.html"}) {
            QFile help(path(page));
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        UrlCatcher opened;
        // file URLs now reach UrlCatcher::open instead of a browser; the scope guard removes the
        // handler again.
        QDesktopServices::setUrlHandler("file", &opened, "open");
        const auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
        makeSavedGroup();
        window->show();
        window->workForm()->showTab(WorkForm::Segler);
        // Runs inside the dialog's modal loop. The dialog is made active so the focus widget lies
        // inside it. F1 is pressed there, and closing the dialog lets trigger() return.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QApplication::setActiveWindow(dialog);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && dialog->isAncestorOf(focus));
            QTest::keyClick(focus, Qt::Key_F1);
            dialog->close();
        });
        action(command.toLatin1())->trigger();
        // Exactly one URL, so the key opens help once.
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(QFileInfo(opened.urls[0].toLocalFile()).fileName(), file);
        QCOMPARE(opened.urls[0].fragment(), section);
    }

    void refusedLeaveKeepsTheTab() {
        WorkForm* form = window->workForm();
        QList<WorkForm::Tab> entered;
        connect(form, &WorkForm::tabEntered, this, [&](WorkForm::Tab tab) { entered << tab; });
        // The first hook returns false and so refuses leaving Segler; the second hook is left
        // empty.
        form->presenter().setTabHooks(WorkForm::Segler, {[] { return false; }, {}});
        form->showTab(WorkForm::Segler);
        form->showTab(WorkForm::Wertung);
        QCOMPARE(form->currentTab(), WorkForm::Segler);
        QCOMPARE(form->tabs()->currentWidget(), form->page(WorkForm::Segler));
        // The refused change brings no second tabEntered signal.
        QCOMPARE(entered, QList<WorkForm::Tab>({WorkForm::Segler}));
    }

    // Ctrl+Tab from a control on a tab steps over the hidden "Gruppen" and
    // "Finale", both ways and round the end.
    void ctrlTabSkipsHiddenTabs() {
        action("ActFileNew")->trigger();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WorkForm* form = window->workForm();
        QVERIFY(!form->isTabShown(WorkForm::Gruppen) && !form->isTabShown(WorkForm::Finale));
        // To the control with the focus, or to the page when none has it.
        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !form->isAncestorOf(focus))
                focus = form->page(form->currentTab());
            QTest::keyClick(focus, key, modifiers);
            return form->currentTab();
        };
        form->showTab(WorkForm::Segler);
        // From Segler, Ctrl+Tab jumps over the hidden Gruppen and Finale to Ergebnisse.
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), WorkForm::Ergebnisse);
        QCOMPARE(form->tabs()->currentWidget(), form->page(WorkForm::Ergebnisse));
        QCOMPARE(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), WorkForm::Segler);
        QCOMPARE(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier),
                 WorkForm::Klassen);
        // Ctrl+Shift+Tab from Klassen wraps round to the last tab, Boote; Ctrl+Tab from Boote
        // wraps back to Klassen.
        QCOMPARE(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), WorkForm::Boote);
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), WorkForm::Klassen);
        // A combo box, which takes keys for its search, lets it pass too.
        auto* combo = form->page(WorkForm::Klassen)->findChild<QComboBox*>("ComboPriSek");
        combo->setFocus();
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), WorkForm::Segler);
    }

    // Alt+D opens the file menu from a field of every tab, the two tabs that
    // keep their own access keys among them.
    void altDOpensTheFileMenuOnEveryTab() {
        action("ActFileNew")->trigger();
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        WorkForm* form = window->workForm();
        QMenuBar* bar = window->menuBar();
        for (int i = 0; i < WorkForm::tabCount; ++i) {
            const auto tab = WorkForm::Tab(i);
            if (!form->isTabShown(tab))
                continue;
            form->showTab(tab);
            QWidget* page = form->page(tab);
            QWidget* focus = nullptr;
            // Picks the first visible, enabled child that takes focus by Tab, in findChildren
            // order.
            for (QWidget* w : page->findChildren<QWidget*>())
                if (!focus && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    focus = w;
            if (!focus)
                continue; // a tab still without controls
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_D, Qt::AltModifier);
            QVERIFY2(bar->activeAction() && bar->activeAction()->text() == "&Datei",
                     qPrintable(WorkForm::tabCaption(tab)));
            // The first Escape closes the opened menu and the second leaves the menu bar, so the
            // next tab starts with no active menu.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(bar, Qt::Key_Escape);
        }
    }

    // Alt and a letter that opens nothing types nothing: the results class
    // field would otherwise take "F" as the class and empty the race shown.
    void altWithoutAccessKeyTypesNothing() {
        action("ActFileNew")->trigger();
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* name = window->workForm()->findChild<QLineEdit*>("EdRegName");
        name->setFocus();
        // QTRY_COMPARE waits until focus has actually moved, which can lag after setFocus on a
        // newly active window.
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "Pokal");
        QTest::keyClick(name, Qt::Key_F, Qt::AltModifier);
        // Neither Alt+F nor Alt+Shift+F may add a letter or move focus.
        QTest::keyClick(name, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(name->text(), QStringLiteral("Pokal"));
        QCOMPARE(QApplication::focusWidget(), name);
        // An access key still does its work.
        QTest::keyClick(name, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EdWfLeiter"));
        QCOMPARE(name->text(), QStringLiteral("Pokal"));
    }

    void noGroupKeepsActionsDisabledOnEveryTab() {
        verifyNoGroupState();
        // Every tab index is brought to the front, hidden ones included, and the no-group state
        // must hold on each.
        for (int tab = 0; tab < WorkForm::tabCount; ++tab) {
            window->workForm()->showTab(WorkForm::Tab(tab));
            verifyNoGroupState();
            // The master databases are usable without a group, on their tabs.
            QCOMPARE(menuEnabled("MnStammdaten"), tab == WorkForm::Stammdaten);
            QCOMPARE(menuEnabled("MnClubs"), tab == WorkForm::Clubs);
            QCOMPARE(menuEnabled("MnBoote"), tab == WorkForm::Boote);
        }
    }

    void newEnablesAndShowsUntitled() {
        // New is triggered from Wertung to show that it brings Klassen to the front.
        window->workForm()->showTab(WorkForm::Wertung);
        action("ActFileNew")->trigger();
        QVERIFY(ui.messages.isEmpty());
        for (const QString& name : groupActions)
            QVERIFY2(window->action(name)->isEnabled(), qPrintable(name));
        QCOMPARE(window->workForm()->caption(), QStringLiteral("Unbenannt.r04"));
        // The untitled group's name appears in brackets after the product title.
        QCOMPARE(window->windowTitle(), QStringLiteral("Vindrella 4.6aP - [Unbenannt.r04]"));
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Klassen);

        // "Bearbeiten" shows the entries of the tab in front.
        QVERIFY(menuEnabled("MnBearbeiten"));
        QVERIFY(action("ActKlBemerk")->isVisible());
        QVERIFY(!action("ActSegSearch")->isVisible());
        window->workForm()->showTab(WorkForm::Segler);
        QVERIFY(!action("ActKlBemerk")->isVisible());
        QVERIFY(action("ActSegSearch")->isVisible());
        QVERIFY(!action("ActErgZE")->isVisible());
        // No entries yet: only single selection can be chosen.
        QVERIFY(action("ActSegSingleSel")->isEnabled());
        QVERIFY(!action("ActSegSearch")->isEnabled());
        QVERIFY(!action("ActAllSegDelete")->isEnabled());
        window->workForm()->showTab(WorkForm::Ergebnisse);
        QVERIFY(action("ActErgZE")->isVisible());
        QVERIFY(!action("ActSegSearch")->isVisible());
        // Print brings the print tab to the front.
        action("ActFilePrint")->trigger();
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Drucken);
        // Bearbeiten has no entries for the print tab, so its menu is disabled there.
        QVERIFY(!menuEnabled("MnBearbeiten"));

        ui.answers.enqueue(Answer::No); // the new group was never saved
        action("ActFileClose")->trigger();
        QCOMPARE(ui.messages.size(), 1);
        verifyNoGroupState();
        QCOMPARE(window->workForm()->caption(), QString());
        // With no group open, the title falls back to productTitle() alone.
        QCOMPARE(window->windowTitle(), MainWindow::productTitle());
    }

    void openGroupRunsTheRecordRules() {
        action("ActFileNew")->trigger();
        ui.clear();
        entry::Session& session = window->regattaSession();
        QCOMPARE(&session.group(), &group());
        View& entries = session.views().segler;
        // The new entry has a yacht name but no sail number, so post() refuses it and reports the
        // required field.
        QVERIFY(entries.insert());
        entries.setValue(QStringLiteral("YachtName"), QStringLiteral("Ohne Segelnummer"));
        QVERIFY(!entries.post());
        QVERIFY(ui.lastText().startsWith(QStringLiteral(
            "Bitte eine Segel-Nummer eingeben! Dies Feld darf nicht leer bleiben!")));
        // The refused record stays in Insert state and nothing reaches the table. cancel() then
        // leaves insert mode.
        QCOMPARE(entries.state(), ViewState::Insert);
        QCOMPARE(session.views().segler.table()->rowCount(), 0);
        entries.cancel();
    }

    void saveOnUntitledGoesToSaveAs() {
        action("ActFileNew")->trigger();
        QVERIFY(action("ActFileSave")->isEnabled());
        ui.fileNames.enqueue(path(QStringLiteral("Pfingsten")));
        action("ActFileSave")->trigger();
        // The untitled group goes to Save As with an empty proposed name, and ".r04" is appended
        // to the chosen "Pfingsten".
        QCOMPARE(ui.dialogs.size(), 1);
        QCOMPARE(ui.dialogs[0].title, QStringLiteral("Datei-Gruppe Speichern unter..."));
        QCOMPARE(ui.dialogs[0].fileName, QString());
        const QString saved = path(QStringLiteral("Pfingsten.r04"));
        QVERIFY(QFile::exists(saved));
        QCOMPARE(window->workForm()->caption(), saved);
        // Save is disabled again until the group changes.
        QVERIFY(!action("ActFileSave")->isEnabled());

        // A named group is saved under its name without a dialog.
        changeRegattaName(QStringLiteral("Pfingstregatta"));
        QVERIFY(action("ActFileSave")->isEnabled());
        action("ActFileSave")->trigger();
        // Still one dialog: the second save reused the group's name.
        QCOMPARE(ui.dialogs.size(), 1);
        QVERIFY(!action("ActFileSave")->isEnabled());
    }

    void masterFilesOpenWithTheGroupAndAreKeptInTheSettings() {
        master::MasterDatabases& master = window->regattaSession().masterDatabases();
        master::MasterFile& clubs = master.clubs.file();
        QVERIFY(!clubs.isOpen());
        // Before any group opens, the club file name points at the default file in the program
        // folder, but the file isn't open yet.
        QCOMPARE(clubs.fileName(), path(QStringLiteral("Clubs-4_2012.db")));
        action("ActFileNew")->trigger();
        QVERIFY(clubs.isOpen());
        QVERIFY(master.boats.file().isOpen());
        QVERIFY(ui.messages.isEmpty());

        // Another club file chosen on the tab is the one of the next start.
        window->workForm()->showTab(WorkForm::Clubs);
        QVERIFY(menuEnabled(QStringLiteral("MnClubs")));
        QVERIFY(!menuEnabled(QStringLiteral("MnBoote")));
        ui.fileNames.enqueue(path(QStringLiteral("Vereine.db")));
        // ActClubNeu takes the queued file name and starts a new, empty club file there.
        action("ActClubNeu")->trigger();
        QCOMPARE(clubs.fileName(), path(QStringLiteral("Vereine.db")));
        QVERIFY(clubs.isEmpty());
        // An empty file is edited: no multi-select, nothing to delete.
        QVERIFY(action("ActClubEdit")->isChecked());
        QVERIFY(!action("ActClubMultiSel")->isEnabled());
        QVERIFY(!action("ActClubMultDelete")->isEnabled());
        // Yes answers the exit question; the second queued answer, No, goes to the next question
        // confirmExit asks.
        ui.answers.enqueue(Answer::Yes);
        ui.answers.enqueue(Answer::No);
        QVERIFY(window->confirmExit());
        QVERIFY(!clubs.isOpen());
        IniFile settings(window->iniLocation().mainSettingsFile);
        // The club file chosen on the tab is stored as ClubLesen in the Verzeichnis section.
        QCOMPARE(settings.readString(QStringLiteral("Verzeichnis"), QStringLiteral("ClubLesen")),
                 path(QStringLiteral("Vereine.db")));
    }

    void missingMasterFilesAreReportedWhenAGroupOpens() {
        QFile::remove(path(QStringLiteral("Clubs-4_2012.db")));
        action("ActFileNew")->trigger();
        // A missing club file gives a single message naming its path, and the group and boat file
        // still open.
        QCOMPARE(ui.texts(),
                 QStringList({"Die Clubsdatei\r\"" + path(QStringLiteral("Clubs-4_2012.db")) +
                              "\"\rwurde  n i c h t  gefunden!\rBitte öffnen Sie die gewünschte "
                              "Clubsdatei mit dem Öffnen-Dialog."}));
        QVERIFY(group().isOpen());
        QVERIFY(window->regattaSession().masterDatabases().boats.file().isOpen());
    }

    void exitConfirmationDeclinedKeepsEverything_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Nein") << Answer::No;
        QTest::newRow("Abbrechen") << Answer::Cancel;
    }
    void exitConfirmationDeclinedKeepsEverything() {
        // No and Cancel behave alike: the window stays, the group stays open and changed, its
        // working file stays, and the ini file keeps the same bytes.
        QFETCH(Answer, answer);
        window->show();
        action("ActFileNew")->trigger();
        const QString settings = window->iniLocation().mainSettingsFile;
        const QByteArray before = contents(settings);
        ui.answers.enqueue(answer);
        action("AnwendungBeenden")->trigger();
        QCOMPARE(ui.texts(), QStringList({exitQuestion}));
        QVERIFY(window->isVisible());
        QVERIFY(group().isOpen());
        QVERIFY(group().isChanged());
        QVERIFY(QFile::exists(group().workingFile(TableId::Regatta)));
        QCOMPARE(contents(settings), before);
    }

    void exitWritesSettings() {
        window->show();
        makeSavedGroup();
        const QString folder = programFolder.path() + QStringLiteral("/Regatten");
        // The copy target is set by hand to check that close writes it as BackupOutput.
        group().dialogFolders().copyTarget = folder;
        ui.answers.enqueue(Answer::Yes);
        QVERIFY(window->close());
        // The group was saved, so only the exit question comes.
        QCOMPARE(ui.texts(), QStringList({exitQuestion})); // unchanged: no save prompt
        QVERIFY(!group().isOpen());
        // After close no RegattaR.db is left in the program folder.
        QVERIFY(!QFile::exists(path(QStringLiteral("RegattaR.db"))));
        const IniFile ini(window->iniLocation().mainSettingsFile);
        QCOMPARE(ini.readString(QStringLiteral("Verzeichnis"), QStringLiteral("BackupOutput")),
                 folder + QLatin1Char('/'));
        QCOMPARE(ini.readString(QStringLiteral("Verzeichnis"), QStringLiteral("DatenSpeichern")),
                 programFolder.path() + QLatin1Char('/'));
        // The window geometry is written to Fenster/FormA.
        QVERIFY(!ini.readString(QStringLiteral("Fenster"), QStringLiteral("FormA")).isEmpty());
    }

    void windowComesBackWhereItWas() {
        window.reset();
        IniFile ini(path(QStringLiteral("vindrella.ini")));
        // The first four fields give position 30,40 and size 700×500; the fifth isn't checked
        // here.
        ini.writeString(QStringLiteral("Fenster"), QStringLiteral("FormA"),
                        QStringLiteral("30,40,700,500,0"));
        QVERIFY(ini.save());
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        // showAsStored applies the geometry read from the ini file.
        window->showAsStored();
        QCOMPARE(window->size(), QSize(700, 500));
        QCOMPARE(window->pos(), QPoint(30, 40));
    }

    // The team discards of the print tab are kept from one start to the next.
    void teamDiscardsComeBack() {
        window.reset();
        IniFile ini(path(QStringLiteral("vindrella.ini")));
        // A stored value of 2 must appear in the print model of the rebuilt window.
        ini.writeInt(QStringLiteral("Drucken"), QStringLiteral("TeamStreicher"), 2);
        QVERIFY(ini.save());
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        output::PrintModel& model =
            window->workForm()->tabWidget<app::PrintTab>(app::WorkForm::Drucken)->model();
        QCOMPARE(model.options().teamDiscards, 2);
        model.setTeamDiscards(1);
        ui.answers.enqueue(Answer::Yes);
        QVERIFY(window->close());
        const IniFile written(window->iniLocation().mainSettingsFile);
        // The default -1 makes a missing key fail instead of passing as 0.
        QCOMPARE(written.readInt(QStringLiteral("Drucken"), QStringLiteral("TeamStreicher"), -1),
                 1);
    }

    void closingChangedGroupAsks_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("written");
        // Yes saves and closes, No closes without saving, Cancel keeps the group open; the rows
        // list the expected state for each answer.
        QTest::newRow("Ja") << Answer::Yes << false << true;
        QTest::newRow("Nein") << Answer::No << false << false;
        QTest::newRow("Abbrechen") << Answer::Cancel << true << false;
    }
    void closingChangedGroupAsks() {
        QFETCH(Answer, answer);
        QFETCH(bool, stillOpen);
        QFETCH(bool, written);
        makeSavedGroup();
        const QString rFile = path(QStringLiteral("Regatta.r04"));
        // The file's bytes before and after the close show whether it was written.
        const QByteArray before = contents(rFile);
        changeRegattaName(QStringLiteral("Herbstpreis"));
        ui.answers.enqueue(answer);
        action("ActFileClose")->trigger();
        QCOMPARE(ui.texts(), QStringList({QStringLiteral("Daten in  'Regatta.r04'  geändert und  "
                                                         "n i c h t  gesichert!   Sichern?")}));
        // The save question offers three buttons, one per data row.
        QCOMPARE(ui.messages[0].buttons, Buttons::YesNoCancel);
        QCOMPARE(group().isOpen(), stillOpen);
        QCOMPARE(action("ActFileClose")->isEnabled(), stillOpen);
        QCOMPARE(action("ActFileSave")->isEnabled(), stillOpen);
        QCOMPARE(contents(rFile) != before, written);
        if (!written)
            return;
        // What was saved is what the next open shows.
        QVERIFY(window->openFile(rFile));
        group().views().regatta.first();
        QCOMPARE(group().views().regatta.text(QStringLiteral("RegName")),
                 QStringLiteral("Herbstpreis"));
    }

    void openFileAtStart() {
        makeSavedGroup();
        action("ActFileClose")->trigger();
        window.reset();
        window =
            std::make_unique<MainWindow>(ui, programFolder.path(), QStringLiteral("vindrella"));
        const QString rFile = path(QStringLiteral("Regatta.r04"));
        // The rebuilt window opens the group given by path, as it would at start, and opens it
        // unchanged, so Save is disabled.
        QVERIFY(window->openFile(rFile));
        QCOMPARE(window->workForm()->caption(), rFile);
        QVERIFY(action("ActFileClose")->isEnabled());
        QVERIFY(!action("ActFileSave")->isEnabled());
        // A name that is no group says which file it missed.
        QVERIFY(!window->openFile(path(QStringLiteral("Fehlt.r04"))));
        // A path with no group behind it returns false and reports that the file wasn't found.
        QVERIFY(ui.lastText().contains(QStringLiteral("wurde nicht gefunden!")));
    }

    // A big group opens fast: the grids of the tabs behind read no entries
    // until their tab comes to the front, and show them all then.
    void gridsBehindReadTheirEntriesWhenInFront() {
        QVERIFY(entry::writeExampleRegatta(programFolder.path(), ui));
        QVERIFY(window->openFile(path(entry::exampleRegattaFile)));
        const store::Table* entries = group().table(store::TableId::Segler);
        // Right after opening, the Segler table doesn't hold all its rows.
        QVERIFY(!entries->holdsAllRows());
        auto* grid = window->findChild<QTableView*>(QStringLiteral("cxGridSeGr"));
        // cxGridSeGr stays empty while its tab is behind.
        QCOMPARE(grid->model()->rowCount(), 0);
        window->workForm()->showTab(WorkForm::Gruppen);
        // Brought to the front, the grid shows every row and selects the first one.
        QCOMPARE(grid->model()->rowCount(), entries->rowCount());
        QCOMPARE(grid->currentIndex().row(), 0);
        window->workForm()->showTab(WorkForm::Klassen);
        // Bringing another tab to the front empties the grid again.
        QCOMPARE(grid->model()->rowCount(), 0);
    }

    void hintReachesStatusLine() {
        QToolBar* toolBar = window->findChild<QToolBar*>();
        QWidget* button = toolBar->widgetForAction(action("ActHilfe"));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Online-Hilfe"));
        // The enter event makes the toolbar button hand its long hint to the status line, while
        // the tooltip keeps the short one.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(window->statusLine()->hint(), QStringLiteral("Online-Hilfe für Vindrella."));
        // The status clock shows hours, minutes and seconds, two digits each.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(window->statusLine()->clockText())
                    .hasMatch());
    }

    // Every menu entry has its window now; a tab that takes an entry over
    // replaces the handler set before.
    void aNewHandlerReplacesTheOneBefore() {
        int calls = 0;
        window->setHandler(QStringLiteral("ActStaSeGridLaden"), [&calls] { ++calls; });
        // The action is enabled by hand because no group is open.
        action("ActStaSeGridLaden")->setEnabled(true);
        action("ActStaSeGridLaden")->trigger();
        QCOMPARE(calls, 1);
        // Only the new handler runs, and nothing is shown.
        QVERIFY(ui.messages.isEmpty());
    }

    void fileOperationsScoreChangedGroupRacesFirst() {
        QStringList steps;
        window->setBeforeFileOperation([&] { steps << QStringLiteral("Wertung"); });
        connect(&group(), &FileGroup::groupOpened, this, [&] { steps << QStringLiteral("Neu"); });
        window->setHandler(QStringLiteral("ActExportCSVFile"),
                           [&] { steps << QStringLiteral("Export"); });
        action("ActFileNew")->trigger();
        action("ActExportCSVFile")->trigger();
        ui.answers.enqueue(Answer::No);
        action("ActFileClose")->trigger();
        // The hook runs before New, before the export and before the close, and groupOpened fires
        // between the first hook call and the export.
        QCOMPARE(steps, QStringList({"Wertung", "Neu", "Wertung", "Export", "Wertung"}));
    }

    void failingCommandEndsWithTheGeneralErrorBox() {
        window->setHandler(QStringLiteral("ActOptDaten"), [] {
            // The step number recorded before the throw must appear in the general error text.
            Step::set(401);
            throw StoreError(QStringLiteral("Datei gesperrt"));
        });
        action("ActOptDaten")->trigger();
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.lastText(), generalErrorText(401));
        // The step is reset to 0 once the error has been reported.
        QCOMPARE(Step::current(), 0);
    }

    void iniFolderDialogMovesTheSettings() {
        const QString moved = path(QStringLiteral("Einstellungen"));
        QTimer::singleShot(0, this, [&] {
            // The dialog is found as a child of the window by its object name.
            auto* dialog = window->findChild<QDialog*>(QStringLiteral("DlgIniOrdner"));
            // A failed check must not leave the modal dialog waiting.
            const auto closeDialog = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("EdIniOrdner"));
            auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("BtnUebernehmen"));
            // Apply stays disabled until the folder text has been edited.
            QVERIFY(!apply->isEnabled());
            edit->clear();
            QTest::keyClicks(edit, moved);
            QVERIFY(apply->isEnabled());
            // Yes answers the question about creating the missing folder.
            ui.answers.enqueue(Answer::Yes); // create the folder
            QTest::mouseClick(apply, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        });
        action("MnUserPath")->trigger();
        QVERIFY(ui.lastText().contains(QStringLiteral("Soll das Verzeichnis erzeugt werden?")));
        // The new ini folder ends with a slash, and the main settings file moves into it.
        QCOMPARE(window->iniLocation().iniFolder, moved + QLatin1Char('/'));
        QCOMPARE(window->iniLocation().mainSettingsFile, moved + QStringLiteral("/vindrella.ini"));
    }

    void hintSplits_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        // The text is split at the first '|': the short part comes before it, the long part after
        // it.
        QTest::newRow("beide") << "Optionen einstellen|Aufruf eines Dialog-Fensters."
                               << "Optionen einstellen"
                               << "Aufruf eines Dialog-Fensters.";
        // Without a bar, both parts are the whole text.
        QTest::newRow("ohne Strich") << "Nur ein Text"
                                     << "Nur ein Text"
                                     << "Nur ein Text";
        // Only the first bar splits, so "Kurz|Lang|mit Strich" gives "Kurz" and "Lang|mit Strich".
        QTest::newRow("zweiter Strich") << "Kurz|Lang|mit Strich"
                                        << "Kurz"
                                        << "Lang|mit Strich";
    }
    void hintSplits() {
        QFETCH(QString, hint);
        QFETCH(QString, shortText);
        QFETCH(QString, longText);
        QCOMPARE(app::shortHint(hint), shortText);
        QCOMPARE(app::longHint(hint), longText);
    }

    void missingHelpNamesTheFile() {
        // init writes no help page, so the help action finds none and warns with the expected
        // path.
        action("ActHilfe")->trigger();
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].icon, Icon::Warning);
        QCOMPARE(ui.lastText(),
                 QStringLiteral("Die Online-Hilfe für Vindrella \r\"") +
                     QDir::toNativeSeparators(path(QStringLiteral("vindrella-hilfe.html"))) +
                     QStringLiteral("\"\rwurde nicht gefunden!\rDies Programm wird im gleichen "
                                    "Verzeichnis wie vindrella erwartet."));
    }

    void enterMovesToTheNextField() {
        // The Klassen page is replaced with plain widgets, so only the form's Enter handling is
        // tested.
        auto* page = new QWidget;
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        auto* list = new QListWidget;
        list->addItems({"1", "2"});
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(list);
        window->workForm()->setTabContent(WorkForm::Klassen, page);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        // Inside a list Enter stays with the list.
        list->setFocus();
        // In a list, Return stays with the list instead of moving focus on.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), list);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
