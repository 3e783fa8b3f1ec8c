// Renders the main window with a regatta open into a PNG, without a display:
//   QT_QPA_PLATFORM=offscreen vindrella-screenshot OUT.png [GROUP.r04]
//       [--tab NAME] [--size WIDTHxHEIGHT]
//       [--score CLASS [--races 1,2,...] [--discards N] [--details BITS]]
//       [--options PAGE]
//       [--print CLASS [--type T]] [--results CLASS,RACE]
//       [--entries CLASS] [--import-dialog] [--import-log FILE.csv] [--publish]
//       [--kangaroo HH:MM] [--groups-wizard PANEL] [--master SEGLER.db] [--menu MnDatei]
// Without a group file a new, untitled group is shown. --tab brings a tab
// to the front by its caption (a hidden one is shown for the picture); the
// window is 1024 x 768 unless --size says otherwise; --score runs the
// scoring tab for a class as a user would (marks the races, sets the
// discards and details, "Start"); --options draws page 1 to 4 of the
// options dialog instead; --print chooses a class (and a list type) on the
// print tab and shows it; --results chooses a class and a race on the tab
// "Ergebnisse"; --entries chooses a class (or "A") on the entries tab and
// shows it; --import-dialog draws the entry import dialog with an example
// map, --import-log imports a RaceOffice download into the regatta and
// draws the error log window; --kangaroo draws the dialog "Känguruh-Start" instead, with the
// start list computed for that planned race duration. --groups-wizard draws
// panel 1 to 15 of the wizard of the tab "Gruppen" as the wizard reaches it
// (panels 6 to 10 need races sailed in the grouping). --master opens a
// sailor master file on the tab "Stammdaten".

#include "app/dialogs/entryimportdialog.h"
#include "app/dialogs/entryimportwindows.h"
#include "app/dialogs/importlogwindow.h"
#include "app/dialogs/kangaroodialog.h"
#include "app/dialogs/optionsdialog.h"
#include "app/frame/context.h"
#include "app/dialogs/publishdialog.h"
#include "app/frame/mainwindow.h"
#include "app/frame/startup.h"
#include "app/frame/statusline.h"
#include "app/frame/workform.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/pages/groups/groupstab.h"
#include "app/pages/groups/groupwizarddialog.h"
#include "app/pages/print/printtab.h"
#include "app/pages/scoring/scoringtab.h"
#include "app/widgets/hint.h"
#include "entry/entriespresenter.h"
#include "entry/groupwizard.h"
#include "entry/kangaroopresenter.h"
#include "entry/masterdatapresenter.h"
#include "entry/protocolpresenter.h"
#include "entry/resultspresenter.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "exchange/entryimportpresenter.h"
#include "master/defaultfiles.h"
#include "master/masterdatabases.h"
#include "store/classtable.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/publishsettings.h"
#include "store/regattaviews.h"
#include "store/safewriter.h"
#include "store/ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <utility>

namespace {

// Prints what a user would have been asked and declines everything.
class PrintingUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString& text, store::Buttons buttons) override {
        QTextStream(stderr) << text << '\n';
        if (buttons == store::Buttons::Ok || buttons == store::Buttons::OkCancel)
            return store::Answer::Ok;
        return buttons == store::Buttons::YesCancel ? store::Answer::Cancel : store::Answer::No;
    }
    QString openFileName(const store::FileDialog&) override { return std::exchange(openFile, {}); }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
    QString openFile; // the answer to the next open dialog
};

struct Options {
    QStringList files; // picture, regatta
    QString tab;
    QSize size{1024, 768};
    QString scoreClass;
    QList<int> races;
    int discards = -1;
    int details = -1;
    int optionsPage = 0;
    QString printClass;
    int printType = 0;
    QString protocolClass;
    QString resultsChoice; // "class,race"
    QString entriesClass;
    bool importDialog = false;
    QString importLog; // a CSV file
    QString kangarooDuration;
    int groupsPanel = 0;
    QString masterFile;
    QString menu; // object name of a menu of the window ("MnDatei")
    bool publishDialog = false;
};

