/*
 * Holds the table of result codes and answers every question about a code from it. A text is
 * trimmed, upper-cased and matched against the table, filtered by the rules that offer the code,
 * and the matching row gives the code it scores as. A result code is looked up by its enum value,
 * which is the index of its row among the first fifteen. The lists for results entry, refusals and
 * legends are the rows offered by some rules, sorted by one of the row's position columns. Two
 * rows outside the table, noCode and unknownCode, answer for None and Unknown, so every caller
 * gets a row.
 */
#include "resultcode.h"

#include <algorithm>

namespace scoring {

namespace {

using C = ResultCode;
using G = CodeGroup;
using N = RaceCount;

// The three refusals together: no rank, no stopped time and no individual start time.
constexpr quint16 NoResult = NoRank | NoFinish | NoStart;
// Shared by RDG, ZFP and SCP: they keep a finishing place they have, and the boat counts among the
// classified.
constexpr quint16 Penalised = KeepsFinishingPlace | Classified;

// The code table. A new code is a row here (and, when it scores in a way of
// its own, a value of the enum). The fifteen codes of the list come first,
// in the order of the enum.
const std::vector<CodeInfo> table = {
    // text, scores as, group, count, properties, marker, offered by, pick
    // position, named position, meaning, legend (German, English), legend
    // position, legend unless, also read as
    {"RDG", C::RDG, G::Redress, N::TimedWhenPlaced,
     TakesRedressPoints | Penalised | RankingListResult, 'w', ByAllRules, 16, 13,
     "Wiedergutmachung gewährt", "Wiedergutmachung (RDG)", "Redress given (RDG)", 1, C::None,
     nullptr},
    {"ZFP", C::ZFP, G::ZFlagPenalty, N::TimedWhenPlaced,
     PenaltyCount | Penalised | RankingListResult, 'z', ByAllRules, 4, 17,
     "20%-Strafe (Z-Flagge) nach Regel 30.2", "Z-Flaggenstrafe (ZFP)", "Z-Flag Penalty (ZFP)", 4,
     C::None, nullptr},
    {"SCP", C::SCP, G::ScoringPenalty, N::TimedWhenPlaced,
     TakesRedressPoints | PenaltyPoints | Penalised | RankingListResult, 's', ByAllRules, 7, 14,
     "Wertungsstrafe nach Regel 44.3", "Wertungsstrafe (SCP)", "Scoring Penalty (SCP)", 3, C::DPL,
     nullptr},
    {"DNF", C::DNF, G::NonFinisher, N::Started, NoRank | NoFinish, 0, ByAllRules, 9, 7,
     "Aufgegeben,  n i c h t  durchs Ziel gegangen", "Aufgegeben, nicht durchs Ziel gegangen",
     "Did not finish", 0, C::None, nullptr},
    {"RAF", C::RAF, G::NonFinisher, N::Started, 0, 0, ByAllRules, 11, 12,
     "Aufgegeben,  n a c h  Zieldurchgang", "Aufgegeben, nach Zieldurchgang",
     "Retired after finishing", 0, C::None, "RET"},
    {"OCS", C::OCS, G::NonFinisher, N::Started, NoResult, 0, ByAllRules, 3, 11,
     "Frühstarter nach Regel 29.1 oder 30.1", "Frühstarter nach Regel 29.1 oder 30.1",
     "On the course side at the start (rule 29.1 or 30.1)", 0, C::None, nullptr},
    {"DSQ", C::DSQ, G::NonFinisher, N::Started, 0, 0, ByAllRules, 12, 9,
     "Disqualifiziert, Streicher möglich", "Disqualifiziert, Streicher möglich",
     "Disqualified, may be discarded", 0, C::None, nullptr},
    {"DNE", C::DNE, G::NonFinisher, N::Started, NotDiscardable, 0, ByAllRules, 13, 6,
     "Disqualifiziert, Streicher nicht möglich, Regel 89.3(b)",
     "Disqualifiziert, Streicher nicht möglich, Regel 89.3(b)",
     "Disqualified, not to be discarded (rule 89.3(b))", 0, C::None, nullptr},
    {"BFD", C::BFD, G::NonFinisher, N::Started, NoResult, 0, ByAllRules, 5, 1,
     "Disqualifiziert (Schwarze Flagge) nach Regel 30.3",
     "Disqualifiziert (Schwarze Flagge) nach Regel 30.3",
     "Disqualified under the black flag rule (30.3)", 0, C::None, nullptr},
    {"SRS", C::SRS, G::NonFinisher, N::Started, NoRank, 0, ByAllRules, 15, 15,
     "Wertung aus der Serie genommen", "Wertung aus der Serie genommen",
     "Score removed from the series", 0, C::None, nullptr},
    {"DNS", C::DNS, G::NonFinisher, N::NotStarted, NoResult, 0, ByAllRules, 2, 8,
     "Nicht gestartet, Boot war im Startgebiet", "Nicht gestartet, Boot war im Startgebiet",
     "Did not start, came to the starting area", 0, C::None, nullptr},
    {"DNC", C::DNC, G::NonFinisher, N::NotStarted, NoResult | AwayFromStart, 0, ByAllRules, 1, 5,
     "Nicht gestartet, Boot war n i c h t im Startgebiet",
     "Nicht gestartet, Boot war nicht im Startgebiet",
     "Did not start, did not come to the starting area", 0, C::None, nullptr},
    {"DNA", C::DNA, G::NotArrived, N::NotArrived, NoResult | AwayFromStart, 0, ByAllRules, 17, 4,
     "Nicht angereist, bei längerer Wettfahrt-Serie", "Nicht angereist, bei längerer Wettfahrt-Serie",
     "Did not arrive at the event (long series)", 0, C::None, nullptr},
    {"DGM", C::DGM, G::NonFinisher, N::Started, NoRank | NotDiscardable, 0, ByAllRules, 14, 2,
     "Disqualifiziert, Streicher nicht möglich, Regel 69.1(b)(2)",
     "Disqualifiziert, Streicher nicht möglich, Regel 69.1(b)(2)",
     "Disqualified for misconduct, not to be discarded (rule 69.1(b)(2))", 0, C::None, nullptr},
    {"DPL", C::DPL, G::DiscretionaryPenalty, N::TimedWhenPlaced,
     TakesRedressPoints | PenaltyPoints | Penalised, 'd', ByAllRules, 8, 3,
     "Discretionary Penalty", "Discretionary Penalty (DPL)", "Discretionary Penalty (DPL)", 2,
     C::None, "DPI"},
    // The editions of 2021 and later add two codes that score as codes of
    // the list. Results entry treats them as it always did: it refuses no
    // rank or time for them.
    {"NSC", C::DNF, G::NonFinisher, N::Started, 0, 0, ByEditions, 10, 10,
     "Bahn nicht abgesegelt, gewertet wie DNF", "Bahn nicht abgesegelt, gewertet wie DNF",
     "Did not sail the course, scored as DNF", 0, C::None, nullptr},
    {"UFD", C::BFD, G::NonFinisher, N::Started, 0, 0, ByEditions, 6, 16,
     "Disqualifiziert (U-Flagge) nach Regel 30.3", "Disqualifiziert (U-Flagge) nach Regel 30.3",
     "Disqualified under the U flag rule (30.3)", 0, C::None, nullptr},
};

// The row of an empty or blank field: its empty text makes legendLine answer nothing, and findCode
// turns it into nullptr.
const CodeInfo noCode = {"",      C::None, G::None, N::TimedWhenPlaced, 0,       0, 0, 0, 0,
                         "",      "",      "",      0,                  C::None, nullptr};
// Unknown scores as a started non-finisher but has no properties, so it refuses nothing, never
// classifies and may be discarded.
const CodeInfo unknownCode = {"", C::Unknown, G::NonFinisher, N::Started, 0,       0, 0, 0, 0,
                              "", "",         "",             0,          C::None, nullptr};

// An empty text is blank too, since the loop never runs.
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// The row of a text among the rules that offer it (any: 0). The run
// classifies every slot of every race; the usual three upper-case letters
// are compared without allocating.
const CodeInfo* lookUp(const QString& text, quint8 offer) {
    // Filled only when the text has to be trimmed; the usual case reads the caller's string
    // through code.
    QString trimmed;
    const QString* code = &text;
    // Three characters with no blank at either end are compared as they stand. A blank in the
    // middle stays and matches no row.
    if (text.size() != 3 || text.at(0).isSpace() || text.at(2).isSpace()) {
        if (isBlank(text))
            return &noCode;
        trimmed = text.trimmed();
        code = &trimmed;
    }
    // After trimming only three characters can be a code: "DN" and "DNFX" give nullptr.
    if (code->size() != 3)
        return nullptr;
    char letters[3];
    // Lower-case ASCII letters are raised, so "dnf" reads as "DNF". Any character above ASCII
    // becomes '?', which no row's text holds.
    for (int i = 0; i < 3; ++i) {
        const char16_t c = code->at(i).unicode();
        if (c >= u'a' && c <= u'z')
            letters[i] = char(c - u'a' + 'A');
        else
            letters[i] = c < 0x80 ? char(c) : '?';
    }
    // No two rows share a text, so the first match is the only one.
    for (const CodeInfo& info : table) {
        const char* t = info.text;
        if (t[0] == letters[0] && t[1] == letters[1] && t[2] == letters[2])
            return offer == 0 || (info.offer & offer) != 0 ? &info : nullptr;
    }
    return nullptr;
}

// Empty gives None without a lookup, blank gives None through noCode, a text that is no code or is
// not offered gives Unknown, and NSC under an edition gives DNF from its row.
ResultCode classify(const QString& text, quint8 offer) {
    if (text.isEmpty())
        return C::None;
    const CodeInfo* info = lookUp(text, offer);
    return info ? info->code : C::Unknown;
}

} // namespace

quint8 CodeInfo::offerOf(store::RulesEdition edition) {
    switch (edition) {
    case store::RulesEdition::Rrs2021:
        return ByRrs2021;
    case store::RulesEdition::Rrs2025:
        return ByRrs2025;
    default: // the program's rules, and an edition this version does not know
        return ByProgram;
    }
}

const std::vector<CodeInfo>& codeTable() {
    return table;
}

// The fifteen list codes come first in the table in enum order, so the enum value is the row. None
// (-1) and Unknown (15) fall outside and get the rows of their own.
const CodeInfo& codeInfo(ResultCode code) {
    const int i = codeIndex(code);
    if (i >= 0 && i < ResultCodeCount)
        return table[size_t(i)];
    return code == C::None ? noCode : unknownCode;
}

// An offer of 0 accepts a row whichever rules offer it.
const CodeInfo* findCode(const QString& text) {
    const CodeInfo* info = lookUp(text, 0);
    return info == &noCode ? nullptr : info;
}

// A blank or unknown text has no property.
bool codeHas(const QString& text, CodeProperty property) {
    const CodeInfo* info = findCode(text);
    return info && info->has(property);
}

// Only codes the program offers, so NSC and UFD classify as Unknown here.
ResultCode classifyCodeText(const QString& text) {
    return classify(text, ByProgram);
}

ResultCode classifyCode(const QString& text, store::RulesEdition edition) {
    return classify(text, CodeInfo::offerOf(edition));
}

// Empty for None and Unknown, whose rows have no text.
QString codeText(ResultCode code) {
    return QString::fromLatin1(codeInfo(code).text);
}

QString codeMeaning(ResultCode code) {
    return QString::fromUtf8(codeInfo(code).meaning);
}

bool isOfferedCode(const QString& text, store::RulesEdition edition) {
    const CodeInfo* info = findCode(text);
    return info && info->offeredBy(edition);
}

namespace {

// The member pointer picks the column that orders the list: pickPosition or namedPosition.
// std::sort does not keep the table order of rows with equal positions.
QList<const CodeInfo*> offeredCodes(store::RulesEdition edition, int CodeInfo::*position) {
    QList<const CodeInfo*> codes;
    for (const CodeInfo& info : table)
        if (info.offeredBy(edition))
            codes << &info;
    std::sort(codes.begin(), codes.end(), [position](const CodeInfo* a, const CodeInfo* b) {
        return a->*position < b->*position;
    });
    return codes;
}

} // namespace

// A line such as "DNC", a tab, then the German meaning from the row.
QStringList codePickList(store::RulesEdition edition) {
    QStringList lines;
    for (const CodeInfo* info : offeredCodes(edition, &CodeInfo::pickPosition))
        lines << QString::fromLatin1(info->text) + QLatin1Char('\t') +
                     QString::fromUtf8(info->meaning);
    return lines;
}

QString codeOfPickLine(const QString& line) {
    // Every code text has three letters, so the first three characters of a pick line are its
    // code.
    return line.left(3);
}

// Ordered by namedPosition, so under an edition the text begins "BFD, DGM, DPL".
QString validCodesText(store::RulesEdition edition) {
    QStringList codes;
    for (const CodeInfo* info : offeredCodes(edition, &CodeInfo::namedPosition))
        codes << QString::fromLatin1(info->text);
    return codes.join(QStringLiteral(", "));
}

// Trimmed and raised before comparing, so " ret " gives "RAF" and "DPI" gives "DPL". Any other
// text comes back as given, untrimmed.
QString codeOfForeignText(const QString& text) {
    const QString code = text.trimmed().toUpper();
    for (const CodeInfo& info : table)
        if (info.alsoRead && code == QLatin1String(info.alsoRead))
            return QString::fromLatin1(info.text);
    return text;
}

QString legendLine(const CodeInfo& info, bool english) {
    // Empty for noCode and unknownCode.
    if (!*info.text)
        return {};
    // A code with a marker is named by its marker: ZFP in English gives "z = Z-Flag Penalty
    // (ZFP)". DNF has none and gives "DNF = Did not finish".
    const QString head =
        info.marker ? QString(QLatin1Char(info.marker)) : QString::fromLatin1(info.text);
    return head + QStringLiteral(" = ") + QString::fromUtf8(english ? info.english : info.german);
}

QString legendLine(ResultCode code, bool english) {
    return legendLine(codeInfo(code), english);
}

QString discardLegendLine(bool english) {
    return english ? QStringLiteral("( ) = Discards") : QStringLiteral("( ) = Streicher");
}

// Only RDG (1), DPL (2), SCP (3) and ZFP (4) have a legend position, so the list is RDG, DPL, SCP,
// ZFP. legendUnless is not applied here.
QList<const CodeInfo*> legendCodes() {
    QList<const CodeInfo*> codes;
    for (const CodeInfo& info : table)
        if (info.legendPosition > 0)
            codes << &info;
    std::sort(codes.begin(), codes.end(), [](const CodeInfo* a, const CodeInfo* b) {
        return a->legendPosition < b->legendPosition;
    });
    return codes;
}

CodeGroup codeGroup(ResultCode code) {
    return codeInfo(code).group;
}

bool takesRedressPoints(ResultCode code) {
    return codeInfo(code).has(TakesRedressPoints);
}

bool keepsFinishingPlace(ResultCode code) {
    return codeInfo(code).has(KeepsFinishingPlace);
}

// None and Unknown have no properties and so count as discardable.
bool discardable(ResultCode code) {
    return !codeInfo(code).has(NotDiscardable);
}

// -1 in redressPoints stands for no points typed. RDG with -1 shows a blank and with 5.0 shows
// 'w'. ZFP does not take points, so it shows 'z' whatever the points.
QChar pointsMarker(ResultCode code, float redressPoints) {
    const CodeInfo& info = codeInfo(code);
    if (!info.marker)
        return QLatin1Char(' ');
    // A code that takes points shows its marker only when it has them.
    if (info.has(TakesRedressPoints) && redressPoints <= -1.0f)
        return QLatin1Char(' ');
    return QLatin1Char(info.marker);
}

} // namespace scoring
