#pragma once

#include "output/listsettings.h"
#include "output/listvocabulary.h"
#include "output/results/resultslist.h"
#include "output/site/sitestandings.h"
#include "output/table/entrycolumns.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace scoring {
class ClassScoring;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

// What the results web site shows: the regatta, and per class its results
// (the one results table of the lists), its entry list (the one entry
// table) and its race protocols. Gathered once from the open group; the
// pages, the JSON files and the workbook are written from it.
namespace output {

// What the user chose for the site (command line, window and settings).
struct SiteRequest {
    QList<int> classes;        // empty: every class of the regatta
    std::optional<int> status; // Erg_Status for every class instead of the stored ones
    bool english = false;      // the English headings instead of the regatta's language
    ListSettings settings;     // the organizer and the site's title, link and address
    QDateTime dataTime;        // when the data were saved: the "Stand" of a class
                               // whose file does not say when it was scored
    QDateTime createdAt;       // the one visible time of the index page
    int reloadSeconds = 60;    // the club house's screen loads itself again (0: never)
    // Filled with the names of the classes that have no results yet, for the
    // closing message (the site itself says "noch keine Wertung").
    QStringList* notScoredYet = nullptr;
};

// The entry list of a class as rows of cell texts; a cell with several
// persons holds one line per person.
struct SiteEntryColumn {
    EntryCell cell = EntryCell::Number;
    bool personName = false; // the names in the persons' columns
    QString heading;
};
struct SiteEntryTable {
    std::vector<SiteEntryColumn> columns;
    std::vector<QList<QStringList>> rows;
};

// The protocol of one race of a class.
struct SiteRace {
    int number = 0;
    bool scored = false;
    ListRaceData data; // date, times, wind, course length, status
};

// A secondary class (women, youth, masters ...) of the boats of a class:
// its boats in the order of the class's result.
struct SiteCategory {
    int number = 0;
    QString name;
    std::vector<size_t> boats; // indexes into the class's results
};

struct SiteClass {
    int number = 0;
    QString name;
    QString folder; // the class's folder inside the site
    int status = 0; // Erg_Status: 2 final
    int entries = 0;
    bool scored = false; // results exist for scored races
    QString scoringKind, scoringSystem;
    int discards = 0;
    QDateTime asOf;      // when the class was last scored, else when the data were saved
    ResultsList results; // the results list of every scored race (when scored)
    Standings standings; // after each of those races
    std::vector<SiteCategory> categories;
    SiteEntryTable entryList;
    std::vector<SiteRace> protocols;
};

struct SiteContent {
    SiteRequest request;
    ListLanguage language = ListLanguage::German;
    QStringList headings; // the vocabulary in that language, with the regatta's units
    QString regattaName, regattaDate, place, organizer;
    std::vector<SiteClass> classes;
};

// Scores every chosen class in list mode (nothing is written back) and
// gathers what the site shows. `scoring` carries the settings the print
// tab scores with.
SiteContent collectSiteContent(const SiteRequest& request, scoring::ClassScoring& scoring,
                               store::RegattaViews& views, store::Ui& ui);

// The name of a class's folder: letters, digits and "-" only, never empty,
// unique among the classes (the class number makes it so).
QString siteFolderName(int classNumber, const QString& className);

// "vorläufig" or "endgültig" (English "provisional", "final").
QString siteStatusText(int status, bool english);

} // namespace output
