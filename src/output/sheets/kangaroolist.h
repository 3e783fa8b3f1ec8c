#pragma once

#include "output/engine/pagemodel.h"
#include "output/engine/report.h"
#include "output/listsettings.h"
#include "scoring/kangaroo.h"

namespace store {
class View;
}

namespace output {

// What the printed kangaroo start list shows besides the regatta: the class,
// the race, the planned duration and the computed list.
struct KangarooPrint {
    int classNumber = 0;
    QString className;
    int race = 1;
    QString duration;           // "hh:mm"
    bool withYachtName = false; // "Yacht-Name zusätzlich zur Segel-Nr.?"
    scoring::KangarooList list;
};

// "Känguruh-Startliste": the header with the regatta date, the organizer,
// the class, the race, the zero boat's yardstick and the duration; one line
// per boat, yardstick and start time in bold where a new start group begins.
Report kangarooListReport(const KangarooPrint& print, const ListSettings& settings,
                          store::View& regatta);
PageModel kangarooListPages(const KangarooPrint& print, const ListSettings& settings,
                            store::View& regatta);

} // namespace output
