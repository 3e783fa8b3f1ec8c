#pragma once

// The main window as a tab test meets it: a program folder of its own with
// the club and boat-type files that every opened group opens too, the
// scripted UI, the window shown and active, its controls by object name and
// keys typed where the focus is, as a keyboard user types them.

#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "shownwindow.h"
#include "store/filegroup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TabWindow {
protected:
    QTemporaryDir programFolder;
    ScriptedUi ui;
    std::unique_ptr<app::MainWindow> window;

    // For initTestCase.
    bool writeMasterFiles() { return master::writeDefaultMasterFiles(programFolder.path(), ui); }
    // For init; false when the window could not be made active.
    bool showWindow(QSize size = QSize(1024, 768)) {
        window = showMainWindow(ui, programFolder.path(), size);
        return bool(window);
    }
    // For cleanup: the open group is dropped unsaved with the window.
    void closeWindow() {
        if (window)
            window->fileGroup().discard();
        window.reset();
    }

    // A control of the work form; the test ends at once without it.
    template <typename W = QWidget> W* control(const QString& name) const {
        W* found = window->workForm()->findChild<W*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void keys(const QString& text) { QTest::keyClicks(focus(), text); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
    // Types into the field that has the focus and moves on with Enter.
    static void typeAndEnter(const QString& text) {
        keys(text);
        key(Qt::Key_Return);
    }
};
