/*
 * Builds the "Finale" page around the session's finals presenter and creates the tab that shows
 * it. The constructor hands the presenter a callback that stores the qualification class number in
 * the main settings, and a query for whether the tab is shown in the work form. It forwards the
 * presenter's regatta changes to the file group and its help requests to the help viewer. Opening
 * or closing a file group reaches the presenter's groupChanged.
 */
#include "app/pages/finals/finalspage.h"

#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/finals/finalstab.h"
#include "entry/finalspresenter.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/settings.h"
#include "store/ui.h"

namespace app {

FinalsPage::FinalsPage(Context& context) : Page(entry::Finale) {
    store::FileGroup& group = context.session.group();
    entry::FinalsPresenter& finals = context.session.finals();
    // Each call opens the main settings file anew, writes the class number and saves at once; a
    // failed save only shows a warning with the file's error text.
    finals.setQualificationStore([&context](int classNumber) {
        store::IniFile settings(context.location.mainSettingsFile);
        store::writeQualiPKl(settings, classNumber);
        if (!settings.save())
            context.ui.message(store::Icon::Warning,
                               QStringLiteral("Die Einstellungen konnten nicht gespeichert "
                                              "werden:\r") +
                                   settings.errorString(),
                               store::Buttons::Ok);
    });
    entry::WorkFormPresenter& form = context.workForm.presenter();
    // The presenter asks the work form presenter, not the tab itself, whether the "Finale" tab is
    // shown.
    finals.setTabShown([&form] { return form.isTabShown(entry::Finale); });
    tab_ = new FinalsTab(finals, context.ui);
    // Any change the presenter makes to the regatta marks the file group changed.
    connect(&finals, &entry::FinalsPresenter::regattaChanged, this,
            [&group] { group.markChanged(); });
    connect(&finals, &entry::FinalsPresenter::helpRequested, this,
            [&context, this] { context.showHelp(helpTopic()); });
    // Both opening and closing a group go to the same slot.
    connect(&group, &store::FileGroup::groupOpened, &finals, &entry::FinalsPresenter::groupChanged);
    connect(&group, &store::FileGroup::groupClosed, &finals, &entry::FinalsPresenter::groupChanged);
}

QWidget* FinalsPage::widget() const {
    return tab_;
}

void FinalsPage::enter() {
    tab_->presenter().enter();
}

} // namespace app
