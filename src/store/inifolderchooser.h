#pragma once

#include "store/inifolder.h"

#include <QString>

namespace store {

class Ui;

// The logic of the dialog that moves the ini folder: an edit field with the
// folder, "Übernehmen" (enabled after a change) and "Abbrechen". The window
// that shows it only forwards typing and clicks.
class IniFolderChooser {
public:
    IniFolderChooser(Ui& ui, IniLocation& location);

    static QString title();    // "Ordner für Ini-Dateien wählen..."
    static QString label();    // "Ordner für Ini-Dateien"
    static QString infoText(); // why and how to move the ini folder

    QString folderText() const { return folderText_; }
    // Typed, or chosen with the folder browser.
    void setFolderText(const QString& text);
    bool applyEnabled() const { return applyEnabled_; }

    // "Übernehmen". True when the ini folder was moved and the dialog closes;
    // false when it stays open (after a message).
    bool apply();

private:
    bool ensureFolderExists(const QString& folder);
    bool copyIniFiles(const QString& from, const QString& to);
    bool writePointer(const QString& folder);
    void resetText();

    Ui& ui_;
    IniLocation& location_;
    QString folderText_;
    bool applyEnabled_ = false;
};

} // namespace store
