/*
 * Writes the site's results as one Excel workbook through libxlsxwriter, with one worksheet per
 * class. Each sheet's name comes from sheetName, and its content is written by writeClassSheet.
 * One Formats object is shared across all sheets, creating each cell format once and handing it
 * out again on later requests. writeSiteWorkbook creates the workbook, sets its properties, adds
 * the sheets and closes it. Closing writes the file, and any error from it comes back as text,
 * with an empty string meaning success.
 */
#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
#include "output/site/sitehtml.h"
#include "output/site/sitelegend.h"
#include "output/table/resultscolumns.h"

#include <xlsxwriter.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace output {

namespace {

// A sheet's name: at most 31 characters, none of []:*?/\ and unique.
QString sheetName(const SiteClass& siteClass, QSet<QString>& used) {
    QString name = siteClass.name;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    // Cutting to 28 leaves three characters for a suffix such as " 2" or " 10" within the
    // 31-character limit. An empty name, or one starting with an apostrophe, becomes "Klasse" plus
    // the class number.
    name = name.trimmed().left(28);
    if (name.isEmpty() || name.startsWith(QLatin1Char('\'')))
        name = QStringLiteral("Klasse %1").arg(siteClass.number);
    QString unique = name;
    // Uniqueness is checked against lowercased names, so two classes named "Laser" and "LASER"
    // become "Laser" and "LASER 2".
    for (int n = 2; used.contains(unique.toLower()); ++n)
        unique = name + QLatin1Char(' ') + QString::number(n);
    used.insert(unique.toLower());
    return unique;
}

// The number formats of the race points: one decimal, a discard in
// parentheses, the code before the number, so that every points cell
// stays a number.
class Formats {
public:
    // Three fixed formats are made up front: bold captions, bold one-decimal totals and
    // two-decimal ranking points.
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {
        bold_ = workbook_add_format(workbook);
        format_set_bold(bold_);
        total_ = workbook_add_format(workbook);
        format_set_bold(total_);
        format_set_num_format(total_, "0.0");
        rankingList_ = workbook_add_format(workbook);
        format_set_num_format(rankingList_, "0.00");
    }
    lxw_format* bold() const { return bold_; }
    lxw_format* total() const { return total_; }
    lxw_format* rankingList() const { return rankingList_; }
    // The points of a race with its code before them ("DNF 23.0").
    lxw_format* points(bool discarded, const QString& resultCode) {
        // The key joins a d or n flag with the code, so "dDNF" and "nDNF" are two cached formats,
        // while repeats of either across all sheets reuse one.
        const QString key = (discarded ? QStringLiteral("d") : QStringLiteral("n")) + resultCode;
        auto found = points_.find(key);
        if (found != points_.end())
            return found->second;
        // For a discarded DNF the format becomes ("DNF "0.0), so 23 shows as (DNF 23.0). Double
        // quotes are removed from the code so it cannot close the quoted literal early.
        QString code = QStringLiteral("0.0");
        if (!resultCode.isEmpty())
            code = QLatin1Char('"') + QString(resultCode).remove(QLatin1Char('"')) +
                   QStringLiteral(" \"") + code;
        if (discarded)
            code = QLatin1Char('(') + code + QLatin1Char(')');
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, code.toUtf8().constData());
        format_set_align(format, LXW_ALIGN_CENTER);
        if (discarded)
            format_set_italic(format);
        points_[key] = format;
        return format;
    }

private:
    lxw_workbook* workbook_;
    lxw_format *bold_, *total_, *rankingList_;
    std::map<QString, lxw_format*> points_;
};

void writeText(lxw_worksheet* sheet, int row, int column, const QString& text,
               lxw_format* format = nullptr) {
    // Whitespace-only text leaves the cell empty, and any other text is written trimmed.
    if (!text.trimmed().isEmpty())
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                               text.trimmed().toUtf8().constData(), format);
}

