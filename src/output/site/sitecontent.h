#pragma once

#include "output/listsettings.h"
#include "output/listvocabulary.h"
#include "output/results/resultslist.h"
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
    QDateTime dataTime;        // when the data were saved ("Stand")
    QDateTime createdAt;       // the one visible time of the index page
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

struct SiteClass {
    int number = 0;
    QString name;
    QString folder; // the class's folder inside the site
    int status = 0; // Erg_Status: 2 final
    int entries = 0;
    bool scored = false; // results exist for scored races
    QString scoringKind, scoringSystem;
    int discards = 0;
    ResultsList results; // the results list of every scored race (when scored)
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
