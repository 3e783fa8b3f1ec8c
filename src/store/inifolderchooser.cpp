/*
 * Holds the edit text and the enabled state of the dialog that moves the ini folder, and carries
 * out the move. The constructor fills the text from the current ini folder, and setFolderText
 * enables apply on any change. apply checks the text, makes the folder on request, copies the
 * moved ini files, then rewrites the pointer file and its backup. Only after that does it update
 * the shared IniLocation. That location is held by reference, so the rest of the run sees the new
 * folder and main settings file.
 */
#include "store/inifolderchooser.h"

#include "store/filecopy.h"
#include "store/inifile.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace store {

// Shown with the platform's separators, e.g. "C:\Ini\" on Windows for "C:/Ini/"; apply compares it
// with sameFolder, not as plain text.
IniFolderChooser::IniFolderChooser(Ui& ui, IniLocation& location)
    : ui_(ui), location_(location), folderText_(QDir::toNativeSeparators(location.iniFolder)) {}

QString IniFolderChooser::title() {
    return QStringLiteral("Ordner für Ini-Dateien wählen...");
}

QString IniFolderChooser::label() {
    return QStringLiteral("Ordner für Ini-Dateien");
}

QString IniFolderChooser::infoText() {
    return QStringLiteral(
        "Die Ini-Dateien des Programms werden normalerweise im Programmverzeichnis "
        "gespeichert. Hier kann ein anderes Verzeichnis gewählt werden; das Programm kopiert "
        "seine Ini-Dateien dann dorthin. Benutzer mit eingeschränkten Rechten, die im "
        "Programmverzeichnis nicht schreiben dürfen, benötigen ein solches Verzeichnis. Der "
        "Pfad wird in der Datei \"IniDateiOrdner.ini\" im Programmverzeichnis gespeichert.");
}

void IniFolderChooser::setFolderText(const QString& text) {
    // Setting the shown text again leaves the apply state unchanged, so a folder browser that
    // returns the same folder does not enable apply.
    if (text == folderText_)
        return;
    folderText_ = text;
    applyEnabled_ = true;
}

void IniFolderChooser::resetText() {
    folderText_ = QDir::toNativeSeparators(location_.iniFolder);
    applyEnabled_ = false;
}

bool IniFolderChooser::apply() {
    const QString typed = folderText_.trimmed();
    // A blank entry is refused, and the field goes back to the current folder with apply disabled.
    if (typed.isEmpty()) {
        ui_.message(Icon::Error, QStringLiteral("Bitte ein Verzeichnis wählen oder abbrechen!"),
                    Buttons::Ok);
        resetText();
        return false;
    }
    // The typed text stays, but apply is disabled until the text changes again.
    if (sameFolder(typed, location_.iniFolder)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Das ursprüngliche Verzeichnisses\r") + typed +
                        QStringLiteral("\rwurde nicht geändert!\rBitte ein anderes Verzeichnis "
                                       "wählen oder abbrechen!"),
                    Buttons::Ok);
        applyEnabled_ = false;
        return false;
    }
    if (!ensureFolderExists(typed)) {
        resetText();
        return false;
    }
    const QString oldFolder = location_.iniFolder;
    const QString newFolder = folderPath(typed);
    // Copied first: a folder that cannot take the files must not become
    // the ini folder, or the settings of this run would be lost at exit.
    if (!copyIniFiles(oldFolder, newFolder) || !writePointer(newFolder))
        return false;
    // Reached only when every copy and the pointer file succeeded; on any failure the location
    // still names the old folder and the dialog stays open.
    location_.iniFolder = newFolder;
    location_.mainSettingsFile = location_.settingsFileIn(newFolder);

    // The record is written only when the new folder's "IniDateiOrdner_2.ini" has no "Ordner"
    // entry yet, so an existing record there is kept.
    IniFile second(newFolder + iniFolderFileName);
    if (second.readString(pointerSection, ordnerKey).isEmpty()) {
        writeIniFolderRecord(second, newFolder, location_.mainSettingsFile,
                             location_.programFolder);
        second.save();
    }
    folderText_ = QDir::toNativeSeparators(newFolder);
    applyEnabled_ = false;
    return true;
}

bool IniFolderChooser::ensureFolderExists(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    const Answer answer = ui_.message(Icon::Confirmation,
                                      QStringLiteral("Das Verzeichnis\r") + folder +
                                          QStringLiteral("\rexistiert nicht!\rSoll das "
                                                         "Verzeichnis erzeugt werden?"),
                                      Buttons::YesNo);
    if (answer != Answer::Yes)
        return false;
    // mkpath also makes missing parent folders; the second isDir check confirms that a folder, not
    // something else, now has the name.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    ui_.message(Icon::Error,
                QStringLiteral("Beim erzeugen des Verzeichnisses\r") + folder +
                    QStringLiteral("\rist ein Fehler aufgetreten!\rBitte überprüfen Sie, ob die "
                                   "Eingabe evtl. ungültige Zeichen enthält!"),
                Buttons::Ok);
    return false;
}

bool IniFolderChooser::copyIniFiles(const QString& from, const QString& to) {
    // Files missing in the old folder are skipped. The first copy that fails stops the loop, and
    // the files already copied stay in the new folder.
    for (const MovedIniFile& file : movedIniFiles(location_.programName)) {
        if (!QFileInfo::exists(from + file.name))
            continue;
        if (!copyFile(from + file.name, to + file.name, file.keepModificationTime)) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die Datei\r") + QDir::toNativeSeparators(from + file.name) +
                            QStringLiteral("\rkonnte nicht in das Verzeichnis\r") +
                            QDir::toNativeSeparators(to) +
                            QStringLiteral("\rkopiert werden!\rBitte ein anderes Verzeichnis "
                                           "wählen oder abbrechen!"),
                        Buttons::Ok);
            return false;
        }
    }
    return true;
}

bool IniFolderChooser::writePointer(const QString& folder) {
    // The pointer sits in the home folder, not the ini folder, so the next start finds it wherever
    // the ini folder went.
    const QString path = location_.homeFolder + pointerFileName;
    IniFile pointer(path);
    pointer.writeString(pointerSection, ordnerKey, folder);
    pointer.writeString(settingsFileSection, iniDateiKey, location_.settingsFileIn(folder));
    if (!pointer.save()) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die Datei\r") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\rkonnte nicht geschrieben werden!"),
                    Buttons::Ok);
        return false;
    }
    // The backup copy's result is not checked: apply counts as done once the pointer itself is
    // saved.
    copyFile(path, location_.homeFolder + pointerBackupFileName, false);
    return true;
}

} // namespace store
