#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace app {

// The menu bar's access keys share letters with the captions of a tab
// ("&Stammdaten" and "&Spalten" or "&Start", "Boo&te" and "&Text-Datei"),
// which Qt takes as ambiguous: the key would only move the focus between
// them. On the print and scoring tabs, whose command buttons are worked by
// their keys, the tab's own control wins while the focus is inside the
// tab: a button is clicked, a label's field gets the focus. No control of
// theirs has the key of "&Datei" ("D&rucken"): Alt+D opens the file menu
// everywhere.
class TabAccessKeys : public QObject {
    // Found by findChild<TabAccessKeys*>, which needs its own meta-object.
    Q_OBJECT

public:
    // Watches `tab` and lives as long as it does.
    explicit TabAccessKeys(QWidget* tab);

    // The control of the tab around `focus` that takes the key, if that tab
    // keeps its keys.
    static QWidget* claimedBy(const QWidget* focus, const QKeyEvent& key);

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

// Alt and the access key of a menu title opens that menu wherever the focus
// is in the window: a field whose label shares the key ("Wf-&Datum",
// "&DNF..") does not take it, unless a tab keeps its keys (above). Alt and
// a letter that is no access key types nothing into a field.
class MenuAccessKeys : public QObject {
    Q_OBJECT

public:
    // Watches the application's keys for the bar's window; lives as long
    // as the bar.
    explicit MenuAccessKeys(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* menuFor(const QKeyEvent& key) const;
    bool isStrayAltLetter(QObject* watched, const QKeyEvent& key) const;

    QMenuBar* bar_;
    QPointer<QAction> menu_;
    QPointer<QObject> focus_;
    QKeyCombination key_;
};

} // namespace app
