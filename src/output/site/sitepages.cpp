// Pages of a big class are tens of thousands of short pieces: QStringBuilder
// joins each chain of "+" in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "output/site/sitepages.h"

#include "output/site/sitecharts.h"
#include "output/site/sitecontent.h"
#include "output/site/sitehtml.h"
#include "output/site/sitelegend.h"
#include "output/site/sitestandings.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"

#include "scoring/numbertexts.h"
#include "store/htmlescape.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace output {

using namespace sitehtml;

namespace {

// --- entry list, protocols, boats -------------------------------------------

QString entryColumnClasses(const SiteEntryColumn& column) {
    // The Number column shares "rk num" with the rank column of the results page. A Persons column
    // gets "nm" only when it holds person names, and cells not listed here get no class text.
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

// The heading shows the number of rows. Each row gets as many cells as both the columns and that
// row's cells allow, so a short row leaves cells out and surplus cells are dropped. The Number
// column is written as row headers. When no column holds sail numbers, the table also gets "nosn".
SiteFile entryListPage(const SiteContent& site, const SiteClass& c) {
    // Every page written into a class folder passes 1 here; the top-level index and notice board
    // pass 0.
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

// With no protocols the page says so and returns early, with no table. Otherwise the header has
// two fixed words and seven headings from the site's heading texts. Each row has the race number
// as its row header and then eight cells in the same order as those headings. A race that is not
// scored has "not scored" appended to its status, after ", " only when a status exists.
SiteFile protocolPage(const SiteContent& site, const SiteClass& c) {
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    auto entry = [&](auto n) { return site.headings.value(int(n)); };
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
                               entry(Heading::RaceDate),
                               entry(Heading::RaceStart),
                               entry(Heading::FirstFinish),
                               entry(Heading::RaceEnd),
                               entry(Heading::WindDirection),
                               entry(Heading::WindStrength),
                               entry(Heading::CourseLength)};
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
        // This order must match the headings list after its first entry; adding a column means
        // changing both.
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

// Each boat's races with place, points (with its code) and its standing
// after the race.
SiteFile boatsPage(const SiteContent& site, const SiteClass& c) {
    // sitePages writes this page only for scored classes. Each boat's section takes its id from
    // boatAnchors, the same ids the results table links to as boote.html#id.
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1);
    const ResultsList& list = c.results;
    page << classHeader(page, site, c, QStringLiteral("boote.html")) << QStringLiteral("<main>");
    const std::vector<QString> anchors = boatAnchors(c);
    const Standings& standings = c.standings;
    const QString head =
        QStringLiteral("<thead><tr><th scope=\"col\">") + siteText(list.heading(Heading::Race).trimmed()) +
        QStringLiteral("</th><th scope=\"col\" class=\"num\">") +
        siteText(list.heading(Heading::Place).trimmed()) +
        QStringLiteral("</th><th scope=\"col\" class=\"num\">") +
        siteText(list.heading(Heading::Points).trimmed()) +
        QStringLiteral("</th><th scope=\"col\" class=\"num\">") +
        page.word("Stand danach", "Standing after") + QStringLiteral("</th></tr></thead>");
    for (size_t b = 0; b < list.boats.size(); ++b) {
        const ListBoat& boat = list.boats[b];
        QStringList names;
        // personsOf with Cell::Name gives the boat's people; each name is isolated separately
        // before they are joined with commas.
        for (const QString& name : personsOf(list, boat, Cell::Name))
            names << isolated(name);
        page << QStringLiteral("<section id=\"") + anchors[b] + QStringLiteral("\">")
             << element("h2", (boat.rank > 0 ? QString::number(boat.rank) + QStringLiteral(". ")
                                             : QString()) +
                                  siteText(boatText(boat)) + QStringLiteral(" ") +
                                  names.join(QStringLiteral(", ")));
        QStringList rows;
        for (size_t k = 0; k < list.races.size(); ++k) {
            const int race = list.races[k];
            const ListRaceResult& r = boat.race(race);
            // Standing is looked up by race position k, not race number, matching how Standings is
            // indexed elsewhere.
            const int standing = standings.after(k, b);
            // Discarded races get the class "dis". The row header is the race-prefix heading
            // followed directly by the race number, and places or standings of zero or less leave
            // their cells empty.
            rows << QStringLiteral("<tr") +
                        (r.discarded ? QStringLiteral(" class=\"dis\"") : QString()) +
                        QLatin1Char('>') +
                        element("th", list.heading(Heading::RacePrefix).trimmed() + QString::number(race),
                                QStringLiteral(" scope=\"row\"")) +
                        element("td", r.rank > 0 ? QString::number(r.rank) : QString(),
                                QStringLiteral(" class=\"num\"")) +
                        element("td", siteText(raceCellText(r)), QStringLiteral(" class=\"num\"")) +
                        element("td", standing > 0 ? QString::number(standing) : QString(),
                                QStringLiteral(" class=\"num\"")) +
                        QStringLiteral("</tr>");
        }
        // The total row puts the boat's final rank in the standing column and leaves the place
        // column empty.
        rows << QStringLiteral("<tr class=\"tot\">") +
                    element("th", list.heading(Heading::Total).trimmed(), QStringLiteral(" scope=\"row\"")) +
                    QStringLiteral("<td></td>") +
                    element("td", siteText(scoring::pointsText(boat.total)),
                            QStringLiteral(" class=\"num\"")) +
                    element("td", boat.rank > 0 ? QString::number(boat.rank) : QString(),
                            QStringLiteral(" class=\"num\"")) +
                    QStringLiteral("</tr>");
        const LineChart chart = boatChart(list, standings, b, page.english());
        page << QStringLiteral("<table class=\"boat\">") << head << QStringLiteral("<tbody>")
             << rows << QStringLiteral("</tbody></table>")
             << chartFigure(chart, anchors[b] + QStringLiteral("-plaetze"), chartWidth,
                            chartHeight(chart), page.english(),
                            false) // the table above holds the places
             << QStringLiteral("</section>");
    }
    // Passes false for the rank-change signs because this page has no change column.
    page << legendList(list, false, page.english()) << QStringLiteral("</main>");
    return page.finish(c.folder + QStringLiteral("/boote.html"));
}

// The event line shows the regatta name only when it differs from the title already in the h1,
// then date and place, each only if non-empty. Per class it gives the entry count from the entry
// list, the race count only when scored, and the status line. The first boat of the results is
// shown as leader. This page alone prints the time the site was made.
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
        // Counts entry-list rows, so a class shows its boats even before scoring.
        QStringList facts{(en ? QStringLiteral("%1 boats") : QStringLiteral("%1 Boote"))
                              .arg(c.entryList.rows.size())};
        if (c.scored)
            facts << (en ? QStringLiteral("%1 races") : QStringLiteral("%1 Wettfahrten"))
                         .arg(c.results.races.size());
        facts << siteText(statusLine(en, c));
        page << QStringLiteral("<li>")
             << element("h2", link(c.folder + QStringLiteral("/index.html"), siteText(c.name)))
             << element("p", facts.join(QStringLiteral(" &middot; ")));
        if (!c.scored) {
            page << element("p", page.word("noch keine Wertung", "not scored yet"),
                            classAttribute(QStringLiteral("none")));
        } else if (!c.results.boats.empty()) {
            const ListBoat& leader = c.results.boats.front();
            page << element("p", page.word("Führend: ", "Leading: ") +
                                     siteText(boatText(leader)) + QLatin1Char(' ') +
                                     isolated(leader.helmsman.name.trimmed()));
        }
        // Each category links to the kat-N section that categoryTables writes on the class's
        // results page.
        if (!c.categories.empty()) {
            QStringList categories;
            for (const SiteCategory& category : c.categories)
                categories << link(c.folder + QStringLiteral("/index.html#kat-") +
                                       QString::number(category.number),
                                   siteText(category.name)) +
                                  QStringLiteral(" (%1)").arg(category.boats.size());
            page << element("p", page.word("Kategorien: ", "Categories: ") +
                                     categories.join(QStringLiteral(" &middot; ")));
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
    // The empty list is still written, followed by this note.
    if (site.classes.empty())
        page << element("p", page.word("Keine Klassen.", "No classes."),
                        classAttribute(QStringLiteral("none")));
    page << element("p", link(QStringLiteral("Ergebnisse.xlsx"),
                              page.word("Alle Ergebnisse als Excel-Datei",
                                        "All results as an Excel workbook")))
         << element("p", link(QStringLiteral("aushang.html"),
                              page.word("Aushang für den Bildschirm im Clubhaus",
                                        "Notice board for the screen in the club house")))
         << element("p",
                    page.word("erstellt am ", "created ") + timeText(site.request.createdAt, en),
                    classAttribute(QStringLiteral("made")))
         << QStringLiteral("</main>");
    return page.finish(QStringLiteral("index.html"));
}

// The club house's screen: every scored class one after another in large
// type, rank, boat, name and total; the page loads itself again every few
// seconds, so the screen follows the scoring.
SiteFile noticeBoardPage(const SiteContent& site) {
    // The refresh meta tag is added only when reloadSeconds is positive, so zero gives a page that
    // never reloads. An unscored class gets its heading and a note, and then continue skips its
    // table. A scored class gets one row per boat in results order, with rank, boat, helmsman and
    // total.
    const QString title = siteTitle(site);
    Page page(site, title, 0);
    const bool en = page.english();
    if (site.request.reloadSeconds > 0)
        page.addToHead(QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1\">")
                           .arg(site.request.reloadSeconds));
    page << QStringLiteral("<header class=\"board\">") << element("h1", siteText(title))
         << QStringLiteral("</header>") << QStringLiteral("<main class=\"board\">");
    for (const SiteClass& c : site.classes) {
        page << QStringLiteral("<section>")
             << element("h2", siteText(c.name) + QStringLiteral(" <small>") +
                                  siteText(statusLine(en, c)) + QStringLiteral("</small>"));
        if (!c.scored) {
            page << element("p", page.word("noch keine Wertung", "not scored yet"),
                            classAttribute(QStringLiteral("none")))
                 << QStringLiteral("</section>");
            continue;
        }
        const ResultsList& list = c.results;
        QStringList rows;
        for (const ListBoat& boat : list.boats)
            rows << QStringLiteral("<tr>") +
                        element("th", boat.rank > 0 ? QString::number(boat.rank) : QString(),
                                QStringLiteral(" class=\"rk num\" scope=\"row\"")) +
                        element("td", siteText(boatText(boat)), classAttribute(QStringLiteral("sn"))) +
                        element("td", isolated(boat.helmsman.name.trimmed()),
                                classAttribute(QStringLiteral("nm"))) +
                        element("td", siteText(scoring::pointsText(boat.total)),
                                classAttribute(QStringLiteral("tot num"))) +
                        QStringLiteral("</tr>");
        page << QStringLiteral("<table class=\"board\">")
             << QStringLiteral("<thead><tr>") +
                    element("th", siteText(list.heading(Heading::Pos).trimmed()),
                            QStringLiteral(" class=\"rk num\" scope=\"col\"")) +
                    element("th", siteText(list.heading(Heading::SailNumber).trimmed()), QStringLiteral(" scope=\"col\"")) +
                    element("th", siteText(list.heading(Heading::Sailor).trimmed()), QStringLiteral(" scope=\"col\"")) +
                    element("th", siteText(list.heading(Heading::Points).trimmed()),
                            QStringLiteral(" class=\"num\" scope=\"col\"")) +
                    QStringLiteral("</tr></thead>")
             << QStringLiteral("<tbody>") << rows << QStringLiteral("</tbody></table>")
             << QStringLiteral("</section>");
    }
    page << QStringLiteral("</main>");
    return page.finish(QStringLiteral("aushang.html"));
}

} // namespace

// All escaping goes through store::htmlEscaped, so every page escapes the same way.
QString siteText(const QString& text) {
    return store::htmlEscaped(text);
}

// Builds each anchor from trimmed country, "-" and trimmed sail number, upper-cased. It keeps only
// A to Z, 0 to 9 and "-", and puts "b-" in front. For example, "ger" and "12 345" give
// "b-GER-12345", and a second boat with the same result gets "b-GER-12345-2". Letters outside A to
// Z, such as umlauts, are dropped, and a boat with neither country nor sail number gets "b--".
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
        // Numbering starts at 2 and checks every anchor used so far. So a base that equals an
        // earlier numbered anchor still moves on to the next free number.
        for (int n = 2; used.contains(anchor); ++n)
            anchor = base + QLatin1Char('-') + QString::number(n);
        used.insert(anchor);
        anchors.push_back(anchor);
    }
    return anchors;
}

// The order is style sheet, index, notice board, then per class its results, entry list and
// protocols, plus the boats page only when the class is scored. The JSON file from
// classResultsJson is not part of this list.
std::vector<SiteFile> sitePages(const SiteContent& site) {
    std::vector<SiteFile> files{{siteStyleFile, siteStyleSheet()}, indexPage(site),
                                noticeBoardPage(site)};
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