void writeClassSheet(lxw_worksheet* sheet, const SiteContent& site, const SiteClass& siteClass,
                     Formats& formats) {
    const bool english = site.language == ListLanguage::English;
    writeText(sheet, 0, 0, siteClass.name, formats.bold());
    writeText(sheet, 0, 3, sitehtml::statusLine(english, siteClass));
    // An unscored class gets only its name, its status and this note.
    if (!siteClass.scored) {
        writeText(sheet, 1, 0,
                  english ? QStringLiteral("not scored yet")
                          : QStringLiteral("noch keine Wertung"));
        return;
    }
    const ResultsList& list = siteClass.results;
    auto heading = [&](auto n) { return site.headings.value(int(n)).trimmed(); };
    QStringList captions{heading(Heading::Pos),  heading(Heading::Country),         heading(Heading::SailNumber),
                         heading(Heading::Sailor), QStringLiteral("Club"), QStringLiteral("Crew")};
    // The six fixed captions put the first race in column 6. Each race takes one column, then
    // points, then ranking points if the list has them.
    const int firstRace = int(captions.size());
    for (int race : list.races)
        captions << heading(Heading::RacePrefix) + QString::number(race);
    captions << heading(Heading::Points);
    if (list.rankingList)
        captions << heading(Heading::RankingPoints);
    for (int c = 0; c < captions.size(); ++c)
        writeText(sheet, 2, c, captions[c], formats.bold());
    worksheet_set_column(sheet, 0, 0, 5, nullptr);
    worksheet_set_column(sheet, 1, 1, 6, nullptr);
    worksheet_set_column(sheet, 2, 2, 11, nullptr);
    worksheet_set_column(sheet, 3, 3, 28, nullptr);
    worksheet_set_column(sheet, 4, 4, 9, nullptr);
    worksheet_set_column(sheet, 5, 5, 40, nullptr);
    // With 5 races this covers columns 6 to 12: races in 6 to 10, points in 11 and ranking points
    // in 12.
    worksheet_set_column(sheet, lxw_col_t(firstRace),
                         lxw_col_t(firstRace + int(list.races.size()) + 1), 9, nullptr);
    // Freezes the three rows above the boats and the columns for rank, country, sail number and
    // sailor.
    worksheet_freeze_panes(sheet, 3, 4);

    int row = 3;
    for (const ListBoat& boat : list.boats) {
        // A rank of zero or less leaves the rank cell empty.
        if (boat.rank > 0)
            worksheet_write_number(sheet, lxw_row_t(row), 0, boat.rank, nullptr);
        writeText(sheet, row, 1, boat.country);
        writeText(sheet, row, 2, boat.sailNumber);
        writeText(sheet, row, 3, boat.helmsman.name);
        writeText(sheet, row, 4, boat.helmsman.club);
        QStringList crew;
        // Crew slots 2 to min(crewSize, 6) map to crew[0] to crew[4], so a crew size of 3 reads
        // crew[0] and crew[1]. Members with blank names are skipped.
        for (int member = 2; member <= std::min(list.crewSize, 6); ++member) {
            const ListPerson& person = boat.crew[size_t(member - 2)];
            if (person.name.trimmed().isEmpty())
                continue;
            crew << (person.club.trimmed().isEmpty()
                         ? person.name.trimmed()
                         : person.name.trimmed() + QStringLiteral(" (") + person.club.trimmed() +
                               QLatin1Char(')'));
        }
        writeText(sheet, row, 5, crew.join(QStringLiteral("; ")));
        // The column advances once per race, so the total lands just after the last race and the
        // ranking points just after that.
        int column = firstRace;
        for (int race : list.races) {
            const ListRaceResult& r = boat.race(race);
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                   pointsValue(r.points),
                                   formats.points(r.discarded, r.code.trimmed()));
            ++column;
        }
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), pointsValue(boat.total),
                               formats.total());
        if (list.rankingList)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column + 1),
                                   pointsValue(boat.rankingListPoints, 2), formats.rankingList());
        ++row;
    }
    // One empty row separates the boats from the legend.
    ++row;
    for (const LegendEntry& entry : legendEntries(list, false, english)) {
        writeText(sheet, row, 0, entry.term);
        writeText(sheet, row, 1, entry.meaning);
        ++row;
    }
}

} // namespace

QString writeSiteWorkbook(const QString& file, const SiteContent& site) {
    // A null workbook means the file could not be created. The message then names siteWorkbookFile
    // rather than the full path.
    lxw_workbook* workbook = workbook_new(file.toUtf8().constData());
    if (!workbook)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(siteWorkbookFile);
    // The workbook's date is that of the data, so that the same data give the
    // same bytes.
    lxw_doc_properties properties{};
    // The local QByteArray holds the bytes that properties.title points to while the properties
    // are applied.
    QByteArray title = site.regattaName.toUtf8();
    properties.title = title.data();
    // Without a valid data time, the fixed fallback timestamp keeps the output the same across
    // runs.
    properties.created = site.request.dataTime.isValid()
                             ? time_t(site.request.dataTime.toSecsSinceEpoch())
                             : time_t(946684800); // 2000-01-01
    workbook_set_properties(workbook, &properties);
    Formats formats(workbook);
    QSet<QString> used;
    for (const SiteClass& siteClass : site.classes)
        writeClassSheet(
            workbook_add_worksheet(workbook, sheetName(siteClass, used).toUtf8().constData()), site,
            siteClass, formats);
    // With no classes the workbook still gets one default-named sheet.
    if (site.classes.empty())
        workbook_add_worksheet(workbook, nullptr);
    // Closing writes the file, and a non-zero error is turned into libxlsxwriter's message text.
    const lxw_error error = workbook_close(workbook);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

} // namespace output
