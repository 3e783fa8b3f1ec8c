#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace output {

// Text for a file in code page 1252. A character the code page cannot hold
// becomes the closest plain letter ("ł" -> "l", "Č" -> "C", "ő" -> "o"), or
// "?" where there is none.
QString plainCp1252(const QString& text);

// Collects the texts that had to be changed on their way into a file, so
// that the user can be told which names were written differently.
class PlainTextFields {
public:
    QString operator()(const QString& text);
    const QStringList& changed() const { return changed_; }

private:
    QStringList changed_;
};

// The lines as a text file of code page 1252 with CR LF after each line.
// Characters the code page cannot hold must have been made plain before.
QByteArray cp1252Lines(const QStringList& lines);

} // namespace output
