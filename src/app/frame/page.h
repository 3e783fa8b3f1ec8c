#pragma once

#include "entry/formtab.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace store {
struct SessionSettings;
}

namespace app {

// A control and the numbered control group it follows (a widget or an
// action; entry/controlgroup.h names the groups).
struct GroupMember {
    int group;
    QObject* control;
};

// A tab of the work form as the frame sees it: which tab it is, the
// widget in its page, the controls its control groups switch, what leaving
// and entering it does, its help page and what it keeps in the settings.
// The frame asks the page in front without knowing which one it is; the
// page does the rest of its wiring (its presenter's signals, its menu
// entries) itself, through the context it is made with.
class Page {
public:
    explicit Page(entry::FormTab tab) : tab_(tab) {}
    virtual ~Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    entry::FormTab tab() const { return tab_; }
    // Made with the page; the work form owns it once it shows it.
    virtual QWidget* widget() const = 0;
    virtual QList<GroupMember> controlGroups() const { return {}; }
    // False keeps the tab in front (a key check of the record failed).
    virtual bool leave() { return true; }
    virtual void enter() {}
    // "page.html" or "page.html#section" of the help.
    virtual QString helpTopic() const = 0;
    // Read once the page is in its tab; written at exit.
    virtual void readSettings(const store::SessionSettings&) {}
    virtual void writeSettings(store::SessionSettings&) const {}

private:
    entry::FormTab tab_;
};

} // namespace app
