/*
 * Runs a command and turns store and standard exceptions into an error message.
 */
#include "app/widgets/guarded.h"

#include "store/errorbox.h"
#include "store/ui.h"

namespace app {

void runGuarded(store::Ui& ui, const std::function<void()>& command) {
    try {
        command();
    } catch (const store::StoreError& error) {
        // With a step number set, the general error box for that step; otherwise the error's own
        // text.
        if (store::Step::current() > 0)
            store::showGeneralError(ui, store::Step::current());
        else
            ui.message(store::Icon::Error, error.text(), store::Buttons::Ok);
    } catch (const std::exception& error) {
        // A failure outside a table operation clears the current step.
        store::Step::reset();
        ui.message(store::Icon::Error,
                   QStringLiteral("In der Vindrella-Anwendung ist ein Fehler aufgetreten!\r") +
                       QString::fromLocal8Bit(error.what()),
                   store::Buttons::Ok);
    }
}

} // namespace app
