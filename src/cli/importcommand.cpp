/*
 * Implements import-entries. It checks the options, the regatta file and the CSV file, finds the
 * column map, opens the regatta file on scratch copies, and hands the group's views, the map, the
 * absolute CSV path and the settings to exchange::importEntries. Messages go through a ConsoleUi
 * on the error stream, while the result text and the log lines go to standard output. A failed
 * import, or one that brought in no entries, discards the working copies. Otherwise the group is
 * marked changed, saved unless --dry-run is given, and then closed or discarded.
 */
#include "cli/importcommand.h"

#include "cli/clubtable.h"
#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "exchange/entryimport.h"
#include "store/filegroup.h"
#include "store/inifolder.h"
#include "store/messageparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace cli {

namespace {

const QString commandName = QStringLiteral("import-entries");

struct ImportOptions {
    QString csvFile;
    QString groupFile;
    QString map;
    bool raceOffice = false;
    bool check = true;
    bool dryRun = false;
    // Left unset both for "auto" and for a missing --header, so the import decides from the file
    // itself.
    std::optional<bool> headerRow; // --header yes|no; unset: recognised
};

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, ImportOptions& options) {
    options.map = given.value(QStringLiteral("map"));
    options.raceOffice = given.has(QStringLiteral("raceoffice"));
    options.check = !given.has(QStringLiteral("no-check"));
    options.dryRun = given.has(QStringLiteral("dry-run"));
    // Only an exact "yes" or "no" after trimming sets headerRow. "auto" leaves it unset.
    if (const QString header = given.value(QStringLiteral("header")).trimmed();
        header == QLatin1String("yes") || header == QLatin1String("no"))
        options.headerRow = header == QLatin1String("yes");
    // Only this conflict is checked here. Missing positional arguments come back as empty strings
    // and are caught later by isGroupFileArgument and the file checks.
    if (!options.map.isEmpty() && options.raceOffice)
        return QStringLiteral("--map und --raceoffice schließen sich aus.");
    options.csvFile = given.positional.value(0);
    options.groupFile = given.positional.value(1);
    return QString();
}

// The map file as the menu entries find it: the user's map or the
// RaceOffice map of the ini folder (created or restored when missing), or
// the one named. Empty when there is none (the user was told).
QString mapFile(const ImportOptions& options, store::Ui& ui) {
    // A map named with --map must be an existing file. It is returned as given, not made absolute.
    if (!options.map.isEmpty()) {
        if (QFileInfo(options.map).isFile())
            return options.map;
        ui.message(
            store::Icon::Error,
            store::missingFileText(
                options.map,
                QStringLiteral("Die Ini-Datei\r\"%1\"\rwurde nicht gefunden!").arg(options.map)),
            store::Buttons::Ok);
        return QString();
    }
    // Without a QCoreApplication the current directory is used as the program folder for finding
    // the ini folder and the RaceOffice map.
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString iniFolder =
        store::resolveIniFolder(programFolder, QStringLiteral("vindrella")).iniFolder;
    // The RaceOffice map also needs the program folder. Either ensure call that fails has already
    // told the user, so an empty string is returned.
    if (options.raceOffice) {
        if (!exchange::ensureRaceOfficeMap(iniFolder, programFolder, ui))
            return QString();
        return QDir(iniFolder).filePath(exchange::raceOfficeMapFileName);
    }
    const QString path = QDir(iniFolder).filePath(exchange::fieldMapFileName);
    return exchange::ensureFieldMap(path, ui) ? path : QString();
}

