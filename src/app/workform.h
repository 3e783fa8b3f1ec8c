#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;

namespace app {

// The work form: one tab per task. The tabs start as empty pages; the
// widget of each task is put into its page with setTabContent().
class WorkForm : public QWidget {
    Q_OBJECT
public:
    // In tab order.
    enum Tab {
        Klassen,
        Segler,
        Gruppen,
        Finale,
        Ergebnisse,
        Wertung,
        WfProtokoll,
        Drucken,
        Stammdaten,
        Clubs,
        Boote,
    };
    static constexpr int tabCount = Boote + 1;

    explicit WorkForm(QWidget* parent = nullptr);

    static QString tabCaption(Tab tab); // "Klassen", "Wf-Protokoll"...
    static QString tabName(Tab tab);    // "TSheetKlassen"...
    // The tag of the "Bearbeiten" entries that belong to the tab, 0 for none.
    static int editMenuTag(Tab tab);

    // Puts a task's widget into its page, replacing what was there.
    void setTabContent(Tab tab, QWidget* content);
    QWidget* tabContent(Tab tab) const;
    QWidget* page(Tab tab) const { return pages_[tab]; }

    void setTabShown(Tab tab, bool shown);
    bool isTabShown(Tab tab) const;
    Tab currentTab() const;
    // Brings a tab to the front.
    void showTab(Tab tab);
    // Asked before the tab in front changes (by a click or showTab); false
    // keeps the tab in front.
    void setLeaveCheck(std::function<bool(Tab from, Tab to)> check) {
        leaveCheck_ = std::move(check);
    }
    QTabWidget* tabs() const { return tabs_; }

    // The open group's name; empty without a group.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

Q_SIGNALS:
    void tabEntered(app::WorkForm::Tab tab);
    void captionChanged(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter acts as Tab on the work form, except inside lists and grids
    // (and widgets that set the property "enterPassesThrough").
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterMovesOn(QWidget* focus) const;
    void fitCaption();
    void tabChanged(int index);

    QTabWidget* tabs_;
    QLabel* captionLabel_;
    QWidget* pages_[tabCount] = {};
    QString caption_;
    Tab current_ = Klassen;
    std::function<bool(Tab, Tab)> leaveCheck_;
};

} // namespace app
