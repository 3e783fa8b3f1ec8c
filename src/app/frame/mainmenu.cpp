/*
 * Builds the main window's menu bar and toolbar from named actions registered in an ActionList.
 * Each entry is created by add, which both registers it under its name and returns it for
 * insertion. Handlers set later through setHandler therefore find an entry by that name, and
 * renaming an entry here cuts it off from its handler. The edit menu's entries and separators
 * carry a tab tag in their data. The toolbar reuses actions that the menus made, so buildMainMenu
 * must run before buildToolBar.
 */
#include "app/frame/mainmenu.h"

#include "app/frame/actionlist.h"
#include "app/frame/tabaccesskeys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace app {

namespace {

// Qt::CTRL maps to the Command key on macOS, so these shortcuts follow the platform.
QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

void buildFileMenu(QMenu* menu, ActionList& a) {
    // Each hint has a short title before "|" and a longer text after it, and is handed to setHint
    // unchanged.
    menu->addAction(a.add("ActFileNew", "&Neu", "Neu|Eine neue Regatta-Datei-Gruppe anlegen.",
                          {ctrl(Qt::Key_N)}));
    // The menu shows the desktop's Ctrl+O; the old Ctrl+F works as well.
    menu->addAction(a.add("ActFileOpen", "Oe&ffnen...",
                          "Öffnen|Eine gespeicherte Regatta-Datei-Gruppe öffnen.",
                          {ctrl(Qt::Key_O), ctrl(Qt::Key_F)}));
    // No shortcut list is given, so the entry has no shortcut.
    menu->addAction(
        a.add("ActFileClose", "S&chließen", "Schließen|Die geöffnete Datei-Gruppe schließen."));
    menu->addSeparator();
    menu->addAction(a.add("ActFileSave", "&Speichern",
                          "Speichern|Die geöffnete Datei-Gruppe speichern.", {ctrl(Qt::Key_S)}));
    menu->addAction(a.add("ActFileSaveAs", "Speichern &Unter...",
                          "Speichern unter|Die Datei-Gruppe unter einem neuen Namen speichern."));
    // Names without the Act prefix are kept as they are; handlers look them up by these exact
    // strings.
    menu->addAction(a.add("DateiBackup", "Daten kopieren/sic&hern...",
                          "Kopieren|Eine geschlossene Datei-Gruppe kopieren oder sichern."));
    menu->addAction(a.add("DateiDelete", "&Löschen Datei...",
                          "Löschen|Eine geschlossene Datei-Gruppe löschen."));
    menu->addSeparator();
    menu->addAction(a.add("ActImportCSVFile", "Dateigruppe von CSV-Datei im&portieren...",
                          "CSV-Import|Eine Regatta aus einer CSV-Datei einlesen."));
    menu->addAction(a.add("ActExportCSVFile", "Dateigruppe als CSV-Datei e&xportieren...",
                          "CSV-Export|Die ganze Regatta in eine CSV-Datei schreiben."));
    menu->addAction(a.add("ActImportXRR", "XRR-Ergebnisse impor&tieren…",
                          "XRR-Import|Eine Ergebnisdatei im Austauschformat XRR von World Sailing "
                          "als neue Regatta einlesen."));
    menu->addAction(a.add("ActExportXRR", "Er&gebnisse als XRR exportieren…",
                          "XRR-Export|Die Ergebnisse aller gewerteten Klassen im Austauschformat "
                          "XRR von World Sailing schreiben."));
    menu->addAction(a.add("ActErgWebseite", "Ergebnis-&Webseite erstellen…",
                          "Ergebnis-Webseite|Die Ergebnisse, Meldelisten und Wettfahrten aller "
                          "Klassen als Webseite in einen Ordner schreiben."));
    menu->addAction(a.add("ActErgVeroeffentlichen", "Ergebnisse &veröffentlichen…",
                          "Veröffentlichen|Die Ergebnis-Webseite auf den Server des Clubs laden: "
                          "nur, was sich geändert hat."));
    menu->addSeparator();
    menu->addAction(a.add("MnUserPath", "&Ordner für Ini-Dateien wählen...",
                          "Ini-Ordner|Den Ordner wählen, in dem die Einstellungen liegen."));
    menu->addSeparator();
    // The letter shortcuts in these menus are N, O, F, S, M, I, R, U, P and Q, each used once; a
    // new shortcut must avoid them.
    menu->addAction(a.add("ActMeldeImport", "&Meldedaten importieren...",
                          "Meldedaten|Meldungen aus einer CSV-Datei übernehmen.",
                          {ctrl(Qt::Key_M)}));
    menu->addAction(a.add("MeldeDatenIniDatei", "Meldedaten &Ini-Datei...",
                          "Ini-Datei|Die Spaltenzuordnung für den Meldedaten-Import bearbeiten.",
                          {ctrl(Qt::Key_I)}));
    menu->addAction(a.add("ActRaceOfficeImport", "&RaceOffice Meldedaten-Import...",
                          "RaceOffice|Meldungen aus einem RaceOffice-Download übernehmen.",
                          {ctrl(Qt::Key_R)}));
    menu->addSeparator();
    menu->addAction(a.add("KaenguruhStart", "&Känguruh-Startliste erstellen...",
                          "Känguruh-Start|Die Startzeiten eines Känguruh-Starts berechnen.",
                          {ctrl(Qt::Key_U)}));
    menu->addSeparator();
    menu->addAction(a.add("DateiSetPrinter", "Drucker&einrichtung...",
                          "Drucker|Drucker wählen und einrichten."));
    menu->addAction(a.add("ActFilePrint", "&Drucken",
                          "Drucken|Listen, Text- und HTML-Dateien auf der Seite \"Drucken\" "
                          "erstellen.",
                          {ctrl(Qt::Key_P)}));
    menu->addSeparator();
    menu->addAction(
        a.add("AnwendungBeenden", "&Beenden", "Beenden|Vindrella beenden.", {ctrl(Qt::Key_Q)}));
}

// The tag goes into the action's data, where QAction::data reads it back to tell which tab the
// entry belongs to.
void addTagged(QMenu* menu, QAction* action, int tag) {
    action->setData(tag);
    menu->addAction(action);
}

// Separators carry a tab tag just as the entries around them do.
void addTaggedSeparator(QMenu* menu, int tag) {
    menu->addSeparator()->setData(tag);
}

void buildEditMenu(QMenu* menu, ActionList& a) {
    // Entries of three tabs share this one menu, each tagged with classesTag, entriesTag or
    // resultsTag; none of them has a shortcut or a hint.
    addTagged(menu, a.add("ActKlBemerk", "Regatta-&Bemerkung..."), classesTag);
    addTagged(menu, a.add("ActSegSearch", "S&uchen im Datengitter"), entriesTag);
    addTagged(menu, a.add("ActSegEdit", "&Editieren im Datengitter"), entriesTag);
    addTagged(menu, a.add("ActSegSingleSel", "Segler Ein&zel-Auswahl"), entriesTag);
    addTagged(menu, a.add("ActSegMultiSel", "Segler &Multi-Auswahl"), entriesTag);
    addTagged(menu, a.add("ActErgListe", "Ergebnisse nach Seglerliste"), resultsTag);
    addTagged(menu, a.add("ActErgZE", "Ergebnisse nach Zieleinlauf"), resultsTag);
    // This separator belongs to the entries tab; the one after the result deletions belongs to the
    // results tab.
    addTaggedSeparator(menu, entriesTag);
    addTagged(menu, a.add("ActMultSegDelete", "Markierte Segler Löschen"), entriesTag);
    addTagged(menu, a.add("ActAllSegDelete", "Alle &Segler löschen"), entriesTag);
    addTagged(menu, a.add("ActErgLeDelete", "Letztes Ergebnis löschen"), resultsTag);
    addTagged(menu, a.add("ActErgAllDelete", "Alle Ergebnisse löschen"), resultsTag);
    addTaggedSeparator(menu, resultsTag);
    addTagged(menu, a.add("ActErgZtVersatz", "Startzeit / Zeitversatz eingeben"), resultsTag);
    addTaggedSeparator(menu, entriesTag);
    addTagged(menu, a.add("ActSegQuittung", "&Quittung drucken"), entriesTag);
}

// The three entries of a grid's column layout.
void addGridEntries(QMenu* menu, ActionList& a, const QString& prefix) {
    // The names are built from the prefix: "ActStamm" gives ActStammSpalten, ActStammGridSpeichern
    // and ActStammGridLaden.
    menu->addAction(a.add(prefix + "Spalten", "&Spaltenanzeige ändern"));
    menu->addAction(a.add(prefix + "GridSpeichern", "Als Standard s&peichern"));
    menu->addAction(a.add(prefix + "GridLaden", "Standard &wiederherstellen"));
}

void buildMasterMenu(QMenu* menu, ActionList& a) {
    // Submenus are registered too, and menu() finds them under names such as MnStammVerwaltung.
    QMenu* files = a.addMenu(menu, "MnStammVerwaltung", "Stammdatei-&Verwaltung");
    files->addAction(a.add("ActStammNeu", "&Neue Stammdatei"));
    files->addAction(a.add("ActStammOeffnen", "&Oeffnen..."));
    files->addAction(a.add("ActStammSpeichernUnter", "&Speichern unter..."));
    files->addAction(a.add("ActStammLoeschen", "Stammdatei &löschen..."));
    QMenu* care = a.addMenu(menu, "MnStammPflege", "Stammdaten-&Pflege");
    care->addAction(a.add("ActStammEdit", "Stammdaten &editieren"));
    care->addAction(a.add("ActStammMultiSel", "&Suchen und Multi-Auswahl"));
    care->addAction(a.add("ActStammMultDelete", "&Markierte Segler löschen"));
    care->addSeparator();
    care->addAction(a.add("ActStammExport", "Stammdaten e&xportieren"));
    // The grid submenu is created and filled in one step, without being kept in a local.
    addGridEntries(a.addMenu(menu, "MnStammGitter", "Stammdaten-&Gitter"), a, "ActStamm");
    menu->addSeparator();
    // The same three entries again, under the prefix "ActStaSe", for the second grid.
    addGridEntries(a.addMenu(menu, "MnStaSeGitter", "S&eglerdaten-Gitter"), a, "ActStaSe");
    menu->addSeparator();
    menu->addAction(a.add("ActSegNachStamm", "Seglerdatei &nach SeglerStamm"));
    menu->addAction(a.add("ActStammNachSeg", "Seglers&tamm nach Seglerdatei"));
}

void buildClubMenu(QMenu* menu, ActionList& a) {
    menu->addAction(a.add("ActClubNeu", "&Neue Clubsdatei erzeugen und speichern unter..."));
    menu->addAction(a.add("ActClubOeffnen", "Clubsdatei ö&ffnen..."));
    menu->addAction(a.add("ActClubSpeichernUnter", "Clubsdatei speichern &unter..."));
    menu->addSeparator();
    menu->addAction(a.add("ActClubExport", "Clubs nach E&xcel exportieren"));
    menu->addSeparator();
    menu->addAction(a.add("ActClubEdit", "&Editieren und Einzei-Auswahl"));
    menu->addAction(a.add("ActClubMultiSel", "&Suchen und Multi-Auswahl"));
    menu->addAction(a.add("ActClubMultDelete", "&Markierte Clubs löschen"));
    menu->addSeparator();
    // Hidden but still registered, so a handler can be attached by name; with no shortcut it
    // cannot be reached from the keyboard either.
    QAction* help = a.add("ActClubHilfe", "&Hilfe");
    help->setVisible(false);
    menu->addAction(help);
}

void buildBoatMenu(QMenu* menu, ActionList& a) {
    menu->addAction(a.add("ActBootNeu", "&Neue Bootedatei erzeugen und speichern unter..."));
    menu->addAction(a.add("ActBootOeffnen", "Bootedatei ö&ffnen..."));
    menu->addAction(a.add("ActBootSpeichernUnter", "Bootedatei speichern &unter..."));
    menu->addSeparator();
    menu->addAction(a.add("ActBootEdit", "&Editieren und Einzel-Auswahl"));
    menu->addAction(a.add("ActBootMultiSel", "&Suchen und Multi-Auswahl"));
    menu->addAction(a.add("ActBootMultDelete", "&Markierte Boote löschen"));
    menu->addSeparator();
    menu->addAction(a.add("ActBootExport", "Boote nach E&xcel exportieren"));
    menu->addSeparator();
    // As in the club menu: registered but hidden.
    QAction* help = a.add("ActBootHilfe", "&Hilfe");
    help->setVisible(false);
    menu->addAction(help);
}

void buildOptionsMenu(QMenu* menu, ActionList& a) {
    // Four entries, none with a shortcut or a hint.
    menu->addAction(a.add("ActOptVeranstalter", "&Veranstalter"));
    menu->addAction(a.add("ActOptDaten", "&Daten"));
    menu->addAction(a.add("ActOptListenDruck", "&ListenDruck"));
    menu->addAction(a.add("ActOptHtml", "&HTML-Datei"));
}

void buildHelpMenu(QMenu* menu, ActionList& a) {
    // This F1 serves the main window; DialogHelpKey leaves the main window's F1 to this shortcut.
    menu->addAction(a.add("ActHilfe", "Vindrella-&Hilfe",
                          "Online-Hilfe|Online-Hilfe für Vindrella.", {QKeySequence(Qt::Key_F1)}));
    menu->addSeparator();
    menu->addAction(a.add("ActInfo", "Inf&o...", "Info|Name und Version von Vindrella."));
}

} // namespace

