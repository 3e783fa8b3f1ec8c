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
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n); };
    lines << plain(entry(95) + regatta.regName) << plain(entry(96) + job.classSlot.name)
          << plain(entry(12) + regatta.regDatum) << plain(entry(24) + regatta.wfLeiter);
    if (regatta.jury)
        lines << plain(entry(102) + regatta.schiedsrName);
    lines << entry(25) + scoringSystemText(job.classSlot.pktSystem);
    if (job.classSlot.rlWert && job.listType != SingleRaceResult)
        lines << entry(36) + scoringKindWithFactor(job.vocabulary, job.language, job.classSlot,
                                                   job.listType, courseLength);
    else
        lines << entry(26) + scoringKindText(job.vocabulary, job.language, job.classSlot,
                                             job.listType, courseLength);
    lines << QString() << QString();
    return lines;
}

QStringList personHeading(const QString& nameHeading, const ColumnSwitches& switches,
                          const ListVocabulary& vocabulary, ListLanguage language, bool clubNames) {
    QStringList heading{nameHeading};
    if (switches.birthYears)
        heading << vocabulary.text(language, 10);
    heading << QStringLiteral("Club");
    if (switches.dsv)
        heading << QStringLiteral("DSV-Nr");
    if (clubNames)
        heading << vocabulary.text(language, 91);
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
