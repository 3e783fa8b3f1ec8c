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
    store::WebSiteSettings site; // the results web site's title, link and address
};

ListSettings readListSettings(const store::IniFile& ini);
// From the main settings file of the program's ini folder.
ListSettings programListSettings();

} // namespace output
