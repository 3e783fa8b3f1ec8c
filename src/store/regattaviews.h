#pragma once

#include "store/view.h"

#include <QList>

namespace store {

// The named views on the tables of one regatta. Several stand on the same
// table, each with its own order, filter and current record.
struct RegattaViews {
    View regatta{"Regatta", TableId::Regatta};
    View klassen{"Klassen", TableId::Klassen};
    View klass{"Klass", TableId::Klassen};
    View klassDr{"KlassDr", TableId::Klassen};
    View segler{"Segler", TableId::Segler};
    View seg{"Seg", TableId::Segler, true};
    View segZE{"SegZE", TableId::Segler, true};
    View segDr{"SegDr", TableId::Segler};
    View seGr{"SeGr", TableId::Segler};
    View seMei{"SeMei", TableId::Segler};
    View seSta{"SeSta", TableId::Segler};
    View ergeb{"Ergeb", TableId::Ergeb, true};
    View ergDr{"ErgDr", TableId::Ergeb};
    View wf{"Wf", TableId::Wf};
    View wfDr{"WfDr", TableId::Wf, true};
    View crew{"Crew", TableId::Crew};

    // The views of one table, in the order they are opened.
    QList<View*> viewsOf(TableId table);
    QList<View*> all();
    View* byName(const QString& name);
};

// The views on the master tables; each table is a file of its own.
struct MasterViews {
    View clubs{"Clubs", TableId::Clubs, true};
    View cl{"Cl", TableId::Clubs, true};
    View boote{"Boote", TableId::Boote, true};
    View bo{"Bo", TableId::Boote, true};
    View stamm{"Stamm", TableId::Stamm};
};

// The narrowing operations. Each clears the view's order first (or sets the
// one named for it) and then sets its filter. n, a and b are class, race or
// sequence numbers; class comparisons are numeric.

// Entries whose primary or a secondary class is n; all for n = 0.
void narrowEntriesOfClass(View& view, int n);
// The results-entry view: as above, ordered by primary class when n = 0.
void narrowResultsEntriesOfClass(View& seg, int n);
// Entries whose primary class lies between a and b (only a when a >= 16).
void narrowResultsEntriesOfClassRange(View& seg, int a, int b);
// Entries whose finish sequence lies in [a, b); all when both are 0.
void narrowResultsEntriesBySequence(View& seg, int a, int b);
// The finish-entry list: sequence a alone for its markers CountFinishList
// and CountFinishListAlt (store/resultcount.h).
void narrowFinishEntryList(View& segZE, int a, int b);
// Results of race n; all for n < 1.
void narrowResultsOfRace(View& ergeb, int n);
// Protocols of class n; all for n = 0. Only while the view is open.
void narrowProtocolsOfClass(View& wf, int n);
// Clubs of an abbreviation and boat types of a name; all for empty text.
void narrowClubsOfAbbreviation(View& cl, const QString& club);
void narrowBoatTypesOfName(View& bo, const QString& boot);

// After a group is opened or created: the entry, results and protocol views
// show nothing until a class is chosen.
void narrowToNoClass(RegattaViews& views);

// The key of an entry taken over from the sailor master file: its serial is
// raised while the key is taken (looked up in seSta without regard to case),
// at most 100 times. Empty when no free key was found.
QString uniqueMasterEntryKey(const View& seSta, const QString& sailNumber, const QString& country);

// Whether class n has entries, primary or secondary. The view stays as it
// is: the records are counted in a view of their own.
bool classHasEntries(const View& seg, int n);

} // namespace store
