#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>

namespace cli {

// Exit status of vindrella-cli.
enum ExitCode { Success = 0, Failed = 1, UsageError = 2 };

// What a command is run with.
struct Invocation {
    QStringList arguments; // positional, as many as the command takes
    bool yes = false;      // --yes: questions are answered "Ja"
    QTextStream& out;
    QTextStream& err;
};

// One command: a new one is a function and one entry in commands().
struct Command {
    QString name;
    QString arguments;   // as shown in the help, e.g. "DATEI.r04"
    QString summary;     // one line for the overview
    QString description; // shown by COMMAND --help
    int argumentCount = 0;
    int (*run)(Invocation&) = nullptr;
    // The command reads its options itself: every argument after its name
    // but --help is handed on, in order.
    bool ownOptions = false;
    // --yes is taken (commands that answer their questions themselves do
    // not offer it).
    bool takesYes = true;
};

// Every command, in the order the help lists them.
const QList<Command>& commands();

// Runs one command line (without the program name); returns the exit status.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The desktop program's main settings file (the current factor, the
// qualification class of a final); empty without an application object.
QString programSettingsFile();

// Reports a usage error in the form every command uses.
int usageError(QTextStream& err, const QString& text, const QString& command = QString());
// A command's one file argument: an argument that is no option becomes
// file; an unknown option or a second file gives the error text.
QString takeFileArgument(const QString& argument, QString& file, const QString& command);
// Checks that a command argument names a group's R file (*.r04).
bool isGroupFileArgument(Invocation& invocation, const QString& name, const QString& command);

} // namespace cli
