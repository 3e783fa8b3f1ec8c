#include "scriptedui.h"

#include <QTest>

using namespace store;

bool ScriptedUi::offers(Buttons buttons, Answer answer) {
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer != Answer::Ok;
    case Buttons::YesCancel:
        return answer == Answer::Yes || answer == Answer::Cancel;
    }
    return false;
}

Answer ScriptedUi::message(Icon icon, const QString& text, Buttons buttons) {
    messages.append({icon, text, buttons});
    if (answers.isEmpty())
        return (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
    const Answer answer = answers.dequeue();
    // A user can only press a button the box shows: a script that answers
    // "Nein" where the box offers "Abbrechen" tests a path nobody can take.
    if (!offers(buttons, answer))
        QTest::qFail("The scripted answer is no button of the message's set", __FILE__, __LINE__);
    return answer;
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
