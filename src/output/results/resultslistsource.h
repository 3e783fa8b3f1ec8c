#pragma once

#include "output/results/resultslist.h"
#include "output/results/resultsreport.h"

#include "store/settings.h"

#include <functional>

namespace scoring {
struct WorkingSet;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// What the print tab decided for the results list of one class.
struct ResultsListRequest {
    int listType = 235;
    int race = 0; // the race of list 131
    // The highest race the list has room for: a printed list holds a fixed
    // number of races, text files and web pages carry every scored race.
    int raceCapacity = 15;
    bool english = false;
    QStringList headings; // the vocabulary in the list language
    QString title, scoringKindLabel, scoringKind, scoringSystem, timestamp;
    int status = 0;    // Erg_Status
    int endOfList = 0; // DrProtokoll: 1 wind, 2 race times, 4 notes
    QString notes;     // KlHinweis
    int prizeBoats = 0;
    bool withoutClub = false;
    bool homeTown = false;
    int teamDiscards = 0; // team list (240)
    store::OrganisingClub organizer;
    QString logoFolder; // "Drucken", "GrafikDir"
    QString footerFile; // "Drucken", "FooterGrafik"
    QString webAddress; // "HTML", "WebAdresse": printed with its QR code
    // The full name of a club by abbreviation and DSV number (upper case),
    // from the club database; empty when unknown.
    std::function<QString(const QString& club, const QString& dsv)> clubName;
};

// The results list of the class the scoring run left in `results`, with the
// entries, crews, race protocols and options of the open regatta, without
// the graphics of the printed page.
ResultsList collectResultsList(const ResultsListRequest& request,
                               const scoring::WorkingSet& results, store::RegattaViews& views);
// The same with the logo, the advertising graphic and the publishing
// address; a missing graphic is reported through the UI and left out.
ResultsList collectResultsList(const ResultsListRequest& request,
                               const scoring::WorkingSet& results, store::RegattaViews& views,
                               store::Ui& ui);

// The protocol of one race of a class (key: class, race, "G1") in the
// units of the regatta's options; `recorded` false when there is none.
ListRaceData raceProtocol(store::RegattaViews& views, int classNumber, int race);

} // namespace output
