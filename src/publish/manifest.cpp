/*
 * Writes, reads and builds the lists of published files, and turns two such lists into a plan.
 * text() and parse() are the two directions of one line format: a format line, then each file's
 * hex SHA-256, size and path; parse gives up on the first line it cannot take. ofFolder hashes the
 * chosen local files, planPublish compares that list with the server's, and sortForUpload orders
 * the uploads so that pages follow what they link to.
 */
#include "publish/manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace publish {

namespace {

// parse compares the trimmed first line with this, so stray spaces or a CR after it are accepted.
const QByteArray header = QByteArrayLiteral("vindrella-online 1");

bool isPage(const QString& path) {
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// Only the last part of the path counts, case-insensitively: "a/Index.HTML" is an index page,
// "index.htm" is not.
bool isIndexPage(const QString& path) {
    return path.section(QLatin1Char('/'), -1)
               .compare(QLatin1String("index.html"), Qt::CaseInsensitive) == 0;
}

// Takes only relative paths of non-empty parts that are neither "." nor "..", with "/" as the only
// separator: "a/b.html" passes; "/a", "a//b", "../a" and "a\\b" fail. Both parsed entries and
// local paths pass through it.
bool isPathInside(const QString& path) {
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

const QString Manifest::fileName = QStringLiteral(".vindrella-online");

QByteArray Manifest::text() const {
    QByteArray bytes = header + '\n';
    // QMap iterates in key order, so the same files always give the same bytes.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        bytes += it->sha256 + ' ' + QByteArray::number(it->size) + ' ' + it.key().toUtf8() + '\n';
    return bytes;
}

bool Manifest::parse(const QByteArray& bytes, Manifest& manifest) {
    manifest.files.clear();
    // A final newline leaves an empty last piece, which the loop skips.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.value(0).trimmed() != header)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Drops a trailing carriage return so a manifest with CRLF line ends still parses.
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = line.indexOf(' ', first + 1);
        // The first space must come after exactly 64 characters, the length of a hex SHA-256; for
        // "<64 chars> 1234 a/b.html", first is 64 and second is 69.
        if (first != 64 || second < 0)
            return false;
        bool ok = false;
        // Size first, then hash, in the order of ManifestEntry's fields.
        ManifestEntry entry{line.mid(first + 1, second - first - 1).toLongLong(&ok),
                            line.left(first)};
        const QString path = QString::fromUtf8(line.mid(second + 1));
        if (!ok || !isPathInside(path))
            return false;
        // A path named twice keeps its last line, since insert replaces.
        manifest.files.insert(path, entry);
    }
    return true;
}

QString Manifest::ofFolder(const QString& folder, const QStringList& paths, Manifest& manifest) {
    manifest.files.clear();
    // Files must resolve below this canonical root plus "/", so the folder itself and anything
    // beside it are refused.
    const QString root = QFileInfo(folder).canonicalFilePath();
    for (const QString& path : paths) {
        const QFileInfo info(QDir(folder).filePath(path));
        // A link as the last part is refused even when it points inside; the canonical check also
        // catches a folder on the way that leads out. The first bad path stops the whole listing.
        if (!isPathInside(path) || info.isSymLink() || !info.isFile() ||
            !info.canonicalFilePath().startsWith(root + QLatin1Char('/')))
            return QStringLiteral("\"%1\" ist keine Datei der Webseite im Ordner \"%2\": sie wird "
                                  "nicht veröffentlicht.")
                .arg(path, QDir::toNativeSeparators(folder));
        QFile file(info.filePath());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // addData reads the whole device and returns false if reading fails.
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.")
                .arg(QDir::toNativeSeparators(info.filePath()));
        // Size from the file, hash as lowercase hex, matching what text() writes.
        manifest.files.insert(path, {file.size(), hash.result().toHex()});
    }
    return {};
}

void sortForUpload(QStringList& paths) {
    // Tuples compare in turn: non-pages before pages, deeper before shallower, other pages before
    // index pages, then by path. {"index.html", "a/index.html", "a/x.html", "style.css"} becomes
    // style.css, a/x.html, a/index.html, index.html.
    auto key = [](const QString& path) {
        // Deeper pages first: the index links into the classes' folders.
        return std::make_tuple(isPage(path), -path.count(QLatin1Char('/')), isIndexPage(path),
                               path);
    };
    std::sort(paths.begin(), paths.end(),
              [&](const QString& a, const QString& b) { return key(a) < key(b); });
}

Plan planPublish(const Manifest& local, const Manifest& remote) {
    Plan plan;
    for (auto it = local.files.cbegin(); it != local.files.cend(); ++it) {
        const auto old = remote.files.constFind(it.key());
        // A file is uploaded when the server's list lacks it or names another size or hash.
        if (old == remote.files.cend() || !(*old == *it)) {
            plan.uploads << it.key();
            // Counts only the files to upload, the total the progress works against.
            plan.uploadBytes += it->size;
        }
    }
    sortForUpload(plan.uploads);
    // Removes only what the server's list names and the local one lacks, never files the list does
    // not know.
    for (auto it = remote.files.cbegin(); it != remote.files.cend(); ++it)
        if (!local.files.contains(it.key()))
            plan.removals << it.key();
    return plan;
}

} // namespace publish
