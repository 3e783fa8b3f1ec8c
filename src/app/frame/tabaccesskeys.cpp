#include "app/frame/tabaccesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace app {

TabAccessKeys::TabAccessKeys(QWidget* tab) : QObject(tab), tab_(tab) {
    tab->installEventFilter(this);
}

QWidget* TabAccessKeys::claimedBy(const QWidget* focus, const QKeyEvent& key) {
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (auto* keys = w->findChild<TabAccessKeys*>(QString(), Qt::FindDirectChildrenOnly))
            return keys->target(key);
    return nullptr;
}

QWidget* TabAccessKeys::target(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAbstractButton* button : tab_->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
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
    if (!found || static_cast<QKeyEvent*>(event)->keyCombination() != key_)
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(found.data()))
        button->click();
    else
        found->setFocus(Qt::ShortcutFocusReason);
    return true;
}

MenuAccessKeys::MenuAccessKeys(QMenuBar* bar) : QObject(bar), bar_(bar) {
    qApp->installEventFilter(this);
}

QAction* MenuAccessKeys::menuFor(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier || !bar_->isVisible() || !bar_->isEnabled())
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAction* action : bar_->actions())
        if (action->menu() && action->isVisible() && action->isEnabled() &&
            QKeySequence::mnemonic(action->text()) == pressed)
            return action;
    return nullptr;
}

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* focus = qobject_cast<QWidget*>(watched);
        // Only the first delivery, to the focused widget of the bar's own
        // window (no dialog, no open menu), counts.
        if (!focus || focus != QApplication::focusWidget() || focus->window() != bar_->window() ||
            QApplication::activePopupWidget())
            return false;
        QAction* menu = menuFor(*key);
        if (!menu || TabAccessKeys::claimedBy(focus, *key))
            return false;
        // Taken away from the shortcut map; the menu opens on the key press
        // that follows, which the focused field must not read as a letter.
        menu_ = menu;
        focus_ = focus;
        key_ = key->keyCombination();
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (!focus_ || watched != focus_)
        return isStrayAltLetter(watched, *static_cast<QKeyEvent*>(event));
    QPointer<QAction> menu = menu_;
    menu_ = nullptr;
    focus_ = nullptr;
    if (!menu || static_cast<QKeyEvent*>(event)->keyCombination() != key_)
        return false;
    bar_->setActiveAction(menu);
    // Its first entry is highlighted, so Enter runs it at once; hidden
    // entries of other tabs come before it in "Bearbeiten".
    if (QMenu* popup = menu->menu())
        for (QAction* entry : popup->actions())
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
                popup->setActiveAction(entry);
                break;
            }
    return true;
}

// Alt and a letter that no access key took reaches the focused field as
// the letter, and a class field would apply it: it is refused with a beep.
bool MenuAccessKeys::isStrayAltLetter(QObject* watched, const QKeyEvent& key) const {
    auto* focus = qobject_cast<QWidget*>(watched);
    const bool letter = (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
                        (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
    if (!letter || (key.modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier || !focus ||
        focus != QApplication::focusWidget() || !focus->testAttribute(Qt::WA_InputMethodEnabled) ||
        TabAccessKeys::claimedBy(focus, key))
        return false;
    QApplication::beep();
    return true;
}

} // namespace app
