#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace store {
class Ui;
}

namespace app {

// The actions and menus of the main window by their names ("ActFileNew",
// "MnBearbeiten"): one action per command, shared by its menu entry and its
// toolbar button, so caption, hint, shortcut and enabled state are kept once.
class ActionList {
public:
    ActionList(QWidget* owner, store::Ui& ui) : owner_(owner), ui_(ui) {}

    // The first shortcut is the one the menu entry shows.
    QAction* add(const QString& name, const QString& text, const QString& hint = QString(),
                 const QList<QKeySequence>& shortcuts = {});
    QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& title);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& title);

    // nullptr for a name that is not in the list.
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QList<QAction*> actions() const { return actions_.values(); }

    // What a menu entry does, replacing what it did before; run guarded, so
    // that a failure of the tables ends in the general error box.
    void setHandler(const QString& name, std::function<void()> handler);

private:
    QMenu* named(QMenu* menu, const QString& name);

    QWidget* owner_;
    store::Ui& ui_;
    QHash<QAction*, QMetaObject::Connection> handlers_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};

} // namespace app
