#pragma once

#include "store/inifolderchooser.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace app {

// The window of the ini-folder chooser: shows the folder and forwards
// typing, the folder browser and "Übernehmen" to store::IniFolderChooser.
class IniFolderDialog : public QDialog {
    Q_OBJECT
public:
    IniFolderDialog(store::Ui& ui, store::IniLocation& location, QWidget* parent = nullptr);
    ~IniFolderDialog() override;

    // Shows the current ini folder; true when the folder was moved.
    bool choose();

private:
    void browse();
    void apply();
    void showState();

    store::Ui& ui_;
    store::IniLocation& location_;
    std::unique_ptr<store::IniFolderChooser> chooser_;
    QLineEdit* folder_;
    QPushButton* apply_;
};

} // namespace app
