/*
 * Gives a tab's own access keys priority over the menu bar in two steps. At the tab's
 * ShortcutOverride, an Alt+letter that matches one of its controls is accepted, and the key, the
 * target and the focused object are stored, with a filter put on that object. At the next KeyPress
 * there, the filter is removed and the control is clicked or focused.
 */
#include "app/tabaccesskeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace app {

TabAccessKeys::TabAccessKeys(QWidget* tab) : QObject(tab), tab_(tab) {
    tab->installEventFilter(this);
}

QWidget* TabAccessKeys::target(const QKeyEvent& key) const {
    // Only Alt alone counts: with Shift or Ctrl also held, no target is found and the event is
    // left alone.
    if (key.modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAbstractButton* button : tab_->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    // Buttons are searched first, so a button wins over a label with the same letter.
    for (QLabel* label : tab_->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->isVisible() && buddy->isEnabled() &&
            QKeySequence::mnemonic(label->text()) == pressed)
            return buddy;
    }
    return nullptr;
}

bool TabAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tab_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        QObject* focus = QApplication::focusObject();
        if (QWidget* found = target(*key); found && focus) {
            // Taken away from the shortcut map; the key press that follows
            // is caught before the focused field reads it as a letter.
            key_ = key->keyCombination();
            target_ = found;
            focus_ = focus;
            focus->installEventFilter(this);
            event->accept();
            return true;
        }
    }
    if (watched != focus_ || event->type() != QEvent::KeyPress)
        return false;
    if (watched != tab_)
        watched->removeEventFilter(this);
    focus_ = nullptr;
    QPointer<QWidget> found = target_;
    target_ = nullptr;
    // A deleted target or a different key lets the press through to the focused field.
    if (!found || static_cast<QKeyEvent*>(event)->keyCombination() != key_)
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(found.data()))
        button->click();
    else
        found->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace app
