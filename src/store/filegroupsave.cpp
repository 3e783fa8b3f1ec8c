// Save, Save As, Copy group and Delete group of the file group: everything
// that writes or removes saved files.

#include "store/errorbox.h"
#include "store/filecopy.h"
#include "store/filegroup.h"
#include "store/filesetwriter.h"
#include "store/groupfiles.h"
#include "store/safewriter.h"
#include "store/stepnumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {

// Gives the table's file letter from its layout; a table's saved and working file names are built
// from a group base plus this letter.
QString letterOf(TableId id) {
    return tableLayout(id).letter();
}

// True only for an existing regular file, so a missing path or a folder of that name counts as no
// file.
bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// A drive-letter path on the first floppy drive.
bool isFloppyPath(const QString& path) {
    // Looks at the first two characters only: "a:\reg.r04" and "A:" match, "B:\reg.r04" does not,
    // and a one-character path is too short to match.
    return path.size() >= 2 && path[1] == QLatin1Char(':') &&
           (path[0] == QLatin1Char('A') || path[0] == QLatin1Char('a'));
}

// Adds ".r04" unless the name already has the group extension, then makes the path absolute; a
// relative "Ziel" becomes "Ziel.r04" in the current folder.
QString withGroupExtension(const QString& name) {
    const QString full = hasGroupExtension(name) ? name : name + QStringLiteral(".r04");
    return QFileInfo(full).absoluteFilePath();
}

// Where letter case counts, "Ziel.r04" beside an existing "Ziel.R04" would
// share that group's table files: the existing R file is the one meant.
QString existingSpelling(const QString& rFile) {
    // A name that exists as spelled is kept; otherwise the saved R file of the same base is looked
    // up, and the name is kept unchanged when none is found.
    if (QFileInfo::exists(rFile))
        return rFile;
    const QString found = findSavedFile(groupBase(rFile), QStringLiteral("R"));
    return isFile(found) ? found : rFile;
}

// The Regatta table's saved file is the R file itself, in the spelling passed in; every other
// table's saved file is looked up on disk from the base and the table's letter.
QString target(TableId id, const QString& rFile, const QString& base) {
    return id == TableId::Regatta ? rFile : findSavedFile(base, letterOf(id));
}

} // namespace

// Lines are separated by "\r"; the reason goes on its own line between the headline and the note
// that the last saved files are unchanged.
QString FileGroup::notSavedText(const QString& reason) {
    return QStringLiteral("Die Datei-Gruppe wurde  n i c h t  gespeichert!\r") + reason +
           QStringLiteral("\r\rDie zuletzt gespeicherten Dateien sind unverändert.");
}

// Only an explicit Yes allows the overwrite; No refuses it.
bool FileGroup::askOverwrite() {
    return ui_.message(Icon::Warning,
                       QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  "
                                      "Überschreiben?"),
                       Buttons::YesNo) == Answer::Yes;
}

// An untitled group never matches a picked file; otherwise the picked file's base, taken from its
// absolute path, is compared with the open group's base.
bool FileGroup::sameGroup(const QString& rFile) const {
    return isOpen() && !untitled_ && groupBase(QFileInfo(rFile).absoluteFilePath()) == base_;
}

// Without an open group nothing is saved and false is returned.
bool FileGroup::save() {
    if (!isOpen())
        return false;
    try {
        // Edits still pending in the views are posted first, so a post that a rule refuses stops
        // the save before any file is written.
        if (!postPendingEdits())
            return false;
        // A group that still carries the untitled name has no saved files yet, so the user is
        // asked for a name instead.
        if (QFileInfo(base_).fileName() == untitledName)
            return saveAs();
        // Writes again to the name the group was last saved under.
        return saveCore(savedName_);
    } catch (const StoreError& error) {
        reportFailure(error);
        return false;
    }
}

