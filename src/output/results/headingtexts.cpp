#include "output/results/headingtexts.h"

#include "output/listtype.h"
#include "store/classtable.h"
#include "store/numbers.h"

namespace output {

int resultStatus(int stored) {
    return stored == 1 || stored == 2 ? stored : 0;
}

const QStringList& resultStatusItems() {
    static const QStringList items = {QStringLiteral("Vorl. Zwischen-Ergebnis"),
                                      QStringLiteral("Zwischen-Ergebnis"),
                                      QStringLiteral("End-Ergebnis")};
    return items;
}

QString statusTitle(const ListVocabulary& vocabulary, ListLanguage language, int listType,
                    int status, const QString& className, int race) {
    if (listType == SingleRaceResult)
        return vocabulary.text(language, Heading::RaceResultsTitle) + QString::number(race) + QStringLiteral(":  ") +
               className;
    if (listType == TeamList)
        return vocabulary.text(language, Heading::TeamResultsTitle) + className;
    const int entry = status == 2 ? 29 : status == 1 ? 28 : 27;
    return vocabulary.text(language, entry) + className;
}

QString scoringKindText(const ListVocabulary& vocabulary, ListLanguage language,
                        const store::ClassSlot& slot, int listType, const QString& courseLength) {
    if (slot.groupScored)
        return vocabulary.text(language, Heading::GroupScoring);
    if (slot.finalSeries)
        return QStringLiteral("MO-Finale");
    switch (slot.scoringKind()) {
    case store::ScoringKind::Class:
        return vocabulary.text(language, slot.kangaroo ? 104 : 30);
    case store::ScoringKind::Yardstick:
        return vocabulary.text(language, Heading::YardstickScoring);
    case store::ScoringKind::YardstickCurrent:
        return vocabulary.text(language, Heading::YardstickCurrentScoring);
    case store::ScoringKind::OrcTimeOnTime:
        return vocabulary.text(language, Heading::OrcTimeOnTime);
    case store::ScoringKind::OrcTimeOnDistance: {
        QString text = vocabulary.text(language, Heading::OrcTimeOnDistance);
        if (listType == SingleRaceResult)
            text += QStringLiteral(" / ") + courseLength.trimmed() + vocabulary.text(language, Heading::SeaMiles);
        return text;
    }
    default:
        return QString();
    }
}

QString scoringKindLabel(const ListVocabulary& vocabulary, ListLanguage language,
                         const store::ClassSlot& slot) {
    return vocabulary.text(language, slot.rlWert ? 36 : 26);
}

QString rankingListFactorText(double factor) {
    return store::formatNumber(factor, 15, 2);
}

QString scoringKindWithFactor(const ListVocabulary& vocabulary, ListLanguage language,
                              const store::ClassSlot& slot, int listType,
                              const QString& courseLength) {
    QString text = scoringKindText(vocabulary, language, slot, listType, courseLength);
    if (slot.rlWert)
        text += QStringLiteral(" / ") + rankingListFactorText(slot.qFakt);
    return text;
}

QString scoringSystemText(const QString& pointsSystem) {
    return pointsSystem.trimmed().compare(QLatin1String("BPS"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Bonuspunkt-System")
               : QStringLiteral("Low-Point-System");
}

} // namespace output
