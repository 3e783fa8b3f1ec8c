#include "publish/connection.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace publish {

namespace {

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct Source {
    const QByteArray* bytes = nullptr;
    qsizetype at = 0;
};

size_t supply(char* buffer, size_t size, size_t count, void* source) {
    auto* s = static_cast<Source*>(source);
    const size_t n = std::min(size * count, size_t(s->bytes->size() - s->at));
    memcpy(buffer, s->bytes->constData() + s->at, n);
    s->at += qsizetype(n);
    return n;
}

// The libcurl list of commands sent before or after a transfer.
class CommandList {
public:
    CommandList() = default;
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    ~CommandList() { curl_slist_free_all(list_); }
    void add(const QByteArray& command) { list_ = curl_slist_append(list_, command.constData()); }
    curl_slist* list() const { return list_; }
    bool isEmpty() const { return !list_; }

private:
    curl_slist* list_ = nullptr;
};

// The German reason of a failed operation on `what` (a file, or empty for
// the connection itself).
QString reasonFor(CURLcode code, const Target& target, const QString& what) {
    const QString file = what.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(what);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der Server \"%1\" ist nicht zu finden: der Name ist unbekannt "
                              "oder es besteht keine Verbindung zum Internet.")
            .arg(target.host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Der Server \"%1\" nimmt auf Port %2 keine Verbindung an.")
            .arg(target.host)
            .arg(target.effectivePort());
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der Server \"%1\" antwortet nicht mehr%2.").arg(target.host, file);
    case CURLE_LOGIN_DENIED:
        return target.protocol == Protocol::Sftp && !target.keyFile.isEmpty()
                   ? QStringLiteral("Der Server hat die Anmeldung von \"%1\" abgelehnt: der "
                                    "Schlüssel passt nicht, oder sein Kennwort ist falsch.")
                         .arg(target.user)
                   : QStringLiteral("Der Server hat die Anmeldung von \"%1\" abgelehnt: Benutzer "
                                    "oder Passwort sind falsch.")
                         .arg(target.user);
    case CURLE_SSH:
        return QStringLiteral("Die Verbindung zum SFTP-Server ist nicht zustande gekommen "
                              "(Anmeldung oder Schlüsseldatei).");
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Auf dem Server ist kein Platz mehr%1.").arg(file);
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Der Server hat die Datei nicht angenommen%1: kein Platz mehr, "
                              "keine Schreibrechte, oder an der Stelle eines Ordners liegt eine "
                              "Datei.")
            .arg(file);
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Der Server hat das Umbenennen oder Anlegen abgelehnt%1.").arg(file);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("Die Verbindung zum Server ist abgebrochen%1.").arg(file);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Der Server \"%1\" bietet keine verschlüsselte Verbindung (FTPS) an.")
            .arg(target.host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QStringLiteral("Die verschlüsselte Verbindung zum Server \"%1\" ist nicht "
                              "zustande gekommen.")
            .arg(target.host);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Abgebrochen.");
    default:
        return QStringLiteral("Die Übertragung ist fehlgeschlagen%1 (libcurl-Fehler %2).")
            .arg(file)
            .arg(int(code));
    }
}

// The German reason for an HTTP status of a WebDAV server.
QString httpRefusal(long status, const Target& target, const QString& what) {
    const QString file = what.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(what);
    switch (status) {
    case 401:
        return QStringLiteral("Der Server hat die Anmeldung von \"%1\" abgelehnt: Benutzer "
                              "oder Passwort sind falsch.")
            .arg(target.user);
    case 403:
    case 405:
    case 409:
        return QStringLiteral("Der Server hat die Datei nicht angenommen%1: keine Schreibrechte, "
                              "oder der Ordner fehlt.")
            .arg(file);
    case 507:
        return QStringLiteral("Auf dem Server ist kein Platz mehr%1.").arg(file);
    default:
        return QStringLiteral("Der Server hat die Anfrage abgelehnt%1 (HTTP %2).")
            .arg(file)
            .arg(status);
    }
}

QString sshFingerprint(const char* key, size_t length) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray(key, qsizetype(length)), QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(hash.toBase64(QByteArray::OmitTrailingEquals));
}

} // namespace

// Runs a transfer through the connection's own multi handle, which keeps
// the live connection between transfers. It looks at the sockets every few
// milliseconds: the FTP data connection is not always among those libcurl
// waits on while it connects, and a wait of its own would hold every file a
// second.
int Connection::performPolled(void* easy) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    curl_multi_add_handle(multi, static_cast<CURL*>(easy));
    int running = 1;
    CURLMcode state = CURLM_OK;
    while (running && state == CURLM_OK) {
        state = curl_multi_perform(multi, &running);
        if (running && state == CURLM_OK)
            state = curl_multi_poll(multi, nullptr, 0, 5, nullptr);
    }
    CURLcode code = state == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            code = message->data.result;
    curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
    return int(code);
}

