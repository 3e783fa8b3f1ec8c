#include "output/site/sitewriter.h"

#include "output/site/sitedata.h"
#include "output/site/sitepages.h"

#include "store/groupfiles.h"
#include "store/ui.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace output {

namespace {

const QString failureText =
    QStringLiteral("Die Ergebnis-Webseite kann nicht in den Ordner \"%1\" geschrieben werden:\r%2");

bool fail(store::Ui& ui, const QString& folder, const QString& reason) {
    ui.message(store::Icon::Error,
               failureText.arg(QDir::toNativeSeparators(folder), reason) +
                   QStringLiteral("\rDer Ordner bleibt, wie er war."),
               store::Buttons::Ok);
    return false;
}

SiteWriteProbe& probe() {
    static SiteWriteProbe instance;
    return instance;
}

// Whether the step may run: false when a test's probe refuses it.
bool probed(const char* step, const QString& path) {
    return !probe() || probe()(QString::fromLatin1(step), path);
}

QString refusedStep(const QString& path) {
    return QDir::toNativeSeparators(path) + QStringLiteral(": Testfehler");
}

// Writes one file of the site below `root`; the reason when it fails.
QString writeFile(const QString& root, const SiteFile& file) {
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + file.path);
    if (!path.startsWith(root + QLatin1Char('/')))
        return QStringLiteral("Der Dateiname \"%1\" verlässt den Ordner.").arg(file.path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    if (!probed("write", path))
        return refusedStep(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
        !out.flush())
        return QDir::toNativeSeparators(path) + QStringLiteral(": ") + out.errorString();
    out.close();
    return QString();
}

// A name beside the folder that no other file has yet.
QString unusedSibling(const QFileInfo& folder, const QString& kind) {
    for (int n = 1;; ++n) {
        const QString name = folder.absolutePath() + QStringLiteral("/.") + folder.fileName() +
                             QLatin1Char('.') + kind + QString::number(n);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

// Puts the written site in place of the folder (and of the old site in it).
QString moveIntoPlace(QTemporaryDir& written, const QFileInfo& target) {
    const QString path = target.absoluteFilePath();
    QString old;
    if (QFileInfo::exists(path)) {
        old = unusedSibling(target, QStringLiteral("alt"));
        if (!probed("move aside", path) || !QDir().rename(path, old))
            return QStringLiteral("Der bisherige Ordner kann nicht ersetzt werden (keine "
                                  "Berechtigung, oder eine Datei darin ist geöffnet).");
    }
    if (!probed("place", path) || !QDir().rename(written.path(), path)) {
        if (!old.isEmpty())
            QDir().rename(old, path);
        return QStringLiteral("Der neue Ordner kann nicht an seinen Platz gestellt werden.");
    }
    written.setAutoRemove(false);
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return QString();
}

} // namespace

void setSiteWriteProbe(SiteWriteProbe newProbe) {
    probe() = std::move(newProbe);
}

QString refusedSiteFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QStringLiteral("Er ist eine symbolische Verknüpfung; bitte den Ordner selbst "
                              "angeben.");
    if (!info.exists())
        return QString();
    if (!info.isDir())
        return QStringLiteral("Unter diesem Namen gibt es schon eine Datei.");
    const QDir dir(info.absoluteFilePath());
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return QString();
    const bool earlierSite =
        entries.contains(QStringLiteral("index.html")) && entries.contains(siteStyleFile);
    for (const QString& entry : entries) {
        const QString path = dir.filePath(entry);
        if (store::hasGroupExtension(entry) || store::hasSqliteHeader(path) || !earlierSite)
            return QStringLiteral("Er enthält andere Dateien als eine Ergebnis-Webseite (etwa "
                                  "\"%1\"). Bitte einen leeren oder neuen Ordner wählen.")
                .arg(entry);
    }
    return QString();
}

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
    const QFileInfo target(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (const QString refused = refusedSiteFolder(target.absoluteFilePath()); !refused.isEmpty()) {
        fail(ui, target.absoluteFilePath(), refused);
        return {};
    }
    if (!QDir().mkpath(target.absolutePath())) {
        fail(ui, target.absoluteFilePath(),
             QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                 .arg(QDir::toNativeSeparators(target.absolutePath())));
        return {};
    }

    const SiteContent site = collectSiteContent(request, scoring, views, ui);
    std::vector<SiteFile> files = sitePages(site);
    for (const SiteClass& siteClass : site.classes)
        files.push_back(classResultsJson(site, siteClass));

    QTemporaryDir written(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".neu-XXXXXX"));
    if (!written.isValid()) {
        fail(ui, target.absoluteFilePath(), written.errorString());
        return {};
    }
    // A web server reads the folder as another user.
    QFile::setPermissions(written.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    QStringList paths;
    for (const SiteFile& file : files) {
        if (const QString problem = writeFile(written.path(), file); !problem.isEmpty()) {
            fail(ui, target.absoluteFilePath(), problem);
            return {};
        }
        paths << file.path;
    }
    const QString workbook = written.filePath(siteWorkbookFile);
    if (!probed("write", workbook)) {
        fail(ui, target.absoluteFilePath(), refusedStep(workbook));
        return {};
    }
    if (const QString problem = writeSiteWorkbook(workbook, site); !problem.isEmpty()) {
        fail(ui, target.absoluteFilePath(),
             QDir::toNativeSeparators(workbook) + QStringLiteral(": ") + problem);
        return {};
    }
    paths << siteWorkbookFile;
    if (const QString problem = moveIntoPlace(written, target); !problem.isEmpty()) {
        fail(ui, target.absoluteFilePath(), problem);
        return {};
    }
    return paths;
}

} // namespace output
