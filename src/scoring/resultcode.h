#pragma once

#include "store/racingrules.h"

#include <QChar>
#include <QString>
#include <QList>
#include <QStringList>

#include <vector>

namespace scoring {

// The fifteen result codes in their fixed order; the order is used when
// coded entries are sorted and in the tie-break. None and Unknown are not
// codes: an empty code field, and a text that is not in the list.
enum class ResultCode : qint8 {
    None = -1,
    RDG,
    ZFP,
    SCP,
    DNF,
    RAF,
    OCS,
    DSQ,
    DNE,
    BFD,
    SRS,
    DNS,
    DNC,
    DNA,
    DGM,
    DPL,
    Unknown
};

constexpr int ResultCodeCount = 15;

enum class CodeGroup {
    None,
    Redress,              // RDG
    ZFlagPenalty,         // ZFP
    ScoringPenalty,       // SCP
    DiscretionaryPenalty, // DPL
    NonFinisher,          // DNF ... DNC, DGM (and codes not in the list)
    NotArrived            // DNA
};

// How the count of a race takes a boat with the code.
enum class RaceCount {
    TimedWhenPlaced, // timed with a sailed rank or time, else started only
    Started,         // started only
    NotStarted,      // neither started nor timed
    NotArrived       // not arrived: not eligible
};

// What results entry and the run make of a code, one bit each.
enum CodeProperty : quint16 {
    NoRank = 0x1,               // a rank is refused: the boat did not finish
    NoFinish = 0x2,             // a stopped time is refused; the code clears times and rank
    NoStart = 0x4,              // an individual start time is refused; the code clears it
    TakesRedressPoints = 0x8,   // scores the typed redress or penalty points
    PenaltyPoints = 0x10,       // those points are penalty points ("Straf-Pkt")
    PenaltyCount = 0x20,        // the number of penalties goes with it
    KeepsFinishingPlace = 0x40, // keeps its place among the finishers when it has one
    NotDiscardable = 0x80,      // the race may never be discarded
    Classified = 0x100,         // counts the boat among the classified (N)
    RankingListResult = 0x200,  // a result that earns ranking-list points
    AwayFromStart = 0x400,      // the boat did not come to the starting area
};

// The rules that offer a code: the program's own scoring and the editions
// of the racing rules.
enum CodeOffer : quint8 {
    ByProgram = 0x1,
    ByRrs2021 = 0x2,
    ByRrs2025 = 0x4,
    ByEditions = ByRrs2021 | ByRrs2025,
    ByAllRules = ByProgram | ByEditions,
};

// One row of the code table: everything a code is.
struct CodeInfo {
    const char* text;  // the three letters
    ResultCode code;   // what it scores as: itself, or a code of the list
    CodeGroup group;   // its points, flags and tie-break place
    RaceCount count;   // how the race's count takes it
    quint16 properties;
    // After the race points: "w", "s" and "d" only with redress points,
    // "z" always; 0: none.
    char marker;
    quint8 offer;      // CodeOffer: the rules that offer it
    int pickPosition;  // place in the pick list of results entry
    int namedPosition; // place among the valid codes a refusal names
    const char* meaning; // the pick list's text beside the code
    // The legend line, after "w = " for a code with a marker and after
    // "DNF = " for the others, in German and English.
    const char* german;
    const char* english;
    // Where results with a marker are explained: the place in the legend
    // (0: not there) and the code whose line replaces this one.
    int legendPosition;
    ResultCode legendUnless;
    // The code's name in the regatta files of others, read as this code.
    const char* alsoRead;

    bool has(CodeProperty property) const { return (properties & property) != 0; }
    bool offeredBy(store::RulesEdition edition) const { return (offer & offerOf(edition)) != 0; }
    static quint8 offerOf(store::RulesEdition edition);
};

// Every row: the fifteen codes in the order of the enum first, then the
// codes only editions of the racing rules offer.
const std::vector<CodeInfo>& codeTable();
// The row of a code of the list; None and Unknown answer a row of their
// own (no text, no properties, Unknown scored as a non-finisher).
const CodeInfo& codeInfo(ResultCode code);
// The row of a code text whichever rules offer it (case and surrounding
// blanks ignored); nullptr when the text is no code.
const CodeInfo* findCode(const QString& text);
// A code text with the property.
bool codeHas(const QString& text, CodeProperty property);

// Case and surrounding blanks are ignored; only the program's codes.
ResultCode classifyCodeText(const QString& text);
// Most slots carry no code; spare them the call.
inline ResultCode classifyCode(const QString& text) {
    return text.isEmpty() ? ResultCode::None : classifyCodeText(text);
}
// The code a text scores as in a class scored by the edition: NSC scores as
// DNF and UFD as BFD under the editions of 2021 and later; under the
// program's rules they stay codes outside the list, as they always were.
ResultCode classifyCode(const QString& text, store::RulesEdition edition);
inline int codeIndex(ResultCode code) {
    return static_cast<int>(code);
}
QString codeText(ResultCode code);
// The text shown beside the code in the pick list of results entry.
QString codeMeaning(ResultCode code);
// A code text the rules of the class offer.
bool isOfferedCode(const QString& text, store::RulesEdition edition);
// The pick list of results entry ("code, tab, meaning" lines, in the pick
// list's order) for a class scored by the rules.
QStringList codePickList(store::RulesEdition edition = store::RulesEdition::Program);
// The three letters of a line of that list.
QString codeOfPickLine(const QString& line);
// "BFD, DGM, ...": the codes the rules offer, as a refusal names them.
QString validCodesText(store::RulesEdition edition);
// The code a text read from another program's regatta file stands for
// ("DPI" is DPL); any other text as it is.
QString codeOfForeignText(const QString& text);

// The legend line of a code: its marker's meaning ("w = Wiedergutmachung
// (RDG)", "z = Z-Flag Penalty (ZFP)"), or for a code without a marker the
// code's ("DNF = Did not finish"). Empty for None and Unknown.
QString legendLine(ResultCode code, bool english);
QString legendLine(const CodeInfo& info, bool english);
// The legend line of discarded races: "( ) = Streicher", "( ) = Discards".
QString discardLegendLine(bool english);
// The codes whose markers the legend of a results list explains, in the
// legend's order.
QList<const CodeInfo*> legendCodes();

CodeGroup codeGroup(ResultCode code);
// RDG, SCP and DPL take their points from the redress/penalty field.
bool takesRedressPoints(ResultCode code);
// RDG, ZFP, SCP and DPL keep their finishing place when they have one.
bool keepsFinishingPlace(ResultCode code);
// DNE and DGM may never be discarded.
bool discardable(ResultCode code);
// The character after the race points: w, s, d (only with redress points),
// z, or a blank.
QChar pointsMarker(ResultCode code, float redressPoints);

} // namespace scoring
