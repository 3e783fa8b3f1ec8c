#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace exchange {
class EntryImportPresenter;
}

namespace app {

// "Meldedaten aus CSV-Datei importieren . . .": the explanation, the CSV
// file with its first lines column by column, every item of the map with
// its column (chosen from the file's columns), the plausibility check and
// the buttons "Weiter", "Abbrechen" and "Ini-Datei". Shows what the
// presenter prepared; what the buttons start is the owner's.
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
    QWidget* createFilePanel();
    QWidget* createMapPanel();
    void chooseFile();
    void showFile();
    void showMap();
    void showItemColumn();
    void itemColumnChosen(int index);

    exchange::EntryImportPresenter& presenter_;
    QPlainTextEdit* explanation_;
    QLineEdit* file_;
    QCheckBox* headerRow_;
    QTableWidget* preview_;
    QTreeWidget* map_;
    QComboBox* column_;
    QCheckBox* check_;
    QPushButton* start_;
    QPushButton* saveMap_;
    QPushButton* editMap_;
    Choice choice_ = Cancelled;
};

} // namespace app
