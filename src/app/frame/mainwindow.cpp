#include "app/frame/mainwindow.h"

#include "app/dialogs/entryimportwindows.h"
#include "app/dialogs/infowindow.h"
#include "app/dialogs/inifolderdialog.h"
#include "app/dialogs/kangaroodialog.h"
#include "app/dialogs/optionsdialog.h"
#include "app/frame/context.h"
#include "app/frame/dialoghelpkey.h"
#include "app/frame/keyboardreturn.h"
#include "app/frame/mainmenu.h"
#include "app/frame/page.h"
#include "app/frame/recentfiles.h"
#include "app/frame/startup.h"
#include "app/frame/statusline.h"
#include "app/pages/pagelist.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "entry/mainwindowpresenter.h"
#include "entry/masterdatapresenter.h"
#include "entry/optionspresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "entry/workformpresenter.h"
#include "master/masterdatabases.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QUrl>

namespace app {

using store::Answer;
using store::Buttons;
using store::Icon;
using store::TableId;

namespace {

// Their handlers come from the regatta CSV and XRR exchange; like every operation on
// the whole group they see the changed group races scored first.
const QStringList csvActionNames = {"ActImportCSVFile", "ActExportCSVFile", "ActImportXRR",
                                    "ActExportXRR"};

// "Verzeichnis" keys of the folders the file group's dialogs start in.
const QString openFolderKey = QStringLiteral("DatenLesen");
const QString saveFolderKey = QStringLiteral("DatenSpeichern");
const QString copySourceKey = QStringLiteral("BackupInput");
const QString copyTargetKey = QStringLiteral("BackupOutput");
const QString mainWindowKey = QStringLiteral("FormA");
const QString optionsWindowKey = QStringLiteral("Option");

} // namespace

void MainWindow::runGuarded(const std::function<void()>& command) {
    app::runGuarded(ui_, command);
}

MainWindow::MainWindow(store::Ui& ui, const QString& programFolder, const QString& programName,
                       QWidget* parent)
    : QMainWindow(parent), ui_(ui), programFolder_(store::folderPath(programFolder)),
      programName_(programName), actions_(this, ui), regatta_(std::make_unique<entry::Session>(ui)),
      fileGroup_(&regatta_->group()), shell_(new entry::MainWindowPresenter(*fileGroup_, ui, this)),
      form_(new entry::WorkFormPresenter(fileGroup_->views(), *shell_, ui, this)) {
    // Closing the program prepares like every other file operation.
    shell_->setBeforeFileOperation([this] { regatta_->prepareFileOperation(); });
    createFrame();
    createWorkForm();
    createDataModule();
    createDialogs();
    context_ = std::unique_ptr<Context>(
        new Context{*regatta_, ui_, actions_, location_, session_, *printer_, *workForm_, *this,
                    [this](const QString& topic) { showHelp(topic); }});
    connectActions();
    connectRecentFiles();
    new DialogHelpKey(this, [this](const QString& topic) { showHelp(topic); });
    // After the actions: a tab may take over a menu entry's handler.
    createTabs();
    connectKangarooAction(*context_);
    entryImport_ = new EntryImportWindows(*context_);
    connectExchange();
    returnKeyboardAfterDialogs(this);
}

// The tabs go before the presenters they show.
MainWindow::~MainWindow() {
    delete workForm_;
}

QString MainWindow::productTitle() {
    return QStringLiteral("Vindrella ") + productVersion();
}

QString MainWindow::helpFileName() {
    return QStringLiteral("vindrella-hilfe.html");
}

// --- start-up, in the order the windows depend on each other ------------------

void MainWindow::createFrame() {
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vindrella.png")));
    buildMainMenu(*this, actions_);
    buildToolBar(*this, actions_);
    statusLine_ = new StatusLine(this);
    setStatusBar(statusLine_);
    updateTitle();
    connect(shell_, &entry::MainWindowPresenter::actionEnabledChanged, this,
            [this](const QString& name, bool enabled) {
                if (QAction* target = action(name))
                    target->setEnabled(enabled);
            });
    connect(shell_, &entry::MainWindowPresenter::menuEnabledChanged, this,
            [this](const QString& name, bool enabled) {
                if (QMenu* target = menu(name))
                    target->menuAction()->setEnabled(enabled);
            });
    connect(shell_, &entry::MainWindowPresenter::editEntriesShown, this, [this](int tag) {
        for (QAction* entry : menu("MnBearbeiten")->actions())
            entry->setVisible(entry->data().toInt() == tag);
    });
    shell_->setGroupActionsEnabled(false);
}

void MainWindow::createWorkForm() {
    form_->created();
    workForm_ = new WorkForm(*form_, this);
    setCentralWidget(workForm_);
    connect(workForm_, &WorkForm::captionChanged, this, &MainWindow::updateTitle);

    location_ = store::resolveIniFolder(programFolder_, programName_);
    // The column layouts of the master tab's grids are loaded from
    // GridView.ini as soon as that tab has its grids (createMasterDataTab).
    readStartSettings();
    checkScreen();
}

void MainWindow::createDataModule() {
    store::FileGroup& group = *fileGroup_;
    store::DialogFolders& folders = group.dialogFolders();
    folders.open = session_.folders.value(openFolderKey);
    folders.save = session_.folders.value(saveFolderKey);
    folders.copySource = session_.folders.value(copySourceKey);
    folders.copyTarget = session_.folders.value(copyTargetKey);
    // Start-up goes on after a bad folder: opening a group sets it anew.
    group.setLastFolder(shell_->startTableFolder(folders.open, location_.homeFolder));
    group.setRegattaOptionsSource([this] {
        return store::regattaOptionsFromSettings(store::IniFile(location_.mainSettingsFile));
    });

    connect(&group, &store::FileGroup::captionChanged, workForm_, &WorkForm::setCaption);
    connect(&group, &store::FileGroup::finalSeriesControlsReset, form_,
            [this] { form_->setTabShown(entry::Finale, false); });
    connect(&group, &store::FileGroup::groupOpened, form_, &entry::WorkFormPresenter::groupOpened);
    connect(&group, &store::FileGroup::groupClosed, form_, &entry::WorkFormPresenter::groupClosed);
    // The finish-entry window is hidden on groupClosed once it exists.
}

void MainWindow::createDialogs() {
    // The order of creation: class multi-selection, finish entry, the
    // printed entry and results lists, new club, helmsman address, the
    // check-in, club, start check and entry-fee lists, options, new boat
    // type, the information window, more results lists, receipts, finish
    // check list, group formation, the master tab's column choosers, club and
    // boat-type search, start time, entry import, kangaroo start with its
    // list, the ini folder, finish recording sheet, import error log,
    // prize-giving list, boat check list, team list. Each window joins this
    // order when it is built.
    entry::OptionsPresenter& options = regatta_->options();
    options.setSettingsFile(location_.mainSettingsFile);
    options.setRegattaPost([this](store::View& regatta) {
        return regatta_->rules().regatta().postByProgram(regatta);
    });
    connect(&options, &entry::OptionsPresenter::applied, this,
            [this, &options] { session_.fontSizes = options.fontSizes(); });
    optionsDialog_ = new OptionsDialog(options, this);
    if (const QString stored = session_.windowPositions.value(optionsWindowKey);
        !stored.isEmpty()) {
        const store::WindowPosition position = store::applyWindowPosition(
            {optionsDialog_->x(), optionsDialog_->y(), 0, 0, store::WindowState::Normal}, stored,
            false);
        optionsDialog_->move(position.left, position.top);
    }
    infoWindow_ = new InfoWindow(this);
    iniFolderDialog_ = new IniFolderDialog(ui_, location_, this);
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void MainWindow::connectActions() {
    store::FileGroup& group = *fileGroup_;
    auto prepared = [this](std::function<void()> operation) {
        return [this, operation] {
            prepareFileOperation();
            operation();
        };
    };
    const QHash<QString, std::function<void()>> handlers = {
        {"ActFileNew", prepared([&group] { group.newGroup(); })},
        {"ActFileOpen", prepared([&group] { group.openGroup(); })},
        {"ActFileClose", prepared([&group] { group.close(); })},
        {"ActFileSave", [this] { saveRouting(); }},
        {"ActFileSaveAs", [this] { saveAsRouting(); }},
        {"DateiBackup", [&group] { group.copyGroup(); }},
        {"DateiDelete", [&group] { group.deleteGroup(); }},
        {"MnUserPath", [this] { chooseIniFolder(); }},
        {"DateiSetPrinter", [this] { setUpPrinter(); }},
        {"ActFilePrint", [this] { printRouting(); }},
        {"AnwendungBeenden", [this] { close(); }},
        {"ActHilfe", [this] { showHelp(); }},
        {"ActInfo", [this] { infoWindow_->exec(); }},
        {"ActOptionen", [this] { showOptions({}); }},
        {"ActOptVeranstalter", [this] { showOptions(entry::OptionsPage::Veranstalter); }},
        {"ActOptDaten", [this] { showOptions(entry::OptionsPage::Daten); }},
        {"ActOptListenDruck", [this] { showOptions(entry::OptionsPage::ListenDruck); }},
        {"ActOptHtml", [this] { showOptions(entry::OptionsPage::Html); }},
        {"ActClubHilfe",
         [this] { ui_.message(Icon::Information, QStringLiteral("Act_Club-Hilfe"), Buttons::Ok); }},
        {"ActBootHilfe",
         [this] { ui_.message(Icon::Information, QStringLiteral("Act_Boot-Hilfe"), Buttons::Ok); }},
    };
    for (QAction* each : actions_.actions()) {
        const QString name = each->objectName();
        if (const auto handler = handlers.find(name); handler != handlers.end()) {
            actions_.setHandler(name, handler.value());
            continue;
        }
        // Entries whose windows are still to come say so rather than do
        // nothing.
        actions_.setHandler(name, [this] {
            ui_.message(
                Icon::Information,
                QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar."),
                Buttons::Ok);
        });
    }
}

// Every group opened or saved under a name joins the list; one chosen from
// it opens like one chosen in the open dialog.
void MainWindow::connectRecentFiles() {
    recentFiles_ =
        new RecentFiles(menu(QStringLiteral("MnDatei")), action(QStringLiteral("AnwendungBeenden")),
                        recentFileList_, ui_, [this](const QString& file) {
                            prepareFileOperation();
                            fileGroup_->openFile(file);
                        });
    connect(fileGroup_, &store::FileGroup::captionChanged, this, [this](const QString& caption) {
        if (!caption.isEmpty() && fileGroup_->isOpen() && !fileGroup_->isUntitled() &&
            QFileInfo(fileGroup_->groupFileName()).isFile())
            recentFiles_->add(fileGroup_->groupFileName());
    });
}

void MainWindow::setHandler(const QString& actionName, std::function<void()> handler) {
    if (csvActionNames.contains(actionName))
        handler = [this, command = std::move(handler)] {
            prepareFileOperation();
            command();
        };
    actions_.setHandler(actionName, std::move(handler));
}

// --- the tabs -------------------------------------------------------------------

// Every page in its tab, its controls in their groups, its steps on leaving
// and entering; the settings several tabs share are read before any tab's
// own steps for the opened group.
void MainWindow::createTabs() {
    entry::SharedSettings& shared = regatta_->sharedSettings();
    connect(fileGroup_, &store::FileGroup::groupOpened, &shared,
            [this, &shared] { shared.load(location_.mainSettingsFile); });
    connect(&regatta_->options(), &entry::OptionsPresenter::currentFactorChanged, &shared,
            &entry::SharedSettings::setCurrentFactor);
    pages_ = createPages(*context_);
    for (const std::unique_ptr<Page>& each : pages_) {
        Page* page = each.get();
        workForm_->setTabContent(page->tab(), page->widget());
        for (const GroupMember& member : page->controlGroups())
            workForm_->addToGroup(member.group, member.control);
        auto leave = [this, page] {
            bool left = true;
            runGuarded([&] { left = page->leave(); });
            return left;
        };
        auto enter = [this, page] { runGuarded([page] { page->enter(); }); };
        form_->setTabHooks(page->tab(), {leave, enter});
        page->readSettings(session_);
    }
}

Page* MainWindow::page(entry::FormTab tab) const {
    for (const std::unique_ptr<Page>& each : pages_)
        if (each->tab() == tab)
            return each.get();
    return nullptr;
}

entry::OptionsPresenter& MainWindow::optionsPresenter() const {
    return regatta_->options();
}

// --- settings -----------------------------------------------------------------

void MainWindow::readStartSettings() {
    const store::IniFile settings(location_.mainSettingsFile);
    session_ = store::readSessionSettings(settings);
    recentFileList_ = readRecentFiles(settings);
}

void MainWindow::writeExitSettings() {
    const store::DialogFolders& folders = fileGroup_->dialogFolders();
    auto keep = [this](const QString& key, const QString& folder) {
        if (!folder.isEmpty())
            session_.folders[key] = store::folderPath(folder);
    };
    keep(openFolderKey, folders.open);
    keep(saveFolderKey, folders.save);
    keep(copySourceKey, folders.copySource);
    keep(copyTargetKey, folders.copyTarget);
    for (const std::unique_ptr<Page>& page : pages_)
        page->writeSettings(session_);

    const QRect frame = normalGeometry();
    store::WindowPosition position{frame.x(), frame.y(), frame.width(), frame.height(),
                                   isMaximized() ? store::WindowState::Maximised
                                                 : store::WindowState::Normal};
    session_.windowPositions[mainWindowKey] = store::windowPositionText(position);
    // A dialog never placed has no position worth keeping.
    if (optionsDialog_->testAttribute(Qt::WA_Moved)) {
        const QRect options = optionsDialog_->geometry();
        session_.windowPositions[optionsWindowKey] =
            store::windowPositionText({options.x(), options.y(), options.width(), options.height(),
                                       store::WindowState::Normal});
    }

    store::IniFile ini(location_.mainSettingsFile);
    store::writeSessionSettings(ini, session_);
    writeRecentFiles(ini, recentFileList_);
    if (!ini.save())
        ui_.message(Icon::Warning,
                    QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r") +
                        ini.errorString(),
                    Buttons::Ok);
}

void MainWindow::showAsStored() {
    resize(1024, 720);
    const QString stored = session_.windowPositions.value(mainWindowKey);
    store::WindowPosition position{x(), y(), width(), height(), store::WindowState::Normal};
    if (!stored.isEmpty())
        position = store::applyWindowPosition(position, stored, true);
    const QRect wanted(position.left, position.top, position.width, position.height);
    // A place on a screen that is no longer there is not kept.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen && wanted.width() > 0 && wanted.height() > 0) {
        resize(wanted.size());
        move(wanted.topLeft());
    }
    if (position.state == store::WindowState::Maximised)
        showMaximized();
    else
        show();
    // The keyboard belongs to the program from the start, also where no
    // window manager hands it over.
    activateWindow();
}

void MainWindow::checkScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->size().width() != 640)
        return;
    ui_.message(Icon::Error,
                QStringLiteral("Die eingestellte Bildschirmauflösung beträgt 640 x 480 !\r"
                               "Vindrella benötigt mindestens eine Auflösung von 800 x 600 !\r"
                               "Eine Auflösung von 1024 x 768 ist aber sehr wünschenswert und "
                               "erleichtert die Arbeit."),
                Buttons::Ok);
}

