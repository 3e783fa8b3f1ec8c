#include "output/listpreparation.h"

#include "scoring/classscoring.h"
#include "store/ui.h"

namespace output {

using scoring::RaceMarks;
using store::Buttons;
using store::Icon;

namespace {

// A printed list has room for a fixed number of races: beyond them the user
// decides whether it is printed anyway.
bool capacityAccepted(store::Ui& ui, int listType, const RaceMarks& marks) {
    if (marks.last() <= raceCapacity(listType))
        return true;
    return ui.message(Icon::Warning,
                      QStringLiteral("Der gewählte Listentyp ist für die Anzahl der gewerteten "
                                     "Wettfahrten zu klein!\rEinige Wettfahrtergebisse werden "
                                     "auf der Liste fehlen.\r\rMöchten Sie die Liste trotzdem "
                                     "drucken?"),
                      Buttons::YesNo) == store::Answer::Yes;
}

} // namespace

QString singleRaceMarks(const QString& storedMarks, int race, store::FinalRole finalRole) {
    using store::FinalRole;
    const RaceMarks stored = RaceMarks::fromText(storedMarks);
    RaceMarks marks;
    if (race >= 1 && race <= scoring::MaxRaces) {
        const bool final = finalRole == FinalRole::Final ||
                           finalRole == FinalRole::FleetFinalGroup ||
                           finalRole == FinalRole::FleetOverall;
        marks.set(race, final ? char('0' + int(finalRole)) : stored[race]);
    }
    return marks.text();
}

int lastScoredRace(const QString& marks) {
    return RaceMarks::fromText(marks).last();
}

bool prepareClass(scoring::ClassScoring& scoring, store::RegattaViews& views, store::Ui& ui,
                  const PreparationRequest& request) {
    const int classNumber = request.classNumber;
    scoring.load(classNumber);
    if (scoring.workingSet().classNumber != classNumber)
        return false; // the general error box was shown
    if (scoring.workingSet().highestRaceWithResults == 0) {
        ui.message(Icon::Warning,
                   QStringLiteral("Für die Klassen-Nr. ") + QString::number(classNumber) +
                       QStringLiteral("  wurden bisher keine Ergebnisse eingegeben!"),
                   Buttons::Ok);
        return false;
    }

    const store::ClassSlot slot = scoring.settings()[classNumber];
    const RaceMarks stored = scoring::storedMarks(views, classNumber);
    scoring::RunRequest run;
    run.listType = request.listType;
    if (request.listType == SingleRaceResult) {
        run.marks =
            RaceMarks::fromText(singleRaceMarks(stored.text(), request.race, slot.finalRole));
        run.singleRace = request.race;
        run.discards = 0; // a list of one race discards nothing
    } else {
        run.marks = stored;
        run.discards = slot.anzStrei;
    }
    const scoring::ScoreOutcome outcome = scoring.run(run, slot.primWert, false);
    // The class keeps its own discard count whatever the list scored with.
    scoring.settings()[classNumber].anzStrei = slot.anzStrei;
    scoring.workingSet().settings[classNumber].anzStrei = slot.anzStrei;
    if (outcome != scoring::ScoreOutcome::Computed)
        return false;
    if (isPrinted(request.output) && !capacityAccepted(ui, request.listType, stored))
        return false;
    return true;
}

} // namespace output
