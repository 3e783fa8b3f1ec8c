/*
 * Moves the results site's files from a staging folder beside the target into the target,
 * replacing and removing only files that the folder's own list names. A run calls begin, then
 * write for each file into staging, then commit, which writes the staged list and calls finish;
 * abandon drops an uncommitted run. The staged list is the marker recover looks for: a staging
 * folder with a readable list is finished, one without is deleted. finish reads the paths back
 * from that list rather than taking them from the caller, so the same code serves a fresh commit
 * and a recovery. A process-wide probe lets tests refuse any step.
 */
#include "output/site/sitefolder.h"

#include "output/site/sitedata.h"
#include "output/site/sitepages.h"

#include "store/filecopy.h"
#include "store/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace output {

// The same name is used for the list in the target folder and for the staged list in the staging
// folder.
const QString SiteFolder::listName = QStringLiteral(".vindrella-webseite");

namespace {

// readList treats a file whose first line differs from this as no list at all, so a file of that
// name written by anything else never makes the site claim files.
const QByteArray listHead = "Vindrella-Webseite 1";

// A function-local static is constructed on first use; while it holds an empty std::function,
// probed lets every step run.
SiteFolder::Probe& probe() {
    static SiteFolder::Probe instance;
    return instance;
}

// Whether the step may run: false when a test's probe refuses it.
bool probed(const char* step, const QString& path) {
    // An empty probe converts to false, so outside tests every step runs.
    return !probe() || probe()(QString::fromLatin1(step), path);
}

// Paths in messages use the platform's separators, for example backslashes on Windows.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString testFailure(const QString& path) {
    return shown(path) + QStringLiteral(": Testfehler");
}

// The files a list names (paths inside the folder); empty for no list.
QStringList readList(const QString& file) {
    // A missing or unreadable file gives an empty list, the same as a list naming no paths;
    // recover, refused and finish treat both alike. The empty element after the final newline is
    // skipped by the isEmpty test.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = in.readAll().split('\n');
    if (lines.value(0) != listHead)
        return {};
    QStringList paths;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            paths << QString::fromUtf8(lines[i]);
    return paths;
}

// A path of the list that stays inside its folder.
bool isInside(const QString& path) {
    // cleanPath folds ".." segments first, so "laser/../index.html" is accepted as "index.html",
    // while "a/../../x" becomes "../x" and is refused.
    const QString clean = QDir::cleanPath(path);
    return !clean.isEmpty() && !clean.startsWith(QLatin1Char('/')) &&
           !clean.startsWith(QLatin1String("../")) && clean != QLatin1String("..");
}

bool renameInto(const QString& from, const QString& to) {
    // The target's parent folder is created first so that files in class subfolders can be placed.
    // std::rename leaves errno set on failure, which finish turns into its message.
    QDir().mkpath(QFileInfo(to).absolutePath());
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

void SiteFolder::setProbe(Probe newProbe) {
    // Affects every SiteFolder in the process; passing an empty function switches the probe off.
    probe() = std::move(newProbe);
}

SiteFolder::SiteFolder(const QString& folder)
    : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
    const QFileInfo info(folder_);
    // folder_ is absolute and cleaned so that it compares equal to QFileInfo::absolutePath in
    // finish; staging is a hidden sibling in the same parent, for example "/srv/regatta" gives
    // "/srv/.regatta.neu".
    staging_ =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".neu");
}

QStringList SiteFolder::ownFiles() const {
    return readList(folder_ + QLatin1Char('/') + listName);
}

QString SiteFolder::recover() {
    const QFileInfo info(folder_);
    const QDir parent = info.absoluteDir();
    // What an earlier way of writing the site left: the old site moved aside
    // (put back when the new one never arrived) and unfinished new ones.
    const QStringList leftovers =
        parent.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".alt*"),
                          QLatin1Char('.') + info.fileName() + QStringLiteral(".neu-*")},
                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers) {
        const QString path = parent.filePath(name);
        // A moved-aside old site is put back only when the folder itself is missing and the rename
        // succeeds; every other leftover, including old sites once the folder exists, is deleted.
        if (name.contains(QLatin1String(".alt")) && !info.exists() && renameInto(path, folder_))
            continue;
        QDir(path).removeRecursively();
    }
    if (!QFileInfo(staging_).isDir())
        return {};
    // With no list, the run stopped before its point of no return, so its files are dropped and
    // the folder still holds the previous site.
    if (readList(staging_ + QLatin1Char('/') + listName).isEmpty()) {
        QDir(staging_).removeRecursively();
        return {};
    }
    // Files already renamed by an interrupted finish are gone from staging and are skipped there,
    // so only the rest are placed.
    return finish();
}

QString SiteFolder::refused(const QStringList& paths) const {
    const QStringList own = ownFiles();
    const QDir dir(folder_);
    // A site written before the list existed: its files of these names are
    // the site's; nothing else in the folder is touched.
    const bool earlierSite = own.isEmpty() && QFileInfo(dir.filePath("index.html")).isFile() &&
                             QFileInfo(dir.filePath(siteStyleFile)).isFile();
    for (const QString& path : paths) {
        const QFileInfo file(dir.filePath(path));
        // QFileInfo::exists is false for a dangling symlink, yet a rename would replace it, so
        // symlinks are checked as well.
        if (!file.exists() && !file.isSymLink())
            continue;
        // A real folder cannot be replaced by a file rename; a symlink to a folder falls through
        // to the ownership test instead.
        if (file.isDir() && !file.isSymLink())
            return QStringLiteral("Er enthält den Ordner \"%1\", wo die Webseite eine Datei "
                                  "schreibt. Bitte einen leeren oder neuen Ordner wählen.")
                .arg(path);
        if (!own.contains(path) && !earlierSite)
            return QStringLiteral("Er enthält die Datei \"%1\", die nicht von der Ergebnis-"
                                  "Webseite stammt. Bitte einen leeren oder neuen Ordner wählen.")
                .arg(path);
    }
    return {};
}

