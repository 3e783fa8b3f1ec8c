#include "app/pages/classes/classespage.h"

#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/classes/classestab.h"
#include "entry/classespresenter.h"
#include "entry/controlgroup.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/settings.h"

namespace app {

ClassesPage::ClassesPage(Context& context)
    : Page(entry::Klassen), classes_(context.session.classes()),
      remark_(context.actions.action(QStringLiteral("ActKlBemerk"))) {
    entry::ClassesPresenter& classes = classes_;
    entry::WorkFormPresenter& form = context.workForm.presenter();
    store::FileGroup& group = context.session.group();
    // The classes of a final get their roles when the group opens.
    context.session.rules().setQualificationClassSource([&context] {
        return store::readQualiPKl(store::IniFile(context.location.mainSettingsFile));
    });
    tab_ = new ClassesTab(classes, context.ui, remark_);
    form.setGroupHook(entry::ClassPanelGroup, [&classes](bool enabled) {
        if (!enabled)
            classes.hideRemark();
    });
    connect(&classes, &entry::ClassesPresenter::groupAndFinalTabs, &form,
            &entry::WorkFormPresenter::showGroupAndFinalTabs);
    context.actions.setHandler(QStringLiteral("ActKlBemerk"), [&classes] { classes.showRemark(); });
    // After the form has brought the classes tab to the front.
    connect(&group, &store::FileGroup::groupOpened, &classes,
            &entry::ClassesPresenter::groupOpened);
    connect(&group, &store::FileGroup::groupClosed, &classes, &entry::ClassesPresenter::refresh);
}

QWidget* ClassesPage::widget() const {
    return tab_;
}

QList<GroupMember> ClassesPage::controlGroups() const {
    QList<GroupMember> members;
    for (QWidget* control : tab_->headerControls())
        members.append({entry::RegattaHeaderGroup, control});
    for (QWidget* control : tab_->classControls())
        members.append({entry::ClassPanelGroup, control});
    members.append({entry::ClassPanelGroup, remark_});
    return members;
}

bool ClassesPage::leave() {
    classes_.leave();
    return true;
}

} // namespace app
