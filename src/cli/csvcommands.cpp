/*
 * Implements the export-csv and import-csv commands. Export opens the group for inspection in a
 * scratch folder, answers the exporter's save dialog through the ConsoleUi queue, and discards the
 * group. It then prints the written name or copies the file to standard output. Import turns down
 * an existing target up front unless --yes is given, creates and records any missing folders, and
 * makes a new group with regatta options from the program settings. It then queues the source and
 * target for the import and save dialogs and saves, taking away the recorded folders on any
 * failure.
 */
#include "cli/csvcommands.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "exchange/regattacsvexport.h"
#include "exchange/regattacsvimport.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

using store::FileGroup;

namespace {

const QString exportCommand = QStringLiteral("export-csv");
const QString importCommand = QStringLiteral("import-csv");

bool isCsvName(const QString& name) {
    // The length check turns down a bare ".csv"; case is ignored, so "Kiel.CSV" passes.
    return name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) && name.size() > 4;
}

// The folders a path needs that are not there yet, deepest first.
QStringList missingFolders(const QString& folder) {
    // Walks up from the cleaned absolute path to the first existing folder: for /data/a/b with
    // only /data present the result is [/data/a/b, /data/a].
    QStringList missing;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo::exists(path)) {
        missing << path;
        const QString parent = QFileInfo(path).path();
        // At the root a path is its own parent, which ends the walk even when nothing exists.
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

// Takes away the folders an import made for a group it did not write;
// only empty ones, deepest first.
void removeFolders(const QStringList& folders) {
    // rmdir leaves a folder that is not empty, and deepest-first order makes each parent empty by
    // the time it is reached.
    for (const QString& folder : folders)
        QDir().rmdir(folder);
}

int runExportCsv(Invocation& invocation) {
    const QStringList& files = invocation.arguments;
    const QString group = files.first();
    if (!isGroupFileArgument(invocation, group, exportCommand))
        return UsageError;
    // With one argument, value(1) is empty, so output goes to a file.
    const bool toStandardOutput = isStandardOutput(files.value(1));
    // The default name is the group's base plus ".csv"; the CSV-name check below then applies to
    // it as well.
    QString target = files.value(1, store::groupBase(group) + QStringLiteral(".csv"));
    if (!toStandardOutput && !isCsvName(target))
        return usageError(
            invocation.err,
            QStringLiteral("\"%1\" ist kein Name einer CSV-Datei (*.csv).").arg(target),
            exportCommand);

    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& regatta = session.group();
    ScratchFolder scratch;
    // Short-circuiting means the group is opened only once its working copies are set to go into
    // the scratch folder.
    if (!useScratchFolder(regatta, scratch, invocation) ||
        !regatta.openFile(group, FileGroup::Purpose::Inspect))
        return Failed;
    // Standard output: the file is written beside the working copies first.
    if (toStandardOutput)
        target =
            QDir(scratch.path())
                .filePath(QFileInfo(store::groupBase(group)).fileName() + QStringLiteral(".csv"));
    // This absolute name answers the exporter's save dialog; the name actually written comes back
    // in `written` and is the one printed or copied.
    ui.answerDialogsWith({QFileInfo(target).absoluteFilePath()});
    QString folder;
    const QString written = exchange::exportRegattaCsv(regatta, ui, folder);
    // Only read: the saved files stay as they were.
    regatta.discard();
    // An empty name means the exporter wrote nothing.
    if (written.isEmpty())
        return Failed;
    if (toStandardOutput)
        return copyToStandardOutput(written, invocation) ? Success : Failed;
    invocation.out << "CSV-Datei geschrieben: " << written << '\n';
    return Success;
}

int runImportCsv(Invocation& invocation) {
    // at(0) and at(1) rely on the parser enforcing exactly two arguments (minArguments and
    // maxArguments are 2).
    const QString source = invocation.arguments.at(0);
    const QString target = invocation.arguments.at(1);
    if (!isGroupFileArgument(invocation, target, importCommand))
        return UsageError;
    const QString targetFile = QFileInfo(target).absoluteFilePath();
    ConsoleUi ui(invocation.err, invocation.yes);
    // Without --yes the question would be refused at the end: it is asked
    // before the work. With --yes the save asks it.
    if (QFileInfo::exists(targetFile) && !invocation.yes) {
        // The warning is printed as a question and the command fails whatever the answer, so
        // nothing is created.
        ui.message(store::Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   store::Buttons::YesNo);
        return Failed;
    }
    // A refused import leaves nothing behind, not even the folder.
    const QStringList madeFolders = missingFolders(QFileInfo(targetFile).absolutePath());
    if (!QDir().mkpath(QFileInfo(targetFile).absolutePath())) {
        removeFolders(madeFolders);
        ui.message(store::Icon::Error,
                   QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                       .arg(QFileInfo(targetFile).absolutePath()),
                   store::Buttons::Ok);
        return Failed;
    }

    entry::Session session(ui);
    FileGroup& group = session.group();
    ScratchFolder scratch;
    if (!useScratchFolder(group, scratch, invocation)) {
        removeFolders(madeFolders);
        return Failed;
    }
    // The options source holds a reference to `settings`, which stays alive until the function
    // returns.
    const store::IniFile settings(programSettingsFile());
    group.setRegattaOptionsSource(
        [&settings] { return store::regattaOptionsFromSettings(settings); });
    if (!group.newGroup()) {
        removeFolders(madeFolders);
        return Failed;
    }
    // The first name answers the import's open dialog, the second the saveAs dialog; swapped, the
    // target would be read as the CSV source.
    ui.answerDialogsWith({QFileInfo(source).absoluteFilePath(), targetFile});
    exchange::RegattaCsvImportOptions options;
    options.reportSuccess = false;
    // The import runs before saveAs; a failure in either discards the new group and takes away the
    // folders made above.
    if (!exchange::importRegattaCsv(group, session.rules(), ui, options) || !group.saveAs()) {
        group.discard();
        removeFolders(madeFolders);
        return Failed;
    }
    // The group is closed only after a successful save.
    group.close();
    invocation.out << "Regatta importiert und gespeichert: " << targetFile << '\n';
    return Success;
}

} // namespace

