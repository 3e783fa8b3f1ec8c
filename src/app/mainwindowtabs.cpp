// The tabs of the work form: each tab's presenter, its widget in its page,
// its controls in their control groups and its steps on leaving and
// entering.

#include "app/classestab.h"
#include "app/listprinting.h"
#include "app/mainwindow.h"
#include "app/printtab.h"
#include "app/scoringtab.h"
#include "entry/classespresenter.h"
#include "entry/optionspresenter.h"
#include "entry/session.h"
#include "entry/workformpresenter.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QAction>

namespace app {

void MainWindow::createTabs() {
    createClassesTab();
    createScoringTab();
    createPrintTab();
}

void MainWindow::createClassesTab() {
    classes_ = std::make_unique<entry::ClassesPresenter>(*fileGroup_, regatta_->rules(), ui_);
    entry::ClassesPresenter& classes = *classes_;
    QAction* remark = action(QStringLiteral("ActKlBemerk"));
    auto* tab = new ClassesTab(classes, ui_, remark);
    workForm_->setTabContent(WorkForm::Klassen, tab);
    for (QWidget* control : tab->headerControls())
        workForm_->addToGroup(1, control);
    for (QWidget* control : tab->classControls())
        workForm_->addToGroup(2, control);
    workForm_->addToGroup(2, remark);
    form_->setGroupHook(2, [&classes](bool enabled) {
        if (!enabled)
            classes.hideRemark();
    });
    form_->setTabHooks(entry::Klassen, {[this] {
                                            runGuarded([this] { classes_->leave(); });
                                            return true;
                                        },
                                        {}});
    connect(&classes, &entry::ClassesPresenter::groupAndFinalTabs, form_,
            &entry::WorkFormPresenter::showGroupAndFinalTabs);
    setHandler(QStringLiteral("ActKlBemerk"), [&classes] { classes.showRemark(); });
    // After the form has brought the classes tab to the front.
    connect(fileGroup_, &store::FileGroup::groupOpened, &classes,
            &entry::ClassesPresenter::groupOpened);
    connect(fileGroup_, &store::FileGroup::groupClosed, &classes,
            &entry::ClassesPresenter::refresh);
}

void MainWindow::createScoringTab() {
    store::FileGroup& group = *fileGroup_;
    scoringTab_ = new ScoringTab(group.views(), ui_);
    regatta_->attach(scoringTab_->presenter());
    workForm_->setTabContent(WorkForm::Wertung, scoringTab_);
    connect(&scoringTab_->presenter(), &entry::ScoringPresenter::regattaChanged, this,
            [&group] { group.markChanged(); });
    connect(&group, &store::FileGroup::groupOpened, scoringTab_, [this] {
        scoringTab_->presenter().setCurrentFactor(
            store::readStromFaktor(store::IniFile(location_.mainSettingsFile)));
        scoringTab_->reset();
    });
    connect(&group, &store::FileGroup::groupClosed, scoringTab_, &ScoringTab::reset);
    connect(scoringTab_, &ScoringTab::helpRequested, this,
            [this] { showHelp(QStringLiteral("wertung")); });
}

void MainWindow::createPrintTab() {
    store::FileGroup& group = *fileGroup_;
    printTab_ = new PrintTab(group.views(), ui_);
    workForm_->setTabContent(WorkForm::Drucken, printTab_);
    printTab_->setWriter(
        output::Output::Preview,
        std::make_unique<PreviewListWriter>(this, *printer_, output::programListSettings()));
    printTab_->setWriter(output::Output::Print, std::make_unique<PrintListWriter>(
                                                    *printer_, output::programListSettings()));
    // A confirmed options dialog may suppress the federation numbers.
    connect(optionsPresenter_, &entry::OptionsPresenter::applied, printTab_,
            [this] { printTab_->model().enter(); });
    connect(&group, &store::FileGroup::groupOpened, printTab_, [this] {
        printTab_->model().setCurrentFactor(
            store::readStromFaktor(store::IniFile(location_.mainSettingsFile)));
        printTab_->reset();
    });
    connect(&group, &store::FileGroup::groupClosed, printTab_, &PrintTab::reset);
}

} // namespace app
