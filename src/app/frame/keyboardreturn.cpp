#include "app/frame/keyboardreturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget != main_ && widget->windowType() != Qt::ToolTip &&
                widget->windowType() != Qt::Popup)
                // Asked once the hiding is over, when a window manager has
                // had its chance to activate a window.
                // A dialog still open under the closed one (a preview
                // opened from a dialog) takes the keyboard back first.
                QTimer::singleShot(0, this, [main = main_] {
                    if (!main || QApplication::activeWindow() || QApplication::activePopupWidget())
                        return;
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->activateWindow();
                    else if (main->isVisible())
                        main->activateWindow();
                });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> main_;
};

} // namespace

void returnKeyboardAfterDialogs(QWidget* mainWindow) {
    qApp->installEventFilter(new KeyboardReturn(mainWindow));
}

} // namespace app
