#pragma once

#include <QList>
#include <QString>

namespace store {

// The R file a user picks carries the whole group's name: the base is that
// name without its four-character extension, the other tables sit beside it.
QString groupBase(const QString& rFile);
// Whether a name carries the group extension ".r04", in any letter case.
bool hasGroupExtension(const QString& fileName);
// base + "." + letter + "04": the name the program gives a saved table file.
QString savedFileName(const QString& base, const QString& letter);
// The saved table file of a letter as it exists on disk, whatever the case of
// its extension (".K04" or ".k04"); the name the program would give it when
// none exists. The base itself is taken exactly as given.
QString findSavedFile(const QString& base, const QString& letter);

// Removes an SQLite working file together with the journal files SQLite may
// have left beside it; a stale journal would otherwise be applied to the next
// copy put in its place.
void removeWorkingFile(const QString& path);
// Gives a file the modification time of another.
bool copyModificationTime(const QString& from, const QString& to);

// Replaces a set of files so that a failure at any point leaves every
// target as it was: each file is first written under a temporary name in its
// target folder, and only when all are written are they renamed into place.
// A rename that fails puts the files already replaced back.
class FileSetWriter {
public:
    // Copies source to target; keepTime gives the target the source's
    // modification time.
    void copy(const QString& source, const QString& target, bool keepTime = false);
    // A target that no longer belongs to the set and goes with the others.
    void remove(const QString& target);

    // Writes everything; false with *error (German, names the file) when the
    // targets were left as they were.
    bool commit(QString* error);

private:
    struct Item {
        QString source;
        QString target;
        bool keepTime = false;
        QString temporary;
        QString backup;
        bool placed = false;
    };
    bool writeTemporaries(QString* error);
    bool moveAsideOldTargets(QString* error);
    bool placeTemporaries(QString* error);
    void rollBack();
    void removeTemporaries();
    void removeBackups();

    QList<Item> items_;
    QList<Item> removals_;
};

} // namespace store
