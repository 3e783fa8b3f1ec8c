/*
 * Implements the commands new, info and copy on whole regatta file groups, and the shared opening
 * step for the scoring commands. Each run function builds a ConsoleUi and an entry::Session and
 * takes the FileGroup from the session. Before any file work, new and info point the group's
 * working folder and last folder at a fresh scratch folder; copy makes none. Dialogs that would
 * ask for a file name are answered in advance with absolute paths through answerDialogsWith, so
 * newGroup and copyGroup run without a person at the console. openForScoring checks the argument,
 * the file, the scratch folder and then opens the file, returning the exit code of the first step
 * that fails.
 */
#include "cli/groupcommands.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/messageparts.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cli {

using store::FileGroup;

namespace {

// The desktop program's main settings file: the command line shares its
// settings when it is installed beside it.
QString userSettingsFile() {
    // applicationDirPath needs a QCoreApplication instance, so without one an empty name is
    // returned and the settings file stays unnamed.
    if (!QCoreApplication::instance())
        return {};
    // Of the resolved ini folder only its mainSettingsFile member is used.
    return store::resolveIniFolder(QCoreApplication::applicationDirPath(),
                                   QStringLiteral("vindrella"))
        .mainSettingsFile;
}

// A class scored by an edition of the racing rules gets a line of its own
// below its row; the program's rules show nothing, as ever.
QString rulesLine(const store::RacingRules& rules) {
    // The empty string lets printInfo append nothing below the row of a class scored by the
    // program's own rules.
    if (rules.edition == store::RulesEdition::Program)
        return {};
    // Indented six spaces to sit under the class columns, and the result ends with its own
    // newline, so the caller appends the text without adding one.
    return QStringLiteral("      Wettfahrtregeln: ") +
           ConsoleUi::printable(store::rulesDescription(rules)) + QLatin1Char('\n');
}

// Prints the summary as a fixed-width table: name and scoring kind are padded to 27 characters,
// the number to 2 and the entry count to 9. leftJustified pads but does not cut, so a longer name
// shifts the columns after it to the right.
void printInfo(const store::GroupSummary& summary, QTextStream& out) {
    // Every text taken from the file passes through ConsoleUi::printable before it is written.
    auto shown = [](const QString& text) { return ConsoleUi::printable(text); };
    out << "Regatta:    " << shown(summary.name) << '\n'
        << "Datum:      " << shown(summary.date) << '\n'
        << "Klassen:    " << summary.classes.size() << '\n';
    // The column header is printed only when there is at least one class, so an empty group shows
    // just "Klassen: 0".
    if (!summary.classes.isEmpty())
        out << "  Nr  " << QStringLiteral("Name").leftJustified(27)
            << QStringLiteral("Wertung").leftJustified(27) << "Meldungen\n";
    for (const store::ClassSummary& cls : summary.classes)
        out << "  " << QString::number(cls.number).rightJustified(2) << "  "
            << shown(cls.name).leftJustified(27) << shown(cls.kind).leftJustified(27)
            << QString::number(cls.entries).rightJustified(9) << '\n'
            << rulesLine(cls.rules);
    out << "Meldungen:  " << summary.entries << '\n' << "Ergebnisse: " << summary.results << '\n';
}

} // namespace

// An invalid scratch folder fails before the group is touched. Otherwise both the working folder
// and the last folder of the group are set to the scratch path.
bool useScratchFolder(FileGroup& group, const ScratchFolder& scratch, Invocation& invocation) {
    if (!scratch.isValid()) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error)
                       << " Es kann kein temporärer Ordner angelegt werden.\n";
        return false;
    }
    group.setWorkingFolder(scratch.path());
    group.setLastFolder(scratch.path());
    return true;
}

int openForScoring(entry::Session& session, const ScratchFolder& scratch, Invocation& invocation,
                   const QString& file, const QString& command, bool onlyRead) {
    // isGroupFileArgument writes its own message, so only the code is returned here. A missing
    // file, no scratch folder or a refused open all give Failed.
    if (!isGroupFileArgument(invocation, file, command))
        return UsageError;
    if (!store::groupFileExists(file)) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                       << store::missingFileText(
                              file,
                              QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(file))
                       << '\n';
        return Failed;
    }
    FileGroup& group = session.group();
    if (!useScratchFolder(group, scratch, invocation))
        return Failed;
    // This is set before openFile. The lambda builds a new IniFile of the program settings on
    // every call, so the qualification class is read when the rules ask for it, not at this point.
    session.rules().setQualificationClassSource(
        [] { return store::readQualiPKl(store::IniFile(programSettingsFile())); });
    // The file is passed as an absolute path. onlyRead chooses Purpose::Inspect, otherwise
    // Purpose::Work.
    return group.openFile(QFileInfo(file).absoluteFilePath(),
                          onlyRead ? FileGroup::Purpose::Inspect : FileGroup::Purpose::Work)
               ? Success
               : Failed;
}

