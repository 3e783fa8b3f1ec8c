#pragma once

#include <QString>

namespace exchange {

// The lists of the results exchange format (XRR 1.3) that a value must come
// from for a file to be valid.

// Whether a country code is one of the format's nation codes ("GER").
bool isXrrNation(const QString& code);
// Whether a text is one of the format's score codes ("DNF", "DPI", "RET").
bool isXrrScoreCode(const QString& code);

// The score code a result code of ours is written as: the code itself
// where the format has it, else the name others give it ("DPI" for DPL); empty for a code the
// format has no name for (SRS, DNA, UFD): the result then goes out with its points alone.
QString xrrScoreCodeOf(const QString& code);
// The result code of ours a score code of the format stands for ("DPI" is
// DPL, "RET" is RAF); a code we do not know (ARB, PTS, RTD) as it is.
QString codeOfXrrScoreCode(const QString& scoreCode);

} // namespace exchange
