#pragma once

#include "output/engine/report.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// One line of the club list.
struct ClubLine {
    QString club, dsv, name;
};

// The distinct clubs (abbreviation and federation number) of the
// helmsmen, crews 2 and crews 3 of every entry with a primary class, as far
// as the crew size of that class reaches, sorted without regard to case;
// each with its full name from the club database, or the reason it has
// none.
std::vector<ClubLine> collectClubLines(const ListJob& job, store::RegattaViews& views);

// The club list (13) of all classes.
Report clubListReport(const ListJob& job, const ListSettings& settings, store::RegattaViews& views);

} // namespace output
