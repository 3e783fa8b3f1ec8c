/*
 * Entry point and shared plumbing of the command-line program. run answers a global --help or
 * --version, looks the first argument up in the fixed command table, prints that command's help
 * when asked, parses its options, checks the count of positional arguments and then hands an
 * Invocation to the command. usageError reports a wrong call with the command's usage line and a
 * pointer to its help, and returns UsageError. Helpers build the overview and per-command help
 * text, check group file names, and pass a file's raw bytes to standard output.
 */
#include "cli/commands.h"

#include <algorithm>

#include "cli/consoleui.h"
#include "cli/csvcommands.h"
#include "cli/finalcommand.h"
#include "cli/groupcommands.h"
#include "cli/groupscommand.h"
#include "cli/importcommand.h"
#include "cli/kangaroocommand.h"
#include "cli/listcommand.h"
#include "cli/mastercommand.h"
#include "cli/publishcommand.h"
#include "cli/scorecommand.h"
#include "cli/sitecommand.h"
#include "cli/stammcommand.h"
#include "cli/teamcommand.h"
#include "cli/xrrcommands.h"
#include "store/groupfiles.h"
#include "store/inifolder.h"
#include "store/version.h"

#include <QCoreApplication>
#include <QFile>

namespace cli {

namespace {

// Used in the overview, the usage lines, usage errors and the version output.
const QString programName = QStringLiteral("vindrella-cli");

// Searches commands() in its order; null for an unknown name.
const Command* findCommand(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

void printOverview(QTextStream& out) {
    QString text = QStringLiteral("Vindrella ohne Fenster: Regatta-Dateien bearbeiten.\n\n"
                                  "Aufruf: %1 BEFEHL [--yes] ARGUMENTE\n"
                                  "        %1 BEFEHL --help\n\n"
                                  "Befehle:\n")
                       .arg(programName);
    for (const Command& command : commands())
        text += QStringLiteral("  ") + command.name + QLatin1Char(' ') + command.arguments +
                QStringLiteral("\n      ") + command.summary + QLatin1Char('\n');
    // The help and version entries exist only for the overview's option list. run recognizes them
    // by comparing the first argument directly, not through parseArguments.
    const QList<Option> general = {
        yesOption(QStringLiteral("beantwortet Rückfragen (etwa \"Überschreiben?\") mit \"Ja\"; "
                                 "ohne --yes wird der Vorgang bei einer Rückfrage abgebrochen")),
        {QStringLiteral("help"), QString(),
         QStringLiteral("zeigt diese Hilfe oder die Hilfe eines Befehls")},
        {QStringLiteral("version"), QString(), QStringLiteral("zeigt die Version")},
    };
    text += QStringLiteral("\nOptionen:\n") + optionsHelp(general) + QLatin1Char('\n');
    text += QStringLiteral(
        "\nDer Wert einer Option folgt ihr als nächstes Argument oder nach \"=\" "
        "(--class 1 oder --class=1). \"-\" als Text- oder HTML-Ausgabedatei schreibt auf die "
        "Standardausgabe.\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe mit ihrer Art (\"Fehler:\", "
        "\"Warnung:\", \"Hinweis:\", \"Frage:\").\n"
        "Rückgabewert: 0 Erfolg, 1 abgelehnt oder fehlgeschlagen, 2 falscher Aufruf.\n");
    out << wrapText(text);
}

// Picks the message: the command's own expected text if it has one, else an exact count when
// minimum equals maximum, else the range.
QString wrongCount(const Command& command, qsizetype given) {
    if (!command.expected.isEmpty())
        return QStringLiteral("\"%1\" erwartet %2, nicht %3 Argument(e).")
            .arg(command.name, command.expected)
            .arg(given);
    if (command.minArguments == command.maxArguments)
        return QStringLiteral("\"%1\" erwartet %2 Argument(e), nicht %3.")
            .arg(command.name)
            .arg(command.minArguments)
            .arg(given);
    return QStringLiteral("\"%1\" erwartet %2 oder %3 Argumente, nicht %4.")
        .arg(command.name)
        .arg(command.minArguments)
        .arg(command.maxArguments)
        .arg(given);
}

} // namespace

// True when the command's options include one named "yes", as yesOption builds it.
bool Command::takesYes() const {
    return std::any_of(options.begin(), options.end(),
                       [](const Option& option) { return option.name == QLatin1String("yes"); });
}

QString Command::usageLine() const {
    return programName + QLatin1Char(' ') + name +
           (takesYes() ? QStringLiteral(" [--yes] ") : QStringLiteral(" ")) + arguments;
}

QString Command::help() const {
    // The usage line stays one line at the full width, where scripts look
    // for it; a narrower terminal (the man page) gets it broken.
    QString usage = QStringLiteral("Aufruf: ") + usageLine();
    // Wraps with eight blanks in place of "Aufruf: " (also eight characters) and then puts the
    // label back, so continuation lines align under the program name.
    if (helpWidth() < 80)
        usage = wrapText(QString(8, QLatin1Char(' ')) + usageLine()).replace(0, 8, usage.left(8));
    QString text = usage + QStringLiteral("\n\n") + wrapText(description) + QLatin1Char('\n');
    if (!options.isEmpty())
        text += QStringLiteral("\nOptionen:\n") + optionsHelp(options) + QLatin1Char('\n');
    if (!notes.isEmpty())
        text += QLatin1Char('\n') + wrapText(notes) + QLatin1Char('\n');
    return text;
}

// Built once, on the first call. Its order is the overview's order and the search order of
// findCommand.
const QList<Command>& commands() {
    static const QList<Command> all = {
        newCommand(),       infoCommand(),        copyCommand(),    scoreCommand(),
        listCommand(),      siteCommand(),        publishCommand(), teamCommand(),
        groupsCommand(),
        finalCommand(),     kangarooCommand(),    exampleCommand(), exportCsvCommand(),
        importCsvCommand(), masterFilesCommand(), stammCommand(),   importEntriesCommand(),
        exportXrrCommand(), importXrrCommand(),
    };
    return all;
}

// Empty without an application instance, since the program folder is unknown then.
QString programSettingsFile() {
    if (!QCoreApplication::instance())
        return {};
    return store::resolveIniFolder(QCoreApplication::applicationDirPath(),
                                   QStringLiteral("vindrella"))
        .mainSettingsFile;
}

// The usage line is added only when command names a known command; with an empty command the
// pointer goes to the general help.
int usageError(QTextStream& err, const QString& text, const QString& command) {
    err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    if (const Command* found = findCommand(command))
        err << "Aufruf: " << found->usageLine() << '\n';
    err << "Hilfe: " << programName << ' '
        << (command.isEmpty() ? QStringLiteral("--help") : command + QStringLiteral(" --help"))
        << '\n';
    err.flush();
    return UsageError;
}

bool isGroupFileArgument(Invocation& invocation, const QString& name, const QString& command) {
    // Besides the group extension, the name must be longer than four characters, so a name of four
    // characters or fewer is refused.
    if (store::hasGroupExtension(name) && name.size() > 4)
        return true;
    usageError(invocation.err,
               QStringLiteral("\"%1\" ist kein Name einer Regatta-Datei (*.r04).").arg(name),
               command);
    return false;
}

bool isStandardOutput(const QString& target) {
    return target == QLatin1String("-");
}

// Reads the whole file at once; an unreadable file is reported on err and returns false.
bool copyToStandardOutput(const QString& file, Invocation& invocation) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                       << QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(file)
                       << '\n';
        return false;
    }
    const QByteArray bytes = source.readAll();
    // The file's own bytes (code page 1252, CR LF), not text: past the text
    // stream, which would encode them again. A stream on a string (the
    // tests') takes each byte as one character.
    invocation.out.flush();
    if (QIODevice* device = invocation.out.device())
        device->write(bytes);
    else if (QString* text = invocation.out.string())
        text->append(QString::fromLatin1(bytes));
    return true;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty())
        return usageError(err, QStringLiteral("Es wurde kein Befehl angegeben."));
    const QString& name = arguments.first();
    // Only the first argument is checked for the global help and version; the same words after a
    // command go to that command.
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printOverview(out);
        return Success;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        out << programName << ' ' << store::productVersion() << '\n';
        return Success;
    }
    const Command* command = findCommand(name);
    if (!command)
        return usageError(err, QStringLiteral("Unbekannter Befehl \"%1\".").arg(name));

    const QStringList rest = arguments.mid(1);
    // A request for help wins before any parsing, so it works even when the other arguments are
    // wrong.
    if (asksForHelp(rest)) {
        out << command->help();
        return Success;
    }
    Invocation invocation{{}, false, out, err, {}};
    if (const QString refused = parseArguments(rest, command->options, invocation.options);
        !refused.isEmpty())
        return usageError(err, refused, command->name);
    // Only positional arguments count as the command's arguments; options are kept separately in
    // invocation.options.
    invocation.arguments = invocation.options.positional;
    invocation.yes = invocation.options.has(QStringLiteral("yes"));
    const qsizetype given = invocation.arguments.size();
    // The count check sees positional arguments only, so options never count toward the minimum or
    // the maximum.
    if (given < command->minArguments || given > command->maxArguments)
        return usageError(err, wrongCount(*command, given), command->name);
    // Both streams are flushed after the command, so all its output is out before the status
    // returns.
    const int status = command->run(invocation);
    out.flush();
    err.flush();
    return status;
}

} // namespace cli
