#include "app/widgets/radiogroups.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSet>

namespace app {

namespace {

// The group a radio button belongs to; auto-exclusive siblings without one
// get one, so that a change of the checked button is seen even while the
// buttons' own signals are blocked.
QButtonGroup* groupOf(QRadioButton* button) {
    if (button->group())
        return button->group();
    auto* group = new QButtonGroup(button->parentWidget());
    const auto siblings =
        button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (QRadioButton* sibling : siblings)
        if (sibling->autoExclusive() && !sibling->group())
            group->addButton(sibling);
    return group;
}

void showTabStop(const QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* stop = group->checkedButton();
    if (!stop && !buttons.isEmpty())
        stop = buttons.first();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void tabToCheckedRadio(QWidget* root) {
    QSet<QButtonGroup*> groups;
    for (QRadioButton* button : root->findChildren<QRadioButton*>())
        if (button->parentWidget())
            groups.insert(groupOf(button));
    for (QButtonGroup* group : groups) {
        showTabStop(group);
        QObject::connect(group, &QButtonGroup::buttonToggled, group,
                         [group] { showTabStop(group); });
    }
}

} // namespace app
