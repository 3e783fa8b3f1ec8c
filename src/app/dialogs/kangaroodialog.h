#pragma once

#include <QDialog>

class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace entry {
class KangarooPresenter;
}

namespace output {
struct KangarooPrint;
}

namespace store {
class Ui;
class View;
} // namespace store

namespace app {

struct Context;

// "Känguruh-Start": the start delays of the kangaroo class from the
// yardsticks and the planned race duration, shown as a list and printed as
// "Känguruh-Startliste".
class KangarooDialog : public QDialog {
    Q_OBJECT
public:
    KangarooDialog(entry::KangarooPresenter& presenter, store::Ui& ui, QPrinter& printer,
                   store::View& regatta, QWidget* parent);

    // Opens the dialog when the regatta has a kangaroo class (else the
    // presenter's warning); the settings are written when it closes.
    void run();
    // The first half of run(): false when there is no kangaroo class.
    bool prepare();
    // Closing writes the settings.
    void done(int result) override;

    // The print and the preview, as "Drucken" and "Vorschau" do them.
    void print();
    void preview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(); // the presenter's state into the controls
    void leaveDuration();
    output::KangarooPrint printed() const;

    entry::KangarooPresenter& presenter_;
    store::Ui& ui_;
    QPrinter& printer_;
    store::View& regatta_;
    QLineEdit* classNumber_;
    QLineEdit* className_;
    QLineEdit* duration_;
    QSpinBox* race_;
    QSpinBox* copies_;
    QTreeWidget* list_;
    QPushButton* start_;
    QPushButton* print_;
    QPushButton* preview_;
    QPushButton* close_;
};

// "Känguruh-Startliste erstellen..." (`KaenguruhStart`) opens the dialog.
void connectKangarooAction(Context& context);

} // namespace app
