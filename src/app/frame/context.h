#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace entry {
class Session;
}

namespace store {
struct IniLocation;
struct SessionSettings;
class Ui;
} // namespace store

namespace app {

class ActionList;
class WorkForm;

// What a tab, a dialog or a menu's feature needs of the program around it,
// instead of the whole main window: the open regatta with its presenters,
// the UI port, the menu entries by name, where the settings are and what
// they hold for this session, the printer and the work form. The frame
// makes it once; it outlives every feature that holds it.
struct Context {
    entry::Session& session;
    store::Ui& ui;
    ActionList& actions;
    store::IniLocation& location;
    store::SessionSettings& settings;
    QPrinter& printer;
    WorkForm& workForm;
    // The parent of the feature's dialogs and windows.
    QWidget& window;
    // The help at a topic ("page.html#section").
    std::function<void(const QString& topic)> showHelp;
};

} // namespace app