bool FileGroup::saveAs() {
    if (!isOpen())
        return false;
    // The dialog proposes the current group file name, or no name for an untitled group.
    const QString chosen =
        ui_.saveFileName(groupDialog(QStringLiteral("Datei-Gruppe Speichern unter..."),
                                     folders_.save, untitled_ ? QString() : groupFileName_));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return false;
    // Refused before any check or write, with advice to copy the group's files by hand once it is
    // closed.
    if (isFloppyPath(chosen)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Das Speichern der Dateigruppe mit \"Speichern unter..\" auf "
                                   "ein\rDiskettenlaufwerk ist nicht möglich!\r\rBitte schließen "
                                   "Sie die Dateigruppe in Vindrella, und kopieren Sie\rdann die "
                                   "Dateigruppe (5 oder 6 Dateien) mit dem Explorer auf die "
                                   "Diskette."),
                    Buttons::Ok);
        return false;
    }
    // With the extension added, an R file that exists under another letter case is written in its
    // existing spelling, so the group's table files are not doubled.
    const QString name = existingSpelling(withGroupExtension(chosen));
    // A non-empty text from refusedGroupTarget is the reason the name may not be used.
    if (const QString refused = refusedGroupTarget(name); !refused.isEmpty()) {
        ui_.message(Icon::Error, refused, Buttons::Ok);
        return false;
    }
    // The overwrite question is asked only when the R file exists under the resolved name.
    if (QFileInfo::exists(name) && !askOverwrite())
        return false;
    // Both the open and the save dialogs start in the target's folder from now on, even if the
    // save then fails.
    folders_.open = folders_.save = QFileInfo(name).absolutePath();
    try {
        if (!saveCore(name))
            return false;
    } catch (const StoreError& error) {
        reportFailure(error);
        return false;
    }
    // Cleared only after a successful save; moveToNewWorkingFiles also clears it when the base
    // changes.
    untitled_ = false;
    return true;
}

// Collects every copy and removal in a writer journalled under the target base, then commits them
// as one step; on failure commit fills error. A working Crew file is copied; without one, a Crew
// file left by the overwritten group is removed.
bool FileGroup::writeSavedFiles(const QString& rTarget, const QString& targetBase, QString* error) {
    FileSetWriter writer(journalFileName(targetBase));
    for (TableId id : groupTables()) {
        const QString working = workingFile(id);
        const QString saved = target(id, rTarget, targetBase);
        if (id != TableId::Crew || isFile(working))
            writer.copy(working, saved);
        else if (isFile(saved))
            writer.remove(saved); // crew data of the group that is overwritten
    }
    // The wait cursor lasts only while the commit runs.
    WaitCursor wait(ui_);
    return writer.commit(error);
}

// After a save under a new name the work goes on in that name's working
// files; the old ones go only once the new ones are all in place and the
// open tables have moved over to them.
bool FileGroup::moveToNewWorkingFiles(const QString& rFile, QString* error) {
    // The old name, base and untitled flag are kept so that a failed copy can restore them.
    const QString newBase = groupBase(rFile);
    const QString oldBase = base_;
    const QString oldName = groupFileName_;
    const bool oldUntitled = untitled_;
    const QString oldWorkingBase = workingBase();
    // Switching base_ first makes workingFile and savedFile give the paths of the new name.
    base_ = newBase;
    groupFileName_ = rFile;
    untitled_ = false;
    QList<TableId> copied;
    for (TableId id : groupTables()) {
        const QString saved = savedFile(id);
        // A working file already left under the new name is removed before it is replaced.
        removeWorkingFile(workingFile(id));
        // A group without a saved Crew file gets no working Crew file.
        if (id == TableId::Crew && !isFile(saved))
            continue;
        QString reason;
        if (!copyFile(saved, workingFile(id), false, &reason)) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(workingFile(id), reason);
            // Removes only the working files copied so far and restores the old name; the old
            // working files and the open tables are untouched, so work goes on under the old name.
            for (TableId done : copied)
                removeWorkingFile(workingFile(done));
            base_ = oldBase;
            groupFileName_ = oldName;
            untitled_ = oldUntitled;
            return false;
        }
        copied << id;
    }
    // Only after every copy succeeded are the open tables moved to the new working files; a
    // failure here is thrown as StoreError.
    for (TableId id : copied) {
        Table* open = table(id);
        if (open && !open->reconnect(workingFile(id), error))
            throw StoreError(*error);
    }
    // The old working files are removed only when their base differs from the new one; otherwise
    // they are the files just copied.
    if (oldWorkingBase != workingBase())
        for (TableId id : groupTables())
            removeWorkingFile(oldWorkingBase + letterOf(id) + QStringLiteral(".db"));
    return true;
}

