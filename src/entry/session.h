#pragma once

#include <functional>
#include <memory>

namespace store {
class FileGroup;
class GroupRules;
struct RegattaViews;
struct RuleContext;
class Ui;
} // namespace store

namespace master {
class MasterDatabases;
}

namespace entry {

class ClassesPresenter;
class EntriesPresenter;
class FinalsPresenter;
class GroupsPresenter;
class MasterDataPresenter;
class OptionsPresenter;
class ProtocolPresenter;
class ResultsPresenter;
class ScoringPresenter;
class SharedSettings;

// What one open regatta needs, put together in one place: the file group,
// its record rules installed on its views (with their shared context), the
// tab presenters that work on it, the settings they share and the step that
// runs before every file operation. The desktop program and the command
// line both start from it, so the rules run in both exactly as in the tests.
//
// A presenter is made when it is first asked for: the command line asks for
// none, so its rules are the group's own and no tab's form checks.
class Session {
public:
    explicit Session(store::Ui& ui);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    store::FileGroup& group() { return *group_; }
    store::RegattaViews& views();
    store::GroupRules& rules() { return *rules_; }
    store::RuleContext& ruleContext();
    store::Ui& ui() { return ui_; }

    // The tabs' presenters.
    ClassesPresenter& classes();
    EntriesPresenter& entries();
    GroupsPresenter& groups();
    FinalsPresenter& finals();
    ResultsPresenter& results();
    ScoringPresenter& scoring();
    ProtocolPresenter& protocol();
    MasterDataPresenter& masterData();
    // The options dialog's; its settings file is set by whoever shows it.
    OptionsPresenter& options();
    // Read when a group opens, handed on by whichever tab changes them.
    SharedSettings& sharedSettings();
    // The club and boat-type files, opened with every group created or
    // opened from the moment they are first asked for.
    master::MasterDatabases& masterDatabases();

    // A tab's presenter joins the session: it shares the rules' context.
    void attach(ScoringPresenter& presenter);

    // Runs before every file operation (new, open, close, save, save as,
    // print, exit, regatta CSV import and export): results changed in a
    // race of an earlier group division are scored again here first.
    void setBeforeFileOperation(std::function<void()> step) {
        beforeFileOperation_ = std::move(step);
    }
    void prepareFileOperation();

private:
    store::Ui& ui_;
    // Declared first, so they go after the group that calls them.
    std::unique_ptr<master::MasterDatabases> masterDatabases_;
    std::unique_ptr<store::FileGroup> group_;
    std::unique_ptr<store::GroupRules> rules_;
    std::unique_ptr<SharedSettings> sharedSettings_;
    std::unique_ptr<ClassesPresenter> classes_;
    std::unique_ptr<EntriesPresenter> entries_;
    std::unique_ptr<GroupsPresenter> groups_;
    std::unique_ptr<FinalsPresenter> finals_;
    std::unique_ptr<ResultsPresenter> results_;
    std::unique_ptr<ScoringPresenter> scoring_;
    std::unique_ptr<ProtocolPresenter> protocol_;
    std::unique_ptr<MasterDataPresenter> masterData_;
    std::unique_ptr<OptionsPresenter> options_;
    std::function<void()> beforeFileOperation_;
};

} // namespace entry