// The command takes one or two positional arguments: the group and an optional target.
Command exportCsvCommand() {
    return {QStringLiteral("export-csv"),
            QStringLiteral("DATEI.r04 [ZIEL.csv]"),
            QStringLiteral("schreibt die Datei-Gruppe als Regatta-CSV-Datei"),
            QStringLiteral("Schreibt die ganze Datei-Gruppe DATEI.r04 (Regatta, Klassen, Segler, "
                           "Crews, Ergebnisse und Wettfahrt-Protokolle) in eine "
                           "Regatta-CSV-Datei, wie \"Dateigruppe als CSV-Datei exportieren...\" im "
                           "Menü \"Datei\". Ohne ZIEL.csv heißt die Datei wie die Gruppe, mit "
                           "\".csv\", und liegt neben ihr. Vor \".csv\" wird \"_V4.6\" eingefügt "
                           "(Kiel.csv wird Kiel_V4.6.csv); der Name der geschriebenen Datei wird "
                           "ausgegeben. \"-\" als ZIEL.csv schreibt die Datei auf die "
                           "Standardausgabe. Die Datei-Gruppe bleibt unverändert."),
            {yesOption(QStringLiteral("eine vorhandene Datei überschreiben"))},
            {},
            runExportCsv,
            1,
            2};
}

// Exactly two positional arguments: the source CSV and the target group.
Command importCsvCommand() {
    return {QStringLiteral("import-csv"),
            QStringLiteral("QUELLE.csv ZIEL.r04"),
            QStringLiteral("macht aus einer Regatta-CSV-Datei eine neue Datei-Gruppe"),
            QStringLiteral("Legt eine neue Datei-Gruppe an (Regatta-Optionen aus den "
                           "Einstellungen), importiert die Regatta-CSV-Datei QUELLE.csv wie "
                           "\"Dateigruppe von CSV-Datei importieren...\" im Menü \"Datei\" und "
                           "speichert die Gruppe unter ZIEL.r04. Die ganze Datei wird zuerst "
                           "geprüft; ein Fehler nennt die Zeile, und es wird nichts geschrieben."),
            {yesOption(QStringLiteral("eine vorhandene Datei-Gruppe überschreiben"))},
            {},
            runImportCsv,
            2,
            2};
}

} // namespace cli
