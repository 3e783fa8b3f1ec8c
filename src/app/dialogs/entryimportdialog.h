#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace exchange {
class EntryImportPresenter;
}

namespace app {

// "Meldedaten aus CSV-Datei importieren . . .": the explanation, the
// columns of the map, the plausibility check and the buttons "Weiter",
// "Abbrechen" and "Ini-Datei". Shows what the presenter prepared; what the
// buttons start is the owner's.
class EntryImportDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled, Start, EditMap };

    EntryImportDialog(exchange::EntryImportPresenter& presenter, QWidget* parent = nullptr);

    // Shows the prepared map modally; the plausibility choice goes to the
    // presenter.
    Choice choose();
    // Fills the dialog from the presenter without waiting for a choice (for
    // pictures of it).
    void showPresenter();

private:
    exchange::EntryImportPresenter& presenter_;
    QPlainTextEdit* explanation_;
    QTreeWidget* map_;
    QCheckBox* check_;
    QPushButton* start_;
    QPushButton* editMap_;
    Choice choice_ = Cancelled;
};

} // namespace app
