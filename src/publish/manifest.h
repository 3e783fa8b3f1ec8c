#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace publish {

// What one file of a published site is: its size and its SHA-256.
struct ManifestEntry {
    qint64 size = 0;
    QByteArray sha256; // hex
    bool operator==(const ManifestEntry&) const = default;
};

// The list of the files a publish put on the server, kept on the server
// beside the site (".vindrella-online") and uploaded last: the next run
// uploads only what differs from it and removes only what it names, never
// a file someone else put into the folder.
//
// One line per file, "SHA256 SIZE PATH" (path inside the folder, "/"
// between folders, UTF-8), after a first line naming the format.
class Manifest {
public:
    static const QString fileName;

    QMap<QString, ManifestEntry> files;

    QByteArray text() const;
    // False when the bytes are no manifest (a file of that name someone
    // else wrote): the caller refuses to go on rather than guess.
    static bool parse(const QByteArray& bytes, Manifest& manifest);
    // The files of a local folder (paths inside it). Empty, or why a file
    // cannot be published (German): it is missing, no regular file, a
    // link, or lies outside the folder.
    static QString ofFolder(const QString& folder, const QStringList& paths, Manifest& manifest);
};

// What a run does to bring the server from `remote` to `local`: the files
// to upload, in the order that keeps every link working (the files a page
// links to before the page, a folder's index page last, the site's index
// page after all), and the files of the old site to remove.
struct Plan {
    QStringList uploads;
    QStringList removals;
    qint64 uploadBytes = 0;
};
Plan planPublish(const Manifest& local, const Manifest& remote);

// The order uploads go in (see Plan).
void sortForUpload(QStringList& paths);

} // namespace publish
