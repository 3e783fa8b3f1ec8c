#include "output/teamprecheck.h"

#include "output/entrydata.h"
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
        const QString team = entry.text(QStringLiteral("Tage")).trimmed();
        if (team.isEmpty())
            continue;
        const int t = team.toInt();
        if (t >= 1 && t <= 8) {
            ++teams.boats[t];
            teams.assigned = true;
        }
    }
    return teams;
}

bool teamPreCheck(store::RegattaViews& views, store::Ui& ui, int classNumber, int teamDiscards) {
    const TeamBoats teams = countTeamBoats(views, classNumber);
    for (int t = 1; t <= 8; ++t) {
        if (teams.boats[t] > 0 && teams.boats[t] - teamDiscards <= 0) {
            ui.message(store::Icon::Error,
                       QStringLiteral("Bei mindestens einem Team ist die Zahl der Boote des "
                                      "Teams\rgleich oder kleiner als die Team-Streicher!\rBitte "
                                      "reduzieren Sie die Anzahl der Streicher."),
                       store::Buttons::Ok);
            return false;
        }
    }
    return true;
}

} // namespace output
