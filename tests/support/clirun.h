#pragma once

#include "cli/commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// What a call of vindrella-cli gave: its exit status and what it wrote.
struct CliResult {
    int exitCode = -1; // -1: it did not finish
    QString out;
    QString err;
};

// The built program vindrella-cli.
QString cliProgram();

// Runs vindrella-cli as its own process, as a user starts it, without a
// display: the command line never needs one.
CliResult runCliProgram(const QStringList& arguments, int timeoutMs = 60000);

// Runs a command of vindrella-cli in the test's own process (for the tests
// that link the cli library).
inline CliResult runCli(const QStringList& arguments) {
    CliResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.exitCode = cli::run(arguments, out, err);
    return result;
}
