/*
 * Defers a focus change to a later pass of the event loop and checks the FocusLater options only
 * then.
 */
#include "app/widgets/focuslater.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace app {

void focusLater(QWidget* control, const FocusLater& options) {
    if (!control)
        return;
    // The timer's context is control, so the call is dropped if control is destroyed first.
    QTimer::singleShot(0, control, [control, options] {
        if (options.onlyWhenEnabled && !control->isEnabled())
            return;
        if (options.onlyWhenShown && !control->isVisible())
            return;
        if (options.blocked && options.blocked())
            return;
        auto* field = qobject_cast<QLineEdit*>(control);
        if (options.unlessFocused && control->hasFocus())
            return;
        // Applies only to line edits.
        if (options.unlessTypedAhead && field && field->hasFocus() && field->isModified())
            return;
        control->setFocus(Qt::OtherFocusReason);
        if (field)
            field->selectAll();
    });
}

} // namespace app
