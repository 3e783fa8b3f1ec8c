/*
 * Builds and owns everything one open regatta needs: the constructor makes the file group and the
 * rules on it, and each accessor makes its presenter or helper on the first call and returns that
 * same object afterwards. Presenters get either the group and the rules, or the group's views, the
 * Ui and the rules' context. The scoring presenter alone gets its context through attach rather
 * than its constructor. The destructor drops the presenters before the rules. The group then goes
 * with the members, and the master databases, declared before it, go after it.
 */
#include "entry/session.h"

#include "entry/classespresenter.h"
#include "entry/entriespresenter.h"
#include "entry/finalspresenter.h"
#include "entry/groupspresenter.h"
#include "entry/masterdatapresenter.h"
#include "entry/optionspresenter.h"
#include "entry/protocolpresenter.h"
#include "entry/resultspresenter.h"
#include "entry/scoringpresenter.h"
#include "entry/sharedsettings.h"
#include "master/masterdatabases.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/regattaviews.h"

namespace entry {

// group_ is declared before rules_, so the group already exists when the rules are built on it;
// members are initialised in declaration order, not in the order of this list.
Session::Session(store::Ui& ui)
    : ui_(ui), group_(std::make_unique<store::FileGroup>(ui)),
      rules_(std::make_unique<store::GroupRules>(*group_, ui)) {}

// The presenters leave the rules, and the rules the group's hooks, before
// the group goes.
Session::~Session() {
    // These resets fix the order: every presenter first, then the rules. sharedSettings_, group_
    // and masterDatabases_ go afterwards with the members, in reverse declaration order.
    options_.reset();
    masterData_.reset();
    protocol_.reset();
    scoring_.reset();
    results_.reset();
    finals_.reset();
    groups_.reset();
    entries_.reset();
    classes_.reset();
    rules_.reset();
}

store::RegattaViews& Session::views() {
    return group_->views();
}

store::RuleContext& Session::ruleContext() {
    return rules_->context();
}

ClassesPresenter& Session::classes() {
    if (!classes_)
        classes_ = std::make_unique<ClassesPresenter>(*group_, *rules_, ui_);
    return *classes_;
}

EntriesPresenter& Session::entries() {
    if (!entries_)
        entries_ = std::make_unique<EntriesPresenter>(*group_, *rules_, ui_);
    return *entries_;
}

// The groups and finals presenters take the views and a pointer to the rules' context instead of
// the group and rules.
GroupsPresenter& Session::groups() {
    if (!groups_)
        groups_ = std::make_unique<GroupsPresenter>(views(), ui_, &ruleContext());
    return *groups_;
}

FinalsPresenter& Session::finals() {
    if (!finals_)
        finals_ = std::make_unique<FinalsPresenter>(views(), ui_, &ruleContext());
    return *finals_;
}

ResultsPresenter& Session::results() {
    if (!results_)
        results_ = std::make_unique<ResultsPresenter>(*group_, *rules_, ui_);
    return *results_;
}

ScoringPresenter& Session::scoring() {
    if (!scoring_) {
        // Built without a context; attach hands it the rules' context before any caller gets the
        // presenter.
        scoring_ = std::make_unique<ScoringPresenter>(views(), ui_);
        attach(*scoring_);
    }
    return *scoring_;
}

ProtocolPresenter& Session::protocol() {
    if (!protocol_)
        protocol_ = std::make_unique<ProtocolPresenter>(*group_, *rules_, ui_);
    return *protocol_;
}

MasterDataPresenter& Session::masterData() {
    if (!masterData_)
        masterData_ = std::make_unique<MasterDataPresenter>(*group_, *rules_, ui_);
    return *masterData_;
}

OptionsPresenter& Session::options() {
    if (!options_)
        options_ = std::make_unique<OptionsPresenter>(views().regatta, ui_, QString());
    return *options_;
}

SharedSettings& Session::sharedSettings() {
    if (!sharedSettings_)
        sharedSettings_ = std::make_unique<SharedSettings>();
    return *sharedSettings_;
}

master::MasterDatabases& Session::masterDatabases() {
    if (!masterDatabases_) {
        masterDatabases_ = std::make_unique<master::MasterDatabases>(ui_);
        // The databases join the group's hooks only once, on the first call. Declared before
        // group_, masterDatabases_ is destroyed after it, so the pointer the group holds stays
        // valid while the group lives.
        group_->addHooks(masterDatabases_.get());
    }
    return *masterDatabases_;
}

void Session::attach(ScoringPresenter& presenter) {
    presenter.setRuleContext(&ruleContext());
}

void Session::prepareFileOperation() {
    // Does nothing while no step has been set.
    if (beforeFileOperation_)
        beforeFileOperation_();
}

} // namespace entry