bool parse(const QStringList& arguments, Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--tab") && hasValue) {
            options.tab = arguments[++i];
        } else if (a == QLatin1String("--menu") && hasValue) {
            options.menu = arguments[++i];
        } else if (a == QLatin1String("--size") && hasValue) {
            const QStringList parts = arguments[++i].split(QLatin1Char('x'));
            options.size = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
            if (!options.size.isValid())
                return false;
        } else if (a == QLatin1String("--score") && hasValue) {
            options.scoreClass = arguments[++i];
        } else if (a == QLatin1String("--races") && hasValue) {
            for (const QString& race : arguments[++i].split(QLatin1Char(',')))
                options.races << race.toInt();
        } else if (a == QLatin1String("--discards") && hasValue) {
            options.discards = arguments[++i].toInt();
        } else if (a == QLatin1String("--details") && hasValue) {
            options.details = arguments[++i].toInt();
        } else if (a == QLatin1String("--options") && hasValue) {
            options.optionsPage = arguments[++i].toInt();
            if (options.optionsPage < 1 || options.optionsPage > 4)
                return false;
        } else if (a == QLatin1String("--print") && hasValue) {
            options.printClass = arguments[++i];
        } else if (a == QLatin1String("--protocol") && hasValue) {
            options.protocolClass = arguments[++i];
        } else if (a == QLatin1String("--results") && hasValue) {
            options.resultsChoice = arguments[++i];
        } else if (a == QLatin1String("--entries") && hasValue) {
            options.entriesClass = arguments[++i];
        } else if (a == QLatin1String("--publish")) {
            options.publishDialog = true;
        } else if (a == QLatin1String("--import-dialog")) {
            options.importDialog = true;
        } else if (a == QLatin1String("--import-log") && hasValue) {
            options.importLog = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (a == QLatin1String("--master") && hasValue) {
            options.masterFile = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (a == QLatin1String("--kangaroo") && hasValue) {
            options.kangarooDuration = arguments[++i];
        } else if (a == QLatin1String("--groups-wizard") && hasValue) {
            options.groupsPanel = arguments[++i].toInt();
            if (options.groupsPanel < 1 || options.groupsPanel > 15)
                return false;
        } else if (a == QLatin1String("--type") && hasValue) {
            options.printType = arguments[++i].toInt();
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            options.files << a;
        }
    }
    return !options.files.isEmpty() && options.files.size() <= 2;
}

// A tab by its caption ("Wf-Protokoll") or its name, -1 for none.
int tabOf(const QString& name) {
    for (int tab = 0; tab < app::WorkForm::tabCount; ++tab)
        if (app::WorkForm::tabCaption(app::WorkForm::Tab(tab)).compare(name, Qt::CaseInsensitive) ==
                0 ||
            app::WorkForm::tabName(app::WorkForm::Tab(tab)).compare(name, Qt::CaseInsensitive) == 0)
            return tab;
    return -1;
}

// The scoring tab as a user fills it in: class, races, discards, Start,
// then the detail boxes.
void score(app::Context& context, const Options& options) {
    context.workForm.showTab(app::WorkForm::Wertung);
    app::ScoringTab* tab = context.workForm.tabWidget<app::ScoringTab>(app::WorkForm::Wertung);
    auto* field = tab->findChild<QLineEdit*>(QStringLiteral("EdWeKlNr"));
    field->setFocus();
    field->setText(options.scoreClass);
    Q_EMIT field->textEdited(options.scoreClass);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    for (int race : options.races)
        if (auto* box = tab->findChild<QCheckBox*>(QStringLiteral("ChBWeWf%1").arg(race)))
            box->setChecked(true);
    if (options.discards >= 0)
        tab->findChild<QSpinBox*>(QStringLiteral("SpinEdWeStreich"))->setValue(options.discards);
    tab->findChild<QPushButton*>(QStringLiteral("WeStart"))->click();
    if (options.details < 0)
        return;
    const char* boxes[] = {"ChBoxWeClub", "ChBoxWeBoot", "ChBoxWeGesZt", "ChBoxWeBerZt"};
    for (int bit = 0; bit < 4; ++bit) {
        auto* box = tab->findChild<QCheckBox*>(QString::fromLatin1(boxes[bit]));
        if (box->isEnabled())
            box->setChecked(options.details & (1 << bit));
    }
}