// The working files hold no indexes and no open transaction: they are
// copied as they stand, and the tables, views and selections stay as they
// were.
bool FileGroup::saveCore(const QString& rFile) {
    // Posted again here because Save As reaches this method without going through save().
    if (!postPendingEdits())
        return false;
    // A base different from base_ means the files of another group are written.
    const QString newBase = groupBase(rFile);
    // Another group is written only while no other program works on it.
    GroupLock targetLock;
    // Lock first, so that no other program works on the target while an interrupted save is
    // finished or undone and its leftover working files are checked; any of these refusing ends
    // the save.
    if (newBase != base_) {
        const QString shown = QFileInfo(rFile).fileName();
        if (!takeLock(targetLock, newBase, shown) ||
            !recoverInterruptedSave(newBase, shown, true) || keepLeftWork(newBase, shown))
            return false;
        removeStaleSideFiles(newBase);
    }
    QString error;
    // On a failed write the group stays open under its old name and the changed flag stays set.
    if (!writeSavedFiles(rFile, newBase, &error)) {
        ui_.message(Icon::Error, notSavedText(error), Buttons::Ok);
        return false;
    }
    // When only the case of the extension differs, the base and the working files stay the same;
    // otherwise the work moves to the new name's working files and the target's lock becomes the
    // group's lock.
    if (rFile != groupFileName_) {
        if (newBase == base_) {
            groupFileName_ = rFile; // only the case of the extension differs
        } else if (moveToNewWorkingFiles(rFile, &error)) {
            lock_ = std::move(targetLock);
        } else {
            // The saved files are already written here, but the group stays open under its old
            // name.
            ui_.message(Icon::Error,
                        QStringLiteral("Die Datei-Gruppe wurde als \"") + rFile +
                            QStringLiteral("\" gespeichert, kann unter diesem Namen aber nicht "
                                           "weiterbearbeitet werden:\r") +
                            error + QStringLiteral("\r\rSie bleibt als \"") + groupFileName_ +
                            QStringLiteral("\" geöffnet."),
                        Buttons::Ok);
            return false;
        }
    }
    // Caption, saved name and changed flag are updated only after the files were written and the
    // work is under the final name.
    setCaption(groupFileName_);
    savedName_ = groupFileName_;
    markSaved();
    keepWorkingTimes();
    return true;
}

bool FileGroup::deleteGroup() {
    const QString chosen =
        ui_.openFileName(groupDialog(QStringLiteral("Datei-Gruppe löschen..."), folders_.open));
    if (chosen.isEmpty())
        return false;
    // The open group is refused, since its working copies and lock belong to it.
    if (sameGroup(chosen)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die zu löschende Regatta-Datei ist geöffnet!\rBitte schliessen "
                                   "Sie die Datei und wiederholen Sie dann den Löschvorgang."),
                    Buttons::Ok);
        return false;
    }
    // A picked path that is no regular file ends the delete without a message.
    if (!isFile(chosen))
        return false;
    if (ui_.message(Icon::Warning,
                    QStringLiteral("Wollen Sie die Datei \"") + chosen +
                        QStringLiteral("\" wirklich löschen?"),
                    Buttons::YesNo) != Answer::Yes)
        return false;
    const QString base = groupBase(QFileInfo(chosen).absoluteFilePath());
    GroupLock lock;
    // Like a write, a delete needs the group's lock, and any save that was cut off is finished or
    // undone before files are removed.
    if (!takeLock(lock, base, QFileInfo(chosen).fileName()) ||
        !recoverInterruptedSave(base, QFileInfo(chosen).fileName(), true))
        return false;
    removeStaleSideFiles(base);
    // The R file goes first: while it cannot be removed, the group stays whole.
    if (!QFile::remove(chosen)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die Datei \"") + chosen +
                        QStringLiteral("\" konnte nicht gelöscht werden!\rDie Datei-Gruppe "
                                       "bleibt unverändert."),
                    Buttons::Ok);
        return false;
    }
    QStringList kept;
    // The R file is already gone; each other table file that exists is removed, and those that
    // cannot be removed are listed, in which case false is returned although the group is no
    // longer whole.
    for (TableId id : groupTables()) {
        const QString saved = findSavedFile(base, letterOf(id));
        if (id != TableId::Regatta && isFile(saved) && !QFile::remove(saved))
            kept << saved;
    }
    if (!kept.isEmpty()) {
        ui_.message(Icon::Error,
                    QStringLiteral("Diese Dateien der Gruppe konnten nicht gelöscht werden:\r") +
                        kept.join(QStringLiteral("\r")),
                    Buttons::Ok);
        return false;
    }
    return true;
}

