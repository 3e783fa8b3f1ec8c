/*
 * Writes the results web site of a request into one folder and tells the user in German why,
 * whenever it cannot. writeSite turns the path into a cleaned absolute one and refuses symbolic
 * links and plain files. It then calls SiteFolder's recover, creates the parent directory and
 * collects the content. The pages, one JSON file per class and the workbook go through
 * SiteFolder's refused, begin, write and commit steps in that order, and the first step that
 * reports a problem stops all later ones. savedDataTime gives the newest modification time of a
 * group's saved files.
 */
#include "output/site/sitewriter.h"

#include "output/site/sitedata.h"
#include "output/site/sitepages.h"

#include "output/site/sitefolder.h"

#include "store/groupfiles.h"
#include "store/safewriter.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace output {

namespace {

// %1 is the folder in native separators and %2 the reason; "\r" separates the lines of the
// message.
const QString failureText =
    QStringLiteral("Die Ergebnis-Webseite kann nicht in den Ordner \"%1\" geschrieben werden:\r%2");

// finishedLater: the run got past its point of no return; the next one
// completes it.
bool fail(store::Ui& ui, const QString& folder, const QString& reason, bool finishedLater = false) {
    // One of two closing sentences is appended: with finishedLater it says the site is only partly
    // replaced and the next run completes it, otherwise that the folder stays as it was.
    ui.message(store::Icon::Error,
               failureText.arg(QDir::toNativeSeparators(folder), reason) +
                   (finishedLater ? QStringLiteral("\rDie Webseite ist erst zum Teil ersetzt; der "
                                                   "nächste Lauf vervollständigt sie.")
                                  : QStringLiteral("\rDer Ordner bleibt, wie er war.")),
               store::Buttons::Ok);
    // Always false; writeSite ignores it and returns an empty list itself.
    return false;
}

} // namespace

// The symbolic link test comes first because QFileInfo's isDir follows links, so a link to a
// directory would otherwise pass. A path that does not exist yet is accepted and yields an empty
// string.
QString refusedSiteFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QStringLiteral("Er ist eine symbolische Verknüpfung; bitte den Ordner selbst "
                              "angeben.");
    if (info.exists() && !info.isDir())
        return QStringLiteral("Unter diesem Namen gibt es schon eine Datei.");
    return QString();
}

// Keeps the newest lastModified of the six saved files of the group that exist. Example: R written
// at 10:00 and K at 10:05 gives 10:05. When none exists the result is an invalid QDateTime.
QDateTime savedDataTime(const QString& rFile) {
    const QString base = store::groupBase(rFile);
    QDateTime latest;
    for (const char* letter : {"R", "K", "S", "E", "W", "C"}) {
        const QFileInfo file(store::findSavedFile(base, QLatin1String(letter)));
        if (file.exists() && (!latest.isValid() || file.lastModified() > latest))
            latest = file.lastModified();
    }
    return latest;
}

QStringList writeSite(const QString& folder, const SiteRequest& request,
                      scoring::ClassScoring& scoring, store::RegattaViews& views, store::Ui& ui) {
    // cleanPath drops "." and ".." parts and a trailing separator, so "web/" and "a/../web" name
    // the same folder, and absolutePath() below is then its parent directory.
    const QFileInfo target(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (const QString refused = refusedSiteFolder(target.absoluteFilePath()); !refused.isEmpty()) {
        fail(ui, target.absoluteFilePath(), refused);
        return {};
    }
    // A problem from recover is reported with the "partly replaced" sentence, and nothing new is
    // written over it.
    if (const QString problem = SiteFolder(target.absoluteFilePath()).recover();
        !problem.isEmpty()) {
        fail(ui, target.absoluteFilePath(), problem, true);
        return {};
    }
    // Only the parent directory is created here; the site folder itself is left to SiteFolder.
    if (!QDir().mkpath(target.absolutePath())) {
        fail(ui, target.absoluteFilePath(),
             QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                 .arg(QDir::toNativeSeparators(target.absolutePath())));
        return {};
    }

    const SiteContent site = collectSiteContent(request, scoring, views, ui);
    std::vector<SiteFile> files = sitePages(site);
    // One results JSON file per class is appended after the pages, in the order of site.classes.
    for (const SiteClass& siteClass : site.classes)
        files.push_back(classResultsJson(site, siteClass));

    SiteFolder place(target.absoluteFilePath());
    QStringList paths;
    for (const SiteFile& file : files)
        paths << file.path;
    // The workbook is not in files but is in paths, so refused and commit cover it and the caller
    // gets it back among the written files.
    paths << siteWorkbookFile;
    // Each later step runs only while problem is still empty, so the first failure decides the
    // message.
    QString problem = place.refused(paths);
    if (problem.isEmpty())
        problem = place.begin();
    for (const SiteFile& file : files)
        if (problem.isEmpty())
            problem = place.write(file.path, file.bytes);
    if (problem.isEmpty())
        problem = place.write(siteWorkbookFile, [&site](const QString& file) {
            // The library writes the workbook under a name of the safe writer's.
            store::SafeWriter out(file, store::SafeWriter::Kind::Copy);
            if (!out.begin())
                return out.error();
            if (const QString failure = writeSiteWorkbook(out.temporaryPath(), site);
                !failure.isEmpty())
                out.fail(failure);
            return out.commit() ? QString() : out.error();
        });
    // commit sets this when it failed after passing the point of no return.
    bool finishedLater = false;
    if (problem.isEmpty())
        problem = place.commit(paths, &finishedLater);
    if (!problem.isEmpty()) {
        // Past that point the staged state is kept, not abandoned, so the next run's recover can
        // complete it.
        if (!finishedLater)
            place.abandon();
        fail(ui, target.absoluteFilePath(), problem, finishedLater);
        return {};
    }
    return paths;
}

} // namespace output
