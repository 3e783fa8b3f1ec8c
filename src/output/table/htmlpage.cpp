/*
 * Produces the parts of an HTML 4.01 list page as lists of lines: the head with its inline styles,
 * the title, the heading, the race data table, the notes and the footer. htmlHeadingOf gathers the
 * heading texts from the job, the regatta options and the settings into an HtmlHeading, which
 * htmlHeadingLines renders as the short fixed heading or as the extended list of chosen items.
 * Text passes through htmlText. The head declares windows-1252, the code page the lines are
 * converted to when saved.
 */
#include "output/table/htmlpage.h"
#include "store/version.h"

#include "output/listsettings.h"
#include "output/listtype.h"
#include "output/listwriter.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/results/resultslist.h"
#include "output/table/htmltext.h"
#include "output/table/listcolumns.h"
#include "scoring/workingset.h"
#include "store/settings.h"

namespace output {

// A non-blank club name wins and is cut to 40 characters. Otherwise the regatta name and class
// heading are joined with " - " and empty parts skipped: "A" and "" give "A", and both empty give
// an empty title.
QString htmlPageTitle(const QString& clubName, const QString& regattaName,
                      const QString& classHeading) {
    if (!clubName.trimmed().isEmpty())
        return clubName.left(40);
    QStringList parts;
    for (const QString& part : {regattaName.trimmed(), classHeading.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" - "));
}

// The extended heading shrinks H3 from 16 to 14pt and H4 from 14 to 12pt with a 1mm instead of 4mm
// top margin; small tables set table cells and headers to 8pt instead of 10pt.
QStringList htmlPageHead(const QString& title, bool extendedHeading, bool smallTables) {
    const QString font = QStringLiteral("Font-Family: Arial, Helvetica; ");
    const QString tableSize = smallTables ? QStringLiteral("8pt") : QStringLiteral("10pt");
    return {QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
            QStringLiteral("<HTML><HEAD><TITLE>") + htmlText(title) + QStringLiteral("</TITLE>"),
            QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1252\">"),
            QStringLiteral("<STYLE type=text/css>"),
            QStringLiteral("<!--"),
            QStringLiteral("H3 {FONT-SIZE: %1; ").arg(extendedHeading ? "14pt" : "16pt") + font +
                QStringLiteral("MARGIN-TOP: 1mm; MARGIN-BOTTOM: 0mm;}"),
            QStringLiteral("H4 {FONT-SIZE: %1; ").arg(extendedHeading ? "12pt" : "14pt") + font +
                QStringLiteral("MARGIN-TOP: %1; MARGIN-BOTTOM: 0mm;}")
                    .arg(extendedHeading ? "1mm" : "4mm"),
            QStringLiteral("H5 {FONT-SIZE: 8pt; ") + font +
                QStringLiteral("MARGIN-TOP: 0mm; MARGIN-BOTTOM: 0mm;}"),
            QStringLiteral("H6 {FONT-SIZE: 8pt; ") + font +
                QStringLiteral("Font-Weight:Lighter; MARGIN-TOP: 0mm; MARGIN-BOTTOM: 0mm;}"),
            QStringLiteral("TD {FONT-SIZE: ") + tableSize + QStringLiteral("; ") + font +
                QStringLiteral("MARGIN-TOP: 1mm;}"),
            QStringLiteral("TH {FONT-SIZE: ") + tableSize + QStringLiteral("; ") + font +
                QStringLiteral("MARGIN-TOP: 1mm;}"),
            QStringLiteral("-->"),
            QStringLiteral("</STYLE>"),
            QStringLiteral("</HEAD>"),
            QStringLiteral("<BODY>")};
}

// boats is the number of entries; for the first boats the count to show comes from prizeListBoats
// with the job's options.
QString prizeBoatsSuffix(const ListJob& job, int boats) {
    switch (job.options.prizeScope) {
    case PrizeScope::AllBoats:
        return QStringLiteral(" - alle Boote");
    case PrizeScope::FirstThird:
        return QStringLiteral(" - das erste Drittel der Boote");
    case PrizeScope::FirstBoats:
        break;
    }
    return QStringLiteral(" - die ersten %1 von %2 Booten")
        .arg(prizeListBoats(job.options, boats))
        .arg(boats);
}

