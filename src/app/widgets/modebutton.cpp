#include "app/widgets/modebutton.h"

#include "app/frame/actionlist.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace app {

void connectModeButton(QAbstractButton* button, QAction* action, std::function<bool()> active) {
    auto follow = [button, action, isActive = std::move(active)] {
        if (button->isChecked() && action->isEnabled() && !isActive())
            action->trigger();
        const bool shown = isActive();
        if (button->isChecked() != shown) {
            const QSignalBlocker still(button);
            button->setChecked(shown);
        }
    };
    // A tool button showing its default action is toggled by that action
    // too, before the action's own handler has run, and the other buttons
    // of an exclusive group come up with it: the buttons look again once
    // the actions are done, the one pressed first, so that a click does not
    // run the mode twice and the button released does not take it back.
    auto* tool = qobject_cast<QToolButton*>(button);
    const bool followsAction = tool && tool->defaultAction() == action;
    QObject::connect(
        button, &QAbstractButton::toggled, action, [action, follow, followsAction](bool on) {
            if (!followsAction)
                follow();
            else if (on)
                QMetaObject::invokeMethod(action, follow, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(
                    action,
                    [action, follow] {
                        QMetaObject::invokeMethod(action, follow, Qt::QueuedConnection);
                    },
                    Qt::QueuedConnection);
        });
}

void addModeButtons(QLayout* bar, ActionList& actions, const QString& prefix,
                    const std::function<master::TabMode()>& mode) {
    using master::TabMode;
    for (const char* name : {"Edit", "MultiSel", "MultDelete"}) {
        auto* button = new QToolButton;
        button->setDefaultAction(actions.action(prefix + name));
        button->setObjectName(QStringLiteral("Btn") + prefix.mid(3) + name);
        button->setAccessibleName(button->defaultAction()->iconText());
        const QString kind = QString::fromLatin1(name);
        if (kind != QLatin1String("MultDelete"))
            connectModeButton(button, button->defaultAction(), [mode, kind] {
                return mode() ==
                       (kind == QLatin1String("Edit") ? TabMode::Edit : TabMode::MultiSelect);
            });
        bar->addWidget(button);
    }
}

} // namespace app
