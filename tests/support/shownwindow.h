#pragma once

// The main window as a race officer meets it in a widget test: its own
// program folder (also the folder the file dialogs start in), shown at the
// size given and active, so keys and focus go where they would on a desktop.

#include "app/frame/mainwindow.h"
#include "scriptedui.h"
#include "store/filegroup.h"

#include <QApplication>
#include <QSize>
#include <QTest>

#include <memory>

// Null when the window could not be made active.
inline std::unique_ptr<app::MainWindow> showMainWindow(ScriptedUi& ui, const QString& programFolder,
                                                       QSize size = QSize(1024, 768)) {
    ui.clear();
    auto window = std::make_unique<app::MainWindow>(ui, programFolder, QStringLiteral("vindrella"));
    window->fileGroup().setLastFolder(programFolder);
    window->resize(size);
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}
