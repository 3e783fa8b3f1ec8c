#include "cli/consoleui.h"

namespace cli {

using store::Answer;
using store::Buttons;
using store::Icon;

// Each open or save dialog takes the front name, so the names must be queued in the order the
// operation opens its dialogs.
void ConsoleUi::answerDialogsWith(const QStringList& fileNames) {
    for (const QString& name : fileNames)
        fileNames_.enqueue(name);
}

QString ConsoleUi::prefix(Icon icon) {
    switch (icon) {
    case Icon::Error:
        return QStringLiteral("Fehler:");
    case Icon::Warning:
        return QStringLiteral("Warnung:");
    case Icon::Information:
        return QStringLiteral("Hinweis:");
    case Icon::Confirmation:
        return QStringLiteral("Frage:");
    }
    // An icon outside the four cases gets an empty prefix, so its line starts with a space.
    return {};
}

QString ConsoleUi::printable(const QString& text) {
    QString shown = text;
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        // Only C0 controls other than newline and tab, DEL and the C1 range 0x7f–0x9f become "?":
        // ESC (0x1b) is replaced, while "ü" (0xfc) stays.
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u < 0xa0))
            c = QLatin1Char('?');
    }
    return shown;
}

Answer ConsoleUi::message(Icon icon, const QString& text, Buttons buttons) {
    // Message texts break their lines with "\r", as the message boxes do.
    QString lines = text;
    // "\r\n" is replaced first so that a CRLF pair gives one line break, not two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err_ << prefix(icon) << ' ' << printable(lines) << '\n';
    // An OK-only box asks nothing, so it never sets the refused flag.
    if (buttons == Buttons::Ok) {
        err_.flush();
        return Answer::Ok;
    }
    if (assumeYes_) {
        err_ << "  -> " << (buttons == Buttons::OkCancel ? "OK" : "Ja") << " (--yes)\n";
        err_.flush();
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    // The flag stays set for the rest of the run, so callers can see through refusedQuestion()
    // that any question went unanswered.
    refused_ = true;
    err_ << prefix(Icon::Error)
         << " Die Frage bleibt ohne Antwort, der Vorgang wird abgebrochen. Mit --yes wird sie "
            "mit \"Ja\" beantwortet.\n";
    err_.flush();
    // A refusal maps to the negative button: No for YesNo, Cancel for OkCancel, YesCancel and
    // YesNoCancel.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

QString ConsoleUi::openFileName(const store::FileDialog&) {
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString ConsoleUi::saveFileName(const store::FileDialog&) {
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

Answer ScoreUi::message(Icon icon, const QString& text, Buttons buttons) {
    Answer answer = Answer::Ok;
    // The unfixing question is matched before the general OkCancel rule, so it depends on --yes
    // alone and not on strict; without strict, other questions go OkCancel→OK, YesNo→No,
    // YesCancel→Cancel.
    if (buttons == Buttons::OkCancel &&
        text.startsWith(QStringLiteral("Vorsicht! Die Ergebnisse der Wettfahrt ")))
        answer = unfixing_ ? Answer::Ok : Answer::Cancel;
    else if (buttons == Buttons::OkCancel)
        answer = strict_ ? Answer::Cancel : Answer::Ok;
    else if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
        answer = strict_ ? Answer::Yes : Answer::No;
    else if (buttons == Buttons::YesCancel)
        answer = strict_ ? Answer::Yes : Answer::Cancel;
    tell(icon, text, buttons, answer);
    return answer;
}

void ScoreUi::tell(Icon icon, const QString& text, Buttons buttons, Answer answer) {
    QString lines = text;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err_ << ConsoleUi::prefix(icon) << ' ' << ConsoleUi::printable(lines) << '\n';
    if (buttons != Buttons::Ok) {
        // Any answer other than OK, Cancel or Yes is shown as "Nein".
        const char* shown = answer == Answer::Ok       ? "OK"
                            : answer == Answer::Cancel ? "Abbrechen"
                            : answer == Answer::Yes    ? "Ja"
                                                       : "Nein";
        err_ << "  -> " << shown << '\n';
    }
    err_.flush();
}

store::Answer YesToUi::message(store::Icon icon, const QString& text, store::Buttons buttons) {
    for (const QString& start : yesTo_) {
        const bool yesOffered =
            buttons == store::Buttons::YesNo || buttons == store::Buttons::YesCancel;
        // YesNoCancel is not among the Yes buttons here, so a matching question with three buttons
        // still goes to ScoreUi.
        if (yesOffered && text.startsWith(start)) {
            tell(icon, text, buttons, store::Answer::Yes);
            return store::Answer::Yes;
        }
    }
    return ScoreUi::message(icon, text, buttons);
}

} // namespace cli
