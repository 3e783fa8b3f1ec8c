#pragma once

#include <QDialog>

class QLineEdit;

namespace entry {
class EntriesPresenter;
}
namespace store {
class Ui;
}

namespace app {

// "Steuerman/frau Adressen-Eingabe": the helmsman's name, address,
// telephone, e-mail and "Sonstiges" of the entry in front. "OK" posts the
// entry, "Abbrechen" drops its pending changes; Enter moves on.
class AddressDialog : public QDialog {
    Q_OBJECT
public:
    AddressDialog(entry::EntriesPresenter& presenter, store::Ui& ui, QWidget* parent = nullptr);

    // Shows the entry in front and waits for the user.
    void edit();
    void accept() override;
    void reject() override;

private:
    entry::EntriesPresenter& presenter_;
    store::Ui& ui_;
    QList<QLineEdit*> fields_;
};

} // namespace app
