/*
 * Builds an HTML entry table for the job's class as a list of markup lines: one heading row, then
 * one row per entry from entryListRows. Columns follow entryColumns with the HTML table options.
 * The Persons column expands into name, optional birth year, club and optional DSV cells. Each of
 * these stacks one value per person joined by <BR>, so the persons line up across the cells. The
 * number of heading cells is returned through columns.
 */
#include "output/entrydata.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/table/entrycolumns.h"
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
// An empty cell gets &nbsp; so that it still has content.
QString cell(const QString& html) {
    return QStringLiteral("  <TD>") + (html.isEmpty() ? QStringLiteral("&nbsp;") : html) +
           QStringLiteral("</TD>");
}
// Empty text falls back to the plain empty cell.
QString centered(const QString& html) {
    return html.isEmpty() ? cell(html)
                          : QStringLiteral("  <TD align=center>") + html + QStringLiteral("</TD>");
}
// The heading of a column: its attributes and its text.
QString heading(const EntryColumn& column, const ColumnSwitches& s, const ListJob& job) {
    auto entry = [&](auto n) { return htmlText(job.vocabulary.text(job.language, n)); };
    switch (column.cell) {
    case EntryCell::Number:
        return th(QStringLiteral(" width=27 align=center"), entry(Heading::RunningTop) + "<BR>" + entry(Heading::Number));
    case EntryCell::Country:
        return th(QStringLiteral(" width=27"), entry(Heading::Country));
    case EntryCell::SailNumber:
        return th(QStringLiteral(" width=80"), entry(Heading::SailNumberFile));
    case EntryCell::BoatName:
        return s.boatNameIsYacht ? th(QStringLiteral(" width=110"), entry(Heading::BoatName))
                                 : th(QStringLiteral(" width=70"), QStringLiteral("Rumpf-Nr"));
    case EntryCell::ClubName:
        return th(QStringLiteral(" width=350"), entry(Heading::SailingClub));
    case EntryCell::BoatType:
        return th(QStringLiteral(" width=110"), entry(Heading::BoatType));
    case EntryCell::Handicap: {
        const QString h = handicapHeading(job.classSlot.scoringKind(), job.classSlot.kangaroo);
        // A handicap heading of "Yst" is widened to "Ystick".
        return th(QStringLiteral(" width=85 align=center"),
                  h == QLatin1String("Yst") ? QStringLiteral("Ystick") : h);
    }
    case EntryCell::Plt:
        return th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLT"));
    case EntryCell::Pld:
        return th(QStringLiteral(" width=50 align=center"), QStringLiteral("PLD"));
    case EntryCell::YardstickClass:
        return th(QStringLiteral(" width=27 align=center"), QStringLiteral("YK"));
    case EntryCell::YardstickReason:
        return th(QStringLiteral(" width=110"), QStringLiteral("YK-Grund"));
    default:
        break;
    }
    return QString();
}

// Numbers and codes stand centred.
bool isCentred(EntryCell cell) {
    return cell == EntryCell::Number || cell == EntryCell::Handicap || cell == EntryCell::Plt ||
           cell == EntryCell::Pld || cell == EntryCell::YardstickClass;
}

} // namespace

QStringList htmlEntryListTable(const ListJob& job, store::RegattaViews& views, int& columns) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const ColumnSwitches s = columnSwitches(regatta, job.classSlot);
    const EntryTableOptions options = htmlEntryTable();
    const std::vector<EntryColumn> table =
        entryColumns(job.classSlot, regatta, job.options.entryColumns, options);
    auto entry = [&](auto n) { return htmlText(job.vocabulary.text(job.language, n)); };

    QStringList h{QStringLiteral("<TR valign=Bottom align=left>")};
    for (const EntryColumn& column : table) {
        if (column.cell != EntryCell::Persons) {
            h << heading(column, s, job);
            continue;
        }
        // A single sailor's heading is pushed to the lower line by a <BR> in a 160-wide column;
        // larger crews share 130.
        if (s.crewSize == 1)
            h << th(QStringLiteral(" width=160"), QStringLiteral("<BR>") + entry(Heading::Sailor));
        else
            h << th(QStringLiteral(" width=130"), entry(s.crewSize == 2 ? 55 : 56));
        if (s.birthYears)
            h << th(QStringLiteral(" width=30"), entry(Heading::YearOfBirth));
        h << th(QStringLiteral(" width=70"), QStringLiteral("Club"));
        if (s.dsv)
            h << th(QStringLiteral(" width=60"), QStringLiteral("DSVNr"));
    }
    h << QStringLiteral("</TR>");
    // h holds the opening and closing row tags besides the heading cells. Number, SailNumber and a
    // crew of two with no birth years or DSV give 6 items and 4 columns.
    columns = int(h.size()) - 2;

    QStringList lines{
        QStringLiteral("<TABLE align=center border=0 cellspacing=1 cellpadding=2 width=100%>")};
    lines += h;
    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        // The helmsman is always listed. Members 2 up to the crew size, at most 6, are listed only
        // with a family name, so every stacked cell of a row holds the same number of values.
        QList<Person> persons{data.person(1)};
        for (int member = 2; member <= std::min(s.crewSize, 6); ++member) {
            const Person p = data.person(member);
            if (!p.familyName.trimmed().isEmpty())
                persons << p;
        }
        // stacked trims each person's value, passes it through htmlText and joins the results with
        // <BR>.
        auto stacked = [&](const std::function<QString(const Person&)>& value) {
            QStringList values;
            for (const Person& p : persons)
                values << htmlText(value(p).trimmed());
            return values.join(QStringLiteral("<BR>"));
        };
        lines << QStringLiteral("<TR valign=Top>");
        for (const EntryColumn& column : table) {
            if (column.cell == EntryCell::Persons) {
                lines << cell(stacked([&](const Person& p) {
                    return personName(p.familyName, p.firstName, regatta.nameStructure);
                }));
                if (s.birthYears)
                    lines << cell(stacked([](const Person& p) { return p.birthYear; }));
                lines << cell(stacked([](const Person& p) { return p.club; }));
                if (s.dsv)
                    lines << cell(stacked([](const Person& p) { return p.dsv; }));
                continue;
            }
            QString text;
            if (column.cell == EntryCell::Number)
                text = QString::number(++number);
            else if (column.cell == EntryCell::ClubName)
                text = stacked([&](const Person& p) { return clubNameOf(job, p); });
            else
                text = htmlText(entryCellText(data, column, job.classSlot, regatta, options));
            lines << (isCentred(column.cell) ? centered(text) : cell(text));
        }
        lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</Table>");
    return lines;
}

} // namespace output
