#include "output/entrydata.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/table/htmlpage.h"
#include "output/table/htmltext.h"
#include "output/table/listcolumns.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "store/regattaviews.h"

namespace output {

namespace {

QString th(const QString& attributes, const QString& text) {
    return QStringLiteral("  <TH") + attributes + QLatin1Char('>') + text + QStringLiteral("</TH>");
}
QString cell(const QString& html) {
    return QStringLiteral("  <TD>") + (html.isEmpty() ? QStringLiteral("&nbsp;") : html) +
           QStringLiteral("</TD>");
}
QString centered(const QString& html) {
    return html.isEmpty() ? cell(html)
                          : QStringLiteral("  <TD align=center>") + html + QStringLiteral("</TD>");
}
// A factor of 0 stands for none.
QString factor(const EntryData& data, const QString& field, int decimals) {
    const double value = data.number(field);
    return value == 0.0 ? QString() : decimalText(value, decimals);
}

} // namespace

QStringList htmlEntryListTable(const ListJob& job, store::RegattaViews& views, int& columns) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const ColumnSwitches s = columnSwitches(regatta, job.klasse);
    const QString kind = scoringKindLetter(job.klasse);
    const EntryColumns chosen = job.options.entryColumns;
    const bool clubNames = chosen == EntryColumns::ClubNames;
    const bool boat = !clubNames && s.boatColumns;
    const bool orc = boat && chosen == EntryColumns::OrcFactors && kind == QLatin1String("G");
    const bool reason =
        chosen == EntryColumns::YardstickReason &&
        (kind == QLatin1String("Y") || kind == QLatin1String("S") || job.klasse.kangaroo);
    auto entry = [&](int n) { return htmlText(job.vocabulary.text(job.language, n)); };

    QStringList h{QStringLiteral("<TR valign=Bottom align=left>"),
                  th(QStringLiteral(" width=27 align=center"), entry(93) + "<BR>" + entry(94))};
    if (s.country)
        h << th(QStringLiteral(" width=27"), entry(2));
    if (s.sailNumber)
        h << th(QStringLiteral(" width=80"), entry(59));
    if (s.boatName)
        h << (s.boatNameIsYacht ? th(QStringLiteral(" width=110"), entry(5))
                                : th(QStringLiteral(" width=70"), QStringLiteral("Rumpf-Nr")));
    if (s.crewSize == 1)
        h << th(QStringLiteral(" width=160"), QStringLiteral("<BR>") + entry(78));
    else
        h << th(QStringLiteral(" width=130"), entry(s.crewSize == 2 ? 55 : 56));
    if (s.birthYears)
        h << th(QStringLiteral(" width=30"), entry(10));
    h << th(QStringLiteral(" width=70"), QStringLiteral("Club"));
    if (s.dsv)
        h << th(QStringLiteral(" width=60"), QStringLiteral("DSVNr"));
    const QString handicap = kind == QLatin1String("I")   ? QStringLiteral("TMF")
                             : kind == QLatin1String("G") ? QStringLiteral("GPH")
                                                          : QStringLiteral("Ystick");
    if (clubNames) {
        h << th(QStringLiteral(" width=350"), entry(91));
    } else if (boat) {
        h << th(QStringLiteral(" width=110"), entry(57))
          << th(QStringLiteral(" width=85 align=center"), handicap);
        if (orc)
            h << th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLT"))
              << th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLD"));
    }
    if (reason)
        h << th(QStringLiteral(" width=27 align=center"), QStringLiteral("YK"))
          << th(QStringLiteral(" width=110"), QStringLiteral("YK-Grund"));
    h << QStringLiteral("</TR>");
    columns = int(h.size()) - 2;

    QStringList lines{
        QStringLiteral("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>")};
    lines += h;
    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        auto text = [&](const char* field) {
            return htmlText(data.text(QString::fromLatin1(field)).trimmed());
        };
        QList<Person> persons{data.person(1)};
        for (int member = 2; member <= std::min(s.crewSize, 6); ++member) {
            const Person p = data.person(member);
            if (!p.familyName.trimmed().isEmpty())
                persons << p;
        }
        auto stacked = [&](const std::function<QString(const Person&)>& value) {
            QStringList values;
            for (const Person& p : persons)
                values << htmlText(value(p).trimmed());
            return values.join(QStringLiteral("<BR>"));
        };
        lines << QStringLiteral("<TR valign=Top>") << centered(QString::number(++number));
        if (s.country)
            lines << cell(text("Nat"));
        if (s.sailNumber)
            lines << cell(text("SNr"));
        if (s.boatName)
            lines << cell(text(s.boatNameIsYacht ? "YachtName" : "Sonstiges"));
        lines << cell(stacked([&](const Person& p) {
            return personName(p.familyName, p.firstName, regatta.nameStructure);
        }));
        if (s.birthYears)
            lines << cell(stacked([](const Person& p) { return p.birthYear; }));
        lines << cell(stacked([](const Person& p) { return p.club; }));
        if (s.dsv)
            lines << cell(stacked([](const Person& p) { return p.dsv; }));
        if (clubNames) {
            lines << cell(stacked([&](const Person& p) { return clubNameOf(job, p); }));
        } else if (boat) {
            lines << cell(text("Boot"));
            if (kind == QLatin1String("I"))
                lines << centered(factor(data, QStringLiteral("ILC"), 4));
            else if (kind == QLatin1String("G"))
                lines << centered(factor(data, QStringLiteral("GPH"), 1));
            else
                lines << centered(htmlText(
                    handicapValue(data, kind, job.klasse.kangaroo, regatta.individualYardstick)));
            if (orc)
                lines << centered(factor(data, QStringLiteral("PLT"), 3))
                      << centered(factor(data, QStringLiteral("PLD"), 1));
        }
        if (reason)
            lines << centered(text("YstckK")) << cell(text("YKGrund"));
        lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</Table>");
    return lines;
}

} // namespace output
