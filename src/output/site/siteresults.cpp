// Pages of a big class are tens of thousands of short pieces: QStringBuilder
// joins each chain of "+" in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "output/site/sitecharts.h"
#include "output/site/sitecontent.h"
#include "output/site/sitehtml.h"
#include "output/site/sitelegend.h"
#include "output/site/sitestandings.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"

#include "scoring/numbertexts.h"

#include <algorithm>
#include <cmath>

namespace output {

using namespace sitehtml;

namespace {

// Where a column of the results stands: the four that readers come for
// stay in view at the left (rank, boat, name, total), the change of rank
// and the races follow, the rest comes last. On a phone only the first
// four show until "Wettfahrten" is ticked.
enum class Place { Sticky, Race, Other };

// Non-sticky columns carry "x" in their classes and the sticky ones do not; "num" marks numeric
// cells, which the page script reads as numbers when sorting.
struct PageColumn {
    Column column;
    QString classes; // of its cells
};

// These cells hold numbers, so they get "num" for alignment and for numeric sorting in the page
// script.
bool isNumberCell(Cell cell) {
    switch (cell) {
    case Cell::Rank:
    case Cell::Handicap:
    case Cell::Plt:
    case Cell::Pld:
    case Cell::RaceRank:
    case Cell::RacePoints:
    case Cell::Total:
    case Cell::RankingList:
        return true;
    default:
        return false;
    }
}

// Most headings come from the list's heading texts, trimmed. Club, DSVNr, PLT and PLD are fixed,
// and the handicap heading depends on how the list is scored. A race's points column is the race
// prefix plus the race number, and any other cell gets an empty heading.
QString resultsHeading(const ResultsList& list, const Column& c) {
    auto entry = [&](auto n) { return list.heading(n).trimmed(); };
    switch (c.cell) {
    case Cell::Rank:
        return entry(Heading::Pos);
    case Cell::SailNumber:
        return entry(Heading::SailNumber);
    case Cell::BoatName:
        return list.boatNameHeading;
    case Cell::Name:
        // The heading entry is picked by crew size: one entry for a crew of one, another for two,
        // a third for larger crews.
        return entry(list.crewSize == 1 ? 78 : list.crewSize == 2 ? 55 : 56);
    case Cell::BirthYear:
        return entry(Heading::YearOfBirth);
    case Cell::Club:
        return QStringLiteral("Club");
    case Cell::Dsv:
        return QStringLiteral("DSVNr");
    case Cell::BoatType:
        return entry(Heading::BoatType);
    case Cell::Handicap:
        return handicapHeading(list.scoredAs, list.kangaroo);
    case Cell::Plt:
        return QStringLiteral("PLT");
    case Cell::Pld:
        return QStringLiteral("PLD");
    case Cell::RaceRank:
        return entry(Heading::Place);
    case Cell::RacePoints:
        return entry(Heading::RacePrefix) + QString::number(c.race);
    case Cell::Total:
        return entry(Heading::Points);
    case Cell::RankingList:
        return entry(Heading::RankingPoints);
    default:
        return QString();
    }
}

// The page's columns in their order; the country goes into the boat's
// cell ("GER 12345"), the marker into the race's.
std::vector<PageColumn> pageColumns(const ResultsList& list) {
    // Country, marker and race place get no column of their own. The boat name stays among the
    // sticky columns only when there is no sail-number column, because it then identifies the
    // boat. The ranking-list column is inserted before the race points. For example Rank,
    // SailNumber, BoatName, Name, R1, R2, Total, Club becomes Rank, SailNumber, Name, Total, R1,
    // R2, BoatName, Club.
    const std::vector<Column> all = resultsColumns(list, htmlTable());
    const bool sail = std::any_of(all.begin(), all.end(),
                                  [](const Column& c) { return c.cell == Cell::SailNumber; });
    std::vector<PageColumn> sticky, races, other;
    for (const Column& c : all) {
        switch (c.cell) {
        case Cell::Country:
        case Cell::RaceMarker:
        case Cell::RaceRank:
            break;
        case Cell::Rank:
            sticky.push_back({c, QStringLiteral("rk num")});
            break;
        case Cell::SailNumber:
            sticky.push_back({c, QStringLiteral("sn")});
            break;
        case Cell::BoatName:
            if (sail)
                other.push_back({c, QStringLiteral("x")});
            else
                sticky.push_back({c, QStringLiteral("sn")});
            break;
        case Cell::Name:
            sticky.push_back({c, QStringLiteral("nm")});
            break;
        case Cell::Total:
            sticky.push_back({c, QStringLiteral("tot num")});
            break;
        case Cell::RankingList:
            races.insert(races.begin(), {c, QStringLiteral("x num")});
            break;
        case Cell::RacePoints:
            races.push_back({c, QStringLiteral("x r num")});
            break;
        case Cell::Club:
            other.push_back({c, QStringLiteral("x cl")});
            break;
        default:
            other.push_back({c, isNumberCell(c.cell) ? QStringLiteral("x num") : QStringLiteral("x")});
        }
    }
    sticky.insert(sticky.end(), races.begin(), races.end());
    sticky.insert(sticky.end(), other.begin(), other.end());
    return sticky;
}

// "▲ 3", "▼ 1" or "=" since the race before the last; empty after one race.
QString rankChangeCell(const Standings& standings, const ListBoat& boat, size_t b) {
    // The cell stays empty unless both the earlier rank and the current rank are positive.
    const int before = standings.previousRank(b);
    if (before <= 0 || boat.rank <= 0)
        return QStringLiteral("<td class=\"x chg num\"></td>");
    // Positive means places gained; for example, rank 5 before and 2 now gives 3, shown as "▲ 3"
    // with the class "up".
    const int change = before - boat.rank;
    const QString text = change > 0   ? QStringLiteral("▲ ") + QString::number(change)
                         : change < 0 ? QStringLiteral("▼ ") + QString::number(-change)
                                      : QStringLiteral("=");
    // data-v holds the negated change, here -3. The script sorts by data-v when present, so
    // ascending order puts the biggest gain first.
    return QStringLiteral("<td class=\"x chg num") +
           (change > 0   ? QStringLiteral(" up")
            : change < 0 ? QStringLiteral(" down")
                         : QString()) +
           QStringLiteral("\" data-v=\"") + QString::number(-change) + QStringLiteral("\">") +
           text + QStringLiteral("</td>");
}

// Race cells show raceCellText and add "dis" when discarded; person cells stack their values. The
// sail-number cell shows the country with it when the list uses countries, and links to the boat's
// section when a link is given. All other cells use cellText. The rank is a row header.
QString cellHtml(const ResultsList& list, const ListBoat& boat, const PageColumn& pc,
                 const QString& boatLink) {
    const Column& c = pc.column;
    QString classes = pc.classes;
    QString html;
    if (c.isRace()) {
        const ListRaceResult& r = boat.race(c.race);
        if (r.discarded)
            classes += QStringLiteral(" dis");
        html = siteText(raceCellText(r));
    } else if (c.isPerson()) {
        const QStringList values = personsOf(list, boat, c.cell);
        html = c.cell == Cell::Name ? stackedNames(values) : stackedTexts(values);
    } else if (c.cell == Cell::SailNumber) {
        html = siteText(list.countryInUse ? boatText(boat) : boat.sailNumber.trimmed());
        if (!boatLink.isEmpty())
            html = link(boatLink, html);
    } else if (c.cell == Cell::BoatName) {
        html = isolated(boat.boatName.trimmed());
    } else {
        html = siteText(cellText(list, boat, c).trimmed());
    }
    const char* tag = c.cell == Cell::Rank ? "th" : "td";
    return element(tag, html,
                   classAttribute(classes) +
                       (c.cell == Cell::Rank ? QStringLiteral(" scope=\"row\"") : QString()));
}

// The title attribute is added only for a non-empty title and is escaped like the heading text.
QString headCell(const QString& text, const QString& classes, const QString& title = QString()) {
    return element("th", siteText(text),
                   classAttribute(classes) +
                       (title.isEmpty() ? QString()
                                        : QStringLiteral(" title=\"") + siteText(title) + '"') +
                       QStringLiteral(" scope=\"col\""));
}

// The change column appears only when standings.rank has two or more entries. It is inserted right
// after Total in both the header and every row, so they stay aligned. Boats beyond the anchors
// list get an empty id and a link to boote.html#.
QStringList resultsTable(const Page& page, const SiteClass& c, const Standings& standings,
                         const std::vector<QString>& anchors) {
    const ResultsList& list = c.results;
    const std::vector<PageColumn> columns = pageColumns(list);
    const bool change = standings.rank.size() >= 2;
    QString head;
    for (const PageColumn& pc : columns) {
        head += headCell(resultsHeading(list, pc.column), pc.classes);
        if (change && pc.column.cell == Cell::Total)
            head += headCell(QStringLiteral("+/−"), QStringLiteral("x chg num"),
                             page.word("Veränderung des Rangs seit der vorigen Wettfahrt",
                                       "Change of rank since the previous race"));
    }
    QStringList rows;
    rows.reserve(qsizetype(list.boats.size()));
    for (size_t b = 0; b < list.boats.size(); ++b) {
        const ListBoat& boat = list.boats[b];
        const QString anchor = b < anchors.size() ? anchors[b] : QString();
        QString row = QStringLiteral("<tr id=\"") + anchor + QStringLiteral("\">");
        for (const PageColumn& pc : columns) {
            row += cellHtml(list, boat, pc, QStringLiteral("boote.html#") + anchor);
            if (change && pc.column.cell == Cell::Total)
                row += rankChangeCell(standings, boat, b);
        }
        rows << row + QStringLiteral("</tr>");
    }
    // The class "res" is how the page script finds this table.
    return scrollingTable(page.word("Ergebnisse ", "Results ") + c.name,
                          QStringLiteral("list res"), head, rows);
}

// The tick box that shows the races on a phone, and the search field the
// page's script shows (the page reads without it).
QStringList tools(const Page& page) {
    // The tick box comes before the paragraph and is linked to its label by the id "wf". The
    // search field starts hidden, so without the script only the tick box shows; the script
    // unhides it.
    return {QStringLiteral("<input type=\"checkbox\" id=\"wf\" class=\"wf\">"),
            QStringLiteral("<p class=\"tools\"><label for=\"wf\" class=\"wfl\">") +
                page.word("Wettfahrten", "Races") +
                QStringLiteral("</label><span class=\"find\" hidden><label for=\"suche\">") +
                page.word("Boot suchen", "Find a boat") +
                QStringLiteral("</label> <input type=\"search\" id=\"suche\" placeholder=\"") +
                page.word("Segel-Nr., Name, Club", "sail number, name, club") +
                QStringLiteral("\"></span></p>")};
}

// Filters the rows by the search field (sail number, names, club) and
// sorts them by a click on a column's heading; a second click turns the
// order around.
const char* const resultsScript = R"js(<script>
(function () {
  var t = document.querySelector("table.res"), f = document.getElementById("suche");
  if (!t || !f) return;
  f.parentNode.hidden = false;
  var body = t.tBodies[0], rows = [].slice.call(body.rows);
  function text(r) {
    var s = "";
    [].forEach.call(r.querySelectorAll(".sn,.nm,.cl"), function (c) { s += " " + c.textContent; });
    return s.toLowerCase();
  }
  var texts = rows.map(text);
  f.addEventListener("input", function () {
    var q = f.value.trim().toLowerCase();
    rows.forEach(function (r, i) { r.hidden = q !== "" && texts[i].indexOf(q) < 0; });
  });
  function key(cell) {
    if (!cell) return Infinity;
    if (cell.dataset.v !== undefined) return parseFloat(cell.dataset.v);
    var s = cell.textContent.replace(/[()]/g, "").trim();
    var m = s.match(/-?\d+(?:[.,]\d+)?$/);
    if (m && (cell.classList.contains("num") || cell.classList.contains("sn")))
      return parseFloat(m[0].replace(",", "."));
    return s === "" ? Infinity : s.toLowerCase();
  }
  [].forEach.call(t.tHead.rows[0].cells, function (th, i) {
    th.tabIndex = 0;
    th.classList.add("sort");
    function sort() {
      var up = th.getAttribute("aria-sort") !== "ascending";
      [].forEach.call(t.tHead.rows[0].cells, function (o) { o.removeAttribute("aria-sort"); });
      th.setAttribute("aria-sort", up ? "ascending" : "descending");
      var keyed = rows.map(function (r, n) { return [key(r.cells[i]), n, r]; });
      keyed.sort(function (a, b) {
        var x = a[0], y = b[0], d;
        if (typeof x === "number" && typeof y === "number") d = x === y ? 0 : x < y ? -1 : 1;
        else if (typeof x === "number") d = x === Infinity ? 1 : -1;
        else if (typeof y === "number") d = y === Infinity ? -1 : 1;
        else d = x.localeCompare(y);
        return (up ? d : -d) || a[1] - b[1];
      });
      keyed.forEach(function (k) { body.appendChild(k[2]); });
    }
    th.addEventListener("click", sort);
    th.addEventListener("keydown", function (e) { if (e.key === "Enter") sort(); });
  });
})();
</script>)js";

// A Column with only its cell set, so the category tables get the same name heading as the main
// table.
Column nameColumn() {
    Column c;
    c.cell = Cell::Name;
    return c;
}

// Each secondary class of the class's boats as a standing of its own: the
// boats in the order of the class, ranked among themselves.
QStringList categoryTables(const Page& page, const SiteClass& c) {
    // Classes without categories get nothing, not even the heading. Within a category the rank is
    // a running count in the order of category.boats, e.g. boats at indices 4 and 9 rank 1 and 2.
    // The last column keeps each boat's rank in the whole class. The section id kat-N is what the
    // index page links to.
    QStringList lines;
    if (c.categories.empty())
        return lines;
    const ResultsList& list = c.results;
    lines << element("h2", page.word("Kategorien", "Categories"));
    for (const SiteCategory& category : c.categories) {
        QStringList rows;
        int rank = 0;
        for (size_t b : category.boats) {
            const ListBoat& boat = list.boats[b];
            rows << QStringLiteral("<tr>") +
                        element("th", QString::number(++rank),
                                QStringLiteral(" class=\"rk num\" scope=\"row\"")) +
                        element("td", siteText(boatText(boat)), classAttribute(QStringLiteral("sn"))) +
                        element("td", isolated(boat.helmsman.name.trimmed()), classAttribute(QStringLiteral("nm"))) +
                        element("td", siteText(scoring::pointsText(boat.total)),
                                classAttribute(QStringLiteral("tot num"))) +
                        element("td", boat.rank > 0 ? QString::number(boat.rank) : QString(),
                                classAttribute(QStringLiteral("num"))) +
                        QStringLiteral("</tr>");
        }
        const QString id = QStringLiteral("kat-%1").arg(category.number);
        lines << QStringLiteral("<section id=\"") + id + QStringLiteral("\" class=\"category\">")
              << element("h3", siteText(category.name) +
                                   QStringLiteral(" (%1)").arg(category.boats.size()));
        lines << scrollingTable(
            category.name, QStringLiteral("list cat"),
            headCell(list.heading(Heading::Pos).trimmed(), QStringLiteral("rk num")) +
                headCell(list.heading(Heading::SailNumber).trimmed(), QStringLiteral("sn")) +
                headCell(resultsHeading(list, nameColumn()), QStringLiteral("nm")) +
                headCell(list.heading(Heading::Points).trimmed(), QStringLiteral("tot num")) +
                headCell(page.word("Rang in der Klasse", "Rank in the class"), QStringLiteral("num")),
            rows);
        lines << QStringLiteral("</section>");
    }
    return lines;
}

// Joins the class name, then for a scored class the boat and race counts and the first boat as
// leader, then the status line with " · ". An example is "Name · 20 boats, 5 races · Leading: GER
// 123 Helm · status".
QString pageDescription(bool english, const SiteClass& c) {
    QStringList facts{c.name};
    if (c.scored) {
        facts << (english ? QStringLiteral("%1 boats, %2 races")
                                 : QStringLiteral("%1 Boote, %2 Wettfahrten"))
                     .arg(c.results.boats.size())
                     .arg(c.results.races.size());
        if (!c.results.boats.empty())
            facts << say(english, "Führend: ", "Leading: ") + boatText(c.results.boats.front()) +
                         QLatin1Char(' ') + c.results.boats.front().helmsman.name.trimmed();
    }
    facts << statusLine(english, c);
    return facts.join(QStringLiteral(" · "));
}

} // namespace

