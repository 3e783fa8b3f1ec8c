#include "output/admin/clublistreport.h"

#include "output/admin/adminpageheader.h"
#include "output/engine/listmargins.h"
#include "output/engine/reportfont.h"
#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/table/listcolumns.h"

#include "store/regattaviews.h"

#include <QSet>

#include <algorithm>

namespace output {

namespace {

const FontSpec plain{11, false, false};
const FontSpec bold{11, true, false};

QString clubName(const ListJob& job, const QString& club, const QString& dsv) {
    const QString upperClub = club.toUpper();
    if (!job.clubKnown || !job.clubKnown(upperClub))
        return QStringLiteral("***   Unbekannter Club!");
    const QString name = job.clubName ? job.clubName(upperClub, dsv.toUpper()) : QString();
    if (name.trimmed().isEmpty())
        return QStringLiteral("***   Keine Übereinstimmung zwischen Club-Abkürzung und DSV-Nr!");
    return name;
}

void buildHeader(Report& report, const ListSettings& settings, const RegattaListOptions& r) {
    AdminPageHeader header;
    header.title = QStringLiteral("Segelclubs der Regatta-Segler");
    header.lines = {{QStringLiteral("RegName"), r.regName}};
    header.timestamp = QStringLiteral("Gedruckt:  ") + printTimestamp();
    header.dateRow = true;
    header.date = QStringLiteral("Veranstaltungs-Datum: ") + r.regDatum;
    header.organizer = settings.organizer.abkuerzung;
    buildAdminPageHeader(report, header);
    report.pageHeader.height = 100;

    Band& ch = report.columnHeader;
    ch.height = 28;
    const struct {
        const char* name;
        QString text;
        double x;
    } headings[] = {{"HeadingClub", QStringLiteral("Segelclub"), 0},
                    {"HeadingDsv", QStringLiteral("DSV-Nr"), 90},
                    {"HeadingName", QStringLiteral("Name des Segelclubs"), 160}};
    for (const auto& heading : headings) {
        const QString name = QLatin1String(heading.name);
        ch.addText(name, QRectF(heading.x, 0, 200, 20), heading.text, bold);
        ch.addLine(name + QStringLiteral("Underline"), QPointF(heading.x, 19),
                   QPointF(heading.x + textWidth(heading.text, bold), 19), 0.8);
    }
}

} // namespace

std::vector<ClubLine> collectClubLines(const ListJob& job, store::RegattaViews& views) {
    static const char* const clubFields[] = {"StmClub", "VschClub", "Vsch2Club"};
    static const char* const dsvFields[] = {"StmDSV", "VschDSV", "Vsch2DSV"};
    QStringList keys;
    QSet<QString> seen;
    EntryData data(views);
    for (store::RowId row : orderedEntries(views, RegattaListOptions(), 0)) {
        data.setRow(row);
        const int primary = data.text(QStringLiteral("PKl")).trimmed().toInt();
        if (!store::ClassTable::isClassNumber(primary))
            continue;
        const int persons = std::clamp(job.classTable[primary].crewSize, 1, 3);
        for (int person = 0; person < persons; ++person) {
            const QString club = data.text(QLatin1String(clubFields[person])).trimmed();
            if (club.isEmpty())
                continue;
            const QString dsv = data.text(QLatin1String(dsvFields[person])).trimmed();
            const QString key =
                club.leftJustified(8, QLatin1Char('#')) + dsv.leftJustified(5, QLatin1Char('#'));
            // Club abbreviations are keys: "kyc" is the club "KYC".
            if (!seen.contains(key.toUpper())) {
                seen.insert(key.toUpper());
                keys << key;
            }
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    std::vector<ClubLine> lines;
    for (const QString& key : keys) {
        ClubLine line;
        line.club = key.left(8).remove(QLatin1Char('#'));
        line.dsv = key.mid(8).remove(QLatin1Char('#'));
        line.name = clubName(job, line.club, line.dsv);
        lines.push_back(line);
    }
    return lines;
}

Report clubListReport(const ListJob& job, const ListSettings& settings,
                      store::RegattaViews& views) {
    Report report;
    report.page.marginsMm = listMargins(views.regatta, 20, 8, 6);
    report.title = QStringLiteral("Segelclubs der Regatta-Segler");
    buildHeader(report, settings, readRegattaListOptions(views.regatta));
    auto lines = std::make_shared<std::vector<ClubLine>>(collectClubLines(job, views));
    report.recordCount = int(lines->size());
    Band& d = report.detail;
    d.height = 19;
    d.addText(QStringLiteral("Club"), QRectF(0, 0, 86, 19), {}, plain);
    d.addText(QStringLiteral("Dsv"), QRectF(90, 0, 66, 19), {}, plain);
    d.addText(QStringLiteral("ClubName"), QRectF(160, 0, report.bodyWidth() - 160, 19), {}, plain)
        .wordWrap = true;
    d.beforePrint = [lines](Band& band, const PrintContext& context) {
        const ClubLine& line = (*lines)[size_t(context.record)];
        band.setText(QStringLiteral("Club"), line.club);
        band.setText(QStringLiteral("Dsv"), line.dsv);
        band.setText(QStringLiteral("ClubName"), line.name);
        return true;
    };
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

} // namespace output
