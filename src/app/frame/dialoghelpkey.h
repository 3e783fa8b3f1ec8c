#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace app {

// F1 in a dialog or side window opens the help page of that window. The
// main window's F1 is a menu shortcut, which a modal dialog blocks; this
// filter watches the application's key presses for every other window.
class DialogHelpKey : public QObject {
    Q_OBJECT

public:
    // `mainWindow` keeps its own F1; `open` is handed the window's topic.
    DialogHelpKey(QWidget* mainWindow, std::function<void(const QString& topic)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    std::function<void(const QString&)> open_;
};

} // namespace app
