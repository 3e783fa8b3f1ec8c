#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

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

// Case and surrounding blanks are ignored.
ResultCode classifyCodeText(const QString& text);
// Most slots carry no code; spare them the call.
inline ResultCode classifyCode(const QString& text) {
    return text.isEmpty() ? ResultCode::None : classifyCodeText(text);
}
inline int codeIndex(ResultCode code) {
    return static_cast<int>(code);
}
QString codeText(ResultCode code);
// The text shown beside the code in the pick list of results entry.
QString codeMeaning(ResultCode code);
// The pick list of results entry: code, tab, meaning, in the list's order.
QStringList codePickList();

// The codes the racing rules of 2021 and later add: NSC (did not sail the
// course) scores as DNF, UFD (U-flag disqualification) as BFD. Classes
// scored by the program's own rules know neither: there they stay codes
// outside the list, as they always were.
ResultCode classifyCode(const QString& text, bool editionCodes);
// The pick list of a class scored by an edition of the racing rules: the
// list above with NSC and UFD.
QStringList codePickList(bool editionCodes);
// A pick list ("code, tab, meaning" lines) with NSC after the DNF line and
// UFD after the BFD line.
QStringList withEditionCodes(QStringList lines);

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