namespace {

int runNew(Invocation& invocation) {
    const QString file = invocation.arguments.at(0);
    if (!isGroupFileArgument(invocation, file, QStringLiteral("new")))
        return UsageError;
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    ScratchFolder scratch;
    if (!useScratchFolder(group, scratch, invocation))
        return Failed;
    // settings is a local that the source lambda captures by reference, so the lambda is only
    // usable while runNew runs.
    const store::IniFile settings(userSettingsFile());
    group.setRegattaOptionsSource(
        [&settings] { return store::regattaOptionsFromSettings(settings); });
    const QString target = QFileInfo(file).absoluteFilePath();
    // The dialog answers are queued before newGroup runs, so the target file name it asks for is
    // the absolute path of the argument.
    ui.answerDialogsWith({target});
    if (!group.newGroup())
        return Failed;
    // A new group whose save fails is discarded rather than closed. Only a saved group is closed.
    if (!group.save()) {
        group.discard();
        return Failed;
    }
    group.close();
    invocation.out << "Neue Datei-Gruppe angelegt: " << target << '\n';
    return Success;
}

int runInfo(Invocation& invocation) {
    const QString file = invocation.arguments.at(0);
    if (!isGroupFileArgument(invocation, file, QStringLiteral("info")))
        return UsageError;
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    // The scratch folder is not needed for a look, but its making clears
    // the folders of killed commands, as every command does.
    ScratchFolder scratch;
    if (!useScratchFolder(group, scratch, invocation))
        return Failed;
    // Only looked at, straight from the saved files, which stay exactly as
    // they were.
    store::GroupSummary summary;
    if (!group.readSummary(QFileInfo(file).absoluteFilePath(), summary))
        return Failed;
    printInfo(summary, invocation.out);
    return Success;
}

// Both arguments must name group files before the source is checked for existence. No scratch
// folder is made and no group is opened. copyGroup takes source and target from the queued
// answers, in that order.
int runCopy(Invocation& invocation) {
    const QString source = invocation.arguments.at(0);
    const QString target = invocation.arguments.at(1);
    if (!isGroupFileArgument(invocation, source, QStringLiteral("copy")) ||
        !isGroupFileArgument(invocation, target, QStringLiteral("copy")))
        return UsageError;
    if (!store::groupFileExists(source)) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                       << store::missingFileText(
                              source,
                              QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(source))
                       << '\n';
        return Failed;
    }
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    ui.answerDialogsWith(
        {QFileInfo(source).absoluteFilePath(), QFileInfo(target).absoluteFilePath()});
    if (!group.copyGroup())
        return Failed;
    invocation.out << "Datei-Gruppe kopiert: " << QFileInfo(target).absoluteFilePath() << '\n';
    return Success;
}

} // namespace

Command newCommand() {
    return {QStringLiteral("new"),
            QStringLiteral("DATEI.r04"),
            QStringLiteral("legt eine neue, leere Datei-Gruppe an"),
            QStringLiteral("Legt unter DATEI.r04 eine neue, leere Datei-Gruppe an und speichert "
                           "sie. Die Regatta-Optionen kommen aus den Einstellungen "
                           "(vindrella.ini)."),
            {yesOption(QStringLiteral("eine vorhandene Datei-Gruppe überschreiben"))},
            {},
            runNew};
}

Command infoCommand() {
    return {QStringLiteral("info"),
            QStringLiteral("DATEI.r04"),
            QStringLiteral("zeigt Regatta, Klassen, Meldungen und Ergebnisse"),
            QStringLiteral("Zeigt Name und Datum der Regatta, die Klassen (Nummer, Name, "
                           "Wertungsart, Zahl der Meldungen) und die Zahl der Meldungen und "
                           "Ergebnis-Datensätze. Die Dateien bleiben unverändert."),
            {yesOption()},
            {},
            runInfo};
}

Command copyCommand() {
    return {QStringLiteral("copy"),
            QStringLiteral("QUELLE.r04 ZIEL.r04"),
            QStringLiteral("kopiert (sichert) eine Datei-Gruppe"),
            QStringLiteral("Kopiert alle Dateien der Datei-Gruppe QUELLE.r04 nach ZIEL.r04; die "
                           "Kopien behalten die Änderungszeit der Quelle. Fehlt eine Datei der "
                           "Quelle, wird nichts geschrieben."),
            {yesOption(QStringLiteral("eine vorhandene Ziel-Gruppe überschreiben"))},
            {},
            runCopy,
            2,
            2};
}

} // namespace cli
