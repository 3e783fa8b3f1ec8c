#pragma once

#include "output/site/sitepages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The pieces every page of the results web site is made of: the page with
// its head and footer, elements, links and the header of a class's pages.
namespace output {

struct SiteContent;
struct SiteClass;
struct ResultsList;
struct ListBoat;
enum class Cell;

namespace sitehtml {

QString say(bool english, const char* german, const char* inEnglish);

// Only web addresses become links: nothing from the settings may run as a
// script in a visitor's browser. Empty for anything else.
QString webAddress(const QString& address);

// A page's text, one line per element.
class Page {
public:
    // `description` goes into the Open Graph tags a shared link shows.
    Page(const SiteContent& site, const QString& title, int depth,
         const QString& description = QString());
    bool english() const { return english_; }
    QString word(const char* german, const char* inEnglish) const {
        return say(english_, german, inEnglish);
    }
    QString up() const { return up_; }
    Page& operator<<(const QString& line) {
        lines_ << line;
        return *this;
    }
    Page& operator<<(const QStringList& lines) {
        lines_ << lines;
        return *this;
    }
    // A line into the head (after the style sheet).
    void addToHead(const QString& line) { lines_.insert(headEnd_++, line); }
    SiteFile finish(const QString& path);

private:
    const SiteContent& site_;
    bool english_;
    QString up_;
    QStringList lines_;
    qsizetype headEnd_ = 0;
};

QString element(const char* tag, const QString& html, const QString& attributes = QString());
QString classAttribute(const QString& classes);
QString link(const QString& href, const QString& html);
// Names keep their own direction (a right-to-left name does not turn the
// cells around it).
QString isolated(const QString& text);
QString stackedNames(const QStringList& names);
// Texts of several persons in one cell, one line each.
QString stackedTexts(const QStringList& texts);

QString siteTitle(const SiteContent& site);
QString classHeader(const Page& page, const SiteContent& site, const SiteClass& c,
                    const QString& current);
// "vorläufig, Stand 12.06.2026 17:05": the class's status and the time it
// was last scored.
QString statusLine(bool english, const SiteClass& c);
QString timeText(const QDateTime& time, bool english);
// Country and sail number, "GER 12345".
QString boatText(const ListBoat& boat);

// A table in a box of its own that scrolls (both ways for the results).
QStringList scrollingTable(const QString& label, const QString& classes, const QString& head,
                           const QStringList& rows);

// The helmsman and the crew members with a name: their names, birth
// years, clubs or DSV numbers.
QStringList personsOf(const ResultsList& list, const ListBoat& boat, Cell cell);

} // namespace sitehtml

// The results page of a class.
SiteFile resultsPage(const SiteContent& site, const SiteClass& c);

} // namespace output
