/*
 * Builds the protocol page around the session's ProtocolPresenter and its ProtocolTab and links
 * the presenter to the work form's control groups, the file group, the shared settings and the
 * scoring presenter. The lambdas hold references to the context, the form and the presenters, so
 * those must outlive the page's connections.
 */
#include "app/pages/protocol/protocolpage.h"

#include "app/dialogs/classselectiondialog.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/protocol/protocoltab.h"
#include "entry/controlgroup.h"
#include "entry/protocolpresenter.h"
#include "entry/scoringpresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "entry/workformpresenter.h"
#include "store/filegroup.h"
#include "store/inifolder.h"

namespace app {

ProtocolPage::ProtocolPage(Context& context)
    : Page(entry::WfProtokoll), protocol_(context.session.protocol()) {
    entry::Session& session = context.session;
    entry::ProtocolPresenter& protocol = protocol_;
    entry::WorkFormPresenter& form = context.workForm.presenter();
    tab_ = new ProtocolTab(protocol, context.ui);
    // The name and panel groups are enabled and disabled together, following the presenter's panel
    // flag.
    connect(&protocol, &entry::ProtocolPresenter::panelEnabledChanged, &form, [&form](bool on) {
        for (const int group : {entry::ProtocolNameGroup, entry::ProtocolPanelGroup})
            on ? form.enableGroup(group) : form.disableGroup(group);
    });
    connect(&protocol, &entry::ProtocolPresenter::countsShownChanged, &form, [&form](bool shown) {
        shown ? form.enableGroup(entry::ProtocolCountsGroup)
              : form.disableGroup(entry::ProtocolCountsGroup);
    });
    // The counts group's hook passes its flag to the tab's showCounts.
    form.setGroupHook(entry::ProtocolCountsGroup,
                      [tab = tab_](bool shown) { tab->showCounts(shown); });
    // Disabling the class group drops the chosen class.
    form.setGroupHook(entry::ProtocolClassGroup, [&protocol](bool enabled) {
        if (!enabled)
            protocol.clearClass();
    });
    // The class dialog the presenter opens is parented on the main window.
    protocol.setClassChooser([&context](entry::ClassSelection& selection) {
        ClassSelectionDialog dialog(&context.window);
        return dialog.choose(selection);
    });
    // Each group opened points the presenter at that group's main settings file and drops the
    // class.
    connect(&session.group(), &store::FileGroup::groupOpened, &protocol, [&context, &protocol] {
        protocol.setSettingsFile(context.location.mainSettingsFile);
        protocol.clearClass();
    });
    // The factor is one option, whichever place it was changed in.
    entry::SharedSettings& shared = session.sharedSettings();
    connect(&protocol, &entry::ProtocolPresenter::currentFactorChanged, &shared,
            &entry::SharedSettings::setCurrentFactor);
    connect(&shared, &entry::SharedSettings::currentFactorChanged, &protocol,
            &entry::ProtocolPresenter::setCurrentFactor);
    // A scoring run renames and adds protocols the key list must know.
    entry::ScoringPresenter& scoring = session.scoring();
    // The keys come from the scoring run's last write-back: the renamed and the added protocols.
    connect(&scoring, &entry::ScoringPresenter::regattaChanged, &protocol, [&scoring, &protocol] {
        const scoring::WriteBackResult& written = scoring.scoring().lastWriteBack();
        protocol.takeOverProtocolKeys(written.renamedProtocols, written.addedProtocols);
    });
}

QWidget* ProtocolPage::widget() const {
    return tab_;
}

// Lists each of the tab's controls under its group: class, name and panel controls.
QList<GroupMember> ProtocolPage::controlGroups() const {
    QList<GroupMember> members;
    for (QWidget* control : tab_->classControls())
        members.append({entry::ProtocolClassGroup, control});
    for (QWidget* control : tab_->nameControls())
        members.append({entry::ProtocolNameGroup, control});
    for (QWidget* control : tab_->panelControls())
        members.append({entry::ProtocolPanelGroup, control});
    return members;
}

void ProtocolPage::enter() {
    protocol_.entered();
}

} // namespace app
