#pragma once

#include <QString>

#include <functional>

namespace store {
class View;
}

namespace entry {

// The tabs of the work form, in their order.
enum FormTab {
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
constexpr int formTabCount = Boote + 1;

QString tabCaption(FormTab tab); // "Klassen", "Wf-Protokoll"...
QString tabName(FormTab tab);    // "TSheetKlassen"...
// The tag of the "Bearbeiten" entries that belong to the tab, 0 for none.
int editMenuTag(FormTab tab);

// The tags of the "Bearbeiten" entries.
constexpr int classesTag = 1;
constexpr int entriesTag = 2;
constexpr int resultsTag = 3;

// The commands of a table panel's navigator, in the order of its buttons.
enum class NavigatorCommand { First, Prior, Next, Last, Insert, Delete, Post, Cancel };

// First, Prior, Next and Last: the pending edit is posted, then the view
// moves. False when the post was refused or the command is no move.
bool postThenMove(store::View& view, NavigatorCommand command, const std::function<bool()>& post);

} // namespace entry
