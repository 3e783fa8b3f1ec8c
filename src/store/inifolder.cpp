#include "store/inifolder.h"

#include "store/filecopy.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace store {

namespace {

// "LetztesLW" of a fresh installation.
const QString freshMark = QStringLiteral("*");

constexpr Qt::CaseSensitivity pathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// `recorded` with the drive letter of `folder` when the two differ in
// nothing else; empty otherwise (and always where there are no drives).
QString withDriveOf(const QString& recorded, const QString& folder) {
    const QString drive = driveLetter(folder);
    if (drive.isEmpty() || driveLetter(recorded).isEmpty())
        return {};
    if (recorded.mid(1).compare(folder.mid(1), Qt::CaseInsensitive) != 0)
        return {};
    return drive + recorded.mid(1);
}

// A copy of the ini files of the program folder, so that a user whose
// settings live in the per-user folder starts with what was installed.
void seedFrom(const QString& programFolder, const QString& home, const QString& programName) {
    QStringList names;
    for (const MovedIniFile& file : movedIniFiles(programName))
        names << file.name;
    names << defaultClubFileName << defaultBoatFileName;
    for (const QString& name : names) {
        if (QFileInfo::exists(programFolder + name) && !QFileInfo::exists(home + name))
            copyFile(programFolder + name, home + name, true);
    }
}

// Steps 1 to 3: the ini folder from the pointer file, or from its backup.
QString followPointer(const QString& home) {
    const QString pointerPath = home + pointerFileName;
    const QString backupPath = home + pointerBackupFileName;
    IniFile pointer(pointerPath);
    const QString recorded = pointer.readString(pointerSection, ordnerKey);
    if (!recorded.isEmpty()) {
        QString iniFolder = folderPath(recorded);
        if (pointer.readBool(pointerSection, ersterStartKey)) {
            iniFolder = home;
            pointer.writeString(pointerSection, ordnerKey, home);
            pointer.writeBool(pointerSection, ersterStartKey, false);
        } else if (const QString moved = withDriveOf(iniFolder, home); !moved.isEmpty()) {
            iniFolder = moved;
            pointer.writeString(pointerSection, ordnerKey, moved);
        }
        pointer.save();
        copyFile(pointerPath, backupPath, false);
        return iniFolder;
    }
    // No usable pointer: the backup can only lead back home; any other folder
    // it names is not trusted.
    IniFile backup(backupPath);
    const QString backedUp = backup.readString(pointerSection, ordnerKey);
    QString iniFolder = home;
    if (!backedUp.isEmpty() && !backup.readBool(pointerSection, ersterStartKey)) {
        if (const QString moved = withDriveOf(folderPath(backedUp), home); !moved.isEmpty())
            iniFolder = moved;
    }
    backup.writeString(pointerSection, ordnerKey, iniFolder);
    backup.writeBool(pointerSection, ersterStartKey, false);
    backup.save();
    copyFile(backupPath, pointerPath, false);
    return iniFolder;
}

// The subfolders of the example folder that the file dialogs of the entry
// import and the sailor master files start in.
const QString entryImportFolderName = QStringLiteral("Meldedaten-Import");
const QString masterFolderName = QStringLiteral("SegStamm");

void writeDefaultFolders(IniFile& settings, const IniLocation& location) {
    const QString example = location.exampleFolder;
    for (const char* key :
         {"DatenLesen", "DatenSpeichern", "TextDatei", "HtmlDatei", "BackupInput", "BackupOutput"})
        settings.writeString(ini::Verzeichnis, key, example);
    settings.writeString(ini::Verzeichnis, "MeldeCSVDatei", example + entryImportFolderName + '/');
    for (const char* key : {"StammLesen", "StammSpeichern", "StammLoeschen", "StammExport"})
        settings.writeString(ini::Verzeichnis, key, example + masterFolderName + '/');
    settings.writeString(ini::Verzeichnis, clubFileKey, location.iniFolder + defaultClubFileName);
    settings.writeString(ini::Verzeichnis, boatFileKey, location.iniFolder + defaultBoatFileName);
    // A logo is looked for where the user can put one.
    const bool ownCopy = !sameFolder(example, location.dataFolder + exampleFolderName);
    settings.writeString(ini::Drucken, "GrafikDir", ownCopy ? example : location.programFolder);
}

// The installation moved to another drive: every stored folder follows it.
void moveStoredFoldersTo(IniFile& settings, const QString& drive) {
    QList<std::pair<QString, QString>> keys;
    for (const QString& key : folderKeys() + QStringList{clubFileKey, boatFileKey})
        keys.append({ini::Verzeichnis, key});
    keys.append({ini::Drucken, QStringLiteral("GrafikDir")});
    for (const auto& [section, key] : keys) {
        const QString value = settings.readString(section, key);
        if (!driveLetter(value).isEmpty())
            settings.writeString(section, key, drive + value.mid(1));
    }
}

// Steps 4 and 5.
void recordIniFolder(IniLocation& location, bool treatAsFresh) {
    const QString drive = driveLetter(location.programFolder);
    IniFile second(location.iniFolder + iniFolderFileName);
    const bool known = !second.readString(pointerSection, ordnerKey).isEmpty();
    // A folder without record and settings was never used: a program folder
    // unpacked or built without the installer's files starts as installed.
    const bool untouched = !known && !QFileInfo::exists(location.mainSettingsFile);
    const QString lastDrive = second.readString(pointerSection, letztesLwKey);
    writeIniFolderRecord(second, location.iniFolder, location.mainSettingsFile,
                         location.programFolder);
    second.save();

    IniFile settings(location.mainSettingsFile);
    if (treatAsFresh || untouched || (known && lastDrive == freshMark)) {
        writeDefaultFolders(settings, location);
        location.firstStart = true;
    } else if (known && !lastDrive.isEmpty() && !drive.isEmpty() &&
               lastDrive.compare(drive, Qt::CaseInsensitive) != 0) {
        moveStoredFoldersTo(settings, drive);
    }
    settings.save();
}

} // namespace

