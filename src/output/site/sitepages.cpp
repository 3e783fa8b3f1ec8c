// Pages of a big class are tens of thousands of short pieces: QStringBuilder
// joins each chain of "+" in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "output/site/sitepages.h"

#include "output/site/sitecharts.h"
#include "output/site/sitecontent.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"

#include "scoring/numbertexts.h"
#include "store/htmlescape.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

QString say(bool english, const char* german, const char* inEnglish) {
    return QString::fromUtf8(english ? inEnglish : german);
}

// Only web addresses become links: nothing from the settings may run as a
// script in a visitor's browser.
QString webAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return a;
    return QString();
}

// A page's text, one line per element.
class Page {
public:
    Page(const SiteContent& site, const QString& title, int depth)
        : site_(site), english_(site.language == ListLanguage::English),
          up_(depth > 0 ? QStringLiteral("../") : QString()) {
        lines_ << QStringLiteral("<!DOCTYPE html>")
               << QStringLiteral("<html lang=\"%1\">").arg(english_ ? "en" : "de")
               << QStringLiteral("<head>") << QStringLiteral("<meta charset=\"utf-8\">")
               << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, "
                                 "initial-scale=1\">")
               << QStringLiteral("<title>") + siteText(title) + QStringLiteral("</title>")
               << QStringLiteral("<link rel=\"stylesheet\" href=\"") + up_ + siteStyleFile +
                      QStringLiteral("\">")
               << QStringLiteral("</head>") << QStringLiteral("<body>");
    }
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
    SiteFile finish(const QString& path) {
        QStringList footer{QStringLiteral("<footer>")};
        const QString back = webAddress(site_.request.settings.site.link);
        if (!back.isEmpty())
            footer << QStringLiteral("<p><a href=\"") + siteText(back) + QStringLiteral("\">") +
                          siteText(site_.organizer.isEmpty() ? back : site_.organizer) +
                          QStringLiteral("</a></p>");
        footer << QStringLiteral("<p>") + word("Erstellt mit Vindrella", "Made with Vindrella") +
                      QStringLiteral("</p>")
               << QStringLiteral("</footer>") << QStringLiteral("</body>")
               << QStringLiteral("</html>");
        lines_ << footer;
        return {path, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()};
    }

private:
    const SiteContent& site_;
    bool english_;
    QString up_;
    QStringList lines_;
};

QString element(const char* tag, const QString& html, const QString& attributes = QString()) {
    const QString t = QLatin1String(tag);
    return QLatin1Char('<') + t + attributes + QLatin1Char('>') + html + QStringLiteral("</") + t +
           QLatin1Char('>');
}
QString classAttribute(const QString& classes) {
    return classes.isEmpty() ? QString() : QStringLiteral(" class=\"") + classes + '"';
}
QString link(const QString& href, const QString& html) {
    return QStringLiteral("<a href=\"") + siteText(href) + QStringLiteral("\">") + html +
           QStringLiteral("</a>");
}
// Names keep their own direction (a right-to-left name does not turn the
// cells around it).
QString isolated(const QString& text) {
    return text.isEmpty() ? QString() : element("bdi", siteText(text));
}
QString stackedNames(const QStringList& names) {
    QStringList html;
    for (const QString& name : names)
        html << isolated(name);
    return html.join(QStringLiteral("<br>"));
}

QString siteTitle(const SiteContent& site) {
    const QString title = site.request.settings.site.titel.trimmed();
    if (!title.isEmpty())
        return title;
    return site.regattaName.isEmpty()
               ? say(site.language == ListLanguage::English, "Ergebnisse", "Results")
               : site.regattaName;
}

// The links between the pages of a class; the current one is marked.
QString classNavigation(const Page& page, const SiteClass& c, const QString& current) {
    struct Item {
        QString file, text;
    };
    QList<Item> items{{QStringLiteral("index.html"), page.word("Ergebnisse", "Results")},
                      {QStringLiteral("meldeliste.html"), page.word("Meldeliste", "Entry list")},
                      {QStringLiteral("wettfahrten.html"), page.word("Wettfahrten", "Races")}};
    if (c.scored)
        items.append({QStringLiteral("boote.html"), page.word("Boote", "Boats")});
    QStringList html{
        link(page.up() + QStringLiteral("index.html"), page.word("Übersicht", "Overview"))};
    for (const Item& item : items)
        html << (item.file == current ? QStringLiteral("<a href=\"") + item.file +
                                            QStringLiteral("\" aria-current=\"page\">") +
                                            item.text + QStringLiteral("</a>")
                                      : link(item.file, item.text));
    return QStringLiteral("<nav>") + html.join(QStringLiteral(" ")) + QStringLiteral("</nav>");
}