namespace {

QString classHeading(const ListJob& job) {
    const QString name = job.classSlot.name.trimmed();
    // Without results the count is 0.
    const int boats = job.results ? int(job.results->entries.size()) : 0;
    switch (job.listType) {
    case EntryList:
        return job.vocabulary.text(job.language, Heading::EntryListTitle) + name;
    case PrizeGivingList:
        return QStringLiteral("Ergebnisliste für Siegerehrung: ") + name +
               prizeBoatsSuffix(job, boats);
    case PressList:
        return QStringLiteral("Ergebnisliste für Presse: ") + name + prizeBoatsSuffix(job, boats);
    default:
        // The pages know the final result and the intermediate one.
        return statusTitle(job.vocabulary, job.language, job.listType,
                           job.classSettings.resultStatus == 2 ? 2 : 1, name, job.race);
    }
}

} // namespace

HtmlHeading htmlHeadingOf(const ListJob& job, const RegattaListOptions& regatta,
                          const ListSettings& settings, const QString& courseLength) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    HtmlHeading h;
    h.extended = regatta.htmlExtendedHeading;
    h.regName = regatta.regName;
    h.regDatum = regatta.regDatum;
    h.classHeading = classHeading(job);
    h.timestamp = entry(Heading::ProducedLabel) + printTimestamp();
    QString kindLine;
    // The factor wording is used when the class has rlWert, except on a single race result.
    if (job.classSlot.rlWert && job.listType != SingleRaceResult)
        kindLine = entry(Heading::ScoringWithFactorLabel) + scoringKindWithFactor(job.vocabulary, job.language, job.classSlot,
                                                     job.listType, courseLength);
    else
        kindLine = entry(Heading::ScoringLabel) + scoringKindText(job.vocabulary, job.language, job.classSlot,
                                               job.listType, courseLength);
    // Plain class scoring drops the scoring line from the short heading only; the extended heading
    // still offers it as item six.
    const bool plainClassScoring = job.classSlot.scoringKind() == store::ScoringKind::Class &&
                                   !job.classSlot.groupScored && !job.classSlot.kangaroo &&
                                   !job.classSlot.finalSeries;
    if (!plainClassScoring)
        h.scoringKindLine = kindLine;
    // Nine texts in a fixed order; htmlItems selects them by position and their font size setting
    // is looked up by the 1-based item number.
    const QString texts[9] = {settings.organizer.name,
                              regatta.regName,
                              h.classHeading,
                              entry(Heading::DateLabel) + regatta.regDatum,
                              entry(Heading::ScoringSystemLabel) + scoringSystemText(job.classSlot.pktSystem),
                              kindLine,
                              entry(Heading::RaceOfficerLabel) + QLatin1Char(' ') + regatta.wfLeiter,
                              QStringLiteral("Jury:  ") + regatta.schiedsrName,
                              entry(Heading::RacingAreaLabel) + QLatin1Char(' ') + settings.organizer.revier};
    for (int item = 0; item < 9; ++item)
        if (regatta.htmlItems[size_t(item)])
            h.items << HtmlHeadingItem{texts[item],
                                       store::fontSize(settings.htmlFontSizes, item + 1)};
    return h;
}

QStringList htmlHeadingLines(const HtmlHeading& h) {
    QStringList lines;
    // The caller supplies the opening cell tag; the lambda closes the cell and the row.
    auto row = [&](const QString& cell) { lines << QStringLiteral("<TR>") << cell + "</TH></TR>"; };
    if (!h.extended) {
        lines << QStringLiteral("<TABLE align=center border=0 cellpadding=3 width=100%>");
        row(QStringLiteral("  <TH><H3>") + htmlText(h.regName) + QStringLiteral("</H3>"));
        row(QStringLiteral("  <TH><font size=2>") + htmlText(h.regDatum) +
            QStringLiteral("</font>"));
        row(QStringLiteral("  <TH><H3>") + htmlText(h.classHeading) + QStringLiteral("</H3>"));
        if (!h.scoringKindLine.isEmpty())
            row(QStringLiteral("  <TH><font size=2>") + htmlText(h.scoringKindLine) +
                QStringLiteral("</font>"));
        row(QStringLiteral("  <TH><font size=2>") + htmlText(h.timestamp) +
            QStringLiteral("</font>"));
        lines << QStringLiteral("</TABLE>");
        return lines;
    }
    lines << QStringLiteral("<TABLE align=center border=0 cellpadding=0 width=100%>");
    for (const HtmlHeadingItem& item : h.items) {
        // A size of 1 or less uses the H5 style; larger sizes go to the font size attribute.
        if (item.size <= 1)
            row(QStringLiteral("  <TH><H5  align=left>") + htmlText(item.text) +
                QStringLiteral("</H5>"));
        else
            row(QStringLiteral("  <TH  align=left><font size=%1>").arg(item.size) +
                htmlText(item.text) + QStringLiteral("</Font>"));
    }
    // The production time always ends the extended heading, whatever items are chosen.
    row(QStringLiteral("  <TH><H5  align=left>") + htmlText(h.timestamp) + QStringLiteral("</H5>"));
    lines << QStringLiteral("</TABLE>");
    return lines;
}

