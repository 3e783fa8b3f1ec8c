/*
 * Maps PublishSettings to and from the "HTML" section of the ini file, using the same key for each
 * field in both directions. Reading trims every text value and gives "sftp" as the protocol's
 * default, while writing stores the fields unchanged.
 */
#include "store/publishsettings.h"

#include "store/inifile.h"
#include "store/settings.h"

namespace store {

PublishSettings readPublishSettings(const IniFile& ini) {
    PublishSettings s;
    // Only the protocol has an explicit default here; the other keys use the reader's own
    // defaults.
    s.protocol = ini.readString(ini::Html, "Protokoll", QStringLiteral("sftp")).trimmed();
    s.server = ini.readString(ini::Html, "Server").trimmed();
    s.port = ini.readInt(ini::Html, "Port");
    s.user = ini.readString(ini::Html, "Benutzer").trimmed();
    s.folder = ini.readString(ini::Html, "Ordner").trimmed();
    s.keyFile = ini.readString(ini::Html, "Schluesseldatei").trimmed();
    s.afterScoring = ini.readBool(ini::Html, "NachWertung");
    return s;
}

void writePublishSettings(IniFile& ini, const PublishSettings& s) {
    ini.writeString(ini::Html, "Protokoll", s.protocol);
    ini.writeString(ini::Html, "Server", s.server);
    ini.writeInt(ini::Html, "Port", s.port);
    ini.writeString(ini::Html, "Benutzer", s.user);
    ini.writeString(ini::Html, "Ordner", s.folder);
    ini.writeString(ini::Html, "Schluesseldatei", s.keyFile);
    ini.writeBool(ini::Html, "NachWertung", s.afterScoring);
}

} // namespace store
