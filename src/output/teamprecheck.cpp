#include "output/teamprecheck.h"

#include "output/entrydata.h"
#include "scoring/teamresult.h"
#include "store/regattaviews.h"
#include "store/ui.h"

namespace output {

TeamBoats countTeamBoats(store::RegattaViews& views, int classNumber) {
    TeamBoats teams;
    store::View& segDr = views.segDr;
    store::ViewStateGuard guard(segDr);
    store::narrowEntriesOfClass(segDr, classNumber);
    EntryData entry(views);
    for (store::RowId row : segDr.rowIds()) {
        entry.setRow(row);
        if (const int t = scoring::teamNumber(entry.text(QStringLiteral("Tage")))) {
            ++teams.boats[size_t(t)];
            teams.assigned = true;
        }
    }
    return teams;
}

bool teamPreCheck(store::RegattaViews& views, store::Ui& ui, int classNumber, int teamDiscards) {
    if (scoring::everyTeamKeepsABoat(countTeamBoats(views, classNumber).boats, teamDiscards))
        return true;
    ui.message(store::Icon::Error,
               QStringLiteral("Bei mindestens einem Team ist die Zahl der Boote des "
                              "Teams\rgleich oder kleiner als die Team-Streicher!\rBitte "
                              "reduzieren Sie die Anzahl der Streicher."),
               store::Buttons::Ok);
    return false;
}

} // namespace output
