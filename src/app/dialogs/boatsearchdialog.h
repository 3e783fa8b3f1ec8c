#pragma once

#include "master/boatdatabase.h"

#include "app/dialogs/searchlistdialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace app {

// "Bootstyp suchen ...": the boat types of the boat file (only the active
// ones unless asked) from the typed name on. A picked line, or a type
// saved with "Neuer Bootstyp", is the answer.
class BoatSearchDialog : public SearchListDialog {
    Q_OBJECT
public:
    BoatSearchDialog(master::BoatDatabase& boats, store::Ui& ui, QWidget* parent = nullptr);

    // Shows the list; true when a type was picked or added.
    bool choose(const QString& type);
    QString type() const { return type_; }
    QString yardstick() const { return yardstick_; }

    QCheckBox* onlyActiveBox() const { return onlyActive_; }
    QCheckBox* activateBox() const { return activate_; }

private:
    void reload();
    void pick(const QStringList& line) override;
    void newRecord() override;

    master::BoatDatabase& boats_;
    store::Ui& ui_;
    QCheckBox* onlyActive_;
    QCheckBox* activate_;
    QString typed_;
    QString type_;
    QString yardstick_;
};

// "  Neuen Boots-Typ speichern...": a boat type the boat file lacks, saved
// as active through its rules.
class NewBoatDialog : public QDialog {
    Q_OBJECT
public:
    NewBoatDialog(master::BoatDatabase& boats, store::Ui& ui, QWidget* parent = nullptr);

    // Shows the dialog with the type preset; true when saved.
    bool add(const QString& type);
    QString type() const;
    QString yardstick() const;
    // "A&bbrechen" and Esc: the type was not saved, and the user is told.
    void reject() override;

private:
    void save();
    bool checkYardstick();

    master::BoatDatabase& boats_;
    store::Ui& ui_;
    QLineEdit* type_;
    QLineEdit* yardstick_;
    QLineEdit* ab_;
    QLineEdit* definition_;
    QComboBox* category_;
    QLineEdit* remark_;
    QString reported_; // the wrong yardstick last reported
};

} // namespace app