void buildMainMenu(QMainWindow& window, ActionList& actions) {
    QMenuBar* bar = window.menuBar();
    // The order of these calls is the order of the menus on the bar.
    buildFileMenu(actions.addMenu(bar, "MnDatei", "&Datei"), actions);
    buildEditMenu(actions.addMenu(bar, "MnBearbeiten", "&Bearbeiten"), actions);
    buildMasterMenu(actions.addMenu(bar, "MnStammdaten", "&Stammdaten"), actions);
    buildClubMenu(actions.addMenu(bar, "MnClubs", "&Clubs"), actions);
    buildBoatMenu(actions.addMenu(bar, "MnBoote", "Boo&te"), actions);
    buildOptionsMenu(actions.addMenu(bar, "MnOptionen", "&Optionen"), actions);
    buildHelpMenu(actions.addMenu(bar, "MnHilfe", "&?"), actions);
    new MenuAccessKeys(bar);
}

QToolBar* buildToolBar(QMainWindow& window, ActionList& actions) {
    // The title is the name under which the bar is listed, for instance in the main window's
    // context menu.
    QToolBar* bar = window.addToolBar(QStringLiteral("Werkzeugleiste"));
    // Without an object name, QMainWindow::saveState cannot store and restore the bar.
    bar->setObjectName(QStringLiteral("ToolBar"));
    // Fixed in place; it cannot be dragged to another edge.
    bar->setMovable(false);
    // The text beside each icon comes from the iconText that button sets.
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* style = window.style();
    auto button = [&](const QString& name, const QString& text, const QString& theme,
                      QStyle::StandardPixmap fallback) {
        // Each named action must already exist, made by buildMainMenu or just before its button;
        // action() returns nullptr otherwise.
        QAction* action = actions.action(name);
        action->setIconText(text);
        // Uses the desktop theme's icon where there is one, otherwise the style's standard icon.
        action->setIcon(QIcon::fromTheme(theme, style->standardIcon(fallback)));
        bar->addAction(action);
    };
    button("ActFileNew", "Neu", "document-new", QStyle::SP_FileIcon);
    button("ActFileOpen", "Öffnen", "document-open", QStyle::SP_DialogOpenButton);
    button("ActFileSave", "Speichern", "document-save", QStyle::SP_DialogSaveButton);
    bar->addSeparator();
    button("ActFilePrint", "Drucken", "document-print", QStyle::SP_FileDialogDetailedView);
    bar->addSeparator();
    // Options has no menu entry of its own: it opens the options dialog on
    // the page that was in front last.
    actions.add("ActOptionen", "Optionen",
                "Optionen einstellen|Aufruf eines Dialog-Fensters zum Einstellen von Optionen.");
    // The action was made just above rather than in a menu, so this button is its only visible
    // entry.
    button("ActOptionen", "Optionen", "preferences-system", QStyle::SP_FileDialogContentsView);
    bar->addSeparator();
    // The same ActHilfe action as in the help menu, so F1, the menu entry and the button share one
    // enabled state.
    button("ActHilfe", "Hilfe", "help-contents", QStyle::SP_DialogHelpButton);
    return bar;
}

} // namespace app
