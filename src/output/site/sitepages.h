#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The pages of the results web site, each as the bytes of its file (HTML5,
// UTF-8): the index of the classes and per class its results, entry list,
// race protocols and boats, with the one style sheet they share. Every
// text from the data passes through `siteText`; the same content gives the
// same bytes, and only the index page carries the time it was made.
namespace output {

struct SiteContent;
struct SiteClass;

// A file of the site by its path inside the site's folder ("/" separated).
struct SiteFile {
    QString path;
    QByteArray bytes;
};

// The style sheet every page links to.
inline const QString siteStyleFile = QStringLiteral("ergebnisse.css");

std::vector<SiteFile> sitePages(const SiteContent& site);

// A text as it stands in a page: "&", "<", ">" and '"' as entities, control
// characters as blanks; every other character as it is (the pages are
// UTF-8).
QString siteText(const QString& text);

// The anchor of each boat of a class's results, in the order of the boats:
// its country and sail number reduced to letters, digits and "-", made
// unique with a running number.
std::vector<QString> boatAnchors(const SiteClass& siteClass);

// The style sheet.
QByteArray siteStyleSheet();

} // namespace output