QString classHeader(const Page& page, const SiteContent& site, const SiteClass& c,
                    const QString& what) {
    return QStringLiteral("<header>") + classNavigation(page, c, what) +
           element("p", siteText(siteTitle(site)), classAttribute(QStringLiteral("event"))) +
           element("h1", siteText(c.name)) + QStringLiteral("</header>");
}

QString statusLine(const Page& page, const SiteContent& site, const SiteClass& c) {
    QString line = siteStatusText(c.status, page.english());
    if (site.request.dataTime.isValid())
        line += QStringLiteral(", ") + page.word("Stand ", "as of ") +
                site.request.dataTime.toString(page.english() ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                              : QStringLiteral("dd.MM.yyyy HH:mm"));
    return line;
}

// --- the results table ------------------------------------------------------

// The cells that stay in view while the races scroll sideways.
QString stickyClass(Cell cell) {
    switch (cell) {
    case Cell::Rank:
        return QStringLiteral("rk");
    case Cell::SailNumber:
        return QStringLiteral("sn");
    case Cell::Name:
        return QStringLiteral("nm");
    default:
        return QString();
    }
}

bool isNumberCell(Cell cell) {
    switch (cell) {
    case Cell::Rank:
    case Cell::Handicap:
    case Cell::Plt:
    case Cell::Pld:
    case Cell::RaceRank:
    case Cell::RacePoints:
    case Cell::RaceMarker:
    case Cell::Total:
    case Cell::RankingList:
        return true;
    default:
        return false;
    }
}

QString resultsHeading(const ResultsList& list, const Column& c) {
    auto entry = [&](int n) { return list.heading(n).trimmed(); };
    switch (c.cell) {
    case Cell::Rank:
        return entry(1);
    case Cell::Country:
        return entry(2);
    case Cell::SailNumber:
        return entry(3);
    case Cell::BoatName:
        return list.boatNameHeading;
    case Cell::Name:
        return entry(list.crewSize == 1 ? 78 : list.crewSize == 2 ? 55 : 56);
    case Cell::BirthYear:
        return entry(10);
    case Cell::Club:
        return QStringLiteral("Club");
    case Cell::Dsv:
        return QStringLiteral("DSVNr");
    case Cell::BoatType:
        return entry(57);
    case Cell::Handicap:
        return handicapHeading(list.wertArt, list.kangaroo);
    case Cell::Plt:
        return QStringLiteral("PLT");
    case Cell::Pld:
        return QStringLiteral("PLD");
    case Cell::RaceRank:
        return entry(20);
    case Cell::RacePoints:
        return entry(97) + QString::number(c.race);
    case Cell::Total:
        return entry(22);
    case Cell::RankingList:
        return entry(58);
    case Cell::FullClub:
        return entry(91);
    case Cell::HomeTown:
        return entry(107);
    default:
        return QString();
    }
}

