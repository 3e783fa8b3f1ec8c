/*
 * Builds the two console commands that move results between a group file and the World Sailing XRR
 * exchange format. Both run their work through a ConsoleUi and an entry::Session whose group works
 * in a ScratchFolder, and they answer the file dialog in advance with the target path. export-xrr
 * opens the group for inspection, writes the XML and then discards the group, so the stored files
 * are not changed. import-xrr builds a new group from the program settings, imports into it, saves
 * it under the target name and then writes the published figures next to it. On each failure
 * before that save it removes the group and any folders it created.
 */
#include "cli/xrrcommands.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "exchange/xrrexport.h"
#include "exchange/xrrimport.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/inifile.h"
#include "store/settings.h"
#include "store/stepnumbers.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

using store::FileGroup;

namespace {

const QString exportName = QStringLiteral("export-xrr");
const QString importName = QStringLiteral("import-xrr");

// Case is ignored, so "a.XML" passes, but a bare ".xml" is refused because nothing stands before
// the extension.
bool isXmlName(const QString& name) {
    return name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) && name.size() > 4;
}

// A list of class numbers 1 to 15; the message when it is none.
QString classListCheck(const QString& value) {
    // Empty parts are skipped, so "3,,7" checks 3 and 7. An empty return means the value passed.
    const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& text : parts) {
        int number = 0;
        if (!readNumber(text, 1, 15, number))
            return QStringLiteral("\"%1\" ist keine Klassen-Nr. (1 bis 15).").arg(text);
    }
    // A value such as "," yields no parts, so it counts as a missing number rather than as a valid
    // empty list.
    return parts.isEmpty() ? QStringLiteral("Nach --class fehlt die Klassen-Nr.") : QString();
}

int runExportXrr(Invocation& invocation) {
    const QString group = invocation.arguments.at(0);
    const QString target = invocation.arguments.at(1);
    if (!isGroupFileArgument(invocation, group, exportName))
        return UsageError;
    if (!isXmlName(target))
        return usageError(
            invocation.err,
            QStringLiteral("\"%1\" ist kein Name einer XRR-Datei (*.xml).").arg(target),
            exportName);
    if (!store::groupFileExists(group)) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                       << QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(group)
                       << '\n';
        return Failed;
    }
    // Every --class value is merged into one list in order of first appearance, with duplicates
    // dropped: "--class 3,5 --class 5" gives [3, 5]. An empty list exports every class that has
    // results.
    QList<int> classes;
    for (const QString& list : invocation.options.values(QStringLiteral("class")))
        for (const QString& text : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!classes.contains(text.trimmed().toInt()))
                classes << text.trimmed().toInt();

    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& regatta = session.group();
    ScratchFolder scratch;
    // The scratch folder is set up before the group is opened. If either step fails, the command
    // ends without writing.
    if (!useScratchFolder(regatta, scratch, invocation) ||
        !regatta.openFile(QFileInfo(group).absoluteFilePath(), FileGroup::Purpose::Inspect))
        return Failed;
    // The export's save dialog takes this absolute path as its answer instead of asking.
    ui.answerDialogsWith({QFileInfo(target).absoluteFilePath()});
    QString folder;
    // An empty return means nothing was written. The chosen folder is not used afterwards.
    const QString written = exchange::exportXrr(regatta, ui, folder, classes);
    // Only read: the saved files stay as they were.
    regatta.discard();
    if (written.isEmpty())
        return Failed;
    invocation.out << "XRR-Datei geschrieben: " << written << '\n';
    return Success;
}

