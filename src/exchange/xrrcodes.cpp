/*
 * Answers whether a text belongs to the format's nation or score code lists, and translates
 * between those score codes and the program's result codes. Both lists are sets built once, from
 * space-separated words, on first use. Translation in either direction first trims and uppercases
 * the text, then consults the scoring module's code table.
 */
#include "exchange/xrrcodes.h"

#include "scoring/resultcode.h"

#include <QSet>
#include <QStringList>

namespace exchange {

namespace {

// Splits on single spaces and drops empty pieces, so a doubled or trailing space in a literal adds
// no empty code.
QSet<QString> setOf(const char* words) {
    const QStringList list = QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// The nation codes of the format's code list, as it gives them.
const QSet<QString>& nations() {
    // A function-local static, parsed on the first call only; lookups are case-sensitive, so
    // isXrrNation matches uppercase codes only.
    static const QSet<QString> codes =
        setOf("AFG AHO ALB ALG ANA AND ANG ANT ARG ARM ARU ASA AUS AUT AZE BAH BAN BAR BDI BEL BEN "
              "BER BHU BIH BIR BIZ BLR BOL BOT BRA BRN BRU BUL BUR BWI CAF CAL CAM CAN CAY CGO CHA "
              "CHI CHN CIV CMR COD COK COL COM CPV CRC CRO CUB CUR CYP CZE DEN DJI DMA DOM ECU EGY "
              "ERI ESA ESP EST ETH EUA EUN FAR FGU FIJ FIN FRA FRG FSM GAB GAM GBR GBS GDR GEO GEQ "
              "GER GHA GIB GRE GRN GUA GUD GUI GUM GUY HAI HKG HON HUN INA IND IOA IRI IRL IRQ ISL "
              "ISR ISV ITA IVB JAM JOR JPN KAZ KEN KGZ KIR KOR KOS KSA KUW LAO LAT LBA LBR LCA LES "
              "LIB LIE LTU LUX MAC MAD MAR MAS MAW MDA MDV MEX MGL MHL MKD MLI MLT MNE MNT MON MOZ "
              "MRI MRN MTN MYA NAM NCA NED NEP NGR NIG NMI NOR NRU NZL OMA PAK PAN PAR PER PHI PLE "
              "PLW PNG POL POR PRK PUR QAT REU RHO ROM ROU RSA RUS RWA SAM SEN SEY SIN SKN SLE SLO "
              "SMR SOL SOM SRB SRI STP SUD SUI SUR SVK SWE SWZ SYR TAH TAI TAN TCH TGA THA TJK TKM "
              "TKS TLS TOG TPE TRI TUN TUR TUV UAE UGA UKR URS URU USA UZB VAN VEN VIE VIN YEM YUG "
              "ZAI ZAM ZIM");
    return codes;
}

const QSet<QString>& scoreCodes() {
    static const QSet<QString> codes =
        setOf("ARB BFD DGM DNC DNE DNF DNS DPI DSQ OCS PTS RAF RDG RET SCP ZFP RTD NSC");
    return codes;
}

} // namespace

bool isXrrNation(const QString& code) {
    return nations().contains(code);
}

bool isXrrScoreCode(const QString& code) {
    return scoreCodes().contains(code);
}

// Normalizes first, so " dnf " becomes "DNF" and is returned as it is; a code outside the list
// gets through only by its alsoRead name, and only if that name is itself on the list.
QString xrrScoreCodeOf(const QString& code) {
    const QString text = code.trimmed().toUpper();
    if (text.isEmpty())
        return {};
    if (isXrrScoreCode(text))
        return text;
    if (const scoring::CodeInfo* info = scoring::findCode(text);
        info && info->alsoRead && isXrrScoreCode(QString::fromLatin1(info->alsoRead)))
        return QString::fromLatin1(info->alsoRead);
    return {};
}

QString codeOfXrrScoreCode(const QString& scoreCode) {
    return scoring::codeOfForeignText(scoreCode.trimmed().toUpper());
}

} // namespace exchange
