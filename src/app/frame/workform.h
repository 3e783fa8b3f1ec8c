#pragma once

#include "entry/formtab.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QTabWidget;

namespace entry {
class WorkFormPresenter;
}

namespace app {

// The work form: one tab per task, shown as its presenter decides. The
// tabs start as empty pages; the widget of each task is put into its page
// with setTabContent(). Enter acts as Tab on the whole form.
class WorkForm : public QWidget {
    Q_OBJECT
public:
    using Tab = entry::FormTab;
    using enum entry::FormTab;
    static constexpr int tabCount = entry::formTabCount;

    explicit WorkForm(entry::WorkFormPresenter& presenter, QWidget* parent = nullptr);
    ~WorkForm() override;

    static QString tabCaption(Tab tab) { return entry::tabCaption(tab); }
    static QString tabName(Tab tab) { return entry::tabName(tab); }

    entry::WorkFormPresenter& presenter() const { return presenter_; }

    // Puts a task's widget into its page, replacing what was there.
    void setTabContent(Tab tab, QWidget* content);
    QWidget* tabContent(Tab tab) const;
    // The widget of a tab as what it is (ResultsTab, PrintTab...).
    template <typename W> W* tabWidget(Tab tab) const { return dynamic_cast<W*>(tabContent(tab)); }
    QWidget* page(Tab tab) const { return pages_[tab]; }

    bool isTabShown(Tab tab) const;
    Tab currentTab() const;
    // Brings a tab to the front, as a click on it would.
    void showTab(Tab tab);
    QTabWidget* tabs() const { return tabs_; }

    // The widgets and actions of a control group follow its state.
    void addToGroup(int group, QWidget* widget);
    void addToGroup(int group, QAction* action);
    // A widget or an action.
    void addToGroup(int group, QObject* control);

    // The open group's name; empty without a group.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

Q_SIGNALS:
    void tabEntered(app::WorkForm::Tab tab);
    void captionChanged(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCaption();
    void setTabShown(Tab tab, bool shown);
    void tabClicked(int index);
    void presenterChangedTab(Tab tab);
    void wakeGrids();
    void groupChanged(int group, bool enabled);

    entry::WorkFormPresenter& presenter_;
    QTabWidget* tabs_;
    QLabel* captionLabel_;
    QWidget* pages_[tabCount] = {};
    QString caption_;
    Tab shownTab_ = entry::Klassen;
    struct Members {
        QList<QPointer<QWidget>> widgets;
        QList<QPointer<QAction>> actions;
    };
    std::array<Members, 35> groups_{};
};

} // namespace app
