#include "app/frame/workform.h"

#include "app/widgets/enterastab.h"
#include "app/widgets/viewmodel.h"
#include "entry/workformpresenter.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

WorkForm::WorkForm(entry::WorkFormPresenter& presenter, QWidget* parent)
    : QWidget(parent), presenter_(presenter), tabs_(new QTabWidget(this)),
      captionLabel_(new QLabel) {
    setObjectName(QStringLiteral("FormA"));
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setDocumentMode(true);
    for (int i = 0; i < tabCount; ++i) {
        auto* page = new QWidget;
        page->setObjectName(tabName(Tab(i)));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        pages_[i] = page;
        tabs_->addTab(page, tabCaption(Tab(i)));
    }
    for (int i = 0; i < tabCount; ++i)
        if (!presenter.isTabShown(Tab(i)))
            tabs_->removeTab(tabs_->indexOf(pages_[i]));
    // The open group's name, where the tabs leave room for it.
    captionLabel_->setObjectName(QStringLiteral("LblCaption"));
    captionLabel_->setTextFormat(Qt::PlainText);
    captionLabel_->setContentsMargins(8, 0, 8, 0);
    captionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = captionLabel_->font();
    bold.setBold(true);
    captionLabel_->setFont(bold);
    tabs_->setCornerWidget(captionLabel_, Qt::TopRightCorner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &WorkForm::tabClicked);
    connect(&presenter, &entry::WorkFormPresenter::currentTabChanged, this,
            &WorkForm::presenterChangedTab);
    connect(&presenter, &entry::WorkFormPresenter::tabShownChanged, this,
            [this](Tab tab, bool shown) {
                const QSignalBlocker quiet(tabs_);
                setTabShown(tab, shown);
                tabs_->setCurrentWidget(pages_[shownTab_]);
                fitCaption();
            });
    connect(&presenter, &entry::WorkFormPresenter::groupChanged, this, &WorkForm::groupChanged);
    EnterAsTab::install(this);
    // Ctrl+Tab and Ctrl+Shift+Tab go to the next shown tab, as a click on it
    // would, from whatever control has the focus: a shortcut, since a combo
    // box takes the key for its search and the tab widget would never see
    // it, and the tab widget's own stepping would stop on a hidden tab.
    const auto step = [this](const QKeySequence& keys, int direction) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, direction] { presenter_.changeTab(presenter_.neighbourTab(direction)); });
    };
    step(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    step(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    step(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
}

// The pages going away must not look like a change of tab.
WorkForm::~WorkForm() {
    tabs_->disconnect(this);
}

// A window smaller than a tab needs scrolls rather than cut-off controls.
void WorkForm::setTabContent(Tab tab, QWidget* content) {
    QLayout* layout = pages_[tab]->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(tabName(tab) + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    wakeGrids();
}

// The grids of the tab in front follow their views; those behind sleep
// until their tab comes to the front, so that opening a big group reads no
// entries for the grids of tabs no one looks at.
void WorkForm::wakeGrids() {
    for (int i = 0; i < tabCount; ++i)
        for (ViewModel* model : pages_[i]->findChildren<ViewModel*>())
            model->setAwake(i == shownTab_);
}

QWidget* WorkForm::tabContent(Tab tab) const {
    QLayoutItem* item = pages_[tab]->layout()->itemAt(0);
    auto* scroll = item ? qobject_cast<QScrollArea*>(item->widget()) : nullptr;
    return scroll ? scroll->widget() : nullptr;
}

bool WorkForm::isTabShown(Tab tab) const {
    return tabs_->indexOf(pages_[tab]) >= 0;
}

// A hidden tab is taken out of the tab bar, not only hidden there: a screen
// reader would still list it among the tabs. It goes back in its place.
void WorkForm::setTabShown(Tab tab, bool shown) {
    if (shown == isTabShown(tab))
        return;
    if (!shown) {
        tabs_->removeTab(tabs_->indexOf(pages_[tab]));
        return;
    }
    int index = 0;
    for (int before = 0; before < tab; ++before)
        index += isTabShown(Tab(before)) ? 1 : 0;
    tabs_->insertTab(index, pages_[tab], tabCaption(tab));
}

WorkForm::Tab WorkForm::currentTab() const {
    return presenter_.currentTab();
}

void WorkForm::showTab(Tab tab) {
    presenter_.changeTab(tab);
}

// The tab bar has already switched when it tells: the presenter puts a
// refused change back.
void WorkForm::tabClicked(int index) {
    const auto page = std::find(std::begin(pages_), std::end(pages_), tabs_->widget(index));
    if (page == std::end(pages_))
        return;
    const Tab tab = Tab(page - std::begin(pages_));
    if (tab != shownTab_)
        presenter_.changeTab(tab);
}

void WorkForm::presenterChangedTab(Tab tab) {
    const bool entered = tab != shownTab_;
    shownTab_ = tab;
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentWidget(pages_[tab]);
    }
    wakeGrids();
    if (entered)
        Q_EMIT tabEntered(tab);
}

void WorkForm::addToGroup(int group, QWidget* widget) {
    groups_.at(group).widgets << widget;
    widget->setEnabled(presenter_.isGroupEnabled(group));
}

void WorkForm::addToGroup(int group, QAction* action) {
    groups_.at(group).actions << action;
    action->setEnabled(presenter_.isGroupEnabled(group));
}

void WorkForm::addToGroup(int group, QObject* control) {
    if (auto* widget = qobject_cast<QWidget*>(control))
        addToGroup(group, widget);
    else if (auto* action = qobject_cast<QAction*>(control))
        addToGroup(group, action);
}

void WorkForm::groupChanged(int group, bool enabled) {
    if (group < 0 || group >= int(groups_.size()))
        return;
    for (QWidget* widget : groups_[group].widgets)
        if (widget)
            widget->setEnabled(enabled);
    for (QAction* action : groups_[group].actions)
        if (action)
            action->setEnabled(enabled);
}

void WorkForm::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    captionLabel_->setToolTip(caption);
    fitCaption();
    Q_EMIT captionChanged(caption);
}

void WorkForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCaption();
}

// A long path must not push tabs out of sight: the name takes only the room
// the tabs leave and loses its leading folders first, so the file name
// stays readable. The whole path is in the tooltip and the window title.
void WorkForm::fitCaption() {
    const QMargins margins = captionLabel_->contentsMargins();
    const int room = std::max(0, width() - tabs_->tabBar()->sizeHint().width() - margins.left() -
                                     margins.right() - 16);
    captionLabel_->setText(captionLabel_->fontMetrics().elidedText(caption_, Qt::ElideLeft, room));
    captionLabel_->setMaximumWidth(room + margins.left() + margins.right());
}

} // namespace app
