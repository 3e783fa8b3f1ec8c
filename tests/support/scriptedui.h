#pragma once

#include "store/ui.h"

#include <QList>
#include <QQueue>

// The scripted stand-in for the user: records every message and dialog and
// answers from queues. An unscripted message is answered with the first
// button of its set (Ok or Yes); a scripted answer that is no button of the
// message's set fails the test; an unscripted dialog is cancelled.
class ScriptedUi : public store::Ui {
public:
    struct Message {
        store::Icon icon;
        QString text;
        store::Buttons buttons;
    };

    QList<Message> messages;
    QList<store::FileDialog> dialogs;
    QQueue<store::Answer> answers;
    QQueue<QString> fileNames;
    int waitCursorDepth = 0;
    int waitCursorShown = 0;

    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override;
    QString openFileName(const store::FileDialog& dialog) override;
    QString saveFileName(const store::FileDialog& dialog) override;
    void setWaitCursor(bool on) override;

    // Texts of all messages so far, for QCOMPARE.
    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear();

    static bool offers(store::Buttons buttons, store::Answer answer);
};
