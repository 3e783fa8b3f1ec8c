#pragma once

#include "store/textencoding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {

// An ini file as people edit it by hand: "[Section]" lines, "Key=Value"
// lines, comments and anything else. Section and key names match without
// regard to letter case, umlauts included. Changing a value rewrites only
// that one line; every other line keeps its bytes, so comments, unknown keys,
// odd spellings and even lines we cannot make sense of survive a save.
//
// The file is read once on construction; writes change the copy in memory
// and save() puts it on disk in one atomic step. A missing file reads as
// empty and is created by the first save.
class IniFile {
public:
    explicit IniFile(const QString& path);

    QString path() const { return path_; }
    bool exists() const { return exists_; }
    TextEncoding encoding() const { return encoding_; }
    bool isModified() const { return modified_; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Keys of a section in file order, spelled as in the file.
    QStringList keys(const QString& section) const;

    // A value that is missing, or cannot be read as the type asked for,
    // yields the default.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    int readInt(const QString& section, const QString& key, int defaultValue = 0) const;
    // "1"/"0"; any other whole number counts as true unless it is 0.
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    // "1.5" and "1,5" alike.
    double readFloat(const QString& section, const QString& key, double defaultValue = 0) const;

    // Line breaks in a value would split the line; they become blanks.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

    // Writes the file when it was changed (temporary file, then rename).
    // A file in code page 1252 stays in it; should a value hold characters
    // the code page lacks, the file is written as UTF-8 instead, so nothing
    // is lost. False, with errorString(), when the file could not be written,
    // or when it exists but could not be read (saving would wipe it).
    bool save();
    QString errorString() const { return error_; }

private:
    struct Line {
        QString text;   // without its line break
        QString ending; // "\r\n", "\n", "\r" or "" for a last line without one
    };
    struct Entry {
        QString key;   // as spelled in the file
        QString value; // blanks around it removed
    };

    void parse(const QString& text);
    qsizetype sectionLine(const QString& section) const; // index of its "[...]" line, or -1
    qsizetype keyLine(const QString& section, const QString& key) const;
    std::optional<Entry> entry(const QString& section, const QString& key) const;
    void insertLine(qsizetype index, const QString& text);
    QString newLineEnding() const;

    QString path_;
    QList<Line> lines_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool byteOrderMark_ = false;
    bool exists_ = false;
    bool unreadable_ = false;
    bool modified_ = false;
    QString error_;
};

// Folded for comparison: "ListenRänder" and "Listenränder" give the same.
QString iniName(const QString& name);

} // namespace store
