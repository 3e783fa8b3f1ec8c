#include "output/entrydata.h"
#include "output/listwriter.h"
#include "output/table/plaintext.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "store/regattaviews.h"

namespace output {

namespace {

// The extra columns the entry list offers on the print tab.
struct ExtraColumns {
    bool boat = false;      // boat type and handicap
    bool orc = false;       // PLT and PLD
    bool group = false;     // Gruppe
    bool classes = false;   // P, S1 ...
    bool reason = false;    // Boot, Yst, YK, YK-Grund
    bool clubNames = false; // full club name after each person
};

ExtraColumns extraColumns(const ListJob& job, const RegattaListOptions& regatta,
                          const ColumnSwitches& s, const QString& kind) {
    ExtraColumns x;
    const EntryColumns chosen = job.options.entryColumns;
    x.clubNames = chosen == EntryColumns::ClubNames && !regatta.crewSideBySide;
    x.classes = chosen == EntryColumns::BoatType || chosen == EntryColumns::OrcFactors;
    x.boat = x.classes && s.boatColumns;
    x.orc = x.boat && chosen == EntryColumns::OrcFactors && kind == QLatin1String("G");
    x.group = x.classes && job.klasse.groupScored && regatta.groupKind == 2;
    x.reason = chosen == EntryColumns::YardstickReason &&
               (kind == QLatin1String("Y") || kind == QLatin1String("S") || job.klasse.kangaroo);
    return x;
}

} // namespace

QString clubNameOf(const ListJob& job, const Person& person) {
    const QString club = person.club.trimmed();
    if (club.isEmpty() || !job.clubName)
        return QString();
    return job.clubName(club.toUpper(), person.dsv.trimmed().toUpper());
}

std::vector<store::RowId> entryListRows(const ListJob& job, const RegattaListOptions& regatta,
                                        store::RegattaViews& views) {
    store::View& segDr = views.segDr;
    store::ViewStateGuard guard(segDr);
    store::narrowEntriesOfClass(segDr, job.classNumber);
    if (regatta.yachtName && regatta.yachtNameOnly)
        segDr.setOrder(QStringLiteral("YACHTNAME"));
    else if (regatta.hullNumber && regatta.hullNumberOnly)
        segDr.setOrder(QStringLiteral("SONSTIGES"));
    return segDr.rowIds();
}

QStringList entryListFileLines(const ListJob& job, store::RegattaViews& views,
                               PlainTextFields& plain) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const ColumnSwitches s = columnSwitches(regatta, job.klasse);
    const QString kind = scoringKindLetter(job.klasse);
    const ExtraColumns x = extraColumns(job, regatta, s, kind);
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n); };
    const QString banner = job.language == ListLanguage::English
                               ? QStringLiteral("E N T R Y   L I S T")
                               : QStringLiteral("M E L D E L I S T E");
    QStringList lines = textHeadingBlock(job, regatta, banner, QString(), plain);

    QStringList h{entry(93) + entry(94)};
    if (s.country)
        h << entry(2);
    if (s.sailNumber)
        h << entry(59);
    if (s.boatName)
        h << (s.boatNameIsYacht ? entry(5) : QStringLiteral("Rumpf-Nr"));
    const int leading = int(h.size());
    const int inLine = regatta.crewSideBySide ? std::min(s.crewSize, 3) : 1;
    const int nameEntries[] = {6, 8, 101};
    for (int member = 1; member <= inLine; ++member) {
        const int heading =
            regatta.crewSideBySide ? nameEntries[member - 1] : (s.crewSize == 1 ? 78 : 56);
        h += personHeading(entry(heading), s, job.vocabulary, job.language, x.clubNames);
    }
    if (x.boat)
        h << entry(57) << handicapHeading(kind, job.klasse.kangaroo);
    if (x.orc)
        h << QStringLiteral("PLT") << QStringLiteral("PLD");
    if (x.group)
        h << entry(88);
    if (x.classes) {
        h << QStringLiteral("P");
        for (int k = 1; k <= regatta.secondaryScorings; ++k)
            h << QStringLiteral("S%1").arg(k);
        if (regatta.checkInMarks)
            h << QStringLiteral("Check-In");
    }
    if (x.reason)
        h << QStringLiteral("Boot") << QStringLiteral("Yst") << QStringLiteral("YK")
          << QStringLiteral("YK-Grund");
    lines << tabbed(h) << QString();

    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        QStringList f{QString::number(++number)};
        if (s.country)
            f << plain(data.text(QStringLiteral("Nat")).trimmed());
        if (s.sailNumber)
            f << plain(data.text(QStringLiteral("SNr")).trimmed());
        if (s.boatName)
            f << plain(data.text(s.boatNameIsYacht ? QStringLiteral("YachtName")
                                                   : QStringLiteral("Sonstiges"))
                           .trimmed());
        for (int member = 1; member <= inLine; ++member) {
            const Person person = data.person(member);
            const QString club = clubNameOf(job, person);
            f += personFields(person, regatta.nameStructure, s, plain,
                              x.clubNames ? &club : nullptr);
        }
        if (x.boat)
            f << plain(data.text(QStringLiteral("Boot")).trimmed())
              << plain(handicapValue(data, kind, job.klasse.kangaroo, regatta.individualYardstick));
        if (x.orc)
            f << decimalText(data.number(QStringLiteral("PLT")), 3)
              << decimalText(data.number(QStringLiteral("PLD")), 1);
        if (x.group)
            f << plain(data.text(QStringLiteral("Gruppe")).trimmed());
        if (x.classes) {
            f << data.text(QStringLiteral("PKl")).trimmed();
            for (int k = 1; k <= regatta.secondaryScorings; ++k)
                f << data.text(QStringLiteral("SK%1").arg(k)).trimmed();
            if (regatta.checkInMarks)
                f << (data.flag(QStringLiteral("CheckIn")) ? QStringLiteral("Ja") : QString());
        }
        if (x.reason)
            f << plain(data.text(QStringLiteral("Boot")).trimmed())
              << data.text(QStringLiteral("Ystck")).trimmed()
              << data.text(QStringLiteral("YstckK")).trimmed()
              << plain(data.text(QStringLiteral("YKGrund")).trimmed());
        lines << tabbed(f);

        if (regatta.crewSideBySide)
            continue;
        for (int member = 2; member <= s.crewSize; ++member) {
            const Person person = data.person(member);
            if (!person.hasName())
                continue;
            const QString club = clubNameOf(job, person);
            lines << tabbed(QStringList(leading, QString()) +
                            personFields(person, regatta.nameStructure, s, plain,
                                         x.clubNames ? &club : nullptr));
        }
    }
    return lines;
}

} // namespace output