// An unscored class gets its status, a note and a link to the entry list, and the page ends there.
// A scored class gets the scoring line, the tools, the table, the legend, the category tables, the
// standings chart and the class notes, with the script last.
SiteFile resultsPage(const SiteContent& site, const SiteClass& c) {
    const bool english = site.language == ListLanguage::English;
    Page page(site, c.name + QStringLiteral(" - ") + siteTitle(site), 1,
              pageDescription(english, c));
    page << classHeader(page, site, c, QStringLiteral("index.html")) << QStringLiteral("<main>");
    page << element("p", siteText(statusLine(english, c)), classAttribute(QStringLiteral("status")));
    if (!c.scored) {
        page << element("p", page.word("noch keine Wertung", "not scored yet"),
                        classAttribute(QStringLiteral("none")))
             << element("p", link(QStringLiteral("meldeliste.html"),
                                  page.word("Meldeliste", "Entry list")));
        page << QStringLiteral("</main>");
        return page.finish(c.folder + QStringLiteral("/index.html"));
    }
    const ResultsList& list = c.results;
    QStringList about{siteText(list.scoringKindLabel.trimmed() + QLatin1Char(' ') +
                               list.scoringKind.trimmed()),
                      siteText(list.scoringSystem)};
    page << element("p", about.join(QStringLiteral(" &middot; ")),
                    classAttribute(QStringLiteral("about")));
    const Standings& standings = c.standings;
    // The legend shows the rank-change signs under the same condition that adds the change column
    // to the table. The anchors come from boatAnchors, as on the boats page, so the row ids and
    // the links to boote.html match.
    page << tools(page) << resultsTable(page, c, standings, boatAnchors(c))
         << legendList(list, standings.rank.size() >= 2, english);
    page << categoryTables(page, c);
    const LineChart chart = leadersStandingChart(list, standings, english);
    page << element("h2", page.word("Stand nach jeder Wettfahrt", "Standing after each race"))
         << chartFigure(chart, QStringLiteral("stand"), chartWidth,
                        chartHeight(chart), english);
    // Notes appear only when the list asks for them and they are not blank; each line is trimmed
    // and escaped, and lines are joined with <br>.
    if (list.notes && !list.classNotes.trimmed().isEmpty()) {
        QStringList lines;
        for (const QString& line : list.classNotes.trimmed().split(QLatin1Char('\n')))
            lines << siteText(line.trimmed());
        page << element("p", lines.join(QStringLiteral("<br>")),
                        classAttribute(QStringLiteral("notes")));
    }
    // The script runs as soon as it loads and looks up table.res and the search field at once, so
    // it has to come after both.
    page << QStringLiteral("</main>") << QString::fromUtf8(resultsScript);
    return page.finish(c.folder + QStringLiteral("/index.html"));
}

} // namespace output
