/*
 * Creates the main window's actions and menus and files each under its name, so later code finds
 * them by name. setHandler keeps at most one triggered connection per action.
 */
#include "app/frame/actionlist.h"

#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace app {

QAction* ActionList::add(const QString& name, const QString& text, const QString& hint,
                         const QList<QKeySequence>& shortcuts) {
    // Owned by the owner widget, which deletes it.
    auto* action = new QAction(text, owner_);
    action->setObjectName(name);
    if (!hint.isEmpty())
        setHint(action, hint);
    action->setShortcuts(shortcuts);
    // Shortcuts work even while the menu of the entry is closed or hidden.
    owner_->addAction(action);
    // A second add under the same name replaces the first in the lookup.
    actions_.insert(name, action);
    return action;
}

QMenu* ActionList::addMenu(QMenuBar* bar, const QString& name, const QString& title) {
    return named(bar->addMenu(title), name);
}

QMenu* ActionList::addMenu(QMenu* parent, const QString& name, const QString& title) {
    return named(parent->addMenu(title), name);
}

void ActionList::setHandler(const QString& name, std::function<void()> handler) {
    QAction* target = action(name);
    // An unknown name is ignored without notice.
    if (!target)
        return;
    // The old connection is cut first, so only the newest handler runs.
    if (const auto previous = handlers_.find(target); previous != handlers_.end())
        QObject::disconnect(previous.value());
    handlers_.insert(target, QObject::connect(target, &QAction::triggered, owner_,
                                              [this, command = std::move(handler)] {
                                                  runGuarded(ui_, command);
                                              }));
}

QMenu* ActionList::named(QMenu* menu, const QString& name) {
    menu->setObjectName(name);
    // The menu's own action carries the name too, so both can be looked up by it.
    menu->menuAction()->setObjectName(name);
    menus_.insert(name, menu);
    return menu;
}

} // namespace app
