#pragma once

#include "output/site/sitecontent.h"

#include <QString>
#include <QStringList>

namespace scoring {
class ClassScoring;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// "Ergebnis-Webseite erstellen…": the results web site of the chosen
// classes written into one folder (SiteFolder: every file is written and
// synced beside the folder first; only the site's own files are replaced or
// removed, other files in the folder stay).
//
// Returns the files written (paths inside the folder), or an empty list
// when nothing was written: the user was told why.
QStringList writeSite(const QString& folder, const SiteRequest& request,
                      scoring::ClassScoring& scoring, store::RegattaViews& views, store::Ui& ui);

// Why the site cannot go into this folder (German), or empty when it can:
// it is a symbolic link or a file.
QString refusedSiteFolder(const QString& folder);

// The time the saved files of a group were last written: what the site's
// data are as of.
QDateTime savedDataTime(const QString& rFile);

} // namespace output