QString folderPath(const QString& folder) {
    QString path = QDir::fromNativeSeparators(folder.trimmed());
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(folderPath(a)).compare(QDir::cleanPath(folderPath(b)), pathCase) == 0;
}

QString driveLetter(const QString& path) {
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        return path.left(1);
    return {};
}

QString homeFolderFor(const QString& programFolder) {
    QTemporaryFile probe(folderPath(programFolder) + QStringLiteral("schreibtest-XXXXXX"));
    if (probe.open())
        return folderPath(programFolder);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(user);
    return folderPath(user);
}

QString dataFolderFor(const QString& programFolder) {
#ifdef VINDRELLA_DATA_FROM_PROGRAM
    const QString installed = folderPath(
        QDir::cleanPath(folderPath(programFolder) + QStringLiteral(VINDRELLA_DATA_FROM_PROGRAM)));
    if (QFileInfo(installed).isDir())
        return installed;
#endif
    return folderPath(programFolder);
}

QString userExampleFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folderPath(documents) + userExampleFolderName + QLatin1Char('/');
}

bool copyExamples(const QString& from, const QString& to) {
    bool made = true;
    for (const QString& sub : {QString(), entryImportFolderName, masterFolderName}) {
        const QString target = folderPath(to + sub);
        if (!QDir().mkpath(target)) {
            made = false;
            continue;
        }
        const QDir source(from + sub);
        for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
            const QString copy = target + name;
            if (QFileInfo::exists(copy) || !copyFile(source.filePath(name), copy, true))
                continue;
            // Installed files may be read-only; the user's copies are not.
            QFile::setPermissions(copy,
                                  QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return made;
}

IniLocation resolveIniFolder(const QString& programFolder, const QString& programName) {
    return resolveIniFolder(programFolder, programName, homeFolderFor(programFolder));
}

IniLocation resolveIniFolder(const QString& programFolder, const QString& programName,
                             const QString& homeFolder) {
    IniLocation location;
    location.programFolder = folderPath(programFolder);
    location.homeFolder = folderPath(homeFolder);
    location.programName = programName;
    location.dataFolder = dataFolderFor(location.programFolder);
    location.exampleFolder = location.dataFolder + exampleFolderName + QLatin1Char('/');

    const QString& home = location.homeFolder;
    // The first start of a user whose settings cannot live in the program
    // folder: from that user's view the program was just installed.
    const bool newUser = !sameFolder(home, location.programFolder) &&
                         !QFileInfo::exists(home + pointerFileName) &&
                         !QFileInfo::exists(home + pointerBackupFileName);
    if (newUser) {
        seedFrom(location.programFolder, home, programName);
        // The shipped examples cannot be saved where they are: the user
        // works on a copy, and every file dialog starts there.
        if (const QString copy = userExampleFolder(); copyExamples(location.exampleFolder, copy))
            location.exampleFolder = copy;
    }

    location.iniFolder = followPointer(home);
    location.mainSettingsFile = location.settingsFileIn(location.iniFolder);
    recordIniFolder(location, newUser);
    return location;
}

void writeIniFolderRecord(IniFile& record, const QString& iniFolder,
                          const QString& mainSettingsFile, const QString& programFolder) {
    record.writeString(pointerSection, ordnerKey, iniFolder);
    record.writeString(pointerSection, letztesLwKey, driveLetter(programFolder));
    record.writeString(settingsFileSection, iniDateiKey, mainSettingsFile);
}

QList<MovedIniFile> movedIniFiles(const QString& programName) {
    return {{programName + QStringLiteral(".ini"), false},
            {QStringLiteral("MeldeDaten.ini"), false},
            {gridViewFileName, false},
            {QStringLiteral("MeldeDatenRaceOffice.ini"), true},
            {QStringLiteral("MeldeDatenRaceOfficeBU.ini"), true}};
}

} // namespace store
