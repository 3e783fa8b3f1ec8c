/*
 * Prepares the team results for the team list and the texts that go with it. classTeamsOf collects
 * each scoring entry's rank, country, sail number and points. It reads the boat's team from the
 * entries table's Tage field. It then passes team and points to scoring::computeTeamResult
 * together with the discard count and the class's best-boats count. The remaining functions give
 * the warning text and the legend notes.
 */
#include "output/results/teamlist.h"

#include "output/entrydata.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"
#include "store/table.h"
#include "store/ui.h"

#include <algorithm>

namespace output {

// The count comes from ReserveF of the class record. A missing table or class, or a negative
// value, gives 0, which means no best-boats rule. The value is truncated: 3.7 gives 3.
int teamBestBoats(store::RegattaViews& views, int classNumber) {
    const store::Table* klassen = views.klassen.table();
    const store::RowId id = klassen ? klassen->findByKey({classNumber}) : store::RowId(-1);
    if (id < 0)
        return 0;
    const int field = klassen->layout().fieldIndex(QStringLiteral("ReserveF"));
    return std::max(0, int(klassen->row(id).at(field).toDouble()));
}

ClassTeams classTeamsOf(const scoring::WorkingSet& results, store::RegattaViews& views,
                        int teamDiscards) {
    ClassTeams list;
    list.classNumber = results.classNumber;
    list.discards = teamDiscards;
    std::vector<scoring::TeamBoatInput> inputs;
    EntryData record(views);
    // list.boats and inputs grow together in entry order, so index i in both belongs to the same
    // entry.
    for (const scoring::ScoringEntry& entry : results.entries) {
        list.boats.push_back(
            {entry.overallRank, entry.country, entry.sailNumber, entry.totalPoints});
        // A boat missing from the table has no team.
        const QString tage =
            record.find(entry.key) ? record.text(QStringLiteral("Tage")) : QString();
        inputs.push_back({tage, entry.totalPoints});
    }
    // The class may count the best boats of each team instead.
    const int best = teamBestBoats(views, results.classNumber);
    // Only the printed discard count is cleared; computeTeamResult below still receives
    // teamDiscards as given.
    if (best > 0)
        list.discards = 0;
    list.result = scoring::computeTeamResult(inputs, teamDiscards, best);
    return list;
}

// The three message lines are joined with '\r'.
void warnWithoutTeams(store::Ui& ui, int classNumber) {
    ui.message(store::Icon::Warning,
               QStringLiteral("Die Klasse ") + QString::number(classNumber) +
                   QStringLiteral(" ist als Teamwertung gekennzeichnet.") + "\r" +
                   QStringLiteral("Den Teams wurden aber keine Boote zugeordnet!") + "\r" +
                   QStringLiteral("Bitte nehmen Sie in der Funktion \"Segler\" Teamzuordnungen "
                                  "vor."),
               store::Buttons::Ok);
}

QString teamDiscardNote(bool english) {
    return english ? QStringLiteral("() = team discard") : QStringLiteral("() = Team-Streicher");
}

// The count is inserted as a number. Example: 3 gives a note that the three best boats of each
// team count and the others are shown in parentheses.
QString teamBestNote(int bestBoats) {
    return QStringLiteral("Es zählen die ") + QString::number(bestBoats) +
           QStringLiteral(" besten Boote jedes Teams; () = nicht gezählt. Rangfolge nach der "
                          "Summe, Teams mit weniger Booten danach.");
}

} // namespace output