// The first primary class of the open group as its number, empty without one.
QString firstPrimaryClass(app::Context& context) {
    store::ClassTable classes;
    classes.reload(context.session.group().views().klass);
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && classes[n].isPrimary())
            return QString::number(n);
    return {};
}

// The print tab with a list type and a class chosen.
void choosePrint(app::Context& context, const Options& options) {
    context.workForm.showTab(app::WorkForm::Drucken);
    output::PrintModel& model =
        context.workForm.tabWidget<app::PrintTab>(app::WorkForm::Drucken)->model();
    if (options.printType > 0)
        model.chooseListType(options.printType);
    model.acceptClass(options.printClass);
}

// The results tab with a class and a race chosen as a user types them.
void chooseResults(app::Context& context, const QString& choice) {
    context.workForm.showTab(app::WorkForm::Ergebnisse);
    entry::ResultsPresenter& results = context.session.results();
    results.typeClass(choice.section(QLatin1Char(','), 0, 0));
    if (!results.leaveClass())
        return;
    results.typeRace(choice.section(QLatin1Char(','), 1, 1));
    results.leaveRace();
}

// The wizard's way to a panel: the button that opens it and the choices
// made on the way ("n" Weiter, "f" fixed groups, "m" manual).
struct WizardWay {
    entry::GroupWizard::Start start;
    const char* steps;
};

WizardWay wayTo(int panel) {
    using Start = entry::GroupWizard::Start;
    switch (panel) {
    case 2:
        return {Start::First, "n"};
    case 11:
        return {Start::First, "nn"};
    case 3:
        return {Start::First, "nnn"};
    case 15:
        return {Start::First, "nnmn"};
    case 12:
        return {Start::First, "fn"};
    case 4:
        return {Start::First, "fnn"};
    case 5:
        return {Start::First, "fnnn"};
    case 13:
        return {Start::First, "fnmn"};
    case 14:
        return {Start::First, "fnmnn"};
    case 6:
    case 7:
        return {Start::Regroup, "n"};
    case 10:
        return {Start::Regroup, ""};
    case 8:
        return {Start::Final, "n"};
    case 9:
        return {Start::Final, "nn"};
    default:
        return {Start::First, ""};
    }
}

