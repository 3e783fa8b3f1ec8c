#include "scriptedui.h"

using namespace store;

Answer ScriptedUi::message(Icon icon, const QString& text, Buttons buttons) {
    messages.append({icon, text, buttons});
    if (!answers.isEmpty())
        return answers.dequeue();
    return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

QString ScriptedUi::openFileName(const FileDialog& dialog) {
    dialogs.append(dialog);
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedUi::saveFileName(const FileDialog& dialog) {
    dialogs.append(dialog);
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

void ScriptedUi::setWaitCursor(bool on) {
    waitCursorDepth += on ? 1 : -1;
    if (on)
        ++waitCursorShown;
}

QStringList ScriptedUi::texts() const {
    QStringList result;
    for (const Message& m : messages)
        result << m.text;
    return result;
}

void ScriptedUi::clear() {
    messages.clear();
    dialogs.clear();
    answers.clear();
    fileNames.clear();
}
