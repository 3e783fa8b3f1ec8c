#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace app {

// The menu bar's access keys share letters with the captions of a tab
// ("&Datei" and "&Drucken", "&Stammdaten" and "&Spalten" or "&Start"),
// which Qt takes as ambiguous: the key would only move the focus between
// them. While the focus is inside the tab, the tab's own control wins: a
// button is clicked, a label's field gets the focus.
class TabAccessKeys : public QObject {
public:
    // Watches `tab` and lives as long as it does.
    explicit TabAccessKeys(QWidget* tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target(const QKeyEvent& key) const;

    QWidget* tab_;
    // An access key of the tab taken from the shortcut map, until its key
    // press arrives at the focused object.
    QKeyCombination key_;
    QPointer<QWidget> target_;
    QPointer<QObject> focus_;
};

} // namespace app
