/*
 * An application-wide event filter turns an unmodified Enter in a focused widget under root into a
 * Tab press sent to that widget; movesOn decides which widgets keep their Enter. The filter is a
 * child of root and goes with it.
 */
#include "app/widgets/enterastab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace app {

EnterAsTab::EnterAsTab(QWidget* root) : QObject(root), root_(root) {
    // Key presses go to the focus widget, not to its window: only the
    // application sees them all first.
    qApp->installEventFilter(this);
}

EnterAsTab* EnterAsTab::install(QWidget* root) {
    return new EnterAsTab(root);
}

bool EnterAsTab::movesOn(const QWidget* root, const QWidget* focus) {
    // Widgets outside root, other windows included, keep their Enter.
    if (!focus || !root->isAncestorOf(focus))
        return false;
    if (qobject_cast<const QPushButton*>(focus))
        return false;
    // Walks from the focus widget up to root, not including root; any enclosing view, text edit or
    // marked ancestor keeps Enter, so a cell editor inside a grid counts as the grid.
    for (const QWidget* w = focus; w && w != root; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
            qobject_cast<const QTextEdit*>(w) || w->property("enterPassesThrough").toBool())
            return false;
    }
    return true;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Keypad Enter counts; with Shift, Ctrl or Alt the key passes through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the first delivery, to the widget with the focus, counts.
    if (!widget || widget != QApplication::focusWidget() || !movesOn(root_, widget))
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent at once to the same widget, whose own Tab handling moves the focus.
    QApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace app
