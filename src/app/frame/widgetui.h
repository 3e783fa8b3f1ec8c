#pragma once

#include "store/ui.h"

#include <QPointer>
#include <QStringList>

class QWidget;

namespace app {

// The user port of the desktop program: message boxes with German buttons
// and the toolkit's file dialogs.
class WidgetUi : public store::Ui {
public:
    // Dialogs are centred on this window once it is set.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override;
    QString openFileName(const store::FileDialog& dialog) override;
    QString saveFileName(const store::FileDialog& dialog) override;
    void setWaitCursor(bool on) override;

private:
    QPointer<QWidget> parent_;
};

// A message as a message box shows it: "\r" breaks the line.
QString messageBoxText(const QString& text);
// The caption of a message box of that icon kind.
QString messageBoxTitle(store::Icon icon);
// "Regatta-Daten (*.r04)|*.r04" as file dialog name filters. Each pattern
// also comes in upper case: names on Linux are case-sensitive, and saved
// groups from elsewhere often end in ".R04".
QStringList dialogNameFilters(const QString& filter);
// The extension of the type-th type of a dialog filter ("txt"), empty for
// a type without one.
QString filterExtension(const QString& filter, qsizetype type);

} // namespace app
