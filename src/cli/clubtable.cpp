/*
 * Finds the club database: the file the session settings name when it exists, else the default
 * file name in the program's folder. It rolls back an interrupted write on that file, copies it
 * into the scratch folder, makes the copy owner-writable and opens the copy as the clubs table.
 * The result is null without an application instance or a file, and a copy or open failure prints
 * a note on err.
 */
#include "cli/clubtable.h"

#include "cli/consoleui.h"
#include "store/filecopy.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/interruptedwrites.h"
#include "store/settings.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cli {

std::shared_ptr<store::Table> openClubTable(QTextStream& err, const QString& scratchFolder) {
    // applicationDirPath needs an application instance; without one there is nothing to look up.
    if (!QCoreApplication::instance())
        return nullptr;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const store::IniFile ini(
        store::resolveIniFolder(programFolder, QStringLiteral("vindrella")).mainSettingsFile);
    QString path = store::readSessionSettings(ini).clubFile;
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = QDir(programFolder).filePath(store::defaultClubFileName);
    if (!QFileInfo::exists(path))
        return nullptr;
    const QString copy = QDir(scratchFolder).filePath(QStringLiteral("Clubs.db"));
    // Preset text, so the note still gives a reason if copyFile leaves the error untouched.
    QString error = QStringLiteral("keine Kopie möglich");
    std::shared_ptr<store::Table> table;
    // A write of the program cut off in the middle is taken back first.
    store::rollBackInterruptedWrite(path);
    if (store::copyFile(path, copy, false, &error)) {
        // Owner read and write on the copy, whatever permissions it came with, so the table can
        // open it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        table = store::Table::open(copy, store::TableId::Clubs, &error);
    }
    // Printed only when copying or opening failed; a missing file returned null above without a
    // note.
    if (!table)
        err << ConsoleUi::prefix(store::Icon::Information) << ' '
            << QStringLiteral("Die Club-Datenbank \"%1\" kann nicht gelesen werden: %2")
                   .arg(QDir::toNativeSeparators(path), error)
            << '\n';
    return table;
}

} // namespace cli
