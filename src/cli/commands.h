#pragma once

#include "cli/commandline.h"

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
    Arguments options; // the options as they were given
};

// One command, described whole: its usage line, help and options come from
// here, and the one parser reads its arguments by it. A new command is a
// function and one entry in commands(); a new option is one line in its
// command's `options`.
struct Command {
    QString name;
    QString arguments;   // the usage line after the name, e.g. "DATEI.r04 --class N"
    QString summary;     // one line for the overview
    QString description; // the help before the options; a line a paragraph
    QList<Option> options;
    QString notes = {}; // the help after the options
    int (*run)(Invocation&) = nullptr;
    int minArguments = 1; // positional arguments
    int maxArguments = 1;
    // What the arguments are, for the message when their number is wrong
    // ("die Stammdatei"); empty: their number.
    QString expected = {};

    bool takesYes() const;
    QString usageLine() const;
    QString help() const;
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
// Checks that a command argument names a group's R file (*.r04).
bool isGroupFileArgument(Invocation& invocation, const QString& name, const QString& command);

// "-" as an output file: standard output.
bool isStandardOutput(const QString& target);
// Writes a file's bytes, as they are, to standard output; false (told) when
// it cannot be read.
bool copyToStandardOutput(const QString& file, Invocation& invocation);

} // namespace cli
