/*
 * A helper object parented to the dialog moves it to its stored place once and, each time the
 * dialog hides, writes its geometry back into the main window's position map under the key.
 * keepDialogPlace creates it only when the dialog's parent lies in a MainWindow.
 */
#include "app/widgets/dialogplace.h"

#include "app/frame/mainwindow.h"
#include "store/settings.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace app {

namespace {

class DialogPlace : public QObject {
public:
    DialogPlace(QDialog* dialog, MainWindow* window, const QString& key, bool sizeable)
        : QObject(dialog), dialog_(dialog), window_(window), key_(key), sizeable_(sizeable) {}

    void restore() {
        // Nothing stored under the key leaves the dialog where Qt put it.
        const QString stored = window_->windowPositions().value(key_);
        if (stored.isEmpty())
            return;
        const store::WindowPosition position =
            store::applyWindowPosition({dialog_->x(), dialog_->y(), dialog_->width(),
                                        dialog_->height(), store::WindowState::Normal},
                                       stored, sizeable_);
        const QRect wanted(position.left, position.top, position.width, position.height);
        // A place on a screen that is no longer there is not kept.
        if (!QGuiApplication::screenAt(wanted.center()))
            return;
        if (sizeable_)
            dialog_->resize(wanted.size());
        dialog_->move(wanted.topLeft());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // window_ is a QPointer, so a main window destroyed before the dialog is not written to.
        if (watched == dialog_ && event->type() == QEvent::Hide && window_)
            window_->windowPositions()[key_] =
                store::windowPositionText({dialog_->x(), dialog_->y(), dialog_->width(),
                                           dialog_->height(), store::WindowState::Normal});
        // The event is never consumed.
        return false;
    }

private:
    QDialog* dialog_;
    QPointer<MainWindow> window_;
    QString key_;
    bool sizeable_;
};

} // namespace

void keepDialogPlace(QDialog* dialog, const QString& key, bool sizeable) {
    QWidget* parent = dialog->parentWidget();
    // window() climbs to the top level, so a dialog parented to any widget inside the main window
    // still finds it.
    auto* window = parent ? qobject_cast<MainWindow*>(parent->window()) : nullptr;
    if (!window)
        return;
    auto* place = new DialogPlace(dialog, window, key, sizeable);
    place->restore();
    dialog->installEventFilter(place);
}

} // namespace app
