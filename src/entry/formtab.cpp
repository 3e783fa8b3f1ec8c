/*
 * Maps each work-form tab to its caption, its widget name and its "Bearbeiten" tag through one
 * table indexed by the tab. It also runs a navigator move, but only after the pending edit was
 * posted.
 */
#include "entry/formtab.h"

#include "store/view.h"

namespace entry {

namespace {

struct TabInfo {
    const char* caption;
    const char* name;
    int editMenuTag;
};

// Rows must follow the order of FormTab, since each lookup indexes the table with the tab's value.
constexpr TabInfo tabInfo[formTabCount] = {
    {"Klassen", "TSheetKlassen", classesTag},
    {"Segler", "TSheetSegler", entriesTag},
    {"Gruppen", "TSheetGruppen", 0},
    {"Finale", "TSheetMO_F", 0},
    {"Ergebnisse", "TSheetErgebnisse", resultsTag},
    {"Wertung", "TSheetWertung", 0},
    {"Wf-Protokoll", "TSheetWfProtokoll", 0},
    {"Drucken", "TSheetDrucken", 0},
    {"Stammdaten", "TSheetStammdaten", 0},
    {"Clubs", "TSheetClubs", 0},
    {"Boote", "TSheetBoote", 0},
};

} // namespace

QString tabCaption(FormTab tab) {
    return QString::fromUtf8(tabInfo[tab].caption);
}

QString tabName(FormTab tab) {
    return QString::fromLatin1(tabInfo[tab].name);
}

int editMenuTag(FormTab tab) {
    return tabInfo[tab].editMenuTag;
}

// Insert, Delete, Post and Cancel return false before post is called; a refused post leaves the
// view where it was.
bool postThenMove(store::View& view, NavigatorCommand command, const std::function<bool()>& post) {
    switch (command) {
    case NavigatorCommand::First:
    case NavigatorCommand::Prior:
    case NavigatorCommand::Next:
    case NavigatorCommand::Last:
        break;
    default:
        return false;
    }
    if (!post())
        return false;
    if (command == NavigatorCommand::First)
        view.first();
    else if (command == NavigatorCommand::Prior)
        view.prior();
    else if (command == NavigatorCommand::Next)
        view.next();
    else
        view.last();
    return true;
}

} // namespace entry
