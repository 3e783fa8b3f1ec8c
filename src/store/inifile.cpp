/*
 * Reads an ini file into a list of lines, each with its own line break, and parses a line afresh
 * whenever a lookup needs it, so no index has to be kept in step with edits. sectionLine and
 * keyLine find sections and keys by case-folded name, and every typed read and write goes through
 * them. Writes either change one line in place or insert lines through insertLine, and set
 * modified_. save joins the lines back, encodes them as the file was encoded (UTF-8 when that
 * loses characters) and writes them with SafeWriter.
 */
#include "store/inifile.h"

#include "store/safewriter.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace store {

namespace {

// Other covers comments and every line that is neither blank, a section nor an entry.
enum class Kind { Blank, Section, Entry, Other };

struct Parsed {
    Kind kind = Kind::Other;
    QString name;  // section or key as spelled
    QString value; // of an entry
};

// Examples: "[Druck] x" gives Section "Druck", since text after "]" is ignored; "=5" and "; a=b"
// give Other; "Key = a=b" gives Entry "Key" with value "a=b", since only the first "=" splits.
Parsed parseLine(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty())
        return {Kind::Blank, {}, {}};
    if (text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return {};
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {};
        return {Kind::Section, text.mid(1, close - 1).trimmed(), {}};
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return {};
    const QString key = text.left(equals).trimmed();
    if (key.isEmpty())
        return {};
    return {Kind::Entry, key, text.mid(equals + 1).trimmed()};
}

// "\r\n" inside a value becomes two blanks.
QString oneLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

// Used only for comparing names; the folded form is never written to the file.
QString iniName(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// A missing file leaves lines_ empty and exists_ false, so every read gives its default and the
// first save creates the file. A path that exists but is no regular file, or cannot be opened,
// sets unreadable_, which makes save refuse.
IniFile::IniFile(const QString& path) : path_(path) {
    const QFileInfo info(path);
    exists_ = info.exists();
    if (!exists_)
        return;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        unreadable_ = true;
        error_ = file.errorString();
        return;
    }
    DecodedText decoded = decodeText(file.readAll());
    encoding_ = decoded.encoding;
    byteOrderMark_ = decoded.byteOrderMark;
    parse(decoded.text);
}

// Splits at "\r\n", "\n" or a lone "\r" and keeps each line's own break: "a\r\nb" gives {"a",
// "\r\n"} and {"b", ""}. An empty text gives no lines, and a final break adds no empty line.
void IniFile::parse(const QString& text) {
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        qsizetype next = end;
        if (next < size && text[next] == QLatin1Char('\r'))
            ++next;
        if (next < size && text[next] == QLatin1Char('\n'))
            ++next;
        lines_.append({text.mid(start, end - start), text.mid(end, next - end)});
        start = next;
    }
}

qsizetype IniFile::sectionLine(const QString& section) const {
    const QString wanted = iniName(section);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Parsed parsed = parseLine(lines_[i].text);
        if (parsed.kind == Kind::Section && iniName(parsed.name) == wanted)
            return i;
    }
    return -1;
}

// Only the first section of a name counts, and in it the first key of a
// name, as with the ini functions of Windows.
qsizetype IniFile::keyLine(const QString& section, const QString& key) const {
    const qsizetype header = sectionLine(section);
    if (header < 0)
        return -1;
    const QString wanted = iniName(key);
    // Stops at the next section header; comment and blank lines on the way are passed over.
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const Parsed parsed = parseLine(lines_[i].text);
        if (parsed.kind == Kind::Section)
            break;
        if (parsed.kind == Kind::Entry && iniName(parsed.name) == wanted)
            return i;
    }
    return -1;
}

std::optional<IniFile::Entry> IniFile::entry(const QString& section, const QString& key) const {
    const qsizetype line = keyLine(section, key);
    if (line < 0)
        return std::nullopt;
    const Parsed parsed = parseLine(lines_[line].text);
    return Entry{parsed.name, parsed.value};
}

