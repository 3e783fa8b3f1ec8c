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

    const scoring::RunRequest run =
        scoring.listRequest(classNumber, request.listType, request.race);
    if (scoring.run(run, scoring.settings()[classNumber].primWert, false) !=
        scoring::ScoreOutcome::Computed)
        return false;
    if (isPrinted(request.output) &&
        !capacityAccepted(ui, request.listType, scoring::storedMarks(views, classNumber)))
        return false;
    return true;
}

} // namespace output
