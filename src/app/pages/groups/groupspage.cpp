/*
 * Makes the groups tab a page of the frame. The constructor builds the tab from the session's
 * groups presenter and the context's ui, and ties the session's file group to the presenter. The
 * tab itself is the page's widget.
 */
#include "app/pages/groups/groupspage.h"

#include "app/frame/context.h"
#include "app/pages/groups/groupstab.h"
#include "entry/controlgroup.h"
#include "entry/groupspresenter.h"
#include "entry/session.h"
#include "store/filegroup.h"

namespace app {

GroupsPage::GroupsPage(Context& context) : Page(entry::Gruppen) {
    entry::GroupsPresenter& groups = context.session.groups();
    tab_ = new GroupsTab(groups, context.ui);
    store::FileGroup& group = context.session.group();
    // Both opening and closing the file group re-run the presenter's enter().
    connect(&group, &store::FileGroup::groupOpened, &groups, &entry::GroupsPresenter::enter);
    connect(&group, &store::FileGroup::groupClosed, &groups, &entry::GroupsPresenter::enter);
}

QWidget* GroupsPage::widget() const {
    return tab_;
}

QList<GroupMember> GroupsPage::controlGroups() const {
    QList<GroupMember> members;
    // Every control of the tab joins the same group formation control group, in the order
    // controls() returns them.
    for (QWidget* control : tab_->controls())
        members.append({entry::GroupFormationGroup, control});
    return members;
}

void GroupsPage::enter() {
    tab_->presenter().enter();
}

} // namespace app
