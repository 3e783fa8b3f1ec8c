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
#include "cli/scorecommand.h"
#include "cli/sitecommand.h"
#include "cli/stammcommand.h"
#include "cli/teamcommand.h"
#include "store/groupfiles.h"
#include "store/inifolder.h"
#include "store/version.h"

#include <QCoreApplication>

namespace cli {

namespace {

const QString programName = QStringLiteral("vindrella-cli");

const Command* findCommand(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

QString usageLine(const Command& command) {
    return programName + QLatin1Char(' ') + command.name +
           (command.takesYes ? QStringLiteral(" [--yes] ") : QStringLiteral(" ")) +
           command.arguments;
}

void printOverview(QTextStream& out) {
    out << "Vindrella ohne Fenster: Regatta-Dateien bearbeiten.\n\n"
        << "Aufruf: " << programName << " BEFEHL [--yes] ARGUMENTE\n"
        << "        " << programName << " BEFEHL --help\n\n"
        << "Befehle:\n";
    qsizetype width = 0;
    for (const Command& command : commands())
        width = std::max(width, command.name.size() + 1 + command.arguments.size());
    for (const Command& command : commands())
        out << "  "
            << (command.name + QLatin1Char(' ') + command.arguments).leftJustified(width + 2)
            << command.summary << '\n';
    out << "\nOptionen:\n"
        << "  --yes     beantwortet Rückfragen (etwa \"Überschreiben?\") mit \"Ja\";\n"
        << "            ohne --yes wird der Vorgang bei einer Rückfrage abgebrochen\n"
        << "  --help    zeigt diese Hilfe oder die Hilfe eines Befehls\n"
        << "  --version zeigt die Version\n\n"
        << "Meldungen erscheinen auf der Standardfehlerausgabe mit ihrer Art\n"
        << "(\"Fehler:\", \"Warnung:\", \"Hinweis:\", \"Frage:\").\n"
        << "Rückgabewert: 0 Erfolg, 1 abgelehnt oder fehlgeschlagen, 2 falscher Aufruf.\n";
}

void printCommandHelp(QTextStream& out, const Command& command) {
    out << "Aufruf: " << usageLine(command) << "\n\n" << command.description << '\n';
}

} // namespace

const QList<Command>& commands() {
    static const QList<Command> all = {
        {QStringLiteral("new"), QStringLiteral("DATEI.r04"),
         QStringLiteral("legt eine neue, leere Datei-Gruppe an"),
         QStringLiteral("Legt unter DATEI.r04 eine neue, leere Datei-Gruppe an und speichert sie.\n"
                        "Die Regatta-Optionen kommen aus den Einstellungen (vindrella.ini).\n"
                        "Eine vorhandene Datei-Gruppe wird nur mit --yes überschrieben."),
         1, runNew},
        {QStringLiteral("info"), QStringLiteral("DATEI.r04"),
         QStringLiteral("zeigt Regatta, Klassen, Meldungen und Ergebnisse"),
         QStringLiteral("Zeigt Name und Datum der Regatta, die Klassen (Nummer, Name,\n"
                        "Wertungsart, Zahl der Meldungen) und die Zahl der Meldungen und\n"
                        "Ergebnis-Datensätze. Die Dateien bleiben unverändert."),
         1, runInfo},
        {QStringLiteral("copy"), QStringLiteral("QUELLE.r04 ZIEL.r04"),
         QStringLiteral("kopiert (sichert) eine Datei-Gruppe"),
         QStringLiteral("Kopiert alle Dateien der Datei-Gruppe QUELLE.r04 nach ZIEL.r04; die\n"
                        "Kopien behalten die Änderungszeit der Quelle. Fehlt eine Datei der\n"
                        "Quelle, wird nichts geschrieben. Eine vorhandene Ziel-Gruppe wird nur\n"
                        "mit --yes überschrieben."),
         2, runCopy},
        {QStringLiteral("score"), QStringLiteral("DATEI.r04 --class N [OPTIONEN]"),
         QStringLiteral("wertet eine Klasse und speichert das Ergebnis"), scoreDescription(), 1,
         runScore, true},
        {QStringLiteral("list"),
         QStringLiteral("DATEI.r04 --type T --class N --pdf|--text|--html DATEI"),
         QStringLiteral("gibt eine Liste aus wie die Registerkarte \"Drucken\""), listDescription(),
         1, runList, true},
        {QStringLiteral("site"), QStringLiteral("DATEI.r04 ORDNER [OPTIONEN]"),
         QStringLiteral("schreibt die Ergebnis-Webseite aller Klassen in einen Ordner"),
         siteDescription(), 2, runSite, true, false},
        {QStringLiteral("team"), QStringLiteral("DATEI.r04 --class N [OPTIONEN]"),
         QStringLiteral("zeigt das Team-Ergebnis einer Klasse (Teamwertung)"), teamDescription(), 1,
         runTeam, true, false},
        {QStringLiteral("groups"), QStringLiteral("DATEI.r04 [SCHRITT] [OPTIONEN]"),
         QStringLiteral("bildet die Gruppen der Gruppenwertung"), groupsDescription(), 1, runGroups,
         true},
        {QStringLiteral("final"), QStringLiteral("DATEI.r04 [SCHRITT] [OPTIONEN]"),
         QStringLiteral("Meisterschaft mit Finale: Parameter, Einteilung der Boote"),
         finalDescription(), 1, runFinal, true, false},
        {QStringLiteral("kangaroo"), QStringLiteral("DATEI.r04 --duration hh:mm [OPTIONEN]"),
         QStringLiteral("berechnet die Känguruh-Startliste"), kangarooDescription(), 1, runKangaroo,
         true},
        {QStringLiteral("example"), QStringLiteral("ORDNER|NAME.r04"),
         QStringLiteral("schreibt die Beispiel-Regatta in einen Ordner"), exampleDescription(), 1,
         runExample, true},
        {QStringLiteral("export-csv"), QStringLiteral("DATEI.r04 [ZIEL.csv]"),
         QStringLiteral("schreibt die Datei-Gruppe als Regatta-CSV-Datei"), exportCsvDescription(),
         1, runExportCsv, true},
        {QStringLiteral("import-csv"), QStringLiteral("QUELLE.csv ZIEL.r04"),
         QStringLiteral("macht aus einer Regatta-CSV-Datei eine neue Datei-Gruppe"),
         importCsvDescription(), 2, runImportCsv},
        {QStringLiteral("masterfiles"), QStringLiteral("ORDNER"),
         QStringLiteral("schreibt die mitgelieferte Clubs- und Bootedatei"),
         masterFilesDescription(), 1, runMasterFiles},
        {QStringLiteral("stamm"), QStringLiteral("STAMM.db [OPTIONEN]"),
         QStringLiteral("Segler-Stammdatei: zeigen, anlegen, übernehmen, exportieren"),
         stammDescription(), 1, runStamm, true},
        {QStringLiteral("import-entries"),
         QStringLiteral("DATEI.csv [--map DATEI.ini | --raceoffice] DATEI.r04"),
         QStringLiteral("importiert Meldungen aus einer CSV-Datei"), importEntriesDescription(), 2,
         runImportEntries, true, false},
    };
    return all;
}

QString programSettingsFile() {
    if (!QCoreApplication::instance())
        return {};
    return store::resolveIniFolder(QCoreApplication::applicationDirPath(),
                                   QStringLiteral("vindrella"))
        .mainSettingsFile;
}

int usageError(QTextStream& err, const QString& text, const QString& command) {
    err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    if (const Command* found = findCommand(command))
        err << "Aufruf: " << usageLine(*found) << '\n';
    err << "Hilfe: " << programName << ' '
        << (command.isEmpty() ? QStringLiteral("--help") : command + QStringLiteral(" --help"))
        << '\n';
    err.flush();
    return UsageError;
}

QString takeFileArgument(const QString& argument, QString& file, const QString& command) {
    if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
        return QStringLiteral("Unbekannte Option \"%1\".").arg(argument);
    if (!file.isEmpty())
        return QStringLiteral("\"%1\" erwartet 1 Argument(e), nicht mehr.").arg(command);
    file = argument;
    return QString();
}

bool isGroupFileArgument(Invocation& invocation, const QString& name, const QString& command) {
    if (store::hasGroupExtension(name) && name.size() > 4)
        return true;
    usageError(invocation.err,
               QStringLiteral("\"%1\" ist kein Name einer Regatta-Datei (*.r04).").arg(name),
               command);
    return false;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.isEmpty())
        return usageError(err, QStringLiteral("Es wurde kein Befehl angegeben."));
    const QString& name = arguments.first();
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

    if (command->ownOptions) {
        const QStringList rest = arguments.mid(1);
        if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
            printCommandHelp(out, *command);
            return Success;
        }
        Invocation invocation{rest, false, out, err};
        const int status = command->run(invocation);
        out.flush();
        err.flush();
        return status;
    }

    Invocation invocation{{}, false, out, err};
    bool help = false;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == "-")
            invocation.arguments << argument;
        else if (argument == QLatin1String("--"))
            optionsEnded = true;
        else if (argument == QLatin1String("--yes") || argument == QLatin1String("-y"))
            invocation.yes = true;
        else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            help = true;
        else
            return usageError(err, QStringLiteral("Unbekannte Option \"%1\".").arg(argument),
                              command->name);
    }
    if (help) {
        printCommandHelp(out, *command);
        return Success;
    }
    if (invocation.arguments.size() != command->argumentCount)
        return usageError(err,
                          QStringLiteral("\"%1\" erwartet %2 Argument(e), nicht %3.")
                              .arg(command->name)
                              .arg(command->argumentCount)
                              .arg(invocation.arguments.size()),
                          command->name);
    const int status = command->run(invocation);
    out.flush();
    err.flush();
    return status;
}

} // namespace cli
