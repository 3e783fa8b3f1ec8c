#include "output/entrydata.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/results/headingtexts.h"
#include "output/table/plaintext.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "scoring/numbertexts.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"

namespace output {

namespace {

const QStringList crewHeadings[] = {
    {"Stm-Name", "Stm-Club", "Stm-DSV"}, {"Vsch-Name", "V-Club", "V-DSV"},
    {"Crew3-Name", "C3-Club", "C3-DSV"}, {"Crew4-Name", "C4-Club", "C4-DSV"},
    {"Crew5-Name", "C5-Club", "C5-DSV"}, {"Crew6-Name", "C6-Club", "C6-DSV"}};

// The certificate data are German whatever the list language.
QString scoringKindName(const store::ClassSlot& slot, store::ScoringKind kind) {
    if (slot.groupScored)
        return QStringLiteral("Gruppen-Wertung");
    switch (kind) {
    case store::ScoringKind::Class:
        return QStringLiteral("Klassen-Wertung");
    case store::ScoringKind::Yardstick:
        return QStringLiteral("Yardstick-Wertung");
    case store::ScoringKind::YardstickCurrent:
        return QStringLiteral("Yardstick/Strom-Wertung");
    case store::ScoringKind::OrcTimeOnTime:
        return QStringLiteral("ORC Club-ILC");
    default:
        return QString();
    }
}

} // namespace

QStringList certificateFileLines(const ListJob& job, store::RegattaViews& views,
                                 PlainTextFields& plain) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const store::ClassSlot& slot = job.classSlot;
    const store::ScoringKind kind = slot.scoringKind();
    const int crewSize = std::clamp(slot.crewSize, 1, 6);
    const bool boatType = kind != store::ScoringKind::Class;
    const QString handicap = store::isYardstick(kind) ? QStringLiteral("Ystick")
                             : kind == store::ScoringKind::OrcTimeOnTime     ? QStringLiteral("ILC")
                             : kind == store::ScoringKind::OrcTimeOnDistance ? QStringLiteral("GPH")
                                                                             : QString();

    QStringList h{QStringLiteral("Platz"), QStringLiteral("Punkte")};
    if (regatta.country)
        h << QStringLiteral("Land");
    h << QStringLiteral("Segel-Nr");
    if (regatta.yachtName)
        h << QStringLiteral("Yacht-Name");
    if (regatta.hullNumber)
        h << QStringLiteral("Rumpf-Nr");
    for (int member = 1; member <= crewSize; ++member)
        h += crewHeadings[member - 1];
    if (boatType)
        h << QStringLiteral("Boots-Typ");
    if (!handicap.isEmpty())
        h << handicap;
    h << QStringLiteral("Klassen-Name");
    QStringList lines{tabbed(h)};

    EntryData entry(views);
    for (const scoring::ScoringEntry& e : job.results->entries) {
        if (!entry.find(e.key))
            continue;
        QStringList f{QString::number(e.overallRank), scoring::pointsText(e.totalPoints)};
        if (regatta.country)
            f << plain(entry.text(QStringLiteral("Nat")).trimmed());
        f << plain(entry.text(QStringLiteral("SNr")).trimmed());
        if (regatta.yachtName)
            f << plain(entry.text(QStringLiteral("YachtName")).trimmed());
        if (regatta.hullNumber)
            f << plain(entry.text(QStringLiteral("Sonstiges")).trimmed());
        // A missing crew member keeps its three fields, so that every
        // column stays under its heading.
        for (int member = 1; member <= crewSize; ++member) {
            const Person p = entry.person(member);
            f << plain(personName(p.familyName, p.firstName, 1)) << plain(p.club.trimmed())
              << plain(p.dsv.trimmed());
        }
        if (boatType)
            f << plain(entry.text(QStringLiteral("Boot")).trimmed());
        if (handicap == QLatin1String("Ystick"))
            f << entry.text(QStringLiteral("Ystck")).trimmed();
        else if (handicap == QLatin1String("ILC"))
            f << decimalText(entry.number(QStringLiteral("ILC")), 4);
        else if (handicap == QLatin1String("GPH"))
            f << decimalText(entry.number(QStringLiteral("GPH")), 1);
        f << plain(slot.name);
        lines << tabbed(f);
    }

    lines << QString() << QStringLiteral("D A T E N   F Ü R   U R K U N D E N D R U C K")
          << plain(QStringLiteral("Veranstaltung: ") + regatta.regName)
          << plain(QStringLiteral("Klasse: ") + slot.name)
          << plain(QStringLiteral("Datum: ") + regatta.regDatum)
          << plain(QStringLiteral("WF-Ltr: ") + regatta.wfLeiter)
          << QStringLiteral("Wertungs-Art: ") + scoringKindName(slot, kind)
          << QStringLiteral("Punkt-System: ") + scoringSystemText(slot.pktSystem);
    return lines;
}

} // namespace output