// Opens the wizard on the tab "Gruppen", walks it to the panel and takes
// its picture; false when the wizard did not get there.
bool groupsWizardPicture(app::Context& context, entry::WorkFormPresenter& form, int panel, QPixmap& picture) {
    context.workForm.showTab(app::WorkForm::Segler); // the classes tab's rules first
    form.setTabShown(entry::Gruppen, true);
    context.workForm.showTab(app::WorkForm::Gruppen);
    const WizardWay way = wayTo(panel);
    bool reached = false;
    context.workForm.tabWidget<app::GroupsTab>(app::WorkForm::Gruppen)
        ->runWizard(way.start, [&](app::GroupWizardDialog& dialog) {
            entry::GroupWizard& wizard = dialog.wizard();
            for (const char* step = way.steps; *step && wizard.isOpen(); ++step) {
                if (*step == 'f')
                    wizard.setFixedKind(true);
                else if (*step == 'm')
                    wizard.setManual(true);
                else
                    wizard.next();
            }
            reached = wizard.isOpen() && wizard.panel() == panel;
            for (int pass = 0; pass < 5; ++pass)
                QApplication::processEvents();
            picture = dialog.grab();
        });
    return reached;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::prepareApplication();
    Options options;
    if (!parse(QApplication::arguments(), options)) {
        QTextStream(stderr)
            << "Aufruf: vindrella-screenshot BILD.png [REGATTA.r04] [--tab NAME] "
               "[--size BREITExHÖHE]\n"
               "       [--score KLASSE [--races 1,2,...] [--discards N] "
               "[--details BITS]] [--options SEITE]\n"
               "       [--print KLASSE [--type T]] [--protocol KLASSE]\n"
               "       [--results KLASSE,WF]\n"
               "       [--entries KLASSE] [--import-dialog] "
               "[--publish] [--import-log DATEI.csv]\n"
               "       [--kangaroo HH:MM] [--groups-wizard PANEL] [--menu MnDatei]\n"
               "       [--master SEGLER.db]\n";
        return 2;
    }
    // A program folder of its own, so no settings of a real user change.
    QTemporaryDir programFolder;
    PrintingUi ui;
    // With the club and boat-type files the program is shipped with.
    master::writeDefaultMasterFiles(programFolder.path(), ui);
    app::MainWindow window(ui, programFolder.path(), QStringLiteral("vindrella"));
    window.resize(options.size);
    window.show();
    const bool opened = options.files.size() > 1 ? window.openFile(options.files.at(1))
                                                 : window.fileGroup().newGroup();
    if (!opened)
        return 1;
    if (!options.scoreClass.isEmpty())
        score(window.context(), options);
    if (!options.masterFile.isEmpty() &&
        !window.regattaSession().masterData().openFile(options.masterFile)) {
        window.fileGroup().discard();
        return 1;
    }
    // The print tab of a regatta is shown filled in: with its first
    // primary class unless another is asked for.
    if (options.printClass.isEmpty() && options.files.size() > 1 && tabOf(options.tab) >= 0 &&
        app::WorkForm::Tab(tabOf(options.tab)) == app::WorkForm::Drucken)
        options.printClass = firstPrimaryClass(window.context());
    if (!options.printClass.isEmpty())
        choosePrint(window.context(), options);
    if (!options.tab.isEmpty()) {
        const int tab = tabOf(options.tab);
        if (tab < 0) {
            QTextStream(stderr) << "Unbekannte Seite: " << options.tab << '\n';
            window.fileGroup().discard();
            return 2;
        }
        // Leaving the classes tab decides whether "Gruppen" and "Finale"
        // are shown: it is left first, so that the tab asked for stays.
        if (window.workForm()->currentTab() == app::WorkForm::Klassen &&
            tab != app::WorkForm::Klassen)
            window.workForm()->showTab(app::WorkForm::Segler);
        window.workFormPresenter().setTabShown(entry::FormTab(tab), true);
        window.workForm()->showTab(app::WorkForm::Tab(tab));
    }
    if (!options.protocolClass.isEmpty()) {
        window.workForm()->showTab(app::WorkForm::WfProtokoll);
        window.regattaSession().protocol().applyClass(options.protocolClass);
    }
    if (!options.resultsChoice.isEmpty())
        chooseResults(window.context(), options.resultsChoice);
    if (!options.entriesClass.isEmpty()) {
        window.workForm()->showTab(app::WorkForm::Segler);
        window.regattaSession().entries().applyClass(options.entriesClass);
    }
    window.statusLine()->showHint(window.action(QStringLiteral("ActFileSave"))->statusTip());
    QWidget* shown = &window;
    if (options.optionsPage > 0) {
        app::OptionsDialog* dialog = window.optionsDialog();
        dialog->prepare(QStringLiteral("111111111"), entry::OptionsPage(options.optionsPage - 1));
        dialog->show();
        shown = dialog;
    }
    if (options.importDialog) {
        // A map as a user would have typed it.
        store::SafeWriter::writeFile(
            QDir(programFolder.path()).filePath(QStringLiteral("MeldeDaten.ini")),
            "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nLandeskenner=2\n"
            "Yacht-Name=3\nSteuermann-Name=4\nSteuermann-Vorname=5\n"
            "Steuermann-Jahrgang=6\nSteuermann-Club=7\nSteuermann-DSV-Nr=8\n"
            "Primärklassen-Nr=9\nBoots-Typ=10\n",
            nullptr, store::SafeWriter::Kind::Settings);
        // A registration portal's export with its header row, chosen in the
        // dialog.
        const QString portal = QDir(programFolder.path()).filePath(QStringLiteral("Meldungen.csv"));
        store::SafeWriter::writeFile(portal,
                                     "Segelnummer;Nation;Bootsname;Name;Vorname;Jahrgang;Verein;"
                                     "DSV-Nr;Klasse;Bootstyp\n"
                                     "\"GER 218\";GER;\"Seeadler; Kiel\";K\xc3\xbchn;S\xc3\xb6ren;"
                                     "1985;KYC;S012;1;Laser\n"
                                     "7;GER;Zugvogel;Ott;Jan;1990;SVW;H123;1;Laser\n"
                                     "1234;DEN;\"Havet\";Hansen;Lars;2001;KDY;DEN;2;Laser Radial\n",
                                     nullptr);
        exchange::EntryImportPresenter& presenter = window.entryImport()->presenter();
        presenter.setFolders(window.iniLocation().iniFolder, window.iniLocation().programFolder);
        presenter.prepare(exchange::EntryImportPresenter::MapKind::User);
        ui.openFile = portal;
        presenter.chooseFile();
        app::EntryImportDialog* dialog = window.entryImport()->dialog();
        dialog->showPresenter();
        dialog->show();
        shown = dialog;
    }
    if (!options.importLog.isEmpty()) {
        // The RaceOffice map comes from the back-up beside this program.
        exchange::EntryImportPresenter& presenter = window.entryImport()->presenter();
        presenter.setFolders(window.iniLocation().iniFolder,
                             QCoreApplication::applicationDirPath());
        presenter.prepare(exchange::EntryImportPresenter::MapKind::RaceOffice);
        ui.openFile = options.importLog;
        master::MasterFile& clubs = window.regattaSession().masterDatabases().clubs.file();
        presenter.start(window.fileGroup(), clubs.isOpen() ? clubs.table() : nullptr);
        shown = window.entryImport()->logWindow();
    }
    // "Ergebnisse veröffentlichen…" set up for a club's web space.
    std::unique_ptr<app::PublishDialog> publishDialog;
    if (options.publishDialog) {
        store::IniFile settings(window.iniLocation().mainSettingsFile);
        store::writePublishSettings(settings, {QStringLiteral("sftp"),
                                               QStringLiteral("ssh.scas.de"), 0,
                                               QStringLiteral("scas-web"),
                                               QStringLiteral("html/ergebnisse"), QString(), true});
        settings.save();
        publishDialog = std::make_unique<app::PublishDialog>(
            ui, window.iniLocation().mainSettingsFile, [](const QString&) { return QStringList(); },
            &window);
        publishDialog->show();
        shown = publishDialog.get();
    }
    // The kangaroo dialog as a user fills it in: the duration, "Startliste".
    entry::KangarooPresenter kangaroo(window.fileGroup().views(), ui,
                                      window.iniLocation().mainSettingsFile);
    app::KangarooDialog kangarooDialog(kangaroo, ui, window.printer(),
                                       window.fileGroup().views().regatta, &window);
    if (!options.kangarooDuration.isEmpty()) {
        if (!kangarooDialog.prepare()) {
            window.fileGroup().discard();
            return 1;
        }
        kangaroo.setDuration(options.kangarooDuration);
        kangaroo.start();
        kangarooDialog.show();
        shown = &kangarooDialog;
    }
    if (options.groupsPanel != 0) {
        QPixmap picture;
        const bool reached = groupsWizardPicture(window.context(), window.workFormPresenter(), options.groupsPanel, picture);
        if (!reached)
            QTextStream(stderr) << "Der Assistent erreicht Seite " << options.groupsPanel
                                << " nicht.\n";
        const bool saved = reached && picture.save(options.files.at(0));
        window.fileGroup().discard();
        return saved ? 0 : 1;
    }
    // A layout that changes a size posts its next step to the one around
    // it: the picture waits until they have all settled.
    for (int pass = 0; pass < 5; ++pass)
        QApplication::processEvents();
    if (!options.menu.isEmpty()) {
        // The menu as it drops down, its entries enabled as the open regatta
        // has them.
        QMenu* menu = window.findChild<QMenu*>(options.menu);
        if (!menu) {
            QTextStream(stderr) << "Das Fenster hat kein Menü " << options.menu << ".\n";
            window.fileGroup().discard();
            return 1;
        }
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
        shown = menu;
    }
    const bool saved = shown->grab().save(options.files.at(0));
    // The saved files stay as they were; only the working copies go.
    window.fileGroup().discard();
    return saved ? 0 : 1;
}
