#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace app {

// The actions and menus of the main window by their names ("ActFileNew",
// "MnBearbeiten"): one action per command, shared by its menu entry and its
// toolbar button, so caption, hint, shortcut and enabled state are kept once.
class ActionList {
public:
    explicit ActionList(QWidget* owner) : owner_(owner) {}

    // The first shortcut is the one the menu entry shows.
    QAction* add(const QString& name, const QString& text, const QString& hint = QString(),
                 const QList<QKeySequence>& shortcuts = {});
    QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& title);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& title);

    // nullptr for a name that is not in the list.
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QList<QAction*> actions() const { return actions_.values(); }

private:
    QMenu* named(QMenu* menu, const QString& name);

    QWidget* owner_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};

} // namespace app
