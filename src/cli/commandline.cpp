/*
 * Parses a command's arguments against its list of Option descriptions into Arguments, which keeps
 * each given option as an ordered name/value pair, so repeats and their order survive. Small
 * helpers check whole-number values. The help functions break text at blanks to a width taken from
 * COLUMNS and lay the options out with their texts starting at a fixed column.
 */
#include "cli/commandline.h"

#include <QtGlobal>

#include <algorithm>

namespace cli {

namespace {

// The column where the options' texts begin in the help.
constexpr int optionTextColumn = 20;

// The first option in list order wins. A two-character argument matches by letter ("-y");
// otherwise everything after the first two characters must equal the name ("--class" gives
// "class").
const Option* findOption(const QList<Option>& options, const QString& argument) {
    for (const Option& option : options) {
        if (argument.size() == 2 && !option.letter.isNull() && argument[1] == option.letter)
            return &option;
        if (argument.mid(2) == option.name)
            return &option;
    }
    return nullptr;
}

// Order of preference: the option's own missing text, then what its check says of an empty value,
// then the generic message.
QString missingValue(const Option& option) {
    if (!option.missing.isEmpty())
        return option.missing;
    if (option.check)
        if (const QString refused = option.check(QString()); !refused.isEmpty())
            return refused;
    return QStringLiteral("Nach --%1 fehlt der Wert.").arg(option.name);
}

// One line broken at blanks: the first line as it begins, the others after
// `indent` blanks.
QStringList brokenLine(const QString& line, int indent, int width) {
    // For example, with width 20 and indent 4, "    aaa bbb ccc ddd eee" is cut at the blank at
    // index 19, giving "    aaa bbb ccc ddd" and "    eee".
    QStringList lines;
    QString rest = line;
    const QString margin(indent, QLatin1Char(' '));
    while (rest.size() > width) {
        // Searches back from index width, so the head never exceeds width characters when a blank
        // exists there.
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        // A word longer than the line stays whole.
        if (cut <= indent)
            cut = rest.indexOf(QLatin1Char(' '), width);
        if (cut < 0)
            break;
        QString head = rest.left(cut);
        while (head.endsWith(QLatin1Char(' ')))
            head.chop(1);
        lines << head;
        // Trimming drops extra blanks at the cut, so each continuation starts exactly at the
        // indent.
        rest = margin + rest.mid(cut + 1).trimmed();
    }
    lines << rest;
    return lines;
}

} // namespace

Option yesOption(const QString& help) {
    return {QStringLiteral("yes"), QString(), help, {}, {}, QLatin1Char('y')};
}

// Surrounding blanks are accepted. value is written even when the result is refused, as 0 when the
// text is no number.
bool readNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

// The bounds and message are captured by value, so the check stays valid after the caller's
// variables are gone; an empty result means accepted.
ValueCheck numberFrom(int low, int high, const QString& message) {
    return [low, high, message](const QString& value) {
        int number = 0;
        return readNumber(value, low, high, number) ? QString() : message;
    };
}

bool Arguments::has(const QString& name) const {
    return count({name}) > 0;
}

// The last value wins, so "--class 1 --class 2" reads as "2".
QString Arguments::value(const QString& name) const {
    const QStringList all = values(name);
    return all.isEmpty() ? QString() : all.last();
}

QStringList Arguments::values(const QString& name) const {
    QStringList all;
    for (const auto& [given, value] : given_)
        if (given == name)
            all << value;
    return all;
}

// Text that is no number reads as 0.
int Arguments::number(const QString& name) const {
    return value(name).trimmed().toInt();
}

// Counts every occurrence, so a switch given twice counts 2.
int Arguments::count(const QStringList& names) const {
    int n = 0;
    for (const auto& given : given_)
        n += int(names.contains(given.first));
    return n;
}

// Scans from the end, so the latest of the listed options is returned.
QString Arguments::last(const QStringList& names) const {
    for (auto it = given_.crbegin(); it != given_.crend(); ++it)
        if (names.contains(it->first))
            return it->first;
    return QString();
}

QString parseArguments(const QStringList& arguments, const QList<Option>& options,
                       Arguments& parsed) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--", every argument is positional, as are arguments without a leading dash and a
        // lone "-".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) ||
            argument == QLatin1String("-")) {
            parsed.positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // "=" splits only long options: "--class=1" gives "--class" with value "1", while "-c=1"
        // is looked up whole and is unknown.
        const qsizetype equals =
            argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        const QString written = equals < 0 ? argument : argument.left(equals);
        const Option* option = findOption(options, written);
        if (!option)
            return QStringLiteral("Unbekannte Option \"%1\".").arg(written);
        // A switch has no value name; "--switch=x" is refused rather than ignored.
        if (option->value.isEmpty()) {
            if (equals >= 0)
                return QStringLiteral("Die Option %1 nimmt keinen Wert.").arg(written);
            parsed.add(option->name, QString());
            continue;
        }
        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return missingValue(*option);
        // The first refusal ends parsing; options read before it stay in parsed.
        if (option->check)
            if (const QString refused = option->check(value); !refused.isEmpty())
                return refused;
        parsed.add(option->name, value);
    }
    return QString();
}

// Stops at "--", so a "--help" after it is a positional argument.
bool asksForHelp(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

// COLUMNS=30 gives 40 and COLUMNS=120 gives 80; unset or not a number gives 80.
int helpWidth() {
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    return ok ? std::clamp(columns, 40, 80) : 80;
}

QString wrapText(const QString& text, int width) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Each line's leading blanks become the indent its continuation lines keep.
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        lines << brokenLine(line, int(indent), width);
    }
    return lines.join(QLatin1Char('\n'));
}

// Each help line gets a margin of optionTextColumn blanks and wraps back to that column. A
// synopsis such as "  --class N" (11 characters, plus 2 for a gap, is at most 20) is written over
// the first line's margin; a longer one gets a line of its own above the text.
QString optionsHelp(const QList<Option>& options, int width) {
    QStringList lines;
    const QString margin(optionTextColumn, QLatin1Char(' '));
    for (const Option& option : options) {
        QString synopsis = QStringLiteral("  --") + option.name;
        if (!option.value.isEmpty())
            synopsis += QLatin1Char(' ') + option.value;
        QStringList text;
        for (const QString& line : option.help.split(QLatin1Char('\n')))
            text << brokenLine(margin + line, optionTextColumn, width);
        if (synopsis.size() + 2 > optionTextColumn)
            lines << synopsis;
        else
            text.first().replace(0, synopsis.size(), synopsis);
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace cli
