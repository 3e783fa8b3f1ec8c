#pragma once

#include "scoring/workingset.h"

#include <QString>

namespace store {
struct RegattaViews;
class Ui;
class View;
} // namespace store

namespace scoring {

// What a run needs of the regatta record and the settings.
struct RegattaScoringOptions {
    bool individualYardstick = false; // IndYstK: apply YstckK
    bool finalPlanned = false;        // ResB3: only classes with "MO-F" may be scored
    bool fleetFinalNotHeld = false;   // ResA20 position 20
    float currentFactor = 1.0f;       // "StromFaktor" of the settings
    bool english = false;             // Sprache = "Englisch": the legend's language
};

// Reads the options from the regatta record; the current factor comes from
// the settings text ("0,85"), 1 when it is empty or cannot be read.
RegattaScoringOptions loadRegattaOptions(store::View& regatta, const QString& currentFactor);

// The sixteen class slots from `Klassen`, the classes of a final series
// with their roles (qualificationClass: the settings' "QualiPKl"). The
// views' orders, filters and current records are kept.
ClassSettings loadClassSettings(store::RegattaViews& views, int qualificationClass = 0);

// What loading found out beside the working set.
struct ClassLoad {
    int highestRaceKey = 0; // highest Wfx (1 to 15) of the class's results
    // The one primary class of all entries of a secondary class; 0 when the
    // class is primary or its entries come from several primary classes.
    // Only then is the take-over choice offered.
    int singlePrimaryClass = 0;
    QString note; // KlHinweis
    bool takeOverOffered() const { return singlePrimaryClass != 0; }
};

// Fills the working set with the entries of a class, their results of every
// race and, for kinds "S" and "G", the course data of the race protocols.
// Texts that cannot be read give the format message and -1. The views'
// orders, filters and current records are kept.
ClassLoad loadWorkingSet(WorkingSet& set, store::RegattaViews& views, int classNumber,
                         const ClassSettings& settings, store::Ui& ui);

} // namespace scoring
