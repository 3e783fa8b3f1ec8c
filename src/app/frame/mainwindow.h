#pragma once

#include "app/frame/actionlist.h"
#include "app/frame/workform.h"
#include "store/inifolder.h"
#include "store/settings.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
class MainWindowPresenter;
class WorkFormPresenter;
} // namespace entry

namespace app {

struct Context;
class EntryImportWindows;
class InfoWindow;
class IniFolderDialog;
class OptionsDialog;
class Page;
class RecentFiles;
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
    entry::OptionsPresenter& optionsPresenter() const;
    StatusLine* statusLine() const { return statusLine_; }
    // The page of a tab, as the list of pages made it.
    Page* page(entry::FormTab tab) const;
    // What the tabs, dialogs and menu features have of the window.
    Context& context() const { return *context_; }
    // The window positions the settings hold ("Fenster"); dialogs keep
    // their places here, and all are written at exit.
    QMap<QString, QString>& windowPositions() { return session_.windowPositions; }
    // The start folders of the file dialogs the settings hold ("Verzeichnis").
    QMap<QString, QString>& dialogFolderSettings() { return session_.folders; }
    store::FileGroup& fileGroup() const { return *fileGroup_; }
    // The regattas opened last, at the foot of the file menu.
    RecentFiles* recentFiles() const { return recentFiles_; }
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
    void connectActions();
    void connectRecentFiles();
    // The regatta CSV and the XRR results export and import of the file menu.
    void connectExchange();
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
    QStringList recentFileList_;
    ActionList actions_;
    std::unique_ptr<entry::Session> regatta_;
    store::FileGroup* fileGroup_ = nullptr; // the session's
    entry::MainWindowPresenter* shell_;
    entry::WorkFormPresenter* form_;
    WorkForm* workForm_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    InfoWindow* infoWindow_ = nullptr;
    IniFolderDialog* iniFolderDialog_ = nullptr;
    EntryImportWindows* entryImport_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;
    OptionsDialog* optionsDialog_ = nullptr;
    std::unique_ptr<Context> context_;
    // After the session: the pages go before the presenters they show.
    std::vector<std::unique_ptr<Page>> pages_;
};

} // namespace app
