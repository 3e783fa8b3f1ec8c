#pragma once

#include "store/ui.h"

#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// The user of a command line: messages go to standard error with their kind,
// file dialogs are answered by the command's file names, and a question gets
// "Ja" only when the command was given --yes. Without it the question is
// refused, which the operation takes as No (or Cancel).
class ConsoleUi : public store::Ui {
public:
    ConsoleUi(QTextStream& err, bool assumeYes) : err_(err), assumeYes_(assumeYes) {}

    // The answers to the next file dialogs, in order.
    void answerDialogsWith(const QStringList& fileNames);
    // A question was refused for want of --yes.
    bool refusedQuestion() const { return refused_; }

    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override;
    QString openFileName(const store::FileDialog& dialog) override;
    QString saveFileName(const store::FileDialog& dialog) override;
    void setWaitCursor(bool) override {}

    static QString prefix(store::Icon icon);
    // Text from the tables as it may go to a terminal: control characters
    // (an escape sequence typed into a name) are shown as "?".
    static QString printable(const QString& text);

private:
    QTextStream& err_;
    bool assumeYes_;
    bool refused_ = false;
    QQueue<QString> fileNames_;
};

// The questions of a scoring run answered as the options say: go on past
// each fault (to see them all) and past the discard warning, or with
// --strict stop at the first of them. `score` and `groups` answer so.
class ScoreUi : public store::Ui {
public:
    ScoreUi(QTextStream& err, bool strict) : err_(err), strict_(strict) {}
    // The question before a fixed race is taken out of the scoring is
    // answered "OK" only when the command was given --yes.
    void answerUnfixing(bool yes) { unfixing_ = yes; }
    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override;
    QString openFileName(const store::FileDialog&) override { return QString(); }
    QString saveFileName(const store::FileDialog&) override { return QString(); }
    void setWaitCursor(bool) override {}

protected:
    // Shows the message with the answer given.
    void tell(store::Icon icon, const QString& text, store::Buttons buttons, store::Answer answer);

private:
    QTextStream& err_;
    bool strict_;
    bool unfixing_ = false;
};

// Answers as ScoreUi does; the questions (Yes and No) that begin with one
// of the given texts are answered "Ja": a step the command's options asked
// for is the user's answer to them.
class YesToUi : public ScoreUi {
public:
    YesToUi(QTextStream& err, QStringList yesTo) : ScoreUi(err, false), yesTo_(std::move(yesTo)) {}
    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override;

private:
    QStringList yesTo_;
};

} // namespace cli
