/*
 * Builds the work form as a tab widget with one empty, margin-free page per task, taken from a
 * fixed table in tab order, into which callers later put each task's widget. A tab change is
 * checked against the leave check before tabEntered is emitted, and a refused change is silently
 * put back. The open group's name sits in the tab bar's corner and is shortened to the room the
 * tabs leave whenever the tabs, the caption or the size change. An event filter on the whole
 * application turns a plain Enter pressed inside the form into a Tab press, except in item views
 * and widgets that opt out.
 */
#include "app/workform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// One row per tab: the caption on the tab, the page's object name, and the tag of its edit-menu
// entries (0 for none).
struct TabInfo {
    const char* caption;
    const char* name;
    int editMenuTag;
};

// Indexed directly by WorkForm::Tab in tabCaption, tabName, editMenuTag and the constructor, so
// its rows must stay in the enum's order, one per value.
constexpr TabInfo tabInfo[WorkForm::tabCount] = {
    {"Klassen", "TSheetKlassen", 1},
    {"Segler", "TSheetSegler", 2},
    {"Gruppen", "TSheetGruppen", 0},
    {"Finale", "TSheetMO_F", 0},
    {"Ergebnisse", "TSheetErgebnisse", 3},
    {"Wertung", "TSheetWertung", 0},
    {"Wf-Protokoll", "TSheetWfProtokoll", 0},
    {"Drucken", "TSheetDrucken", 0},
    {"Stammdaten", "TSheetStammdaten", 0},
    {"Clubs", "TSheetClubs", 0},
    {"Boote", "TSheetBoote", 0},
};

} // namespace

WorkForm::WorkForm(QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), captionLabel_(new QLabel) {
    setObjectName(QStringLiteral("FormA"));
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setDocumentMode(true);
    // Pages are added in enum order, so a Tab value is also its tab's index. That holds even while
    // a tab is hidden, which is what currentTab and showTab rely on.
    for (int i = 0; i < tabCount; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(tabInfo[i].name));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        pages_[i] = page;
        tabs_->addTab(page, QString::fromUtf8(tabInfo[i].caption));
    }
    // The open group's name, where the tabs leave room for it.
    captionLabel_->setObjectName(QStringLiteral("LblCaption"));
    // Plain text, so a path is never taken for rich text.
    captionLabel_->setTextFormat(Qt::PlainText);
    captionLabel_->setContentsMargins(8, 0, 8, 0);
    captionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = captionLabel_->font();
    bold.setBold(true);
    captionLabel_->setFont(bold);
    tabs_->setCornerWidget(captionLabel_, Qt::TopRightCorner);
    // Gruppen and Finale start hidden; setTabShown also refits the caption, because the tab bar's
    // width changes with its visible tabs.
    setTabShown(Gruppen, false);
    setTabShown(Finale, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &WorkForm::tabChanged);
    // Installed on the whole application rather than on this widget, because key presses go to the
    // focused child; eventFilter picks out the ones aimed at a widget inside this form.
    qApp->installEventFilter(this);
}

QString WorkForm::tabCaption(Tab tab) {
    return QString::fromUtf8(tabInfo[tab].caption);
}

QString WorkForm::tabName(Tab tab) {
    return QString::fromLatin1(tabInfo[tab].name);
}

int WorkForm::editMenuTag(Tab tab) {
    return tabInfo[tab].editMenuTag;
}

// Deletes every widget the page held before adding the new content, so the page always has exactly
// one item, which tabContent reads as item 0.
void WorkForm::setTabContent(Tab tab, QWidget* content) {
    QLayout* layout = pages_[tab]->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
}

QWidget* WorkForm::tabContent(Tab tab) const {
    QLayoutItem* item = pages_[tab]->layout()->itemAt(0);
    return item ? item->widget() : nullptr;
}

void WorkForm::setTabShown(Tab tab, bool shown) {
    tabs_->setTabVisible(tab, shown);
    fitCaption();
}

bool WorkForm::isTabShown(Tab tab) const {
    return tabs_->isTabVisible(tab);
}

WorkForm::Tab WorkForm::currentTab() const {
    // The tab bar's index equals the Tab value because pages were added in enum order.
    return Tab(tabs_->currentIndex());
}

void WorkForm::showTab(Tab tab) {
    tabs_->setCurrentIndex(tab);
}

// The tab bar has already switched when it tells: a refused change is put
// back before anyone hears of it.
void WorkForm::tabChanged(int index) {
    // current_ starts as Klassen, matching the first tab the widget shows, so a repeated report of
    // the same tab does nothing.
    const Tab next = Tab(index);
    if (next == current_)
        return;
    if (leaveCheck_ && !leaveCheck_(current_, next)) {
        // Blocks currentChanged while the old tab is put back, so tabChanged is not entered again
        // and no one hears of the refused change.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(current_);
        return;
    }
    current_ = next;
    Q_EMIT tabEntered(next);
}

void WorkForm::setCaption(const QString& caption) {
    // An unchanged caption returns early, so captionChanged is emitted only for a real change.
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
    // Room is the form's width minus the tab bar's preferred width, the label's margins and 16
    // pixels of slack, never below zero. For example, width 900, tab bar 700 and margins 8 + 8
    // give 900 - 700 - 16 - 16 = 168 pixels.
    const int room = std::max(0, width() - tabs_->tabBar()->sizeHint().width() - margins.left() -
                                     margins.right() - 16);
    captionLabel_->setText(captionLabel_->fontMetrics().elidedText(caption_, Qt::ElideLeft, room));
    // Caps the label at that room plus its margins, so the corner widget cannot claim width from
    // the tabs.
    captionLabel_->setMaximumWidth(room + margins.left() + margins.right());
}

bool WorkForm::enterMovesOn(QWidget* focus) const {
    // Walks from the focused widget up to this form; an item view or the opt-out property anywhere
    // on that path keeps Enter as it is.
    for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(w) || w->property("enterPassesThrough").toBool())
            return false;
    }
    return true;
}

bool WorkForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Only the keypad flag is ignored, so keypad Enter counts while Shift+Enter, Ctrl+Enter and
    // the like pass through untouched.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the first delivery, to the widget with the focus, counts.
    if (!widget || widget != QApplication::focusWidget() || !isAncestorOf(widget) ||
        !enterMovesOn(widget))
        return false;
    // The Tab press goes to the same widget, so focus moves the way that widget handles Tab.
    // Returning true swallows the Enter. The Tab press passes the filter again but is let through
    // by the key test.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace app
