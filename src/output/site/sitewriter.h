#pragma once

#include "output/site/sitecontent.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace scoring {
class ClassScoring;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// "Ergebnis-Webseite erstellen…": the results web site of the chosen
// classes written into one folder. The whole site is written into a hidden
// folder beside it first and then put in place of the old one, so a web
// server or a sync tool never sees half a site, and a failure leaves the
// old site as it was. A folder that holds anything but an earlier site is
// refused, so that no other file is ever replaced.
//
// Returns the files written (paths inside the folder), or an empty list
// when nothing was written: the user was told why.
QStringList writeSite(const QString& folder, const SiteRequest& request,
                      scoring::ClassScoring& scoring, store::RegattaViews& views, store::Ui& ui);

// Why the site cannot go into this folder (German), or empty when it can:
// it is a symbolic link or a file, or it holds files other than those of an
// earlier site.
QString refusedSiteFolder(const QString& folder);

// Tests make a site fail halfway: the probe is asked before each step that
// touches the disk ("write" a file of the new site, "move aside" the old
// one, "place" the new one) with its path; false makes that step fail as if
// the system had refused it. An empty probe lets every step run.
using SiteWriteProbe = std::function<bool(const QString& step, const QString& path)>;
void setSiteWriteProbe(SiteWriteProbe probe);

// The time the saved files of a group were last written: what the site's
// data are as of.
QDateTime savedDataTime(const QString& rFile);

} // namespace output
