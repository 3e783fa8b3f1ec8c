#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace cli {

// Checks the value of an option: the message when it is refused, else empty.
using ValueCheck = std::function<QString(const QString& value)>;

// One option of a command, as its description gives it and its --help shows
// it: a switch --name, or --name VALUE (also written --name=VALUE).
struct Option {
    QString name;  // "class" for --class
    QString value; // the value as the help names it ("N"); empty for a switch
    QString help;  // its text in the help (wrapped there)
    // The message when the value is missing; empty: what the check says of
    // an empty value, or "Nach --name fehlt der Wert.".
    QString missing = {};
    ValueCheck check = {}; // none: every value is taken
    QChar letter = {};     // 'y' for -y
};

// --yes, with what it answers "Ja" to in this command.
Option yesOption(const QString& help = QStringLiteral("beantwortet Rückfragen mit \"Ja\""));

// Checks for the usual values: a whole number from low to high.
ValueCheck numberFrom(int low, int high, const QString& message);
// Reads a whole number from low to high; false for anything else.
bool readNumber(const QString& text, int low, int high, int& value);

// The options of one call, as they were given.
class Arguments {
public:
    QStringList positional; // the arguments that are no options, in order

    bool has(const QString& name) const;
    // The value given last (a null string when the option was not given).
    QString value(const QString& name) const;
    // Every value of an option given more than once, in order.
    QStringList values(const QString& name) const;
    // The value as a whole number (its check made sure it is one).
    int number(const QString& name) const;
    // How often the options were given, together.
    int count(const QStringList& names) const;
    // Which of the options was given last; empty when none was.
    QString last(const QStringList& names) const;

    void add(const QString& name, const QString& value) { given_.append({name, value}); }

private:
    QList<std::pair<QString, QString>> given_;
};

// Reads a command's arguments as its options describe them, in order: an
// option's value is the next argument or follows "=", "-" is an argument
// (standard input or output), "--" ends the options. The message of the
// first argument refused, else empty.
QString parseArguments(const QStringList& arguments, const QList<Option>& options,
                       Arguments& parsed);

// True when the arguments ask for help (--help or -h before "--").
bool asksForHelp(const QStringList& arguments);

// The width of the help: 80 columns, or fewer when the environment's
// COLUMNS says so (the man page asks for the room its indent leaves).
int helpWidth();
// Text broken at blanks into lines of at most `width` columns; each line of
// the text is wrapped on its own and its continuation lines keep its indent.
QString wrapText(const QString& text, int width = helpWidth());
// The options as the help lists them, each with its text beside it.
QString optionsHelp(const QList<Option>& options, int width = helpWidth());

} // namespace cli
