#pragma once

#include <QString>
#include <QStringList>

namespace store {

inline const QString pointerFileName = QStringLiteral("IniDateiOrdner.ini");
inline const QString pointerBackupFileName = QStringLiteral("IniDateiOrdnerBU.ini");
inline const QString iniFolderFileName = QStringLiteral("IniDateiOrdner_2.ini");
inline const QString gridViewFileName = QStringLiteral("GridView.ini");
inline const QString exampleFolderName = QStringLiteral("Beisp-Daten");
// The folder a user's copy of the examples goes to, in the documents folder.
inline const QString userExampleFolderName = QStringLiteral("Vindrella");
// The club and boat-type files that come with the program and sit beside
// the settings.
inline const QString defaultClubFileName = QStringLiteral("Clubs-4_2012.db");
inline const QString defaultBoatFileName = QStringLiteral("Boote-4_2012.db");

// Sections and keys of the pointer files.
inline const QString pointerSection = QStringLiteral("Gemeinsamer");
inline const QString ordnerKey = QStringLiteral("Ordner");
inline const QString ersterStartKey = QStringLiteral("ErsterStart");
inline const QString letztesLwKey = QStringLiteral("LetztesLW");
inline const QString settingsFileSection = QStringLiteral("VindroIni");
inline const QString iniDateiKey = QStringLiteral("IniDatei");

class IniFile;

// Where the settings live, as found at start.
struct IniLocation {
    QString programFolder; // the program file's folder
    // Holds the pointer files and is the default ini folder: the program
    // folder, or the per-user configuration folder when the program folder
    // cannot be written (an installed program on Linux).
    QString homeFolder;
    QString iniFolder;
    QString programName;      // the program file's name without extension
    QString mainSettingsFile; // ini folder + program name + ".ini"
    // The help pages and the shipped examples: the program folder, or the
    // program's folder under share/ in an installed program.
    QString dataFolder;
    // Where the file dialogs start on a first start: "Beisp-Daten" in the
    // data folder, or, when the program folder cannot be written, the
    // user's copy of it in the documents folder.
    QString exampleFolder;
    // This start wrote the default folders into the main settings file.
    bool firstStart = false;

    QString gridViewFile() const { return iniFolder + gridViewFileName; }
    QString settingsFileIn(const QString& folder) const {
        return folder + programName + QStringLiteral(".ini");
    }
};

// Folders are kept with a trailing separator.
QString folderPath(const QString& folder);
bool sameFolder(const QString& a, const QString& b);
// "D" of "D:/Regatta/"; empty where paths have no drive letters.
QString driveLetter(const QString& path);

// The program folder when a file can be created in it, else the per-user
// configuration folder (created when missing).
QString homeFolderFor(const QString& programFolder);

// The folder of the help and the shipped examples for a program folder: its
// data folder under share/ when the program was installed there, else the
// program folder itself.
QString dataFolderFor(const QString& programFolder);

// "Vindrella/" in the user's documents folder.
QString userExampleFolder();
// Copies the shipped example folder into `to` (made when missing) with its
// subfolders "Meldedaten-Import" and "SegStamm"; files already there are
// kept. The copies can be written. False when the folder cannot be made.
bool copyExamples(const QString& from, const QString& to);

// Runs once at start, before anything reads settings: follows the pointer
// files to the ini folder, repairs them from their backup, and on a first
// start writes the default folders of the file dialogs.
IniLocation resolveIniFolder(const QString& programFolder, const QString& programName);
// The same with the home folder given (tests, and callers that know better).
IniLocation resolveIniFolder(const QString& programFolder, const QString& programName,
                             const QString& homeFolder);

// Notes in "IniDateiOrdner_2.ini" of an ini folder: the folder as seen from
// itself, the program folder's drive and the main settings file.
void writeIniFolderRecord(IniFile& record, const QString& iniFolder,
                          const QString& mainSettingsFile, const QString& programFolder);

// The files that move with the ini folder, the program's own settings file
// first; the flag says whether the copy keeps the modification time.
struct MovedIniFile {
    QString name;
    bool keepModificationTime;
};
QList<MovedIniFile> movedIniFiles(const QString& programName);

} // namespace store
