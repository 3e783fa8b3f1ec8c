#pragma once

#include <QString>

namespace store {

class IniFile;

// "HTML": where the results web site is published: "Protokoll" (sftp,
// ftps, ftp, webdav), "Server", "Port" (0: the protocol's), "Benutzer",
// "Ordner" (inside the user's own folder), "Schluesseldatei" (SFTP) and
// "NachWertung" (after every scoring run). The password is never here: it
// is kept in the desktop's keyring.
struct PublishSettings {
    QString protocol, server;
    int port = 0;
    QString user, folder, keyFile;
    bool afterScoring = false;
    bool operator==(const PublishSettings&) const = default;
};
PublishSettings readPublishSettings(const IniFile& ini);
void writePublishSettings(IniFile& ini, const PublishSettings& settings);

} // namespace store
