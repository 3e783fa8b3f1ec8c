#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace app {

// The status line of the main window: the long hint of whatever is under
// the mouse on the left, a clock on the right.
class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showHint(const QString& text);
    QString hint() const;
    QString clockText() const;

private:
    void tick();

    QLabel* hint_;
    QLabel* clock_;
    // The program's only timer.
    QTimer clockTimer_;
};

} // namespace app
