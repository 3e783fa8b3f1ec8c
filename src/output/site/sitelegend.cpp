/*
 * Builds what a race result shows on the site and the legend under a results table. raceCellText
 * joins a code and its points, and the JSON and the HTML pages share it. legendEntries scans every
 * race of every boat to learn whether anything was discarded and which codes occur. It orders
 * those codes by their place in the scoring code list and adds the rank-change signs when asked.
 * legendList turns the entries into <dt>/<dd> pairs and adds as a paragraph the lines of the
 * list's own legend that do not explain a marker.
 */
#include "output/site/sitelegend.h"

#include "output/results/resultslist.h"
#include "output/site/sitepages.h"

#include "scoring/numbertexts.h"
#include "scoring/resultcode.h"

#include <QRegularExpression>

#include <cmath>
#include <map>

namespace output {

namespace {

// The texts contain umlauts, so the chosen literal is decoded as UTF-8.
QString say(bool english, const char* german, const char* inEnglish) {
    return QString::fromUtf8(english ? inEnglish : german);
}

// The meaning of a code as the legend of the lists gives it, in the
// page's language.
QString codeLegendLine(const QString& code, bool english) {
    // A code the code list does not know gets an empty meaning, but its line still appears.
    const scoring::CodeInfo* info = scoring::findCode(code);
    return info ? QString::fromUtf8(english ? info->english : info->german) : QString();
}

// Both halves pass through siteText, so codes and meanings are escaped.
QString legendLine(const QString& term, const QString& meaning) {
    return QStringLiteral("<dt>") + siteText(term) + QStringLiteral("</dt><dd>") +
           siteText(meaning) + QStringLiteral("</dd>");
}

} // namespace

// For example, code "DNF" with points text "23,0" on a discarded race gives "(DNF 23,0)". A blank
// code gives just "23,0".
QString raceCellText(const ListRaceResult& result) {
    const QString points = scoring::pointsText(result.points);
    const QString code = result.code.trimmed();
    const QString text = code.isEmpty() ? points : code + QLatin1Char(' ') + points;
    return result.discarded ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

std::vector<LegendEntry> legendEntries(const ResultsList& list, bool rankChange, bool english) {
    // The codes in the order of the code list, unknown ones after them.
    std::map<std::pair<int, QString>, QString> codes;
    bool discards = false;
    for (const ListBoat& boat : list.boats)
        for (int race : list.races) {
            const ListRaceResult& r = boat.race(race);
            discards = discards || r.discarded;
            if (r.code.trimmed().isEmpty())
                continue;
            const QString code = r.code.trimmed().toUpper();
            const int order = scoring::codeIndex(scoring::classifyCode(code));
            codes.emplace(std::pair{order < 0 ? 99 : order, code}, code);
        }
    std::vector<LegendEntry> lines;
    // The order of the lines is fixed: discards first, then the codes, then the rank-change signs.
    if (discards)
        lines.push_back({QStringLiteral("( )"), say(english, "Streicher", "Discards")});
    for (const auto& [order, code] : codes)
        lines.push_back({code, codeLegendLine(code, english)});
    if (rankChange)
        lines.push_back({QStringLiteral("▲ ▼"),
                         say(english, "Plätze gewonnen oder verloren seit der vorigen Wettfahrt",
                             "Places gained or lost since the previous race")});
    return lines;
}

QStringList legendList(const ResultsList& list, bool rankChange, bool english) {
    QStringList lines;
    for (const LegendEntry& entry : legendEntries(list, rankChange, english))
        lines << legendLine(entry.term, entry.meaning);
    // The notes of the rules beside the markers, which the page does not use.
    static const QRegularExpression marker(QStringLiteral("^(\\( \\)|[wsdz]) = "));
    QStringList rules;
    // The list's legend separates lines with carriage returns; empty lines are skipped.
    for (const QString& line : list.legend.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        if (!marker.match(line).hasMatch())
            rules << siteText(line);
    QStringList html;
    // Either block is left out when it has nothing, so a list with no codes, no discards and no
    // notes gives an empty result.
    if (!lines.isEmpty())
        html << QStringLiteral("<dl class=\"legend\">") << lines << QStringLiteral("</dl>");
    if (!rules.isEmpty())
        html << QStringLiteral("<p class=\"legend\">") + rules.join(QStringLiteral("<br>")) +
                    QStringLiteral("</p>");
    return html;
}

} // namespace output
