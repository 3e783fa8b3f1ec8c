#pragma once

#include <QString>
#include <QStringList>

namespace store {

enum class Icon { Error, Warning, Information, Confirmation };
// YesCancel: a question whose text offers to go on or to stop ("fortsetzen oder
// abbrechen"), so its second button says "Abbrechen", not "Nein".
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };
enum class Answer { Ok, Cancel, Yes, No };

// What a file dialog shows. The filter uses the "Caption (*.ext)|*.ext"
// form of the messages; the implementation translates it for its toolkit.
struct FileDialog {
    QString title;
    QString filter;
    QString defaultExtension; // without dot, e.g. "r04"
    QString initialFolder;
    QString fileName; // preset file name
};

// The one way logic below the windows talks to the user. The desktop
// program answers with real message boxes and file dialogs, the command
// line from its options, and tests from a script.
class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(Icon icon, const QString& text, Buttons buttons) = 0;
    // Empty result: the dialog was cancelled.
    virtual QString openFileName(const FileDialog& dialog) = 0;
    virtual QString saveFileName(const FileDialog& dialog) = 0;
    virtual void setWaitCursor(bool on) = 0;
};

// Shows the wait cursor for the lifetime of the guard.
class WaitCursor {
public:
    explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.setWaitCursor(true); }
    ~WaitCursor() { ui_.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Ui& ui_;
};

// Splits a dialog filter "Regatta-Daten (*.r04)|*.r04|Alle (*.*)|*.*" into
// its captions with patterns, as toolkits want them: "Regatta-Daten (*.r04)".
QStringList filterCaptions(const QString& filter);
// The patterns of a dialog filter, e.g. {"*.r04"}.
QStringList filterPatterns(const QString& filter);

} // namespace store
