/*
 * Maps each protocol to its name and default port, builds the strings a target is known by, and
 * checks a target before it is used. `account` and `server` always write the effective port, so
 * port 0 and an explicitly given default port give the same keyring and server-key names.
 * `displayAddress` shows a port only when one was set. `refusedTarget` returns the first reason
 * found, checking host, then user, port and folder in that order.
 */
#include "publish/target.h"

#include <QRegularExpression>
#include <QStringList>

namespace publish {

namespace {

struct ProtocolInfo {
    Protocol protocol;
    const char* name;
    int port;
};

// `protocolNamed` scans this table in order, and `info` falls back to its first entry.
constexpr ProtocolInfo protocols[] = {
    {Protocol::Sftp, "sftp", 22},
    {Protocol::Ftps, "ftps", 21}, // explicit TLS on the FTP port
    {Protocol::Ftp, "ftp", 21},
    {Protocol::WebDav, "webdav", 443},
};

const ProtocolInfo& info(Protocol protocol) {
    for (const ProtocolInfo& p : protocols)
        if (p.protocol == protocol)
            return p;
    // Each of the four Protocol values has an entry, so this is reached only for a value outside
    // the enum.
    return protocols[0];
}

// Catches tab, newline and the other control characters.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// Port 0 with Ftps gives 21; port 2121 stays 2121.
int Target::effectivePort() const {
    return port > 0 ? port : info(protocol).port;
}

QString Target::account() const {
    return QStringLiteral("%1://%2@%3:%4")
        .arg(QLatin1String(info(protocol).name), user, host)
        .arg(effectivePort());
}

QString Target::server() const {
    return QStringLiteral("%1://%2:%3")
        .arg(QLatin1String(info(protocol).name), host)
        .arg(effectivePort());
}

QString Target::displayAddress() const {
    const QString scheme =
        protocol == Protocol::WebDav ? QStringLiteral("https") : QLatin1String(info(protocol).name);
    const QString port = this->port > 0 ? QStringLiteral(":%1").arg(this->port) : QString();
    QString path = folder;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QStringLiteral("%1://%2%3/%4%5")
        .arg(scheme, host, port, path, path.isEmpty() ? QString() : QStringLiteral("/"));
}

// An unknown name gives nullopt, never a default protocol.
std::optional<Protocol> protocolNamed(const QString& name) {
    for (const ProtocolInfo& p : protocols)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return p.protocol;
    return std::nullopt;
}

QString protocolName(Protocol protocol) {
    return QLatin1String(info(protocol).name);
}

QString refusedTarget(const Target& target) {
    // Accepts a bracketed address literal, or a name of letters, digits, dots and hyphens that
    // begins and ends with a letter or digit. Being static, it is built once.
    static const QRegularExpression hostName(
        QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)$"));
    if (target.host.isEmpty())
        return QStringLiteral("Bitte den Server angeben.");
    if (!hostName.match(target.host).hasMatch())
        return QStringLiteral("\"%1\" ist kein Name eines Servers.").arg(target.host);
    if (target.user.isEmpty())
        return QStringLiteral("Bitte den Benutzer angeben.");
    if (hasControlCharacter(target.user) || target.user.contains(QLatin1Char(':')) ||
        target.user.contains(QLatin1Char('@')) || target.user.contains(QLatin1Char('/')))
        return QStringLiteral("\"%1\" ist kein gültiger Benutzername.").arg(target.user);
    // Port 0 passes, because it stands for the protocol's own port.
    if (target.port < 0 || target.port > 65535)
        return QStringLiteral("Der Port muss zwischen 1 und 65535 liegen.");
    const QString& folder = target.folder;
    const QString outside =
        QStringLiteral("Der Ordner auf dem Server \"%1\" liegt nicht im eigenen Ordner des "
                       "Benutzers: bitte einen Ordner darin angeben, z. B. \"ergebnisse\" "
                       "(ohne \"/\" am Anfang, ohne \"..\").")
            .arg(folder);
    // A leading '/' or '~' leaves the user's folder. A backslash or ':' marks a Windows path or
    // drive.
    if (folder.startsWith(QLatin1Char('/')) || folder.startsWith(QLatin1Char('~')) ||
        folder.contains(QLatin1Char('\\')) || folder.contains(QLatin1Char(':')))
        return outside;
    // Empty parts, as in "a//b", are skipped; any "." or ".." part is refused.
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return outside;
    if (hasControlCharacter(folder) || folder.contains(QLatin1Char('"')))
        return QStringLiteral("Der Ordner auf dem Server \"%1\" enthält Zeichen, die nicht in "
                              "einem Ordnernamen stehen dürfen.")
            .arg(folder);
    // Empty means the target can be used.
    return {};
}

} // namespace publish