// --- state of the menus -------------------------------------------------------

void MainWindow::updateTitle() {
    const QString caption = workForm_ ? workForm_->caption() : QString();
    setWindowTitle(caption.isEmpty()
                       ? productTitle()
                       : productTitle() + QStringLiteral(" - [") + caption + QLatin1Char(']'));
}

bool MainWindow::event(QEvent* event) {
    // Every hint's long text goes to the status line, not only while the
    // status bar has nothing else to show.
    if (event->type() == QEvent::StatusTip) {
        statusLine_->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// --- the file menu -----------------------------------------------------------

bool MainWindow::openFile(const QString& rFile) {
    return fileGroup_->openFile(rFile);
}

void MainWindow::setBeforeFileOperation(std::function<void()> step) {
    regatta_->setBeforeFileOperation(std::move(step));
}

void MainWindow::prepareFileOperation() {
    regatta_->prepareFileOperation();
}

void MainWindow::saveRouting() {
    prepareFileOperation();
    // Save posts the pending edits and sends an untitled group to Save As.
    if (fileGroup_->isOpen())
        fileGroup_->save();
}

void MainWindow::saveAsRouting() {
    prepareFileOperation();
    if (fileGroup_->isOpen() && fileGroup_->postPendingEdits())
        fileGroup_->saveAs();
}

void MainWindow::printRouting() {
    prepareFileOperation();
    if (!fileGroup_->postPendingEdits())
        return;
    // The print tab resets its class choice and copies on entering once
    // it has its controls.
    workForm_->showTab(WorkForm::Drucken);
}

void MainWindow::setUpPrinter() {
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    dialog.exec();
}

void MainWindow::chooseIniFolder() {
    iniFolderDialog_->choose();
}

void MainWindow::showOptions(std::optional<entry::OptionsPage> page) {
    if (!fileGroup_->isOpen())
        return;
    // The ini folder may have moved since the last time.
    regatta_->options().setSettingsFile(location_.mainSettingsFile);
    optionsDialog_->showOptions(session_.fontSizes, page);
}

QUrl MainWindow::helpUrl(const QString& topic) const {
    const Page* front = page(workForm_->currentTab());
    const QString chosen = !topic.isEmpty() ? topic : front ? front->helpTopic() : helpFileName();
    const QString page = chosen.section(QLatin1Char('#'), 0, 0);
    QUrl url = QUrl::fromLocalFile(location_.dataFolder + page);
    // A page that is missing from an older installation: its tab is
    // described on the first page too.
    if (!QFileInfo(url.toLocalFile()).isFile())
        return QUrl::fromLocalFile(location_.dataFolder + helpFileName());
    const QString section = chosen.section(QLatin1Char('#'), 1);
    if (!section.isEmpty())
        url.setFragment(section);
    return url;
}

void MainWindow::showHelp(const QString& topic) {
    const QUrl url = helpUrl(topic);
    const QString file = url.toLocalFile();
    if (!QFileInfo(file).isFile()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Die Online-Hilfe für Vindrella \r\"") +
                        QDir::toNativeSeparators(file) + QStringLiteral("\"") +
                        QStringLiteral("\r") + QStringLiteral("wurde nicht gefunden!") +
                        QStringLiteral("\r") +
                        QStringLiteral("Dies Programm wird im gleichen Verzeichnis wie ") +
                        programName_ + QStringLiteral(" erwartet."),
                    Buttons::Ok);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        ui_.message(Icon::Warning,
                    QStringLiteral("Die Online-Hilfe für Vindrella \r\"") +
                        QDir::toNativeSeparators(file) +
                        QStringLiteral("\"\rkonnte nicht geöffnet werden!\rBitte öffnen Sie "
                                       "die Datei mit einem Web-Browser."),
                    Buttons::Ok);
}

// --- closing -----------------------------------------------------------------

bool MainWindow::confirmExit() {
    // The master files are closed before the settings are written.
    shell_->setExitSteps([this] {
        if (!regatta_->masterDatabases().close() || !regatta_->masterData().close())
            return false;
        writeExitSettings();
        return true;
    });
    return shell_->confirmExit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool confirmed = false;
    runGuarded([&] { confirmed = confirmExit(); });
    if (confirmed)
        event->accept();
    else
        event->ignore();
}

} // namespace app