bool IniFile::hasSection(const QString& section) const {
    return sectionLine(section) >= 0;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return keyLine(section, key) >= 0;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const qsizetype header = sectionLine(section);
    if (header < 0)
        return result;
    for (qsizetype i = header + 1; i < lines_.size(); ++i) {
        const Parsed parsed = parseLine(lines_[i].text);
        if (parsed.kind == Kind::Section)
            break;
        // A key spelled twice is listed once, in its first spelling.
        if (parsed.kind == Kind::Entry && !result.contains(parsed.name, Qt::CaseInsensitive))
            result << parsed.name;
    }
    return result;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const auto found = entry(section, key);
    return found ? found->value : defaultValue;
}

int IniFile::readInt(const QString& section, const QString& key, int defaultValue) const {
    const auto found = entry(section, key);
    if (!found)
        return defaultValue;
    bool ok = false;
    // "1.5", "" or "yes" fail to parse and give the default, so readBool also keeps its default
    // for them.
    const int value = found->value.toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const {
    const auto found = entry(section, key);
    if (!found)
        return defaultValue;
    QString text = found->value;
    // "1,5" and "1.5" both give 1.5; "1.000,5" becomes "1.000.5", fails and gives the default, as
    // do "inf" and "nan" through the isfinite check.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

// The first break in the file decides the break of new lines, so a file written with "\r\n" stays
// that way; a file with no break at all gets "\n".
QString IniFile::newLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QStringLiteral("\n");
}

void IniFile::insertLine(qsizetype index, const QString& text) {
    const QString ending = newLineEnding();
    // The line before gets the break it lacked at the end of the file.
    if (index > 0 && lines_[index - 1].ending.isEmpty())
        lines_[index - 1].ending = ending;
    lines_.insert(index, {text, ending});
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString text = oneLine(value);
    const qsizetype line = keyLine(section, key);
    if (line >= 0) {
        // Keep everything up to the value as it is, spacing and spelling too.
        const QString& old = lines_[line].text;
        // The prefix runs past "=" and the blanks after it, so "Key = old" becomes "Key = new".
        // When the text comes out unchanged, modified_ stays as it was and save has nothing new to
        // write.
        qsizetype start = old.indexOf(QLatin1Char('=')) + 1;
        while (start < old.size() && old[start].isSpace())
            ++start;
        const QString changed = old.left(start) + text;
        if (changed != old) {
            lines_[line].text = changed;
            modified_ = true;
        }
        return;
    }
    // A new key takes the caller's spelling, with no blanks around "=".
    const QString newLine = key + QLatin1Char('=') + text;
    const qsizetype header = sectionLine(section);
    if (header < 0) {
        // Puts a blank line between the existing content and the new section unless the file
        // already ends with one.
        if (!lines_.isEmpty() && parseLine(lines_.last().text).kind != Kind::Blank)
            insertLine(lines_.size(), QString());
        insertLine(lines_.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        insertLine(lines_.size(), newLine);
    } else {
        // After the last key of the section: the blank line and any comment
        // that lead to the next section stay in front of it.
        qsizetype last = header;
        for (qsizetype i = header + 1; i < lines_.size(); ++i) {
            const Kind kind = parseLine(lines_[i].text).kind;
            if (kind == Kind::Section)
                break;
            if (kind == Kind::Entry)
                last = i;
        }
        // last starts at the header, so in a section with no keys the new key goes right after the
        // "[...]" line.
        insertLine(last + 1, newLine);
    }
    modified_ = true;
}

void IniFile::writeInt(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value) {
    // With the decimal comma, as the users of these files write numbers.
    writeString(section, key,
                QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
}

bool IniFile::save() {
    // Nothing is written while unchanged, not even for a missing file.
    if (!modified_)
        return true;
    if (unreadable_) {
        error_ = QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(path_);
        return false;
    }
    QString text;
    for (const Line& line : lines_)
        text += line.text + line.ending;
    QString unmappable;
    QByteArray bytes = encodeText(text, encoding_, byteOrderMark_, &unmappable);
    // The fallback stays in encoding_, so later saves of this object write UTF-8 too.
    if (!unmappable.isEmpty()) {
        encoding_ = TextEncoding::Utf8;
        bytes = encodeText(text, encoding_);
    }
    if (!SafeWriter::writeFile(path_, bytes, &error_, SafeWriter::Kind::Settings))
        return false;
    // Only after a successful write does the file count as existing and unchanged; on failure
    // modified_ stays set and error_ holds SafeWriter's message.
    exists_ = true;
    modified_ = false;
    error_.clear();
    return true;
}

} // namespace store
