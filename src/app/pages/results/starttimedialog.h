#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

namespace entry {
class StartTimes;
}

namespace app {

// " Startzeit": the start clock time or stopwatch offset of every timed
// class for the race open on the results tab, fifteen rows in three
// columns. Enter moves to the next field.
class StartTimeDialog : public QDialog {
    Q_OBJECT
public:
    explicit StartTimeDialog(QWidget* parent = nullptr);

    // Shows the times of the classes; "OK" stores the typed ones. False
    // when the dialog was cancelled.
    bool edit(entry::StartTimes& times);

    QLineEdit* field(int classNumber) const { return fields_.at(classNumber - 1); }
    QLabel* label(int classNumber) const { return labels_.at(classNumber - 1); }

private:
    QLabel* heading_;
    std::array<QLineEdit*, 15> fields_{};
    std::array<QLabel*, 15> labels_{};
};

} // namespace app