// One operation's settings beyond those every operation has.
struct Connection::Request {
    QByteArray url;
    const QByteArray* upload = nullptr;
    QByteArray* download = nullptr;
    CommandList before, after, headers;
    QByteArray method; // HTTP: MKCOL, MOVE, DELETE
    bool noBody = false;
    long httpStatus = 0;
};

Connection::Connection(const Target& target, const QString& secret, const QString& pin)
    : target_(target), secret_(secret.toUtf8()), pin_(pin.toUtf8()) {
    initialiseCurl();
    curl_ = curl_easy_init();
    multi_ = curl_multi_init();
}

Connection::~Connection() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    secret_.fill('\0');
}

QString Connection::temporaryName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + QStringLiteral(".neu");
}

QString Connection::fullPath(const QString& path) const {
    QString folder = target_.folder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty())
        return path;
    return path.isEmpty() ? folder : folder + QLatin1Char('/') + path;
}

QByteArray Connection::url(const QString& path) const {
    return urlOf(fullPath(path));
}

QByteArray Connection::urlOf(const QString& full) const {
    const QByteArray encoded = QUrl::toPercentEncoding(full, "/");
    const QByteArray host =
        QUrl::toAce(target_.host).isEmpty() ? target_.host.toUtf8() : QUrl::toAce(target_.host);
    const QByteArray port = QByteArray::number(target_.effectivePort());
    switch (target_.protocol) {
    case Protocol::Sftp:
        // "~": the user's own folder, where every path starts.
        return "sftp://" + host + ':' + port + "/~/" + encoded;
    case Protocol::WebDav:
        return "https://" + host + ':' + port + '/' + encoded;
    default:
        return "ftp://" + host + ':' + port + '/' + encoded;
    }
}

QByteArray Connection::commandUrl() const {
    // The user's own folder, which every server lets its user see; the
    // commands name their paths whole.
    return urlOf(QString());
}

QByteArray Connection::quotePath(const QString& path) const {
    // SFTP commands take paths from the user's own folder, in quotes for
    // the blanks a class's folder may have.
    if (target_.protocol == Protocol::Sftp)
        return '"' + fullPath(path).toUtf8() + '"';
    return fullPath(path).toUtf8();
}

QString Connection::perform(Request& request, const QString& what) {
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl)
        return QStringLiteral("libcurl konnte nicht gestartet werden.");
    // The live connection survives the reset: a run logs in once.
    curl_easy_reset(curl);
    failure_ = Failure::None;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that stops answering mid-file ends the operation.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    const QByteArray user = target_.user.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    const QByteArray keyFile = QFileInfo(target_.keyFile).absoluteFilePath().toLocal8Bit();
    switch (target_.protocol) {
    case Protocol::Sftp:
        if (target_.keyFile.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                             long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
            curl_easy_setopt(curl, CURLOPT_PASSWORD, secret_.constData());
        } else {
            curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
            curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, keyFile.constData());
            curl_easy_setopt(curl, CURLOPT_KEYPASSWD, secret_.constData());
        }
        curl_easy_setopt(
            curl, CURLOPT_SSH_HOSTKEYFUNCTION,
            +[](void* self, int, const char* key, size_t length) -> int {
                auto* c = static_cast<Connection*>(self);
                c->seenHostKey_ = sshFingerprint(key, length);
                return !c->pin_.isEmpty() && c->seenHostKey_.toUtf8() == c->pin_
                           ? CURLKHMATCH_OK
                           : CURLKHMATCH_MISMATCH;
            });
        curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYDATA, this);
        break;
    case Protocol::Ftps:
    case Protocol::WebDav:
        // The server's key is the one the user accepted, whoever signed it.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY,
                         pin_.isEmpty() ? "sha256//-" : pin_.constData());
        if (target_.protocol == Protocol::Ftps)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        [[fallthrough]];
    case Protocol::Ftp:
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret_.constData());
        // Paths from the user's own folder, no changes of folder.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        break;
    }
    if (target_.protocol == Protocol::WebDav) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        if (!request.method.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
        if (!request.headers.isEmpty())
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, request.headers.list());
    }
    if (!request.before.isEmpty())
        curl_easy_setopt(curl, CURLOPT_QUOTE, request.before.list());
    if (!request.after.isEmpty())
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, request.after.list());
    if (request.noBody)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    QByteArray ignored;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, request.download ? request.download : &ignored);
    Source source{request.upload};
    if (request.upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, supply);
        curl_easy_setopt(curl, CURLOPT_READDATA, &source);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.upload->size()));
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(
        curl, CURLOPT_XFERINFOFUNCTION,
        +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) -> int {
            auto* c = static_cast<Connection*>(self);
            return c->progress && !c->progress(qint64(sent)) ? 1 : 0;
        });
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    const CURLcode code = CURLcode(performPolled(curl));
    code_ = int(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &request.httpStatus);
    if (code == CURLE_OK) {
        if (target_.protocol != Protocol::WebDav || request.httpStatus < 300)
            return {};
        failure_ = Failure::Other;
        return httpRefusal(request.httpStatus, target_, what);
    }
    if (code == CURLE_ABORTED_BY_CALLBACK)
        failure_ = Failure::Cancelled;
    else if (target_.protocol == Protocol::Sftp && code == CURLE_PEER_FAILED_VERIFICATION &&
             !seenHostKey_.isEmpty() && seenHostKey_.toUtf8() != pin_)
        failure_ = Failure::HostKey;
    else if (code == CURLE_SSL_PINNEDPUBKEYNOTMATCH)
        failure_ = Failure::Certificate;
    else
        failure_ = Failure::Other;
    return reasonFor(code, target_, what);
}

