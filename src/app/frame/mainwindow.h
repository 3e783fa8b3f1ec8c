#pragma once

#include "app/frame/actionlist.h"
#include "app/frame/workform.h"
#include "store/inifolder.h"
#include "store/settings.h"

#include <QHash>
#include <QMainWindow>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace store {
class FileGroup;
class GroupRules;
class Ui;
} // namespace store

namespace entry {
class OptionsPresenter;
class Session;
enum class OptionsPage;
class ClassesPresenter;
class MasterDataPresenter;
class EntriesPresenter;
class FinalsPresenter;
class GroupsPresenter;
class ProtocolPresenter;
class ResultsPresenter;
class ScoringPresenter;
class SharedSettings;
class MainWindowPresenter;
class WorkFormPresenter;
} // namespace entry

namespace output {
class PrintModel;
}

namespace app {

class ClubsAndBoats;
class MasterDataTab;
class EntriesTab;
class EntryImportWindows;
class FinalsTab;
class GroupsTab;
class InfoWindow;
class IniFolderDialog;
class OptionsDialog;
class PrintTab;
class ResultsTab;
class ScoringTab;
class StatusLine;

// The frame of the program: menus, toolbar and status line around the work
// form, the state of the menus, the file menu and closing the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds every window in start-up order. The program folder holds the
    // help and the pointer to the ini folder; the program name names the
    // main settings file ("vindrella.ini").
    MainWindow(store::Ui& ui, const QString& programFolder, const QString& programName,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString productTitle(); // "Vindrella 4.6aP"
    static QString helpFileName(); // "vindrella-hilfe.html"

    QAction* action(const QString& name) const { return actions_.action(name); }
    QMenu* menu(const QString& name) const { return actions_.menu(name); }
    // What a menu entry does; replaces the "not yet available" note.
    void setHandler(const QString& actionName, std::function<void()> handler);

    // Runs before every file operation (new, open, close, save, save as,
    // print, exit, regatta CSV import and export): results changed in a race
    // of an earlier group division are scored again here first.
    void setBeforeFileOperation(std::function<void()> step);
    void prepareFileOperation();

    WorkForm* workForm() const { return workForm_; }
    OptionsDialog* optionsDialog() const { return optionsDialog_; }
    entry::OptionsPresenter& optionsPresenter() const { return *optionsPresenter_; }
    StatusLine* statusLine() const { return statusLine_; }
    ScoringTab* scoringTab() const { return scoringTab_; }
    entry::ProtocolPresenter& protocolPresenter() const { return *protocol_; }
    entry::EntriesPresenter& entriesPresenter() const { return *entries_; }
    EntriesTab* entriesTab() const { return entriesTab_; }
    PrintTab* printTab() const { return printTab_; }
    entry::ResultsPresenter& resultsPresenter() const { return *results_; }
    ResultsTab* resultsTab() const { return resultsTab_; }
    GroupsTab* groupsTab() const { return groupsTab_; }
    FinalsTab* finalsTab() const { return finalsTab_; }
    ClubsAndBoats* clubsAndBoats() const { return clubsAndBoats_; }
    // The "Stammdaten" tab and its sailor master file.
    MasterDataTab* masterDataTab() const { return masterDataTab_; }
    entry::MasterDataPresenter& masterDataPresenter() const { return *masterData_; }
    // The window positions the settings hold ("Fenster"); dialogs keep
    // their places here, and all are written at exit.
    QMap<QString, QString>& windowPositions() { return session_.windowPositions; }
    // The start folders of the file dialogs the settings hold ("Verzeichnis").
    QMap<QString, QString>& dialogFolderSettings() { return session_.folders; }
    store::FileGroup& fileGroup() const { return *fileGroup_; }
    // The entry import's dialog and log window.
    EntryImportWindows* entryImport() const { return entryImport_; }
    // The open regatta: file group, record rules, presenters.
    entry::Session& regattaSession() const { return *regatta_; }
    store::IniLocation& iniLocation() { return location_; }
    QPrinter& printer() const { return *printer_; }

    // Shows the window where it was left at the last exit.
    void showAsStored();
    // Opens a group at start (the file named on the command line).
    bool openFile(const QString& rFile);

    // The rules of the window's menus and of the work form.
    entry::MainWindowPresenter& presenter() const { return *shell_; }
    entry::WorkFormPresenter& workFormPresenter() const { return *form_; }

    // The help, at a section when one is named ("wertung").
    // F1: the help page of the tab in front, or the given topic
    // ("page.html#section").
    void showHelp(const QString& topic = QString());
    QUrl helpUrl(const QString& topic = QString()) const;
    // The confirmation, the close of the group and the settings written at
    // exit; false when the program stays open.
    bool confirmExit();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runGuarded(const std::function<void()>& command);
    void createFrame();
    void createWorkForm();
    void createDataModule();
    void createDialogs();
    void createTabs();
    void createClassesTab();
    void createScoringTab();
    void createPrintTab();
    void createProtocolTab();
    void createResultsTab();
    void connectResultsModes();
    void createEntriesTab();
    void createMasterDataTab();
    void createGroupsTab();
    void createFinalsTab();
    void connectActions();
    // The regatta CSV export and import of the file menu.
    void connectRegattaCsv();
    void createMasterDatabases();
    void readStartSettings();
    void writeExitSettings();
    void checkScreen();

    void updateTitle();
    void saveRouting();
    void saveAsRouting();
    void printRouting();
    void setUpPrinter();
    void chooseIniFolder();
    // Without a page the dialog opens on the page it showed last.
    void showOptions(std::optional<entry::OptionsPage> page);

    store::Ui& ui_;
    QString programFolder_;
    QString programName_;
    store::IniLocation location_;
    store::SessionSettings session_;
    ActionList actions_;
    QHash<QAction*, QMetaObject::Connection> placeholders_;
    std::unique_ptr<entry::Session> regatta_;
    store::FileGroup* fileGroup_ = nullptr; // the session's
    std::unique_ptr<entry::ClassesPresenter> classes_;
    std::unique_ptr<entry::ProtocolPresenter> protocol_;
    std::unique_ptr<entry::ResultsPresenter> results_;
    std::unique_ptr<entry::ScoringPresenter> scoring_;
    std::unique_ptr<output::PrintModel> printModel_;
    std::unique_ptr<entry::EntriesPresenter> entries_;
    std::unique_ptr<entry::MasterDataPresenter> masterData_;
    MasterDataTab* masterDataTab_ = nullptr;
    EntriesTab* entriesTab_ = nullptr;
    std::unique_ptr<entry::GroupsPresenter> groups_;
    GroupsTab* groupsTab_ = nullptr;
    std::unique_ptr<entry::FinalsPresenter> finals_;
    FinalsTab* finalsTab_ = nullptr;
    entry::MainWindowPresenter* shell_;
    entry::WorkFormPresenter* form_;
    WorkForm* workForm_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    ScoringTab* scoringTab_ = nullptr;
    PrintTab* printTab_ = nullptr;
    ResultsTab* resultsTab_ = nullptr;
    ClubsAndBoats* clubsAndBoats_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    InfoWindow* infoWindow_ = nullptr;
    IniFolderDialog* iniFolderDialog_ = nullptr;
    EntryImportWindows* entryImport_ = nullptr;
    entry::OptionsPresenter* optionsPresenter_ = nullptr;
    entry::SharedSettings* sharedSettings_ = nullptr;
    OptionsDialog* optionsDialog_ = nullptr;
};

} // namespace app
