#pragma once

#include "master/lookup.h"

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app {

class SearchListWidget;

// The frame of the club and boat-type searches that the entries tab opens:
// the matching lines from the typed text on, the search's own options
// below them, a button for a record the file lacks, and "Schließen".
// Enter or a double click picks the current line, Esc closes. The dialog
// is kept where the user left it.
class SearchListDialog : public QDialog {
    Q_OBJECT
protected:
    struct Frame {
        QString name;  // "DlgClSuche": objectName and settings key
        QString title; // "Segelclub suchen ..."
        QStringList headers;
        QString listName;   // "LBoxClubs"
        QString newCaption; // "Neuer Club"
        QString newName;    // "BtnNeuerClub"
    };
    SearchListDialog(const Frame& frame, QWidget* parent);

    // Options shown below the list (the boat search's check boxes).
    void addOption(QWidget* option);
    SearchListWidget* list() const { return list_; }
    // Shows the lines and waits for the user; true when a line was picked
    // or a new record saved (the subclass accepted).
    bool run(const master::SearchList& lines);

    // The current line was picked; accept() ends the search with it.
    virtual void pick(const QStringList& line) = 0;
    // "Neuer ...": accept() when a new record was saved.
    virtual void newRecord() = 0;

private:
    SearchListWidget* list_;
    QVBoxLayout* options_;
};

// The pieces of the two new-record dialogs.
// A field with its caption as buddy; Enter moves on to the next field.
QLineEdit* addFormField(QFormLayout* form, const QString& name, const QString& caption,
                        int maxLength);
// Typed letters become capitals.
void keepUpperCase(QLineEdit* field);
// "&Speichern" and the cancel button below the form, neither a default
// button, so that Enter in a field only moves on.
std::pair<QPushButton*, QPushButton*> addSaveAndCancel(QVBoxLayout* layout,
                                                       const QString& cancelCaption);

} // namespace app
