#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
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
    name = name.trimmed().left(28);
    if (name.isEmpty() || name.startsWith(QLatin1Char('\'')))
        name = QStringLiteral("Klasse %1").arg(siteClass.number);
    QString unique = name;
    for (int n = 2; used.contains(unique.toLower()); ++n)
        unique = name + QLatin1Char(' ') + QString::number(n);
    used.insert(unique.toLower());
    return unique;
}

// The number formats of the race points: one decimal, a discard in
// parentheses, the marker ("w", "s", "z", "d") after the number, so that
// every points cell stays a number.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {
        bold_ = workbook_add_format(workbook);
        format_set_bold(bold_);
        text_ = workbook_add_format(workbook);
        format_set_align(text_, LXW_ALIGN_CENTER);
        discardedText_ = workbook_add_format(workbook);
        format_set_align(discardedText_, LXW_ALIGN_CENTER);
        format_set_italic(discardedText_);
        total_ = workbook_add_format(workbook);
        format_set_bold(total_);
        format_set_num_format(total_, "0.0");
    }
    lxw_format* bold() const { return bold_; }
    lxw_format* total() const { return total_; }
    lxw_format* text(bool discarded) const { return discarded ? discardedText_ : text_; }
    lxw_format* points(bool discarded, const QString& marker) {
        const QString key = (discarded ? QStringLiteral("d") : QStringLiteral("n")) + marker;
        auto found = points_.find(key);
        if (found != points_.end())
            return found->second;
        QString code = QStringLiteral("0.0");
        if (!marker.isEmpty())
            code += QLatin1Char('"') + marker + QLatin1Char('"');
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
    lxw_format *bold_, *text_, *discardedText_, *total_;
    std::map<QString, lxw_format*> points_;
};

void writeText(lxw_worksheet* sheet, int row, int column, const QString& text,
               lxw_format* format = nullptr) {
    if (!text.trimmed().isEmpty())
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                               text.trimmed().toUtf8().constData(), format);
}

void writeClassSheet(lxw_worksheet* sheet, const SiteContent& site, const SiteClass& siteClass,
                     Formats& formats) {
    const bool english = site.language == ListLanguage::English;
    writeText(sheet, 0, 0, siteClass.name, formats.bold());
    writeText(sheet, 0, 2, siteStatusText(siteClass.status, english));
    if (!siteClass.scored) {
        writeText(sheet, 1, 0,
                  english ? QStringLiteral("not scored yet")
                          : QStringLiteral("noch keine Wertung"));
        return;
    }
    const ResultsList& list = siteClass.results;
    auto heading = [&](int n) { return site.headings.value(n).trimmed(); };
    QStringList captions{heading(1), heading(2), heading(3), heading(78), QStringLiteral("Club")};
    for (int race : list.races)
        captions << heading(97) + QString::number(race);
    captions << heading(22);
    for (int c = 0; c < captions.size(); ++c)
        writeText(sheet, 2, c, captions[c], formats.bold());
    worksheet_set_column(sheet, 0, 0, 5, nullptr);
    worksheet_set_column(sheet, 1, 1, 6, nullptr);
    worksheet_set_column(sheet, 2, 2, 11, nullptr);
    worksheet_set_column(sheet, 3, 3, 28, nullptr);
    worksheet_set_column(sheet, 4, 4, 9, nullptr);
    worksheet_set_column(sheet, 5, lxw_col_t(5 + list.races.size()), 7, nullptr);
    worksheet_freeze_panes(sheet, 3, 4);

    int row = 3;
    for (const ListBoat& boat : list.boats) {
        if (boat.rank > 0)
            worksheet_write_number(sheet, lxw_row_t(row), 0, boat.rank, nullptr);
        writeText(sheet, row, 1, boat.country);
        writeText(sheet, row, 2, boat.sailNumber);
        writeText(sheet, row, 3, boat.helmsman.name);
        writeText(sheet, row, 4, boat.helmsman.club);
        int column = 5;
        for (int race : list.races) {
            const ListRaceResult& r = boat.race(race);
            const bool discarded = r.discarded;
            const QString text = racePointsText(list, r, race);
            const QString marker = raceMarker(r);
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
                writeText(sheet, row, column, text + marker, formats.text(discarded));
            else
                worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                       pointsValue(r.points),
                                       formats.points(discarded, marker));
            ++column;
        }
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), pointsValue(boat.total),
                               formats.total());
        ++row;
    }
    if (!list.legend.isEmpty())
        writeText(sheet, row + 1, 0,
                  QString(list.legend).replace(QLatin1Char('\r'), QStringLiteral("; ")));
}

} // namespace

QString writeSiteWorkbook(const QString& file, const SiteContent& site) {
    lxw_workbook* workbook = workbook_new(file.toUtf8().constData());
    if (!workbook)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(siteWorkbookFile);
    // The workbook's date is that of the data, so that the same data give the
    // same bytes.
    lxw_doc_properties properties{};
    QByteArray title = site.regattaName.toUtf8();
    properties.title = title.data();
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
    if (site.classes.empty())
        workbook_add_worksheet(workbook, nullptr);
    const lxw_error error = workbook_close(workbook);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

} // namespace output
