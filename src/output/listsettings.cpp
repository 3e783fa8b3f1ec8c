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
    settings.site = store::readWebSiteSettings(ini);
    return settings;
}

ListSettings programListSettings() {
    if (!QCoreApplication::instance())
        return {};
    const store::IniLocation location = store::resolveIniFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral("vindrella"));
    return readListSettings(store::IniFile(location.mainSettingsFile));
}

} // namespace output
