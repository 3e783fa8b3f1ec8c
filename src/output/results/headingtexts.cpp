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
        return vocabulary.text(language, 60) + QString::number(race) + QStringLiteral(":  ") +
               className;
    const int entry = status == 2 ? 29 : status == 1 ? 28 : 27;
    return vocabulary.text(language, entry) + className;
}

QString scoringKindText(const ListVocabulary& vocabulary, ListLanguage language,
                        const store::ClassSlot& klasse, int listType, const QString& courseLength) {
    if (klasse.groupScored)
        return vocabulary.text(language, 35);
    if (klasse.finalSeries)
        return QStringLiteral("MO-Finale");
    const QString kind = klasse.wertArt.trimmed().toUpper();
    if (kind == QLatin1String("K"))
        return vocabulary.text(language, klasse.kangaroo ? 104 : 30);
    if (kind == QLatin1String("Y"))
        return vocabulary.text(language, 31);
    if (kind == QLatin1String("S"))
        return vocabulary.text(language, 32);
    if (kind == QLatin1String("I"))
        return vocabulary.text(language, 33);
    if (kind == QLatin1String("G")) {
        QString text = vocabulary.text(language, 34);
        if (listType == SingleRaceResult)
            text += QStringLiteral(" / ") + courseLength.trimmed() + vocabulary.text(language, 61);
        return text;
    }
    return QString();
}

QString scoringKindLabel(const ListVocabulary& vocabulary, ListLanguage language,
                         const store::ClassSlot& klasse) {
    return vocabulary.text(language, klasse.rlWert ? 36 : 26);
}

QString rankingListFactorText(double factor) {
    return store::formatNumber(factor, 15, 2);
}

QString scoringKindWithFactor(const ListVocabulary& vocabulary, ListLanguage language,
                              const store::ClassSlot& klasse, int listType,
                              const QString& courseLength) {
    QString text = scoringKindText(vocabulary, language, klasse, listType, courseLength);
    if (klasse.rlWert)
        text += QStringLiteral(" / ") + rankingListFactorText(klasse.qFakt);
    return text;
}

QString scoringSystemText(const QString& pointsSystem) {
    return pointsSystem.trimmed().compare(QLatin1String("BPS"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Bonuspunkt-System")
               : QStringLiteral("Low-Point-System");
}

} // namespace output
