#include "output/entrydata.h"
#include "output/listtype.h"
#include "output/listwriter.h"
#include "output/table/plaintext.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "scoring/numbertexts.h"
#include "scoring/series.h"
#include "scoring/timetext.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"
#include "store/version.h"

#include <cmath>

namespace output {

namespace {

using scoring::RaceSlot;

bool isPenalty(const QString& code) {
    return code == QLatin1String("RDG") || code == QLatin1String("ZFP") ||
           code == QLatin1String("SCP") || code == QLatin1String("DPL");
}

QString marker(const QString& code) {
    if (code == QLatin1String("RDG"))
        return QStringLiteral("w");
    if (code == QLatin1String("DPL"))
        return QStringLiteral("d");
    if (code == QLatin1String("SCP"))
        return QStringLiteral("s");
    if (code == QLatin1String("ZFP"))
        return QStringLiteral("z");
    return QString();
}

QString timeText(qint32 seconds) {
    return seconds > 0 ? scoring::toTimeText(seconds) : QString();
}

// What a results file is made of, worked out once per file.
struct ResultsLayout {
    explicit ResultsLayout(const ListJob& j) : job(j) {}
    const ListJob& job;
    RegattaListOptions regatta;
    ColumnSwitches columns;
    QString kind;
    bool byClass = false;
    bool single = false;
    bool crewInLine = false;
    QList<int> races;

