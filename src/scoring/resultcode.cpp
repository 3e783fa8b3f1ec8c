#include "resultcode.h"

#include <array>

namespace scoring {

namespace {

struct CodeInfo {
    const char* text;
    const char* meaning;
};

// In the order of the enum.
const std::array<CodeInfo, ResultCodeCount> codes = {{
    {"RDG", "Wiedergutmachung gewährt"},
    {"ZFP", "20%-Strafe (Z-Flagge) nach Regel 30.2"},
    {"SCP", "Wertungsstrafe nach Regel 44.3"},
    {"DNF", "Aufgegeben,  n i c h t  durchs Ziel gegangen"},
    {"RAF", "Aufgegeben,  n a c h  Zieldurchgang"},
    {"OCS", "Frühstarter nach Regel 29.1 oder 30.1"},
    {"DSQ", "Disqualifiziert, Streicher möglich"},
    {"DNE", "Disqualifiziert, Streicher nicht möglich, Regel 89.3(b)"},
    {"BFD", "Disqualifiziert (Schwarze Flagge) nach Regel 30.3"},
    {"SRS", "Wertung aus der Serie genommen"},
    {"DNS", "Nicht gestartet, Boot war im Startgebiet"},
    {"DNC", "Nicht gestartet, Boot war n i c h t im Startgebiet"},
    {"DNA", "Nicht angereist, bei längerer Wettfahrt-Serie"},
    {"DGM", "Disqualifiziert, Streicher nicht möglich, Regel 69.1(b)(2)"},
    {"DPL", "Discretionary Penalty"},
}};

bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

} // namespace

ResultCode classifyCodeText(const QString& text) {
    if (text.isEmpty())
        return ResultCode::None;
    // The run classifies every slot of every race; avoid allocating for the
    // usual three upper-case letters.
    QString trimmed;
    const QString* code = &text;
    if (text.size() != 3 || text.at(0).isSpace() || text.at(2).isSpace()) {
        if (isBlank(text))
            return ResultCode::None;
        trimmed = text.trimmed();
        code = &trimmed;
    }
    if (code->size() != 3)
        return ResultCode::Unknown;
    char letters[3];
    for (int i = 0; i < 3; ++i) {
        const char16_t c = code->at(i).unicode();
        if (c >= u'a' && c <= u'z')
            letters[i] = char(c - u'a' + 'A');
        else
            letters[i] = c < 0x80 ? char(c) : '?';
    }
    for (int i = 0; i < ResultCodeCount; ++i) {
        const char* t = codes[i].text;
        if (t[0] == letters[0] && t[1] == letters[1] && t[2] == letters[2])
            return static_cast<ResultCode>(i);
    }
    return ResultCode::Unknown;
}

QString codeText(ResultCode code) {
    const int i = codeIndex(code);
    if (i < 0 || i >= ResultCodeCount)
        return {};
    return QString::fromLatin1(codes[i].text);
}

QString codeMeaning(ResultCode code) {
    const int i = codeIndex(code);
    if (i < 0 || i >= ResultCodeCount)
        return {};
    return QString::fromUtf8(codes[i].meaning);
}

QStringList codePickList() {
    using C = ResultCode;
    const C order[] = {C::DNC, C::DNS, C::OCS, C::ZFP, C::BFD, C::SCP, C::DPL, C::DNF,
                       C::RAF, C::DSQ, C::DNE, C::DGM, C::SRS, C::RDG, C::DNA};
    QStringList lines;
    for (C code : order)
        lines << codeText(code) + QLatin1Char('\t') + codeMeaning(code);
    return lines;
}

namespace {
const char* const nscMeaning = "Bahn nicht abgesegelt, gewertet wie DNF";
const char* const ufdMeaning = "Disqualifiziert (U-Flagge) nach Regel 30.3";
} // namespace

ResultCode classifyCode(const QString& text, bool editionCodes) {
    const ResultCode code = classifyCode(text);
    if (code != ResultCode::Unknown || !editionCodes)
        return code;
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("NSC"), Qt::CaseInsensitive) == 0)
        return ResultCode::DNF;
    if (trimmed.compare(QLatin1String("UFD"), Qt::CaseInsensitive) == 0)
        return ResultCode::BFD;
    return code;
}

QStringList codePickList(bool editionCodes) {
    return editionCodes ? withEditionCodes(codePickList()) : codePickList();
}

QStringList withEditionCodes(QStringList lines) {
    // NSC beside DNF, UFD beside BFD.
    const auto at = [&](ResultCode code) {
        const QString head = codeText(code) + QLatin1Char('\t');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(head))
                return i;
        return int(lines.size()) - 1;
    };
    lines.insert(at(ResultCode::DNF) + 1, QStringLiteral("NSC\t") + QString::fromUtf8(nscMeaning));
    lines.insert(at(ResultCode::BFD) + 1, QStringLiteral("UFD\t") + QString::fromUtf8(ufdMeaning));
    return lines;
}

CodeGroup codeGroup(ResultCode code) {
    switch (code) {
    case ResultCode::None:
        return CodeGroup::None;
    case ResultCode::RDG:
        return CodeGroup::Redress;
    case ResultCode::ZFP:
        return CodeGroup::ZFlagPenalty;
    case ResultCode::SCP:
        return CodeGroup::ScoringPenalty;
    case ResultCode::DPL:
        return CodeGroup::DiscretionaryPenalty;
    case ResultCode::DNA:
        return CodeGroup::NotArrived;
    default:
        return CodeGroup::NonFinisher;
    }
}

bool takesRedressPoints(ResultCode code) {
    return code == ResultCode::RDG || code == ResultCode::SCP || code == ResultCode::DPL;
}

bool keepsFinishingPlace(ResultCode code) {
    return takesRedressPoints(code) || code == ResultCode::ZFP;
}

bool discardable(ResultCode code) {
    return code != ResultCode::DNE && code != ResultCode::DGM;
}

QChar pointsMarker(ResultCode code, float redressPoints) {
    const bool redress = redressPoints > -1.0f;
    switch (code) {
    case ResultCode::RDG:
        return redress ? QLatin1Char('w') : QLatin1Char(' ');
    case ResultCode::SCP:
        return redress ? QLatin1Char('s') : QLatin1Char(' ');
    case ResultCode::DPL:
        return redress ? QLatin1Char('d') : QLatin1Char(' ');
    case ResultCode::ZFP:
        return QLatin1Char('z');
    default:
        return QLatin1Char(' ');
    }
}

} // namespace scoring
