#include "output/results/resultslist.h"
#include "output/table/htmlpage.h"
#include "output/table/htmltext.h"
#include "output/table/listcolumns.h"
#include "output/table/resultscolumns.h"
#include "output/table/textfilelines.h"
#include "scoring/numbertexts.h"

namespace output {

namespace {

QString cell(const QString& html) {
    return QStringLiteral("  <TD>") + (html.isEmpty() ? QStringLiteral("&nbsp;") : html) +
           QStringLiteral("</TD>");
}
QString centered(const QString& html) {
    return html.isEmpty() ? cell(html)
                          : QStringLiteral("  <TD align=center>") + html + QStringLiteral("</TD>");
}

// What the table of one results list is made of.
struct Layout {
    const ResultsList& list;
    const ColumnSwitches& s;
    bool single = false, prize = false, times = false, medalFinal = false;
    bool secondRow = false, rankingPoints = false;
    QString handicap;

    Layout(const ResultsList& l, const ColumnSwitches& switches) : list(l), s(switches) {
        const int t = l.listType;
        single = t == 131;
        prize = t == 249 || t == 250;
        times = (t == 131 || t == 238) && !l.scoredByClass();
        medalFinal = l.medalFinal && !prize;
        secondRow = t == 131 || t == 233 || t == 235 || t == 238 || times || medalFinal;
        rankingPoints = l.status == 2 && l.rankingList && !single;
        handicap = handicapHeading(l.wertArt, l.kangaroo);
    }
    QString entry(int n) const { return htmlText(list.heading(n)); }
    bool finalRace(int race) const { return medalFinal && race == list.finalRace; }
    bool longList() const { return list.listType == 245 || list.listType == 246; }
    bool rankCell(int race) const { return (!longList() && !single) || finalRace(race); }
    bool homeTown() const { return list.listType == 250 && list.homeTown; }
    bool clubColumns() const { return !homeTown() && !(list.listType == 249 && list.withoutClub); }
    bool boatColumns() const { return s.boatColumns && !prize; }
    bool factors() const { return single && list.wertArt == QLatin1String("G"); }
    std::vector<int> races() const {
        if (prize)
            return {};
        if (single)
            return {list.singleRace};
        return list.races;
    }
    // The second-row cells under a race, by header line.
    QStringList raceSubHeaders(int race) const {
        QStringList h;
        if (rankCell(race))
            h << QStringLiteral("  <TH width=37 align=center>Pl</TH>");
        if (times)
            h << QStringLiteral("  <TH width=50 align=center>") + entry(18) +
                     QStringLiteral("</TH>")
              << QStringLiteral("  <TH width=50 align=center>") + entry(19) +
                     QStringLiteral("</TH>");
        if (!longList() || finalRace(race))
            h << QStringLiteral("  <TH width=37 align=center>") + entry(22) +
                     QStringLiteral("</TH>");
        else if (secondRow)
            h << QStringLiteral("  <TH width=37 align=center>Pl</TH>");
        return h;
    }
};

QStringList headerRows(const Layout& l, int& columns) {
    const QString rs = l.secondRow ? QStringLiteral(" RowSpan=2") : QString();
    auto th = [&](const QString& attributes, const QString& text) {
        ++columns;
        return QStringLiteral("  <TH") + attributes + rs + QLatin1Char('>') + text +
               QStringLiteral("</TH>");
    };
    const ColumnSwitches& s = l.s;
    QStringList h{QStringLiteral("<TR valign=Bottom align=left>")};
    h << th(QStringLiteral(" width=30 align=center"), l.entry(21));
    if (s.country)
        h << th(QStringLiteral(" width=27"), l.entry(2));
    if (s.sailNumber)
        h << th(QStringLiteral(" width=80"), l.entry(59));
    if (s.boatName)
        h << (s.boatNameIsYacht ? th(QStringLiteral(" width=110"), l.entry(5))
                                : th(QStringLiteral(" width=70"), QStringLiteral("Rumpf-Nr")));
    h << th(QStringLiteral(" width=160"), l.entry(s.crewSize == 1   ? 78
                                                  : s.crewSize == 2 ? 55
                                                                    : 56));
    if (s.birthYears)
        h << th(QStringLiteral(" width=25"), l.entry(10));
    if (l.homeTown()) {
        h << th(QStringLiteral(" width=110"), QStringLiteral("Heimatort"));
    } else if (l.clubColumns()) {
        h << th(QStringLiteral(" width=60"), QStringLiteral("Club"));
        if (s.dsv)
            h << th(QStringLiteral(" width=50"), QStringLiteral("DSVNr"));
    }
    if (l.boatColumns()) {
        h << th(QStringLiteral(" width=110"), l.entry(57));
        if (l.handicap == QLatin1String("Yst"))
            h << th(QStringLiteral(" width=30 align=center"), l.handicap);
        else
            h << th(QStringLiteral(" width=50 align=center"), l.handicap);
        if (l.factors())
            h << th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLT"))
              << th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLD"));
    }
    if (l.prize) {
        ++columns;
        h << QStringLiteral("  <TH width=350>") + l.entry(91) + QStringLiteral("</TH>");
    }
    QStringList second;
    for (int race : l.races()) {
        const QStringList sub = l.raceSubHeaders(race);
        const QString n = QString::number(race);
        const QString name = l.list.english ? QStringLiteral("Race ") + n : n + ".Wettf";
        columns += std::max(1, int(sub.size()));
        if (l.finalRace(race))
            h << QStringLiteral("  <TH align=center colspan=%1>").arg(sub.size()) + l.entry(105) +
                     QStringLiteral("</TH>");
        else if (sub.size() > 1)
            h << QStringLiteral("  <TH align=center colspan=%1>").arg(sub.size()) + name +
                     QStringLiteral("</TH>");
        else if (l.single)
            h << QStringLiteral("  <TH align=center>") + name + QStringLiteral("</TH>");
        else
            h << QStringLiteral("  <TH width=37 align=center>") +
                     (l.list.english ? QStringLiteral("R ") + n
                      : l.medalFinal ? QStringLiteral("W ") + n
                                     : n + QStringLiteral(".W")) +
                     QStringLiteral("</TH>");
        if (l.secondRow)
            second += sub;
    }
    h << th(QStringLiteral(" width=45 align=center"), l.entry(23));
    if (l.rankingPoints)
        h << th(QStringLiteral(" width=50 align=center"), l.entry(58));
    h << QStringLiteral("</TR>");
    if (l.secondRow)
        h << QStringLiteral("<TR valign=Bottom>") << second << QStringLiteral("</TR>");
    return h;
}

QString stacked(const QStringList& values) {
    return values.join(QStringLiteral("<BR>"));
}

// The points of a race with their marker, as every output shows them; the
// single-race list has no discards to mark.
QString pointsText(const Layout& l, const ListRaceResult& r, int race) {
    QString text = racePointsText(l.list, r, race);
    if (l.single && text.startsWith(QLatin1Char('(')))
        text = text.mid(1, text.size() - 2);
    return htmlText(text) + raceMarker(r);
}

QStringList boatRow(const Layout& l, const ListBoat& boat) {
    const ColumnSwitches& s = l.s;
    QStringList row{QStringLiteral("<TR valign=Top>")};
    if (l.single) {
        row << centered(htmlText(singleRaceRankText(boat.race(l.list.singleRace))));
    } else {
        row << centered(QString::number(boat.rank));
    }
    if (s.country)
        row << cell(htmlText(boat.country));
    if (s.sailNumber)
        row << cell(htmlText(boat.sailNumber));
    if (s.boatName)
        row << cell(htmlText(boat.boatName));
    QList<const ListPerson*> persons{&boat.helmsman};
    for (int member = 2; member <= std::min(s.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            persons << &boat.crew[size_t(member - 2)];
    auto each = [&](QString ListPerson::*field) {
        QStringList values;
        for (const ListPerson* p : persons)
            values << htmlText((p->*field).trimmed());
        return stacked(values);
    };
    row << cell(each(&ListPerson::name));
    if (s.birthYears)
        row << cell(each(&ListPerson::birthYear));
    if (l.homeTown()) {
        row << cell(htmlText(boat.homeTown));
    } else if (l.clubColumns()) {
        row << cell(each(&ListPerson::club));
        if (s.dsv)
            row << cell(each(&ListPerson::dsv));
    }
    if (l.prize)
        row << cell(htmlText(boat.fullClubName));
    if (l.boatColumns()) {
        row << cell(htmlText(boat.boatType)) << centered(htmlText(boat.handicap));
        if (l.factors())
            row << centered(htmlText(boat.plt)) << centered(htmlText(boat.pld));
    }
    for (int race : l.races()) {
        const ListRaceResult& r = boat.race(race);
        if (l.rankCell(race))
            row << centered(htmlText(raceRankText(r)));
        if (l.times)
            row << centered(r.elapsed > 0 ? raceTimeText(r.elapsed)
                            : l.single    ? htmlText(r.code)
                                          : QString())
                << centered(raceTimeText(r.corrected));
        row << centered(pointsText(l, r, race));
    }
    row << centered(scoring::pointsText(boat.total));
    if (l.rankingPoints)
        row << centered(scoring::rankingListPointsText(boat.rankingListPoints));
    row << QStringLiteral("</TR>");
    return row;
}

// The legend of the list, one line each.
QStringList legendRow(const Layout& l, int columns) {
    if (l.list.legend.isEmpty())
        return {};
    QStringList legend;
    for (const QString& line : l.list.legend.split(QLatin1Char('\r')))
        legend << htmlText(line);
    return {QStringLiteral("<TR>"), QStringLiteral("  <TD align=left colspan=%1>").arg(columns) +
                                        stacked(legend) + QStringLiteral("</TD></TR>")};
}

} // namespace

QStringList htmlResultsTable(const ResultsList& list, const ColumnSwitches& switches,
                             int& columns) {
    const Layout l(list, switches);
    columns = 0;
    QStringList lines{
        QStringLiteral("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>")};
    lines += headerRows(l, columns);
    const size_t boats = l.prize ? std::min(list.boats.size(), size_t(std::max(list.prizeBoats, 0)))
                                 : list.boats.size();
    for (size_t b = 0; b < boats; ++b)
        lines += boatRow(l, list.boats[b]);
    lines += legendRow(l, columns);
    lines << QStringLiteral("</Table>");
    return lines;
}

} // namespace output