bool FileGroup::copyGroup() {
    try {
        // The step number names the stage of the copy in the general error message shown by the
        // catch below; each early return resets it.
        Step::set(StepGroupCopy);
        const QString chosenSource = ui_.openFileName(
            groupDialog(QStringLiteral("Welche Datei-Gruppe soll kopiert/gesichert werden?"),
                        folders_.copySource));
        // A cancelled dialog or a missing group file ends the copy without a message.
        if (chosenSource.isEmpty() || !groupFileExists(chosenSource)) {
            Step::reset();
            return false;
        }
        const QString source = QFileInfo(chosenSource).absoluteFilePath();
        if (sameGroup(source)) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die zu kopierende Datei-Gruppe ist geöffnet!\rBitte "
                                       "schliessen Sie die Datei-Grupe in Vindrella und "
                                       "wiederholen Sie dann den Kopiervorgang."),
                        Buttons::Ok);
            Step::reset();
            return false;
        }
        const QString chosenTarget = ui_.saveFileName(
            groupDialog(QStringLiteral("Pfad/Dateiname der kopierten/gesicherten Datei-Gruppe?"),
                        folders_.copyTarget, QFileInfo(source).fileName()));
        if (chosenTarget.isEmpty()) {
            Step::reset();
            return false;
        }
        // The target is resolved as in Save As: extension added, spelling of an existing R file
        // kept.
        const QString targetName = existingSpelling(withGroupExtension(chosenTarget));
        const QString sourceBase = groupBase(source);
        const QString targetBase = groupBase(targetName);
        // Same base means the same table files, whatever the R file's case.
        if (targetBase == sourceBase) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die Datei  ") + source + QStringLiteral("\r") +
                            QStringLiteral("kann nicht unter gleichem Namen in das gleiche "
                                           "Verzeichnis kopiert werden!") +
                            QStringLiteral("\r") +
                            QStringLiteral("Quell-Datei und Ziel-Datei sind gleich!"),
                        Buttons::Ok);
            Step::reset();
            return false;
        }
        if (const QString refused = refusedGroupTarget(targetName); !refused.isEmpty()) {
            ui_.message(Icon::Error, refused, Buttons::Ok);
            Step::reset();
            return false;
        }
        if (QFileInfo::exists(targetName) && !askOverwrite()) {
            Step::reset();
            return false;
        }
        // Both folders are remembered before any file is touched, so they are kept even if the
        // copy fails.
        folders_.copySource = QFileInfo(source).absolutePath();
        folders_.copyTarget = QFileInfo(targetName).absolutePath();

        Step::set(StepGroupCopyFiles);
        const QString targetShown = QFileInfo(targetName).fileName();
        GroupLock targetLock;
        // The source gets its interrupted save recovered without a lock being taken; the target is
        // locked, recovered and checked for unsaved leftover work before anything is written.
        if (!recoverInterruptedSave(sourceBase, QFileInfo(source).fileName(), false) ||
            !takeLock(targetLock, targetBase, targetShown) ||
            !recoverInterruptedSave(targetBase, targetShown, true) ||
            keepLeftWork(targetBase, targetShown)) {
            Step::reset();
            return false;
        }
        removeStaleSideFiles(targetBase);
        FileSetWriter writer(journalFileName(targetBase));
        QString missing;
        QString noFile;
        // For each table: an existing file is queued for copying; a path that exists but is not a
        // regular file, or a missing non-Crew file, is remembered for the error below; a missing
        // Crew file removes the target's Crew file. Only the last such path of each kind is
        // reported.
        for (TableId id : groupTables()) {
            const QString from = target(id, source, sourceBase);
            const QString to = target(id, targetName, targetBase);
            if (isFile(from))
                writer.copy(from, to, true);
            else if (isOtherThanFile(from))
                noFile = from;
            else if (id != TableId::Crew)
                missing = savedFileName(sourceBase, letterOf(id));
            else if (isFile(to))
                writer.remove(to); // crew data of the group that is overwritten
        }
        // Nothing is written while a file is missing, so no partial copy can
        // remain and an overwritten target stays whole.
        if (!noFile.isEmpty()) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die zu kopierende Datei \r") + noFile +
                            QStringLiteral("\r") + QStringLiteral("kann nicht gelesen werden:\r") +
                            notAFileReason() + QStringLiteral("\r\rEs wurde nichts kopiert."),
                        Buttons::Ok);
            Step::reset();
            return false;
        }
        if (!missing.isEmpty()) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die zu kopierende Datei \r") + missing +
                            QStringLiteral("\r") + QStringLiteral("wurde nicht gefunden!"),
                        Buttons::Ok);
            Step::reset();
            return false;
        }
        QString error;
        // The wait cursor stays on through the commit and any error message.
        WaitCursor wait(ui_);
        if (!writer.commit(&error)) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die Datei-Gruppe wurde  n i c h t  kopiert!\r") + error +
                            QStringLiteral("\r\rVorhandene Ziel-Dateien sind unverändert."),
                        Buttons::Ok);
            Step::reset();
            return false;
        }
        Step::reset();
        return true;
    } catch (const std::exception&) {
        showGeneralError(ui_, Step::current());
        return false;
    }
}

} // namespace store
