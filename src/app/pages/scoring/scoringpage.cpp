/*
 * Creates the scoring tab on the session's scoring presenter and connects it to its surroundings.
 * Changes to the regatta mark the file group as changed, a new current factor from the shared
 * settings is passed to the presenter, opening or closing a group resets the tab, and the tab's
 * help button opens this page's help topic.
 */
#include "app/pages/scoring/scoringpage.h"

#include "app/frame/context.h"
#include "app/pages/scoring/scoringtab.h"
#include "entry/scoringpresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "store/filegroup.h"

namespace app {

ScoringPage::ScoringPage(Context& context) : Page(entry::Wertung) {
    store::FileGroup& group = context.session.group();
    entry::ScoringPresenter& scoring = context.session.scoring();
    tab_ = new ScoringTab(scoring);
    connect(&scoring, &entry::ScoringPresenter::regattaChanged, this,
            [&group] { group.markChanged(); });
    connect(&context.session.sharedSettings(), &entry::SharedSettings::currentFactorChanged,
            &scoring, &entry::ScoringPresenter::setCurrentFactor);
    connect(&group, &store::FileGroup::groupOpened, tab_, &ScoringTab::reset);
    connect(&group, &store::FileGroup::groupClosed, tab_, &ScoringTab::reset);
    connect(tab_, &ScoringTab::helpRequested, this,
            [&context, this] { context.showHelp(helpTopic()); });
}

QWidget* ScoringPage::widget() const {
    return tab_;
}

} // namespace app
