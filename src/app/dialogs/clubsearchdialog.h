#pragma once

#include "master/clubdatabase.h"

#include "app/dialogs/searchlistdialog.h"

#include <QDialog>

class QLineEdit;

namespace app {

// "Segelclub suchen ...": the clubs of the club file from the typed
// abbreviation on. A picked line, or a club saved with "Neuer Club", is
// the answer.
class ClubSearchDialog : public SearchListDialog {
    Q_OBJECT
public:
    ClubSearchDialog(master::ClubDatabase& clubs, store::Ui& ui, QWidget* parent = nullptr);

    // Shows the list; true when a club was picked or added.
    bool choose(const QString& abbreviation);
    QString club() const { return club_; }
    QString number() const { return number_; }

private:
    void pick(const QStringList& line) override;
    void newRecord() override;

    master::ClubDatabase& clubs_;
    store::Ui& ui_;
    QString typed_;
    QString club_;
    QString number_;
};

// "  Neuen Segelclub speichern...": a club the club file lacks, saved
// through its rules.
class NewClubDialog : public QDialog {
    Q_OBJECT
public:
    NewClubDialog(master::ClubDatabase& clubs, store::Ui& ui, QWidget* parent = nullptr);

    // Shows the dialog with the abbreviation preset; true when saved.
    bool add(const QString& abbreviation);
    QString club() const;
    QString number() const;
    // "&Abbrechen" and Esc: the club was not saved, and the user is told.
    void reject() override;

private:
    void save();

    master::ClubDatabase& clubs_;
    store::Ui& ui_;
    QLineEdit* club_;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* remark_;
};

} // namespace app
