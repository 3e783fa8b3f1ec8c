#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;

namespace entry {
class ClassSelection;
}

namespace app {

// "Auswahl von Klassen": fifteen boxes, one per class number, for the
// results, print and protocol tabs when several classes are to be chosen.
class ClassSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassSelectionDialog(QWidget* parent = nullptr);

    // Shows the selection; "OK" takes the ticks over into it. Returns the
    // chosen numbers ("1, 3") or a null text when the dialog was cancelled.
    QString choose(entry::ClassSelection& selection);

    QCheckBox* box(int classNumber) const { return boxes_.at(classNumber - 1); }

private:
    QLabel* heading_;
    std::array<QCheckBox*, 15> boxes_{};
};

} // namespace app
