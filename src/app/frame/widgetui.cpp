/*
 * Puts the program's store::Ui requests on screen with Qt widgets. Messages become a QMessageBox
 * with a German title and German buttons, and the clicked button is mapped back to a
 * store::Answer. File requests run a QFileDialog whose name filters come from the store's
 * "caption|pattern" filter string. In a dialog with several types, choosing another type changes
 * the default suffix through filterExtension. Every dialog is centred on the parent window once
 * setParentWidget has been called.
 */
#include "app/frame/widgetui.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace app {

using store::Answer;
using store::Buttons;
using store::Icon;

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// One button as the box gets it: the answer it stands for, its German caption with any access key,
// and the role Qt uses to place it.
struct ButtonText {
    Answer answer;
    QString text;
    QMessageBox::ButtonRole role;
};

// The order here is the order in the box. message() makes the first button the default and the
// last the escape button.
QList<ButtonText> buttonsOf(Buttons buttons) {
    const ButtonText ok{Answer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole};
    const ButtonText cancel{Answer::Cancel, QStringLiteral("Abbrechen"), QMessageBox::RejectRole};
    const ButtonText yes{Answer::Yes, QStringLiteral("&Ja"), QMessageBox::YesRole};
    const ButtonText no{Answer::No, QStringLiteral("&Nein"), QMessageBox::NoRole};
    switch (buttons) {
    case Buttons::Ok:
        return {ok};
    case Buttons::OkCancel:
        return {ok, cancel};
    case Buttons::YesNo:
        return {yes, no};
    case Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Buttons::YesCancel:
        return {yes, cancel};
    }
    return {ok};
}

// Returns the chosen path, or an empty string when the dialog is cancelled. An open dialog accepts
// only an existing file, while a save dialog takes any name.
QString runDialog(QWidget* parent, const store::FileDialog& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The callers ask about overwriting themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList nameFilters = dialogNameFilters(request.filter);
    dialog.setNameFilters(nameFilters);
    dialog.setDefaultSuffix(request.defaultExtension);
    // Where the type decides what is written, a name typed for another type
    // must not survive the change of type.
    if (nameFilters.size() > 1)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &request, nameFilters](const QString& chosen) {
                             // nameFilters holds one entry per type in the filter string, in the
                             // same order, so the index of the chosen name filter is the type
                             // number that filterExtension takes.
                             dialog.setDefaultSuffix(
                                 filterExtension(request.filter, nameFilters.indexOf(chosen)));
                             // selectFile() ignores an empty name.
                             if (auto* name =
                                     dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                                 name->clear();
                         });
    // A remembered folder that no longer exists is skipped, and the dialog opens where it would by
    // default.
    if (!request.initialFolder.isEmpty() && QDir(request.initialFolder).exists())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

// Captions and patterns alternate between the '|' signs, so type n's pattern is section 2n+1. For
// "Regatta-Daten (*.r04)|*.r04|Text (*.txt)|*.txt", type 1 reads "*.txt" and gives "txt". Only the
// first of several ';'-separated patterns counts, and a pattern such as "*" gives an empty string.
QString filterExtension(const QString& filter, qsizetype type) {
    const QString pattern = filter.section(QLatin1Char('|'), 2 * type + 1, 2 * type + 1)
                                .section(QLatin1Char(';'), 0, 0)
                                .trimmed();
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
}

QString messageBoxText(const QString& text) {
    QString shown = text;
    // "\r\n" is replaced first so that it becomes one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString messageBoxTitle(Icon icon) {
    switch (icon) {
    case Icon::Error:
        return QStringLiteral("Fehler");
    case Icon::Warning:
        return QStringLiteral("Warnung");
    case Icon::Information:
        return QStringLiteral("Information");
    case Icon::Confirmation:
        return QStringLiteral("Bestätigung");
    }
    return QStringLiteral("Vindrella");
}

QStringList dialogNameFilters(const QString& filter) {
    QStringList filters;
    for (QString caption : store::filterCaptions(filter)) {
        // Qt reads the patterns from the parentheses of the caption.
        const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && caption.endsWith(QLatin1Char(')'))) {
            // For "Regatta-Daten (*.r04)" the text inside the last parentheses, "*.r04", is split
            // at spaces and semicolons. The caption is then rebuilt as "Regatta-Daten (*.r04
            // *.R04)". A caption without a closing parenthesis is passed on unchanged.
            const QStringList patterns =
                caption.mid(open + 1, caption.size() - open - 2)
                    .split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
            QStringList both;
            for (const QString& pattern : patterns) {
                both << pattern;
                // A pattern that is already all upper case, such as "*", is not added twice.
                if (pattern.toUpper() != pattern)
                    both << pattern.toUpper();
            }
            caption = caption.left(open) + QLatin1Char('(') + both.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
        }
        filters << caption;
    }
    return filters;
}

Answer WidgetUi::message(Icon icon, const QString& text, Buttons buttons) {
    QMessageBox box(boxIcon(icon), messageBoxTitle(icon), messageBoxText(text),
                    QMessageBox::NoButton, parent_);
    QList<std::pair<QAbstractButton*, Answer>> answers;
    const QList<ButtonText> texts = buttonsOf(buttons);
    for (const ButtonText& button : texts)
        answers.append({box.addButton(button.text, button.role), button.answer});
    box.setDefaultButton(static_cast<QPushButton*>(answers.first().first));
    // Escape gives the last button: Cancel, No or OK.
    box.setEscapeButton(answers.last().first);
    // The wait cursor of a running operation must not hide the question.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    // If no listed button was clicked, the answer of the last button is given, which is the same
    // one Escape gives.
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    return texts.last().answer;
}

QString WidgetUi::openFileName(const store::FileDialog& dialog) {
    return runDialog(parent_, dialog, QFileDialog::AcceptOpen);
}

QString WidgetUi::saveFileName(const store::FileDialog& dialog) {
    return runDialog(parent_, dialog, QFileDialog::AcceptSave);
}

// Each call with true needs exactly one later call with false. Qt keeps override cursors on a
// stack, and each restore removes only the latest one.
void WidgetUi::setWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace app