    QString entry(int n) const { return job.vocabulary.text(job.language, n); }
    bool finalRace(int race) const {
        return job.klasse.finalSeries && job.results->marks[race] == '3';
    }
    bool rankColumn(int race) const {
        const int t = job.listType;
        return t == 233 || t == 235 || t == 238 || finalRace(race);
    }
    bool timeColumns() const { return !byClass && (single || job.listType == 238); }
};

QString banner(const ListJob& job) {
    if (job.listType == SingleRaceResult)
        return job.vocabulary.text(job.language, 60) + QString::number(job.race);
    const int status = job.classSettings.resultStatus;
    if (job.language == ListLanguage::English)
        return status == 2 ? QStringLiteral("R E S U L T S")
                           : QStringLiteral("P R E L I M I N A R Y   R E S U L T S");
    if (status == 2)
        return QStringLiteral("E N D G Ü L T I G E S   E R G E B N I S");
    if (status == 1)
        return QStringLiteral("Z W I S C H E N - E R G E B N I S");
    return QStringLiteral("V O R L Ä U F I G E S   Z W I S C H E N - E R G E B N I S");
}

QStringList headingLine(const ResultsLayout& l) {
    const ColumnSwitches& s = l.columns;
    QStringList h{l.entry(21)};
    if (s.country)
        h << l.entry(2);
    if (s.sailNumber)
        h << l.entry(59);
    if (s.boatName)
        h << (s.boatNameIsYacht ? l.entry(5) : QStringLiteral("Rumpf-Nr"));
    auto person = [&](int entry) {
        h += personHeading(l.entry(entry), s, l.job.vocabulary, l.job.language);
    };
    if (l.regatta.crewSideBySide) {
        person(6);
        if (s.crewSize >= 2)
            person(8);
        if (s.crewSize >= 3)
            person(101);
    } else {
        person(s.crewSize == 1 ? 78 : 56);
        if (l.crewInLine)
            person(8);
    }
    if (s.boatColumns)
        h << l.entry(57) << handicapHeading(l.kind, l.job.klasse.kangaroo);
    if (l.single && l.kind == QLatin1String("G"))
        h << QStringLiteral("PLT") << QStringLiteral("PLD");
    for (int race : l.races) {
        const QString number = QString::number(race);
        if (!l.single && l.rankColumn(race))
            h << (l.finalRace(race) ? QStringLiteral("Fin.Pl")
                                    : l.entry(97) + number + QStringLiteral(" Pl"));
        if (l.timeColumns())
            h << l.entry(98) << l.entry(99);
        h << (l.finalRace(race) && !l.single
                  ? QStringLiteral("Fin.") + l.entry(22)
                  : l.entry(97) + number + QLatin1Char(' ') + l.entry(22));
    }
    if (!l.single) {
        h << l.entry(100);
        if (l.job.klasse.rlWert)
            h << l.entry(58);
    }
    return h;
}

// The race points with their marker; discarded points in parentheses. The
// long lists show a code other than a penalty in place of the points.
QString pointsField(const ResultsLayout& l, const RaceSlot& slot) {
    const bool discarded = slot.racePoints < 0.0f;
    const bool codeInstead = (l.job.listType == 245 || l.job.listType == 246) &&
                             !slot.code.isEmpty() && !isPenalty(slot.code);
    QString text = codeInstead ? slot.code : scoring::pointsText(std::fabs(slot.racePoints));
    if (discarded)
        text = QLatin1Char('(') + text + QLatin1Char(')');
    return text + marker(slot.code);
}

void raceFields(const ResultsLayout& l, const RaceSlot& slot, int race, QStringList& f) {
    if (l.single) {
        if (l.timeColumns()) {
            f << (slot.sailedTime > 0 ? scoring::toTimeText(slot.sailedTime) : slot.code)
              << timeText(slot.correctedTime);
        }
        f << pointsField(l, slot);
        return;
    }
    if (l.rankColumn(race))
        f << (!slot.code.isEmpty()    ? slot.code
              : slot.computedRank > 0 ? QString::number(slot.computedRank)
                                      : QString());
    if (l.timeColumns())
        f << timeText(slot.sailedTime) << timeText(slot.correctedTime);
    f << pointsField(l, slot);
}

// The legend of the scoring run in the list's language, as the printed
// list and the web page have it, each line after a tab.
QStringList legend(const ListJob& job) {
    const QString text =
        scoring::scoreLegend(job.results->legend, job.language == ListLanguage::English);
    if (text.isEmpty())
        return {};
    QStringList lines{QString()};
    for (const QString& line : text.split(QLatin1Char('\r')))
        lines << QLatin1Char('\t') + line;
    lines << QString();
    return lines;
}

} // namespace

QStringList resultsFileLines(const ListJob& job, store::RegattaViews& views,
                             PlainTextFields& plain) {
    const scoring::WorkingSet& set = *job.results;
    ResultsLayout l(job);
    l.regatta = readRegattaListOptions(views.regatta);
    l.columns = columnSwitches(l.regatta, job.klasse);
    l.kind = scoringKindLetter(job.klasse);
    l.byClass = l.kind == QLatin1String("K");
    l.single = job.listType == SingleRaceResult;
    l.crewInLine = !l.regatta.crewSideBySide && job.listType == 233 && l.columns.crewSize >= 2;
    if (l.single)
        l.races = {job.race};
    else
        for (int race = 1; race <= scoring::MaxRaces; ++race)
            if (set.marks.marked(race))
                l.races << race;
    const QString courseLength =
        l.single && job.race >= 1 ? set.course(job.race).courseLength : QString();

    QStringList lines = textHeadingBlock(job, l.regatta, banner(job), courseLength, plain);
    const QStringList heading = headingLine(l);
    lines << tabbed(heading) << QString();

    const ColumnSwitches& s = l.columns;
    const int structure = l.regatta.nameStructure;
    EntryData entry(views);
    for (const scoring::ScoringEntry& e : set.entries) {
        if (!entry.find(e.key))
            continue;
        QStringList f;
        if (l.single) {
            const RaceSlot& slot = e.race(job.race);
            f << (slot.code.isEmpty() || isPenalty(slot.code) ? QString::number(slot.computedRank)
                                                              : slot.code);
        } else {
            f << QString::number(e.overallRank);
        }
        if (s.country)
            f << plain(entry.text(QStringLiteral("Nat")).trimmed());
        if (s.sailNumber)
            f << plain(entry.text(QStringLiteral("SNr")).trimmed());
        if (s.boatName)
            f << plain(entry
                           .text(s.boatNameIsYacht ? QStringLiteral("YachtName")
                                                   : QStringLiteral("Sonstiges"))
                           .trimmed());
        const int leading = int(f.size());
        const int inLine = l.regatta.crewSideBySide ? std::min(s.crewSize, 3)
                           : l.crewInLine           ? 2
                                                    : 1;
        for (int member = 1; member <= inLine; ++member)
            f += personFields(entry.person(member), structure, s, plain);
        if (s.boatColumns)
            f << plain(entry.text(QStringLiteral("Boot")).trimmed())
              << plain(handicapValue(entry, l.kind, job.klasse.kangaroo,
                                     l.regatta.individualYardstick));
        if (l.single && l.kind == QLatin1String("G"))
            f << decimalText(entry.number(QStringLiteral("PLT")), 3)
              << decimalText(entry.number(QStringLiteral("PLD")), 1);
        for (int race : l.races)
            raceFields(l, e.race(race), race, f);
        if (!l.single) {
            f << scoring::pointsText(e.totalPoints);
            if (job.klasse.rlWert)
                f << scoring::rankingListPointsText(e.rankingListPoints);
        }
        lines << tabbed(f);

        // One below the other: the rest of the crew in lines of their own.
        if (l.regatta.crewSideBySide || job.listType == 233)
            continue;
        for (int member = 2; member <= s.crewSize; ++member) {
            const Person person = entry.person(member);
            if (!person.hasName())
                continue;
            lines << tabbed(QStringList(leading, QString()) +
                            personFields(person, structure, s, plain));
        }
    }

    lines += legend(job);
    lines << QStringLiteral("\" Vindrella Plus \"  Version ") + store::productVersion() +
                 QLatin1Char('\t');
    return lines;
}

} // namespace output
