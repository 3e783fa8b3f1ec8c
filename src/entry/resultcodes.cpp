/*
 * Answers questions about the result codes typed on the results tab: the fixed list of fifteen
 * codes, which groups a code falls into, the code-list lines with their meanings, and the label
 * for a code's points field. Every group check trims and upper-cases its input first, so " dnf "
 * counts as DNF. The groups overlap: OCS is in the no-rank, the no-finish and the no-start groups
 * at once.
 */
#include "entry/resultcodes.h"

#include "scoring/resultcode.h"

namespace entry {

namespace {

// Trims and upper-cases the code, then compares it with each listed code in turn; a blank code
// matches nothing.
bool among(const QString& code, std::initializer_list<const char*> codes) {
    const QString upper = code.trimmed().toUpper();
    for (const char* c : codes)
        if (upper == QLatin1String(c))
            return true;
    return false;
}

} // namespace

const QStringList& resultCodes() {
    static const QStringList codes = {"RDG", "ZFP", "SCP", "DNF", "RAF", "OCS", "DSQ", "DNE",
                                      "BFD", "SRS", "DNS", "DNC", "DNA", "DGM", "DPL"};
    return codes;
}

bool isResultCode(const QString& code) {
    return resultCodes().contains(code.trimmed().toUpper());
}

bool isNoRankCode(const QString& code) {
    return among(code, {"DNF", "OCS", "BFD", "SRS", "DNS", "DNC", "DNA", "DGM"});
}

bool isNoFinishCode(const QString& code) {
    return among(code, {"DNF", "OCS", "BFD", "DNS", "DNC", "DNA"});
}

bool isNoStartCode(const QString& code) {
    return among(code, {"OCS", "BFD", "DNS", "DNC", "DNA"});
}

bool takesPoints(const QString& code) {
    return among(code, {"RDG", "SCP", "DPL"});
}

bool isZfp(const QString& code) {
    return among(code, {"ZFP"});
}

const QStringList& codeListLines() {
    // These lines come in a different order from resultCodes(); codeOfLine relies on each line
    // starting with its three-letter code.
    static const QStringList lines = {
        QStringLiteral("DNC\tNicht gestartet, Boot war n i c h t im Startgebiet"),
        QStringLiteral("DNS\tNicht gestartet, Boot war im Startgebiet"),
        QStringLiteral("OCS\tFrühstarter nach Regel 29.1 oder 30.1"),
        QStringLiteral("ZFP\t20%-Strafe (Z-Flagge) nach Regel 30.2"),
        QStringLiteral("BFD\tDisqualifiziert (Schwarze Flagge) nach Regel 30.3"),
        QStringLiteral("SCP\tWertungsstrafe nach Regel 44.3"),
        QStringLiteral("DPL\tDiscretionary Penalty"),
        QStringLiteral("DNF\tAufgegeben,  n i c h t  durchs Ziel gegangen"),
        QStringLiteral("RAF\tAufgegeben,  n a c h  Zieldurchgang"),
        QStringLiteral("DSQ\tDisqualifiziert, Streicher möglich"),
        QStringLiteral("DNE\tDisqualifiziert, Streicher nicht möglich, Regel 89.3(b)"),
        QStringLiteral("DGM\tDisqualifiziert, Streicher nicht möglich, Regel 69.1(b)(2)"),
        QStringLiteral("SRS\tWertung aus der Serie genommen"),
        QStringLiteral("RDG\tWiedergutmachung gewährt"),
        QStringLiteral("DNA\tNicht angereist, bei längerer Wettfahrt-Serie"),
    };
    return lines;
}

QStringList codeListLines(bool editionCodes) {
    // With editionCodes the static list goes through scoring::withEditionCodes and that result is
    // returned; otherwise a copy of the static list is returned.
    return editionCodes ? scoring::withEditionCodes(codeListLines()) : codeListLines();
}

QString codeOfLine(const QString& line) {
    return line.left(3);
}

QString pointsLabel(const QString& code) {
    // SCP and DPL bring penalty points; every other code gets the redress label, including a code
    // that takes no points.
    return among(code, {"SCP", "DPL"}) ? QStringLiteral("Straf-Pkt") : QStringLiteral("W´&GutPkt");
}

QString pointsCaption(const QString& code) {
    return among(code, {"SCP", "DPL"}) ? QStringLiteral("Straf-Pkt") : QStringLiteral("W´GutPkt");
}

} // namespace entry
