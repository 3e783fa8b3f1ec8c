#pragma once

#include <QString>
#include <QStringList>

namespace entry {

// The result codes a race officer types on the results tab, and the groups
// the result checks treat alike. Codes are compared in upper case.

// The fifteen codes in the work form's order.
const QStringList& resultCodes();
bool isResultCode(const QString& code);
// A rank is refused: the boat did not finish.
bool isNoRankCode(const QString& code);
// A stopped time is refused; the code clears times and rank.
bool isNoFinishCode(const QString& code);
// An individual start time is refused; the code clears it.
bool isNoStartCode(const QString& code);
// Redress (RDG) or penalty points (SCP, DPL) go with the code.
bool takesPoints(const QString& code);
bool isZfp(const QString& code);

// The lines of the code list: code, tab, meaning.
const QStringList& codeListLines();
// The list of a class scored by an edition of the racing rules: with NSC
// and UFD.
QStringList codeListLines(bool editionCodes);
// The three letters of a line of that list.
QString codeOfLine(const QString& line);

// The label of the points field ("W´&GutPkt" or "Straf-Pkt") and the grid
// caption of the points column for a code.
QString pointsLabel(const QString& code);
QString pointsCaption(const QString& code);

} // namespace entry