// The texts use \r as a line break, and each one becomes \n for the console; for example, "a\rb"
// becomes "a\nb".
QString lines(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

int runImportEntries(Invocation& invocation) {
    ImportOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, commandName);
    // The group file argument is checked before any file is looked at, so a wrong name gives
    // UsageError.
    if (!isGroupFileArgument(invocation, options.groupFile, commandName))
        return UsageError;

    // Passes false where the other commands pass invocation.yes, because this command has no --yes
    // option.
    ConsoleUi ui(invocation.err, false);
    // A missing regatta file is reported as an error and a missing CSV file as a warning, and both
    // end with Failed.
    if (!QFileInfo(options.groupFile).isFile()) {
        ui.message(
            store::Icon::Error,
            store::missingFileText(
                options.groupFile,
                QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.groupFile)),
            store::Buttons::Ok);
        return Failed;
    }
    if (!QFileInfo(options.csvFile).isFile()) {
        ui.message(store::Icon::Warning,
                   store::missingFileText(options.csvFile,
                                          QStringLiteral("Die CSV-Datei mit den Meldedaten\r") +
                                              options.csvFile +
                                              QStringLiteral("\rwurde nicht gefunden!")),
                   store::Buttons::Ok);
        return Failed;
    }
    const QString mapPath = mapFile(options, ui);
    if (mapPath.isEmpty())
        return Failed;
    // Invalid columns in the map only warn, and the import still runs with the map as read.
    const exchange::FieldMap map = exchange::readFieldMap(mapPath);
    if (const QString invalid = exchange::invalidColumnsText(map); !invalid.isEmpty())
        ui.message(store::Icon::Warning, invalid, store::Buttons::Ok);

    entry::Session session(ui);
    store::FileGroup& group = session.group();
    ScratchFolder scratch;
    // Checked by hand, unlike in the other commands: the message goes through ui.message, and only
    // the working folder is set, not the last folder.
    if (!scratch.isValid()) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Es kann kein temporärer Ordner angelegt werden."),
                   store::Buttons::Ok);
        return Failed;
    }
    group.setWorkingFolder(scratch.path());
    if (!group.openFile(QFileInfo(options.groupFile).absoluteFilePath()))
        return Failed;
    // A crew table is made sure of only when the map has crew items. If that fails, the opened
    // copies are discarded.
    if (map.hasCrewItems() && !group.ensureCrewTable()) {
        group.discard();
        return Failed;
    }
    // settings.clubs holds a raw pointer into clubs, which stays alive until runImportEntries
    // returns, past the importEntries call.
    const std::shared_ptr<store::Table> clubs = openClubTable(invocation.err, scratch.path());
    exchange::EntryImportSettings settings;
    settings.plausibility = options.check;
    settings.clubs = clubs.get();
    settings.headerRow = options.headerRow;
    const exchange::EntryImportResult result = exchange::importEntries(
        group.views(), ui, map, QFileInfo(options.csvFile).absoluteFilePath(), settings);
    if (!result.failure.isEmpty()) {
        ui.message(store::Icon::Error, result.failure, store::Buttons::Ok);
        group.discard();
        return Failed;
    }
    // Importing nothing counts as failure. The log lines are still printed so the cause can be
    // seen, and then the copies are discarded.
    if (result.imported == 0) {
        for (const QString& line : result.logLines())
            invocation.out << ConsoleUi::printable(line) << '\n';
        ui.message(store::Icon::Warning,
                   QStringLiteral("Aus der CSV-Datei wurden keine Meldedaten importiert."),
                   store::Buttons::Ok);
        group.discard();
        return Failed;
    }
    // The group is marked changed before save is called.
    group.markChanged();
    // With --dry-run, save is skipped. The result text and the log are printed either way.
    const bool written = !options.dryRun && group.save();
    invocation.out << lines(exchange::importResultText(result, options.check)) << '\n';
    if (!result.log.isEmpty()) {
        invocation.out << '\n';
        for (const QString& line : result.logLines())
            invocation.out << ConsoleUi::printable(line) << '\n';
    }
    if (written)
        group.close();
    else
        group.discard();
    // Success for a save that worked or for a dry run. A failed save gives Failed.
    return written || options.dryRun ? Success : Failed;
}

} // namespace

Command importEntriesCommand() {
    return {
        QStringLiteral("import-entries"),
        QStringLiteral("DATEI.csv [--map DATEI.ini | --raceoffice] DATEI.r04"),
        QStringLiteral("importiert Meldungen aus einer CSV-Datei"),
        QStringLiteral("Importiert die Meldungen der CSV-Datei in die Datei-Gruppe DATEI.r04 wie "
                       "\"Meldedaten importieren...\" im Menü \"Datei\" und speichert sie: ein "
                       "Boot je Zeile, neu oder geändert. Ein Boot wird wiedergefunden über die "
                       "Melde-Nr, über Segel-Nr, Name und Vorname oder über Segel-Nr bzw. Namen "
                       "in seiner Klasse (Namen ohne Groß-/Kleinschreibung, Akzente und "
                       "Umlaut-Schreibweisen); jede Änderung steht im Protokoll. Welche Spalte "
                       "welches Feld enthält, sagt die Ini-Datei (ohne "
                       "Angabe \"MeldeDaten.ini\" im Ini-Ordner; sie wird angelegt, wenn sie "
                       "fehlt)."),
        {
            {QStringLiteral("map"), QStringLiteral("DATEI.ini"),
             QStringLiteral("diese Spaltenzuordnung verwenden"),
             QStringLiteral("Nach --map fehlt die Ini-Datei.")},
            {QStringLiteral("raceoffice"),
             {},
             QStringLiteral("die Spaltenzuordnung für RaceOffice-Downloads "
                            "(\"MeldeDatenRaceOffice.ini\")")},
            {QStringLiteral("header"),
             QStringLiteral("yes|no|auto"),
             QStringLiteral("ob die erste Zeile die Spalten benennt (\"Erste Zeile enthält "
                            "Spaltennamen\" im Dialog): yes überspringt sie, no importiert sie "
                            "als Boot, auto (ohne Angabe) erkennt sie an den Namen der "
                            "Zuordnung oder an der fehlenden Segel-Nr; eine übersprungene Zeile "
                            "steht im Protokoll"),
             {},
             [](const QString& value) {
                 // The value is trimmed before the comparison, matching readOptions, so " yes " is
                 // accepted as well.
                 const QString v = value.trimmed();
                 return v == QLatin1String("yes") || v == QLatin1String("no") ||
                                v == QLatin1String("auto")
                            ? QString()
                            : QStringLiteral("Nach --header folgt \"yes\", \"no\" oder "
                                             "\"auto\".");
             }},
            {QStringLiteral("no-check"), {}, QStringLiteral("ohne Plausibilitätsprüfung")},
            {QStringLiteral("dry-run"), {}, QStringLiteral("importieren, aber nicht speichern")},
        },
        QStringLiteral("Ausgegeben werden die Meldung am Ende des Imports und die Zeilen des "
                       "Fehlerprotokolls. Club-Nummern werden in der Club-Datei der "
                       "Einstellungen gesucht, sonst in \"Clubs-4_2012.db\" neben dem "
                       "Programm.\n"
                       "Rückgabewert: 0 importiert (Zeilen im Fehlerprotokoll sind Hinweise), "
                       "1 nichts importiert, nicht gespeichert oder Datei fehlt, 2 falscher "
                       "Aufruf."),
        runImportEntries,
        2,
        2,
        QStringLiteral("die CSV-Datei und die Regatta-Datei"),
    };
}

} // namespace cli
