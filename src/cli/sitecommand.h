#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

struct Command;
class PrintSession;

// What the site is made of, as `site` and `publish` are told.
struct SiteOptions {
    QString file, folder;
    QList<int> classes;
    std::optional<int> status;
    bool english = false;
    int reload = 60;
};

// Writes the results web site of the open group into the options' folder,
// scored as the print tab scores, with the program's settings. The files
// written (paths inside the folder), empty when nothing was (told);
// *notScored gets the classes without results.
QStringList writeCommandSite(PrintSession& print, const SiteOptions& options,
                             QStringList* notScored);

// A list of class numbers 1 to 15 (--class); the message when it is none.
QString classListCheck(const QString& value);

// site FILE.r04 FOLDER: the results web site of every class.
Command siteCommand();

} // namespace cli