QStringList personsOf(const ResultsList& list, const ListBoat& boat, Cell cell) {
    QStringList values{personText(boat.helmsman, cell).trimmed()};
    for (int member = 2; member <= std::min(list.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            values << personText(boat.crew[size_t(member - 2)], cell).trimmed();
    return values;
}

QString resultsCell(const ResultsList& list, const ListBoat& boat, const Column& c,
                    const QString& boatLink) {
    QStringList classes;
    if (!stickyClass(c.cell).isEmpty())
        classes << stickyClass(c.cell);
    if (isNumberCell(c.cell))
        classes << QStringLiteral("num");
    if (c.isRace() && boat.race(c.race).discarded)
        classes << QStringLiteral("dis");
    if (c.cell == Cell::Total)
        classes << QStringLiteral("tot");
    QString html;
    if (c.isPerson()) {
        const QStringList values = personsOf(list, boat, c.cell);
        html = c.cell == Cell::Name ? stackedNames(values)
                                    : siteText(values.join(QLatin1Char('\n')))
                                          .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    } else {
        html = siteText(cellText(list, boat, c).trimmed());
        if (c.cell == Cell::SailNumber && !boatLink.isEmpty())
            html = link(boatLink, html);
        if (c.cell == Cell::BoatName)
            html = isolated(cellText(list, boat, c).trimmed());
    }
    const char* tag = c.cell == Cell::Rank ? "th" : "td";
    return element(tag, html,
                   classAttribute(classes.join(QLatin1Char(' '))) +
                       (c.cell == Cell::Rank ? QStringLiteral(" scope=\"row\"") : QString()));
}

QString tableClasses(const std::vector<Column>& columns) {
    const bool sail = std::any_of(columns.begin(), columns.end(),
                                  [](const Column& c) { return c.cell == Cell::SailNumber; });
    return sail ? QStringLiteral("list") : QStringLiteral("list nosn");
}

QStringList resultsTable(const Page& page, const SiteClass& c,
                         const std::vector<QString>& anchors) {
    const ResultsList& list = c.results;
    const std::vector<Column> columns = resultsColumns(list, htmlTable());
    QStringList lines{QStringLiteral("<div class=\"scroll\" role=\"region\" aria-label=\"") +
                          siteText(page.word("Ergebnisse ", "Results ") + c.name) +
                          QStringLiteral("\" tabindex=\"0\">"),
                      QStringLiteral("<table") + classAttribute(tableClasses(columns)) +
                          QLatin1Char('>')};
    QString head;
    for (const Column& column : columns) {
        QStringList classes;
        if (!stickyClass(column.cell).isEmpty())
            classes << stickyClass(column.cell);
        if (isNumberCell(column.cell))
            classes << QStringLiteral("num");
        head += element("th", siteText(resultsHeading(list, column)),
                        classAttribute(classes.join(QLatin1Char(' '))) +
                            QStringLiteral(" scope=\"col\""));
    }
    lines << QStringLiteral("<thead><tr>") + head + QStringLiteral("</tr></thead>")
          << QStringLiteral("<tbody>");
    for (size_t b = 0; b < list.boats.size(); ++b) {
        const ListBoat& boat = list.boats[b];
        const QString anchor = b < anchors.size() ? anchors[b] : QString();
        QString row = QStringLiteral("<tr id=\"") + anchor + QStringLiteral("\">");
        for (const Column& column : columns)
            row += resultsCell(list, boat, column, QStringLiteral("boote.html#") + anchor);
        lines << row + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div>");
    if (!list.legend.isEmpty()) {
        QStringList legend;
        for (const QString& line : list.legend.split(QLatin1Char('\r')))
            legend << siteText(line);
        lines << element("p", legend.join(QStringLiteral("<br>")),
                         classAttribute(QStringLiteral("legend")));
    }
    return lines;
}

SiteFile resultsPage(const SiteContent& site, const SiteClass& c) {
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    page << classHeader(page, site, c, QStringLiteral("index.html")) << QStringLiteral("<main>");
    page << element("p", siteText(statusLine(page, site, c)),
                    classAttribute(QStringLiteral("status")));
    if (!c.scored) {
        page << element("p", page.word("noch keine Wertung", "not scored yet"),
                        classAttribute(QStringLiteral("none")))
             << element("p", link(QStringLiteral("meldeliste.html"),
                                  page.word("Meldeliste", "Entry list")));
    } else {
        const ResultsList& list = c.results;
        QStringList about{siteText(list.scoringKindLabel.trimmed() + QLatin1Char(' ') +
                                   list.scoringKind.trimmed()),
                          siteText(list.scoringSystem)};
        page << element("p", about.join(QStringLiteral(" &middot; ")),
                        classAttribute(QStringLiteral("about")));
        page << resultsTable(page, c, boatAnchors(c));
        const LineChart leaders = leadersPointsChart(list, page.english());
        page << element("h2", page.word("Punkte Wettfahrt für Wettfahrt", "Points race by race"))
             << chartFigure(leaders, QStringLiteral("punkte"), 640,
                            260 + 16 * int(leaders.series.size()) + 4, page.english());
        if (list.notes && !list.classNotes.trimmed().isEmpty()) {
            QStringList lines;
            for (const QString& line : list.classNotes.trimmed().split(QLatin1Char('\n')))
                lines << siteText(line.trimmed());
            page << element("p", lines.join(QStringLiteral("<br>")),
                            classAttribute(QStringLiteral("notes")));
        }
    }
    page << QStringLiteral("</main>");
    return page.finish(c.folder + QStringLiteral("/index.html"));
}

// --- entry list, protocols, boats -------------------------------------------

QString entryColumnClasses(const SiteEntryColumn& column) {
    switch (column.cell) {
    case EntryCell::Number:
        return QStringLiteral("rk num");
    case EntryCell::SailNumber:
        return QStringLiteral("sn");
    case EntryCell::Persons:
        return column.personName ? QStringLiteral("nm") : QString();
    case EntryCell::Handicap:
    case EntryCell::Plt:
    case EntryCell::Pld:
    case EntryCell::YardstickClass:
        return QStringLiteral("num");
    default:
        return QString();
    }
}

QStringList scrollingTable(const QString& label, const QString& classes, const QString& head,
                           const QStringList& rows) {
    QStringList lines{QStringLiteral("<div class=\"scroll\" role=\"region\" aria-label=\"") +
                          siteText(label) + QStringLiteral("\" tabindex=\"0\">"),
                      QStringLiteral("<table") + classAttribute(classes) + QLatin1Char('>'),
                      QStringLiteral("<thead><tr>") + head + QStringLiteral("</tr></thead>"),
                      QStringLiteral("<tbody>")};
    lines << rows << QStringLiteral("</tbody>") << QStringLiteral("</table>")
          << QStringLiteral("</div>");
    return lines;
}

SiteFile entryListPage(const SiteContent& site, const SiteClass& c) {
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    const SiteEntryTable& t = c.entryList;
    page << classHeader(page, site, c, QStringLiteral("meldeliste.html"))
         << QStringLiteral("<main>")
         << element("h2", page.word("Meldeliste", "Entry list") +
                              QStringLiteral(" (%1)").arg(t.rows.size()));
    QString head;
    bool sail = false;
    for (const SiteEntryColumn& column : t.columns) {
        head +=
            element("th", siteText(column.heading),
                    classAttribute(entryColumnClasses(column)) + QStringLiteral(" scope=\"col\""));
        sail = sail || column.cell == EntryCell::SailNumber;
    }
    QStringList rows;
    for (const QList<QStringList>& cells : t.rows) {
        QString row = QStringLiteral("<tr>");
        for (size_t i = 0; i < t.columns.size() && i < size_t(cells.size()); ++i) {
            const bool first = t.columns[i].cell == EntryCell::Number;
            row += element(first ? "th" : "td", stackedNames(cells[qsizetype(i)]),
                           classAttribute(entryColumnClasses(t.columns[i])) +
                               (first ? QStringLiteral(" scope=\"row\"") : QString()));
        }
        rows << row + QStringLiteral("</tr>");
    }
    page << scrollingTable(page.word("Meldeliste ", "Entry list ") + c.name,
                           sail ? QStringLiteral("list") : QStringLiteral("list nosn"), head, rows)
         << QStringLiteral("</main>");
    return page.finish(c.folder + QStringLiteral("/meldeliste.html"));
}

SiteFile protocolPage(const SiteContent& site, const SiteClass& c) {
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    auto entry = [&](int n) { return site.headings.value(n); };
    page << classHeader(page, site, c, QStringLiteral("wettfahrten.html"))
         << QStringLiteral("<main>") << element("h2", page.word("Wettfahrten", "Races"));
    if (c.protocols.empty()) {
        page << element("p", page.word("Noch keine Wettfahrt.", "No race yet."),
                        classAttribute(QStringLiteral("none")))
             << QStringLiteral("</main>");
        return page.finish(c.folder + QStringLiteral("/wettfahrten.html"));
    }
    const QStringList headings{page.word("Wf", "Race"),
                               page.word("Status", "Status"),
                               entry(39),
                               entry(40),
                               entry(41),
                               entry(42),
                               entry(43),
                               entry(44),
                               entry(45)};
    QString head;
    for (int i = 0; i < headings.size(); ++i)
        head += element("th", siteText(headings[i].trimmed()),
                        (i == 0 ? QStringLiteral(" class=\"rk num\"") : QString()) +
                            QStringLiteral(" scope=\"col\""));
    QStringList rows;
    for (const SiteRace& race : c.protocols) {
        const ListRaceData& d = race.data;
        QString status = d.status.trimmed();
        if (!race.scored)
            status += (status.isEmpty() ? QString() : QStringLiteral(", ")) +
                      page.word("nicht gewertet", "not scored");
        QString row =
            QStringLiteral("<tr>") + element("th", QString::number(race.number),
                                             QStringLiteral(" class=\"rk num\" scope=\"row\""));
        for (const QString& value : {status, d.fullDate, d.start, d.firstFinish, d.end,
                                     d.windDirection, d.windStrength, d.courseLength})
            row += element("td", siteText(value.trimmed()));
        rows << row + QStringLiteral("</tr>");
    }
    page << scrollingTable(page.word("Wettfahrten ", "Races ") + c.name,
                           QStringLiteral("list nosn"), head, rows)
         << QStringLiteral("</main>");
    return page.finish(c.folder + QStringLiteral("/wettfahrten.html"));
}

// Each boat's races with place, points and code.
SiteFile boatsPage(const SiteContent& site, const SiteClass& c) {
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    const ResultsList& list = c.results;
    page << classHeader(page, site, c, QStringLiteral("boote.html")) << QStringLiteral("<main>");
    const std::vector<QString> anchors = boatAnchors(c);
    const QString place = list.heading(20).trimmed(), points = list.heading(22).trimmed();
    for (size_t b = 0; b < list.boats.size(); ++b) {
        const ListBoat& boat = list.boats[b];
        QStringList names;
        for (const QString& name : personsOf(list, boat, Cell::Name))
            names << isolated(name);
        page << QStringLiteral("<section id=\"") + anchors[b] + QStringLiteral("\">")
             << element("h2", (boat.rank > 0 ? QString::number(boat.rank) + QStringLiteral(". ")
                                             : QString()) +
                                  siteText(QString(boat.country.trimmed() + QLatin1Char(' ') +
                                                   boat.sailNumber.trimmed())
                                               .trimmed()) +
                                  QStringLiteral(" ") + names.join(QStringLiteral(", ")));
        QStringList rows;
        for (int race : list.races) {
            const ListRaceResult& r = boat.race(race);
            const QString text = scoring::pointsText(r.points);
            rows << QStringLiteral("<tr") +
                        (r.discarded ? QStringLiteral(" class=\"dis\"") : QString()) +
                        QLatin1Char('>') +
                        element("th", list.heading(97).trimmed() + QString::number(race),
                                QStringLiteral(" scope=\"row\"")) +
                        element("td", siteText(raceRankText(r)), QStringLiteral(" class=\"num\"")) +
                        element("td",
                                siteText((r.discarded ? QLatin1Char('(') + text + QLatin1Char(')')
                                                       : text) +
                                         raceMarker(r)),
                                QStringLiteral(" class=\"num\"")) +
                        element("td", siteText(r.code)) + QStringLiteral("</tr>");
        }
        rows << QStringLiteral("<tr class=\"tot\">") +
                    element("th", list.heading(37).trimmed(), QStringLiteral(" scope=\"row\"")) +
                    QStringLiteral("<td></td>") +
                    element("td", siteText(scoring::pointsText(boat.total)),
                            QStringLiteral(" class=\"num\"")) +
                    QStringLiteral("<td></td></tr>");
        page << QStringLiteral("<table class=\"boat\">")
             << QStringLiteral("<thead><tr><th scope=\"col\">") +
                    siteText(list.heading(4).trimmed()) +
                    QStringLiteral("</th><th scope=\"col\" class=\"num\">") + siteText(place) +
                    QStringLiteral("</th><th scope=\"col\" class=\"num\">") + siteText(points) +
                    QStringLiteral("</th><th scope=\"col\">Code</th></tr></thead>")
             << QStringLiteral("<tbody>") << rows << QStringLiteral("</tbody></table>")
             << chartFigure(boatPlacesChart(list, boat, page.english()),
                            anchors[b] + QStringLiteral("-plaetze"), 360, 170, page.english(),
                            false) // the table above holds the places
             << QStringLiteral("</section>");
    }
    page << QStringLiteral("</main>");
    return page.finish(c.folder + QStringLiteral("/boote.html"));
}

SiteFile indexPage(const SiteContent& site) {
    const QString title = siteTitle(site);
    Page page(site, title, 0);
    const bool en = page.english();
    QStringList about;
    if (!site.regattaName.isEmpty() && site.regattaName != title)
        about << siteText(site.regattaName);
    for (const QString& part : {site.regattaDate, site.place})
        if (!part.isEmpty())
            about << siteText(part);
    page << QStringLiteral("<header>") << element("h1", siteText(title));
    if (!about.isEmpty())
        page << element("p", about.join(QStringLiteral(" &middot; ")),
                        classAttribute(QStringLiteral("event")));
    if (!site.organizer.isEmpty())
        page << element("p", page.word("Veranstalter: ", "Organizer: ") + siteText(site.organizer));
    // Where the site is published, for those who read it from a stick or a
    // printout.
    if (const QString address = webAddress(site.request.settings.site.adresse); !address.isEmpty())
        page << element("p", link(address, siteText(address)),
                        classAttribute(QStringLiteral("event")));
    page << QStringLiteral("</header>") << QStringLiteral("<main>")
         << QStringLiteral("<ul class=\"classes\">");
    for (const SiteClass& c : site.classes) {
        QStringList facts{(en ? QStringLiteral("%1 boats") : QStringLiteral("%1 Boote"))
                              .arg(c.entryList.rows.size())};
        if (c.scored)
            facts << (en ? QStringLiteral("%1 races") : QStringLiteral("%1 Wettfahrten"))
                         .arg(c.results.races.size());
        facts << siteText(statusLine(page, site, c));
        page << QStringLiteral("<li>")
             << element("h2", link(c.folder + QStringLiteral("/index.html"), siteText(c.name)))
             << element("p", facts.join(QStringLiteral(" &middot; ")));
        if (!c.scored) {
            page << element("p", page.word("noch keine Wertung", "not scored yet"),
                            classAttribute(QStringLiteral("none")));
        } else if (!c.results.boats.empty()) {
            const ListBoat& leader = c.results.boats.front();
            page << element("p", page.word("Führend: ", "Leading: ") +
                                     siteText(QString(leader.country.trimmed() + QLatin1Char(' ') +
                                                      leader.sailNumber.trimmed())
                                                  .trimmed()) +
                                     QLatin1Char(' ') + isolated(leader.helmsman.name.trimmed()));
        }
        page << element("p",
                        link(c.folder + QStringLiteral("/index.html"),
                             page.word("Ergebnisse", "Results")) +
                            QLatin1Char(' ') +
                            link(c.folder + QStringLiteral("/meldeliste.html"),
                                 page.word("Meldeliste", "Entry list")) +
                            QLatin1Char(' ') +
                            link(c.folder + QStringLiteral("/wettfahrten.html"),
                                 page.word("Wettfahrten", "Races")),
                        classAttribute(QStringLiteral("links")))
             << QStringLiteral("</li>");
    }
    page << QStringLiteral("</ul>");
    if (site.classes.empty())
        page << element("p", page.word("Keine Klassen.", "No classes."),
                        classAttribute(QStringLiteral("none")));
    page << element("p", link(QStringLiteral("Ergebnisse.xlsx"),
                              page.word("Alle Ergebnisse als Excel-Datei",
                                        "All results as an Excel workbook")))
         << element("p",
                    page.word("erstellt am ", "created ") +
                        site.request.createdAt.toString(en ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                           : QStringLiteral("dd.MM.yyyy HH:mm")),
                    classAttribute(QStringLiteral("made")))
         << QStringLiteral("</main>");
    return page.finish(QStringLiteral("index.html"));
}

} // namespace

QString siteText(const QString& text) {
    return store::htmlEscaped(text);
}

std::vector<QString> boatAnchors(const SiteClass& c) {
    std::vector<QString> anchors;
    QSet<QString> used;
    for (const ListBoat& boat : c.results.boats) {
        QString base;
        for (const QChar c :
             (boat.country.trimmed() + QLatin1Char('-') + boat.sailNumber.trimmed()).toUpper()) {
            if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
                base += c;
        }
        base = QStringLiteral("b-") + base;
        QString anchor = base;
        for (int n = 2; used.contains(anchor); ++n)
            anchor = base + QLatin1Char('-') + QString::number(n);
        used.insert(anchor);
        anchors.push_back(anchor);
    }
    return anchors;
}

std::vector<SiteFile> sitePages(const SiteContent& site) {
    std::vector<SiteFile> files{{siteStyleFile, siteStyleSheet()}, indexPage(site)};
    for (const SiteClass& c : site.classes) {
        files.push_back(resultsPage(site, c));
        files.push_back(entryListPage(site, c));
        files.push_back(protocolPage(site, c));
        if (c.scored)
            files.push_back(boatsPage(site, c));
    }
    return files;
}

} // namespace output
