#pragma once

#include <QString>

namespace cli {

struct Invocation;

// site FILE.r04 FOLDER [--class N,N] [--status S] [--english]: the results
// web site of the group, as "Ergebnis-Webseite erstellen…" writes it.
int runSite(Invocation& invocation);
QString siteDescription();

} // namespace cli
