/*
 * Catches F1 in every window except the main one and opens that window's help topic.
 */
#include "app/frame/dialoghelpkey.h"

#include "app/frame/helptopics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace app {

DialogHelpKey::DialogHelpKey(QWidget* mainWindow, std::function<void(const QString&)> open)
    : QObject(mainWindow), mainWindow_(mainWindow), open_(std::move(open)) {
    qApp->installEventFilter(this);
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Only a bare F1 counts; with a modifier the key passes on.
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->keyCombination() != QKeyCombination(Qt::Key_F1))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the first delivery, to the focused widget, counts.
    if (!widget || widget != QApplication::focusWidget())
        return false;
    QWidget* window = widget->window();
    // The main window's F1 is left to its menu shortcut.
    if (window == mainWindow_)
        return false;
    open_(dialogHelpTopic(window->objectName()));
    // The key is consumed, so the dialog itself never sees it.
    return true;
}

} // namespace app
