#include "app/pages/print/printpage.h"

#include "app/dialogs/listprinting.h"
#include "app/dialogs/publishdialog.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/pages/print/printtab.h"
#include "entry/optionspresenter.h"
#include "entry/scoringpresenter.h"
#include "entry/session.h"
#include "entry/sharedsettings.h"
#include "master/masterdatabases.h"
#include "output/printmodel.h"
#include "output/site/sitewriter.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/settings.h"

#include <QDateTime>
#include <QFileDialog>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

namespace app {

PrintPage::PrintPage(Context& context) : Page(entry::Drucken) {
    store::FileGroup& group = context.session.group();
    model_ = std::make_unique<output::PrintModel>(group.views(), context.ui);
    tab_ = new PrintTab(*model_, group.views());
    tab_->setWriter(output::Output::Preview,
                    std::make_unique<PreviewListWriter>(&context.window, context.printer,
                                                        output::programListSettings()));
    tab_->setWriter(output::Output::Print, std::make_unique<PrintListWriter>(
                                               context.printer, output::programListSettings()));
    tab_->setListSettings([&context] {
        return output::readListSettings(store::IniFile(context.location.mainSettingsFile));
    });
    // Full club names for the entry list and the club list.
    master::ClubDatabase& clubs = context.session.masterDatabases().clubs;
    model_->setClubNames(
        [&clubs](const QString& club, const QString& dsv) { return clubs.nameOf(club, dsv); },
        [&clubs](const QString& club) { return clubs.isKnown(club); });
    // A confirmed options dialog may suppress the federation numbers.
    connect(&context.session.options(), &entry::OptionsPresenter::applied, tab_,
            [this] { model_->enter(); });
    connect(&context.session.sharedSettings(), &entry::SharedSettings::currentFactorChanged, tab_,
            [this](const QString& factor) { model_->setCurrentFactor(factor); });
    connect(&group, &store::FileGroup::groupOpened, tab_, [this, &context] {
        const store::IniFile settings(context.location.mainSettingsFile);
        model_->setQualificationClass(store::readQualiPKl(settings));
        tab_->reset();
    });
    connect(&group, &store::FileGroup::groupClosed, tab_, &PrintTab::reset);
    connectSite(context);
}

// The tab goes with the work form, before the model it shows.
PrintPage::~PrintPage() = default;

// The web site's folder is kept with the other dialog folders; the data
// are as of their last save, or of now while changes are not saved.
void PrintPage::connectSite(Context& context) {
    store::FileGroup& group = context.session.group();
    tab_->setSiteHooks(
        {[&context] {
             QString& folder = context.settings.folders[QStringLiteral("ErgWebseite")];
             const QString chosen = QFileDialog::getExistingDirectory(
                 &context.window, QStringLiteral("Ordner für die Ergebnis-Webseite"), folder);
             if (!chosen.isEmpty())
                 folder = chosen;
             return chosen;
         },
         [&group] {
             return group.isChanged() ? QDateTime::currentDateTime()
                                      : output::savedDataTime(group.groupFileName());
         },
         {},
         [this, &context] { publishSite(context); }});
    context.actions.setHandler(QStringLiteral("ActErgVeroeffentlichen"),
                               [this, &context] { publishSite(context); });
    // "nach jeder Wertung veröffentlichen": after a run of the scoring tab
    // wrote its results.
    auto* mainWindow = qobject_cast<QMainWindow*>(&context.window);
    background_ = std::make_unique<BackgroundPublish>(
        context.location.mainSettingsFile,
        [this, &context](const QString& folder) { return writeSite(context, folder); },
        [mainWindow](const QString& text) {
            if (mainWindow)
                mainWindow->statusBar()->showMessage(text);
        });
    connect(&context.session.scoring(), &entry::ScoringPresenter::regattaChanged, tab_,
            [this] { background_->start(); });
    // Like every operation on the whole group, after the changed group
    // races were scored.
    context.actions.setHandler(QStringLiteral("ActErgWebseite"), [this, &context, &group] {
        context.session.prepareFileOperation();
        if (group.isOpen() && group.postPendingEdits())
            tab_->makeSite();
    });
}

// The site as "Webseite…" writes it, into the dialog's temporary folder.
QStringList PrintPage::writeSite(Context& context, const QString& folder) {
    store::FileGroup& group = context.session.group();
    output::SiteRequest request;
    request.settings = output::readListSettings(store::IniFile(context.location.mainSettingsFile));
    request.createdAt = QDateTime::currentDateTime();
    request.dataTime =
        group.isChanged() ? request.createdAt : output::savedDataTime(group.groupFileName());
    return model_->writeSite(folder, request);
}

void PrintPage::publishSite(Context& context) {
    store::FileGroup& group = context.session.group();
    context.session.prepareFileOperation();
    if (!group.isOpen() || !group.postPendingEdits())
        return;
    PublishDialog dialog(
        context.ui, context.location.mainSettingsFile,
        [this, &context](const QString& folder) { return writeSite(context, folder); },
        &context.window);
    dialog.exec();
}

QWidget* PrintPage::widget() const {
    return tab_;
}

// The team discards of the last session; never set (-1): none.
void PrintPage::readSettings(const store::SessionSettings& settings) {
    model_->setTeamDiscards(std::max(0, settings.teamStreicher));
}

void PrintPage::writeSettings(store::SessionSettings& settings) const {
    settings.teamStreicher = model_->options().teamDiscards;
}

} // namespace app
