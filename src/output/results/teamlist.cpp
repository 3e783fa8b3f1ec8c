#include "output/results/teamlist.h"

#include "output/entrydata.h"
#include "scoring/workingset.h"
#include "store/ui.h"

namespace output {

ClassTeams classTeamsOf(const scoring::WorkingSet& results, store::RegattaViews& views,
                        int teamDiscards) {
    ClassTeams list;
    list.classNumber = results.classNumber;
    list.discards = teamDiscards;
    std::vector<scoring::TeamBoatInput> inputs;
    EntryData record(views);
    for (const scoring::ScoringEntry& entry : results.entries) {
        list.boats.push_back(
            {entry.overallRank, entry.country, entry.sailNumber, entry.totalPoints});
        // A boat missing from the table has no team.
        const QString tage =
            record.find(entry.key) ? record.text(QStringLiteral("Tage")) : QString();
        inputs.push_back({tage, entry.totalPoints});
    }
    list.result = scoring::computeTeamResult(inputs, teamDiscards);
    return list;
}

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

} // namespace output