QString SiteFolder::begin() {
    // Clears whatever an earlier run left in staging, so no old file can reach this run's folder.
    QDir(staging_).removeRecursively();
    if (!QDir().mkpath(staging_))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(shown(staging_));
    // A web server reads the folder as another user.
    QFile::setPermissions(staging_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    return {};
}

QString SiteFolder::stagedPath(const QString& path) const {
    return staging_ + QLatin1Char('/') + path;
}

QString SiteFolder::write(const QString& path, const QByteArray& bytes) {
    // The bytes go through the byName overload, so both share the path check, folder creation and
    // probe; SafeWriter's error text is the result, empty on success.
    return write(path, [&bytes](const QString& file) {
        QString error;
        store::SafeWriter::writeFile(file, bytes, &error, store::SafeWriter::Kind::Copy);
        return error;
    });
}

QString SiteFolder::write(const QString& path,
                          const std::function<QString(const QString&)>& byName) {
    // Checked before anything is created, so a path such as "../x" never touches the disk outside
    // staging.
    if (!isInside(path))
        return QStringLiteral("Der Dateiname \"%1\" verlässt den Ordner.").arg(path);
    const QString staged = stagedPath(path);
    if (!QDir().mkpath(QFileInfo(staged).absolutePath()))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
            .arg(shown(QFileInfo(staged).absolutePath()));
    if (!probed("write", staged))
        return testFailure(staged);
    // byName writes under the staged name; the file reaches the folder only in finish.
    return byName(staged);
}

QString SiteFolder::commit(const QStringList& paths, bool* finishedLater) {
    *finishedLater = false;
    // One path per line after the head line, in the form readList reads back.
    QByteArray list = listHead + '\n';
    for (const QString& path : paths)
        list += path.toUtf8() + '\n';
    const QString staged = stagedPath(listName);
    if (!probed("list", staged))
        return testFailure(staged);
    QString error;
    if (!store::SafeWriter::writeFile(staged, list, &error, store::SafeWriter::Kind::Copy))
        return error;
    *finishedLater = true;
    // Once the staged list is written, recover would finish the run rather than drop it, so
    // finishedLater is already true here and stays true only when finish fails.
    error = finish();
    *finishedLater = !error.isEmpty();
    return error;
}

void SiteFolder::abandon() {
    // Only staging is removed; the folder and its list are left as they were.
    QDir(staging_).removeRecursively();
}

// Places what the run wrote, removes the site's files it no longer has and
// puts its list in place; what is placed already is not written again.
QString SiteFolder::finish() {
    // The paths come from the staged list, not from commit's argument, so recover can call finish
    // on its own.
    const QStringList paths = readList(stagedPath(listName));
    const QStringList before = ownFiles();
    QDir().mkpath(folder_);
    // Every folder that receives a file is collected for syncing; for example, placing
    // "laser/index.html" adds the laser subfolder.
    QStringList folders{folder_};
    for (const QString& path : paths) {
        const QString staged = stagedPath(path);
        const QString target = folder_ + QLatin1Char('/') + path;
        if (!isInside(path) || !QFileInfo(staged).isFile())
            continue;
        if (!probed("place", target))
            return testFailure(target);
        if (!renameInto(staged, target))
            return QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2")
                .arg(shown(target), store::systemFailureText(errno, target));
        if (!folders.contains(QFileInfo(target).absolutePath()))
            folders << QFileInfo(target).absolutePath();
    }
    for (const QString& path : before) {
        const QString target = folder_ + QLatin1Char('/') + path;
        const QFileInfo file(target);
        // Only regular files of the old list that the new list lacks are removed; symlinks and
        // folders are left alone.
        if (paths.contains(path) || !isInside(path) || !file.isFile() || file.isSymLink())
            continue;
        if (!probed("remove", target))
            return testFailure(target);
        QFile::remove(target);
        if (file.absolutePath() != folder_)
            QDir().rmdir(file.absolutePath()); // a subfolder of the site left empty
    }
    QString error;
    // A sync failure returns here with the staged list still present, so the next recover runs
    // finish again.
    for (const QString& folder : folders)
        if (!store::syncFolder(folder, &error))
            return error;
    // The list is moved last: until then the old list still describes the folder, and the staged
    // one lets finish be repeated.
    if (!renameInto(stagedPath(listName), folder_ + QLatin1Char('/') + listName))
        return QStringLiteral("Die Liste der Dateien der Webseite kann nicht ersetzt werden: %1")
            .arg(store::systemFailureText(errno, folder_));
    if (!store::syncFolder(folder_, &error))
        return error;
    // With staging gone, a later recover finds nothing to finish.
    QDir(staging_).removeRecursively();
    return {};
}

} // namespace output
