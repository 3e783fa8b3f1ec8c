#include "output/table/textfilelines.h"

#include "output/entrydata.h"
#include "output/listtype.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/results/headingtexts.h"
#include "output/table/plaintext.h"
#include "store/numbers.h"

namespace output {

QString tabbed(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        line += field + QLatin1Char('\t');
    return line;
}

QString decimalText(double value, int decimals) {
    return store::formatNumber(value, 15, decimals);
}

QStringList textHeadingBlock(const ListJob& job, const RegattaListOptions& regatta,
                             const QString& banner, const QString& courseLength,
                             PlainTextFields& plain) {
    QStringList lines{plain(banner)};
    if (!regatta.hasRecord)
        return lines;
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    lines << plain(entry(Heading::EventLabel) + regatta.regName) << plain(entry(Heading::ClassLabel) + job.classSlot.name)
          << plain(entry(Heading::DateLabel) + regatta.regDatum) << plain(entry(Heading::RaceOfficerLabel) + regatta.wfLeiter);
    if (regatta.jury)
        lines << plain(entry(Heading::JuryLabel) + regatta.schiedsrName);
    lines << entry(Heading::ScoringSystemLabel) + scoringSystemText(job.classSlot.pktSystem);
    if (job.classSlot.rlWert && job.listType != SingleRaceResult)
        lines << entry(Heading::ScoringWithFactorLabel) + scoringKindWithFactor(job.vocabulary, job.language, job.classSlot,
                                                   job.listType, courseLength);
    else
        lines << entry(Heading::ScoringLabel) + scoringKindText(job.vocabulary, job.language, job.classSlot,
                                             job.listType, courseLength);
    lines << QString() << QString();
    return lines;
}

QStringList personHeading(const QString& nameHeading, const ColumnSwitches& switches,
                          const ListVocabulary& vocabulary, ListLanguage language, bool clubNames) {
    QStringList heading{nameHeading};
    if (switches.birthYears)
        heading << vocabulary.text(language, Heading::YearOfBirth);
    heading << QStringLiteral("Club");
    if (switches.dsv)
        heading << QStringLiteral("DSV-Nr");
    if (clubNames)
        heading << vocabulary.text(language, Heading::SailingClub);
    return heading;
}

QStringList personFields(const Person& person, int nameStructure, const ColumnSwitches& switches,
                         PlainTextFields& plain, const QString* clubName) {
    QStringList fields{plain(personName(person.familyName, person.firstName, nameStructure))};
    if (switches.birthYears)
        fields << plain(person.birthYear.trimmed());
    fields << plain(person.club.trimmed());
    if (switches.dsv)
        fields << plain(person.dsv.trimmed());
    if (clubName)
        fields << plain(*clubName);
    return fields;
}

QString handicapHeading(store::ScoringKind kind, bool kangaroo) {
    if (store::isYardstick(kind) || kangaroo)
        return QStringLiteral("Yst");
    if (kind == store::ScoringKind::OrcTimeOnTime)
        return QStringLiteral("TMF");
    if (kind == store::ScoringKind::OrcTimeOnDistance)
        return QStringLiteral("GPH");
    return QString();
}

QString handicapValue(const EntryData& entry, store::ScoringKind kind, bool kangaroo,
                      bool individualYardstick) {
    const QString heading = handicapHeading(kind, kangaroo);
    if (heading == QLatin1String("Yst")) {
        const QString correction = entry.text(QStringLiteral("YstckK")).trimmed();
        return entry.text(QStringLiteral("Ystck")).trimmed() +
               (individualYardstick ? correction : QString());
    }
    if (heading == QLatin1String("TMF"))
        return decimalText(entry.number(QStringLiteral("ILC")), 4);
    if (heading == QLatin1String("GPH"))
        return decimalText(entry.number(QStringLiteral("GPH")), 1);
    return QString();
}

} // namespace output