// The folders a path needs that are not there yet, deepest first.
QStringList missingFolders(const QString& folder) {
    QStringList missing;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo::exists(path)) {
        missing << path;
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

// Works through the list in the given order, so with missingFolders' deepest-first list each child
// is gone before its parent is tried. rmdir removes only empty folders and its result is ignored.
void removeFolders(const QStringList& folders) {
    for (const QString& folder : folders)
        QDir().rmdir(folder);
}

int runImportXrr(Invocation& invocation) {
    const QString source = invocation.arguments.at(0);
    const QString target = invocation.arguments.at(1);
    if (!isGroupFileArgument(invocation, target, importName))
        return UsageError;
    // The absolute path is used both for the overwrite check and as the answer to the save dialog.
    // This keeps both on the same file whatever the working folder is.
    const QString targetFile = QFileInfo(target).absoluteFilePath();
    ConsoleUi ui(invocation.err, invocation.yes);
    if (!QFileInfo(source).isFile()) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Die XRR-Datei \"%1\" wurde nicht gefunden!").arg(source),
                   store::Buttons::Ok);
        return Failed;
    }
    // Without --yes the question would be refused at the end: it is asked
    // before the work. With --yes the save asks it.
    if (QFileInfo::exists(targetFile) && !invocation.yes) {
        ui.message(store::Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   store::Buttons::YesNo);
        return Failed;
    }
    // A refused import leaves nothing behind, not even the folder.
    const QStringList madeFolders = missingFolders(QFileInfo(targetFile).absolutePath());
    // mkpath may fail after creating part of the chain, so the folders found missing beforehand
    // are removed again.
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
    // The lambda captures these settings by reference. They stay alive until the function returns,
    // which covers every use the group makes of them here.
    const store::IniFile settings(programSettingsFile());
    group.setRegattaOptionsSource(
        [&settings] { return store::regattaOptionsFromSettings(settings); });
    // newGroup needs the scratch folder in place first. If either step fails, only the folders
    // created above remain to be removed.
    if (!useScratchFolder(group, scratch, invocation) || !group.newGroup()) {
        removeFolders(madeFolders);
        return Failed;
    }
    exchange::XrrImport import;
    QString error;
    bool imported = false;
    // A StoreError is reported as a general error of the import step and leaves imported false. It
    // then goes through the same cleanup as a refused import, with no second message because error
    // stays empty.
    try {
        imported = exchange::importXrr(group, session.rules(), QFileInfo(source).absoluteFilePath(),
                                       import, &error);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, store::StepXrrImport);
    }
    if (!imported) {
        if (!error.isEmpty())
            ui.message(store::Icon::Error,
                       QStringLiteral("Die XRR-Datei wird nicht eingelesen.\r") + error,
                       store::Buttons::Ok);
        group.discard();
        removeFolders(madeFolders);
        return Failed;
    }
    // Warnings are joined with '\r', the line break the other messages here use.
    if (!import.warnings.isEmpty())
        ui.message(store::Icon::Warning,
                   QStringLiteral("Einiges wurde anders übernommen, als die XRR-Datei es "
                                  "angibt:\r") +
                       import.warnings.join(QLatin1Char('\r')),
                   store::Buttons::Ok);
    QStringList differences;
    const bool compare = invocation.options.has(QStringLiteral("compare"));
    // The comparison runs before the save, against the published figures the import collected.
    if (compare)
        differences = exchange::compareWithPublished(group, ui, import.published);
    ui.answerDialogsWith({targetFile});
    // A refused save discards the new group and removes the folders, so no part of the target is
    // left.
    if (!group.saveAs()) {
        group.discard();
        removeFolders(madeFolders);
        return Failed;
    }
    // From here the group is saved and closed. A failure to write the published file still returns
    // Failed, but the saved group and its folders are kept.
    group.close();
    invocation.out << "Regatta importiert und gespeichert: " << targetFile << '\n';
    // The CSV path is derived from the saved group's path, so the report lands next to it.
    const QString report = exchange::publishedFileOf(targetFile);
    if (!exchange::writePublished(report, import.published, &error)) {
        ui.message(store::Icon::Error, error, store::Buttons::Ok);
        return Failed;
    }
    invocation.out << "Veröffentlichte Ergebnisse: " << report << '\n';
    if (compare) {
        if (differences.isEmpty())
            invocation.out << "Alle Boote haben Gesamtpunkte, Nettopunkte und Platz wie "
                              "veröffentlicht.\n";
        else
            invocation.out << "Abweichungen von den veröffentlichten Ergebnissen:\n"
                           << differences.join(QLatin1Char('\n')) << '\n';
    }
    return Success;
}

} // namespace

// The --class option carries its own message for a missing value and classListCheck as the check
// for its value.
Command exportXrrCommand() {
    return {exportName,
            QStringLiteral("DATEI.r04 ZIEL.xml [--class N,N]"),
            QStringLiteral("schreibt die Ergebnisse im Austauschformat XRR von World Sailing"),
            QStringLiteral("Schreibt die Ergebnisse der Datei-Gruppe DATEI.r04 als XRR-Datei "
                           "ZIEL.xml, wie \"Ergebnisse als XRR exportieren…\" im Menü \"Datei\": "
                           "jede Klasse mit Ergebnissen als Division mit ihren Booten, Crews und "
                           "Wettfahrten, je Boot und Wettfahrt Punkte, Code und Streicher, wie "
                           "die zuletzt gespeicherte Wertung der Klasse sie ergibt, je Boot "
                           "Gesamt- und Nettopunkte und Platz. Die Datei-Gruppe bleibt "
                           "unverändert."),
            {{QStringLiteral("class"), QStringLiteral("N,N"),
              QStringLiteral("nur diese Klassen (ohne: jede Klasse mit Ergebnissen)"),
              QStringLiteral("Nach --class fehlt die Klassen-Nr."), classListCheck},
             yesOption(QStringLiteral("eine vorhandene Datei überschreiben"))},
            {},
            runExportXrr,
            2,
            2};
}

// --compare takes no value. Its presence alone turns on the scoring and comparison in
// runImportXrr.
Command importXrrCommand() {
    return {importName,
            QStringLiteral("QUELLE.xml ZIEL.r04 [--compare]"),
            QStringLiteral("macht aus einer XRR-Ergebnisdatei eine neue Datei-Gruppe"),
            QStringLiteral("Legt eine neue Datei-Gruppe an (Regatta-Optionen aus den "
                           "Einstellungen), liest die XRR-Datei QUELLE.xml wie "
                           "\"XRR-Ergebnisse importieren…\" im Menü \"Datei\" ein und speichert "
                           "die Gruppe unter ZIEL.r04: je Division eine Klasse "
                           "(Low-Point-System, so viele Streicher, wie ein Boot höchstens hat), "
                           "je Boot ein Segler mit Crew, je Boot und Wettfahrt das Ergebnis "
                           "(Platz aus der Platzierung oder den Punkten, Codes als Codes). Die "
                           "veröffentlichten Gesamt- und Nettopunkte und Plätze stehen danach in "
                           "ZIEL_XRR-Ergebnisse.csv neben der Gruppe. Die ganze Datei wird zuerst "
                           "geprüft; ein Fehler nennt Zeile und Element, und es wird nichts "
                           "geschrieben."),
            {{QStringLiteral("compare"), QString(),
              QStringLiteral("jede Klasse werten und jedes Boot nennen, dessen Gesamtpunkte, "
                             "Nettopunkte oder Platz von den veröffentlichten abweichen")},
             yesOption(QStringLiteral("eine vorhandene Datei-Gruppe überschreiben"))},
            {},
            runImportXrr,
            2,
            2};
}

} // namespace cli