QStringList htmlRaceDataTable(const ResultsList& list) {
    const bool wind = list.windData, times = list.raceTimes;
    // Prize giving and press lists get no race data, nor does a list without wind data and race
    // times.
    if (list.listType == PrizeGivingList || list.listType == PressList || (!wind && !times))
        return {};
    const std::vector<int> races =
        list.listType == SingleRaceResult ? std::vector<int>{list.singleRace} : list.races;
    auto entry = [&](auto n) { return htmlText(list.heading(n)); };
    QStringList lines{
        QStringLiteral("<HR>"),
        QStringLiteral("<TABLE align=center border=0 cellspacing=1 cellpadding=1 width=%1>")
            .arg(list.listType == SingleRaceResult ? "25%" : "50%"),
        QStringLiteral("<TR align=center>"),
        QStringLiteral("  <TH width=100 align=left><H5>") + entry(Heading::Race) +
            QStringLiteral("</H5></TH>")};
    for (int race : races)
        lines
            << QStringLiteral("  <TH><H5>%1 %2</H5></TH>").arg(list.english ? "R" : "W").arg(race);
    lines << QStringLiteral("</TR>");
    // label is a heading number and field a member of ListRaceData. raceData is indexed by race -
    // 1, so races count from 1 and raceData must reach the highest one; each value is cut to six
    // characters.
    auto row = [&](int label, QString ListRaceData::*field) {
        lines << QStringLiteral("<TR align=center>")
              << QStringLiteral("  <TD align=left><H6>") + entry(label) +
                     QStringLiteral("</H6></TD>");
        for (int race : races)
            lines << QStringLiteral("  <TD><H6>") +
                         htmlText((list.raceData[size_t(race - 1)].*field).left(6)) +
                         QStringLiteral("</H6></TD>");
        lines << QStringLiteral("</TR>");
    };
    if (times) {
        row(39, &ListRaceData::date);
        row(40, &ListRaceData::start);
        row(41, &ListRaceData::firstFinish);
        row(42, &ListRaceData::end);
    }
    if (wind) {
        row(43, &ListRaceData::windDirection);
        row(44, &ListRaceData::windStrength);
        row(45, &ListRaceData::courseLength);
    }
    // The average speed row needs both wind data and race times.
    if (wind && times)
        row(46, &ListRaceData::averageSpeed);
    // The current row only appears for yardstick scoring with current.
    if (list.scoredAs == store::ScoringKind::YardstickCurrent)
        row(47, &ListRaceData::current);
    lines << QStringLiteral("</TABLE>");
    return lines;
}

QStringList htmlNotes(const ResultsList& list) {
    // No notes table when notes are off or the class notes are blank.
    if (!list.notes || list.classNotes.trimmed().isEmpty())
        return {};
    QStringList paragraphs;
    // Each line is trimmed and escaped, and the lines are joined with "<BR>" in one cell.
    for (const QString& line : list.classNotes.split(QLatin1Char('\n')))
        paragraphs << htmlText(line.trimmed());
    return {QStringLiteral("<TABLE align=center border=0 width=80%>"),
            QStringLiteral("<TR align=center>"),
            QStringLiteral("<TD align=left><font size=2>") + paragraphs.join("<BR>") +
                QStringLiteral("</font></TD></TR>"),
            QStringLiteral("</TABLE>")};
}

QStringList htmlFooter() {
    // The product line is a table of its own: the list's table was closed
    // before the race data and the notes.
    return {QStringLiteral("<TABLE align=center border=0 width=100%>"), QStringLiteral("<TR>"),
            QStringLiteral("  <TD align=left><font size=1>") +
                QStringLiteral("Erzeugt von <A HREF=\"https://www.vindrella.de/\">Vindrella</A> "
                               "Version ") +
                store::productVersion() + QStringLiteral("</font></TD></TR>"),
            QStringLiteral("</TABLE></BODY></HTML>")};
}

} // namespace output
