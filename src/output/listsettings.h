#pragma once

#include "store/settings.h"

#include <QString>

namespace store {
class IniFile;
}

namespace output {

// What the printed lists take from the settings file: the organizing club,
// the folder of the logo and the advertising graphic.
struct ListSettings {
    store::OrganisingClub organizer;
    QString logoFolder;                              // "Drucken", "GrafikDir"
    QString footerFile;                              // "Drucken", "FooterGrafik", as stored
    QString htmlFontSizes = store::defaultFontSizes; // "HTML", "FontGroesse"
    // The results web site: its title (empty: the regatta's name), a link
    // back to the club's own page and the address it will be published at.
    QString siteTitle;   // "HTML", "WebTitel"
    QString siteLink;    // "HTML", "WebLink"
    QString siteAddress; // "HTML", "WebAdresse"
};

ListSettings readListSettings(const store::IniFile& ini);
// The three settings of the web site, as the options dialog stores them.
void writeSiteSettings(store::IniFile& ini, const QString& title, const QString& link,
                       const QString& address);
// From the main settings file of the program's ini folder.
ListSettings programListSettings();

} // namespace output
