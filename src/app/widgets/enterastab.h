#pragma once

#include <QObject>

class QWidget;

namespace app {

// Enter acts as Tab inside a window: it moves the focus to the next field
// and is swallowed. It stays with the widget inside lists, grids, note
// fields and on push buttons (which it presses), and in every widget that sets the property
// "enterPassesThrough" (e.g. a pop-up list that picks a line on Enter).
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Watches the key presses of every widget inside root; owned by root.
    static EnterAsTab* install(QWidget* root);

    // Whether Enter would move on from this widget inside root.
    static bool movesOn(const QWidget* root, const QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterAsTab(QWidget* root);
    QWidget* root_;
};

} // namespace app
