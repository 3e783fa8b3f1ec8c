#pragma once

#include <QObject>

namespace exchange {
class EntryImportPresenter;
}

namespace app {

class EntryImportDialog;
class ImportLogWindow;
struct Context;

// The entry import in the program: the menu entries "&Meldedaten
// importieren...", "Meldedaten &Ini-Datei..." and "RaceOffice
// Meldedaten-Import...", the import dialog and the error log window.
class EntryImportWindows : public QObject {
    Q_OBJECT
public:
    explicit EntryImportWindows(Context& context);

    exchange::EntryImportPresenter& presenter() const { return *presenter_; }
    EntryImportDialog* dialog() const { return dialog_; }
    ImportLogWindow* logWindow() const { return log_; }

    // The menu entries: the dialog for the user's map or the RaceOffice map.
    void importEntries(bool raceOffice);
    // "Ini-Datei": the user's map in the system's text editor.
    void editMap();

private:
    void showImported();

    Context& context_;
    exchange::EntryImportPresenter* presenter_;
    EntryImportDialog* dialog_;
    ImportLogWindow* log_;
};

} // namespace app
