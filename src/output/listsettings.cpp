#include "output/listsettings.h"

#include "store/inifile.h"
#include "store/inifolder.h"

#include <QCoreApplication>

namespace output {

ListSettings readListSettings(const store::IniFile& ini) {
    ListSettings settings;
    settings.organizer = store::readOrganisingClub(ini);
    settings.logoFolder = store::readGrafikDir(ini);
    settings.footerFile = ini.readString(store::ini::Drucken, QStringLiteral("FooterGrafik"));
    settings.htmlFontSizes = store::fontSizesFromSettings(
        ini.readString(store::ini::Html, QStringLiteral("FontGroesse")));
    settings.siteTitle = ini.readString(store::ini::Html, QStringLiteral("WebTitel")).trimmed();
    settings.siteLink = ini.readString(store::ini::Html, QStringLiteral("WebLink")).trimmed();
    settings.siteAddress = ini.readString(store::ini::Html, QStringLiteral("WebAdresse")).trimmed();
    return settings;
}

void writeSiteSettings(store::IniFile& ini, const QString& title, const QString& link,
                       const QString& address) {
    ini.writeString(store::ini::Html, QStringLiteral("WebTitel"), title.trimmed());
    ini.writeString(store::ini::Html, QStringLiteral("WebLink"), link.trimmed());
    ini.writeString(store::ini::Html, QStringLiteral("WebAdresse"), address.trimmed());
}

ListSettings programListSettings() {
    if (!QCoreApplication::instance())
        return {};
    const store::IniLocation location = store::resolveIniFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral("vindrella"));
    return readListSettings(store::IniFile(location.mainSettingsFile));
}

} // namespace output
