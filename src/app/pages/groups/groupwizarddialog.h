#pragma once

#include <QDialog>

#include <map>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace entry {
class GroupWizard;
}

namespace app {

// The dialog "Gruppen bilden für Gruppenwertung": the wizard's panels one at
// a time under their header, with "Zurück", "Weiter" (or "Beenden") and
// "Abbrechen". The choices of a panel go to the wizard as they are made.
class GroupWizardDialog : public QDialog {
    Q_OBJECT
public:
    GroupWizardDialog(entry::GroupWizard& wizard, QWidget* parent);

    entry::GroupWizard& wizard() const { return wizard_; }
    // The panel the wizard shows now.
    QWidget* currentPanel() const;

private:
    QWidget* addPanel(const QList<int>& panels, QWidget* page);
    QWidget* choicePanel(const QString& question, const QStringList& choices, QButtonGroup* group,
                         const QStringList& names);
    void refresh();
    void next();

    entry::GroupWizard& wizard_;
    QLabel* header_;
    QStackedWidget* pages_;
    std::map<int, QWidget*> panels_;
    QButtonGroup* kind_;
    QButtonGroup* assignment_;
    QButtonGroup* pairing_;
    QButtonGroup* regroup_;
    QSpinBox* groups_;
    QSpinBox* goldClass_;
    QSpinBox* silverClass_;
    QSpinBox* goldBoats_;
    QCheckBox* warningOff_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* cancel_;
};

} // namespace app