QString Connection::download(const QString& path, QByteArray& bytes, bool* missing) {
    bytes.clear();
    *missing = false;
    Request request;
    request.url = url(path);
    request.download = &bytes;
    if (target_.protocol == Protocol::WebDav)
        request.method = "GET";
    const QString error = perform(request, path);
    if (failure_ == Failure::Other &&
        (code_ == CURLE_REMOTE_FILE_NOT_FOUND || request.httpStatus == 404)) {
        bytes.clear();
        *missing = true;
        failure_ = Failure::None;
        return {};
    }
    return error;
}

QString Connection::renameInto(const QString& from, const QString& to) {
    Request request;
    if (target_.protocol == Protocol::WebDav) {
        request.url = url(from);
        request.method = "MOVE";
        request.headers.add("Destination: " + url(to));
        request.headers.add("Overwrite: T");
        return perform(request, to);
    }
    request.url = commandUrl();
    request.noBody = true;
    if (target_.protocol == Protocol::Sftp) {
        // An SFTP server does not rename onto a file that exists.
        request.before.add("*rm " + quotePath(to));
        request.before.add("rename " + quotePath(from) + ' ' + quotePath(to));
    } else {
        request.before.add("RNFR " + quotePath(from));
        request.before.add("RNTO " + quotePath(to));
    }
    QString error = perform(request, to);
    if (!error.isEmpty() && target_.protocol != Protocol::Sftp && code_ == CURLE_QUOTE_ERROR) {
        // Some FTP servers rename only onto a free name.
        Request again;
        again.url = request.url;
        again.noBody = true;
        again.before.add("*DELE " + quotePath(to));
        again.before.add("RNFR " + quotePath(from));
        again.before.add("RNTO " + quotePath(to));
        error = perform(again, to);
    }
    return error;
}

QString Connection::upload(const QString& path, const QByteArray& bytes) {
    const QString temporary = temporaryName(path);
    Request request;
    request.url = url(temporary);
    request.upload = &bytes;
    if (target_.protocol == Protocol::WebDav)
        request.method = "PUT";
    if (QString error = perform(request, path); !error.isEmpty())
        return error;
    if (QString error = renameInto(temporary, path); !error.isEmpty()) {
        remove(temporary);
        return error;
    }
    return {};
}

QString Connection::remove(const QString& path) {
    Request request;
    if (target_.protocol == Protocol::WebDav) {
        request.url = url(path);
        request.method = "DELETE";
        const QString error = perform(request, path);
        return request.httpStatus == 404 ? QString() : error;
    }
    request.url = commandUrl();
    request.noBody = true;
    request.before.add((target_.protocol == Protocol::Sftp ? "*rm " : "*DELE ") + quotePath(path));
    return perform(request, path);
}

QString Connection::makeFolder(const QString& folder) {
    // Each folder from the top, the target's own included.
    const QStringList parts = fullPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString error;
    if (target_.protocol == Protocol::WebDav) {
        for (qsizetype i = 1; i <= parts.size() && error.isEmpty(); ++i) {
            Request request;
            request.url = urlOf(parts.mid(0, i).join(QLatin1Char('/'))) + '/';
            request.method = "MKCOL";
            error = perform(request, folder);
            // 405: it is there already.
            if (request.httpStatus == 405)
                error.clear();
        }
        return error;
    }
    Request request;
    request.url = commandUrl();
    request.noBody = true;
    for (qsizetype i = 1; i <= parts.size(); ++i) {
        const QByteArray path = parts.mid(0, i).join(QLatin1Char('/')).toUtf8();
        request.before.add(target_.protocol == Protocol::Sftp ? "*mkdir \"" + path + '"'
                                                              : "*MKD " + path);
    }
    return perform(request, folder);
}

} // namespace publish
