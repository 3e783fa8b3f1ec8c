/*
 * Checks a class's working set before a scoring run and stops the run when the data cannot be
 * scored. checkBeforeScoring runs four class checks first; each shows one message, sets aborted
 * and ends the check at the first failure. Then every entry goes through the handicap and per-race
 * checks, and the courses are checked. These faults go through FaultReport, where OK goes on and
 * Cancel aborts at once, and any fault that was passed over still ends the run with a summary.
 * Along the way it fills the set's markedRaces and classifiedCount. At the end, discards that
 * reach the count of marked races draw a warning the user may abort on.
 */
#include "scoring/scoringchecks.h"

#include "scoring/resultcode.h"
#include "store/ui.h"

namespace scoring {

namespace {

using store::Answer;
using store::Buttons;
using store::Icon;

// The closing line of most fault messages.
const QString cannotScore = QStringLiteral("Auswertung kann nicht durchgeführt werden!");

// One fault: OK goes on checking, Cancel aborts at once.
class FaultReport {
public:
    FaultReport(WorkingSet& set, store::Ui& ui) : set_(set), ui_(ui) {}
    bool faulty() const { return faulty_; }
    // false when the user cancelled
    bool report(const QString& text) {
        // Set before asking, so a fault passed over with OK still ends the run at the summary in
        // checkBeforeScoring.
        faulty_ = true;
        if (ui_.message(Icon::Error, text, Buttons::OkCancel) == Answer::Cancel) {
            set_.aborted = true;
            return false;
        }
        return true;
    }

private:
    WorkingSet& set_;
    store::Ui& ui_;
    bool faulty_ = false;
};

bool finalSeriesAllowsClass(WorkingSet& set, const RegattaScoringOptions& options, store::Ui& ui) {
    // A class needs the "MO-F" mark only once a final series is planned. Without a planned final
    // every class passes.
    if (!options.finalPlanned || set.scoredClass().finalSeries)
        return true;
    ui.message(Icon::Error,
               QStringLiteral("Die Klasse ") + QString::number(set.classNumber) +
                   QStringLiteral(" hat kein \"MO-F\"-Kennzeichen und darf nicht gewertet "
                                  "werden, da die") +
                   "\r" + QStringLiteral("Phase der Finalwettfahrten bereits begonnen hat!") +
                   "\r" + "\r" +
                   QStringLiteral("Der Wertungslauf einer Klasse ohne \"MO-F\"-Kennzeichen "
                                  "würde zu Fehlern im Ergebnis führen!") +
                   "\r" + QStringLiteral("Die Wertung wird abgebrochen."),
               Buttons::Ok);
    set.aborted = true;
    return false;
}

// Empty when the entry's rating suits the kind; scoring kinds other than Yardstick,
// Yardstick/current and the two ORC systems never fail here. The text begins with "\r" because the
// caller puts the sail number in front.
QString handicapFault(const ScoringEntry& entry, store::ScoringKind kind) {
    using store::ScoringKind;
    const QString tail = QStringLiteral("\r\rDie Auswertung kann nicht durchgeführt werden!");
    // An unreadable yardstick (-1) is as missing as an empty one: dividing
    // by it would turn the order of the race upside down.
    if ((kind == ScoringKind::Yardstick || kind == ScoringKind::YardstickCurrent) &&
        entry.yardstick <= 0)
        return QStringLiteral("\rEs wurde keine Yardstick-Zahl eingegeben, \r"
                              "obwohl Yardstick-Wertung vorgesehen ist!") +
               tail;
    // Only an exact zero counts as a missing factor for ORC.
    if (kind == ScoringKind::OrcTimeOnTime && entry.tmf == 0.0f)
        return QStringLiteral("\rEs wurde kein Zeit-Faktor (TMF) eingegeben, \r"
                              "obwohl ORC-Club-Wertung nach dem Zeit/Zeit-System vorgesehen ist!") +
               tail;
    if (kind == ScoringKind::OrcTimeOnDistance && (entry.plt == 0.0f || entry.pld == 0.0f))
        return QStringLiteral("\rEs wurde kein PLT-Faktor oder kein PLD-Faktor eingegeben, \r"
                              "obwohl ORC-Club-Wertung nach dem Zeit/Distanz-System vorgesehen "
                              "ist!") +
               tail;
    return QString();
}

// An entry with no code classifies, and so does one whose code has Classified (RDG, ZFP, SCP,
// DPL). Unknown has no properties and does not.
bool classifies(ResultCode code) {
    return code == ResultCode::None || codeInfo(code).has(Classified);
}

QString entryText(const ScoringEntry& entry) {
    // For example "Segel-Nr. GER 123".
    return QStringLiteral("Segel-Nr. ") + entry.country + QLatin1Char(' ') + entry.sailNumber;
}

// The checks of one entry in the marked races; false when cancelled.
bool checkEntryRaces(WorkingSet& set, const ScoringEntry& entry, bool fleetFinalNotHeld,
                     FaultReport& faults) {
    // A class typed by places needs a sailed rank as its result, any other class a sailed time.
    const bool byRank = set.scoredClass().resultKind() == store::ResultKind::Places;
    // The entry counts into classifiedCount at most once, in the first marked race where it
    // classifies: DNF in race 1 and no code in race 2 count it at race 2.
    bool counted = false;
    for (int race = 1; race <= MaxRaces; ++race) {
        if (!set.marks.marked(race))
            continue;
        const RaceSlot& slot = entry.race(race);
        // The message's head, made only for a fault: the check passes over
        // thousands of races that have none.
        const auto head = [&] {
            return entryText(entry) + QStringLiteral("\r   Wettfahrt ") + QString::number(race) +
                   "\r";
        };
        // Classified by the program's codes, so NSC and UFD come out Unknown, not None, and a slot
        // holding them is not taken as incomplete.
        const ResultCode code = classifyCode(slot.code);
        // A rank that could not be read (-1) is no result either.
        const bool hasResult = byRank ? slot.sailedRank > 0 : slot.sailedTime > 0;
        // A fleet final that was not sailed has no results in its race (the
        // fleet classes' "4", taken over as "5"), nor has a boat outside the
        // final where there is no fleet final; a result missing anywhere
        // else would let the boat win that race.
        const bool notSailed =
            (fleetFinalNotHeld && (set.marks[race] == '4' || set.marks[race] == '5')) ||
            (set.finalSeries.noFleetFinal && set.marks[race] == '5' &&
             entry.primaryClass != set.finalSeries.finalistsFirst);
        // Incomplete means no code, no result and a race the boat counts as having sailed.
        if (code == ResultCode::None && !hasResult && !notSailed &&
            !faults.report(head() + QStringLiteral("Ergebnis-Daten unvollständig eingegeben!") +
                           "\r" + cannotScore))
            return false;
        if (!counted && classifies(code)) {
            counted = true;
            ++set.classifiedCount;
        }
        // Points typed are anything above -1, the value of an empty field.
        const bool hasRedress = slot.redressPoints > -1.0f;
        // Under an edition of the racing rules a scoring penalty after a
        // finish is worked out from the percentage.
        const bool computedPenalty =
            codeGroup(code) == CodeGroup::ScoringPenalty && hasResult &&
            set.scoredClass().rules.byEdition();
        // RDG, SCP or DPL without points is a fault, except a scoring penalty with a result under
        // an edition, whose points come from the percentage.
        if (takesRedressPoints(code) && !hasRedress && !computedPenalty &&
            !faults.report(
                head() + QStringLiteral("Kennzeichen RDG, SCP oder DPL eingegeben, aber keine ") +
                "\r" + QStringLiteral("Wiedergutmachungspunkte bzw. Strafpunkte vorhanden!") +
                "\r" + cannotScore))
            return false;
        // Points without a code that takes them are a fault as well.
        if (hasRedress && !takesRedressPoints(code) &&
            !faults.report(
                head() + QStringLiteral("Wiedergutmachungspunkte bzw. Strafpunkte eingegeben,") +
                "\r" + QStringLiteral("aber keine Kennzeichen RDG, SCP oder DPL vorhanden!") +
                "\r" + cannotScore))
            return false;
        // Points read back as -1 could not be read; a fixed race would
        // carry them into the totals.
        if (slot.racePoints < 0.0f &&
            !faults.report(head() +
                           QStringLiteral("Die gespeicherten Wettfahrt-Punkte sind "
                                          "unlesbar!") +
                           "\r" + cannotScore))
            return false;
        // ZFP keeps a finishing place, so the boat needs a sailed rank or time to have one.
        if (codeGroup(code) == CodeGroup::ZFlagPenalty && !hasResult &&
            !faults.report(head() +
                           QStringLiteral("Kennzeichen \"ZFP\"  (Z-Flaggen-Strafe), aber es wurde "
                                          "kein gesegelter Rang ") +
                           "\r" + QStringLiteral("bzw. keine gesegelte Zeit eingegeben!") + "\r" +
                           cannotScore))
            return false;
    }
    // Every marked race of the entry passed or was reported and passed over.
    return true;
}

QString courseTail(const QString& what) {
    // The closing advice of a course message, naming the value to enter in the race log.
    return QStringLiteral("\r\rBitte legen Sie in der Funktion \"Wf-Protokoll\" für jede zu "
                          "wertende Wettfahrt\reinen Protokollsatz an und geben Sie dort die ") +
           what + QStringLiteral(" ein.");
}

QString courseHead(int classNumber, int race, const QString& missing) {
    // For example class 5, race 2: a head naming both and the missing value, followed by a blank
    // line.
    return QStringLiteral("In der Klasse  \"") + QString::number(classNumber) +
           QStringLiteral("\"  wurde für die Wettfahrt  \"") + QString::number(race) +
           QStringLiteral("\"  keine ") + missing + QStringLiteral(" eingegeben!\r\r");
}

// Kinds "S" and "G" need the course (and the current) of every race.
bool checkCourses(WorkingSet& set, FaultReport& faults) {
    const store::ScoringKind kind = set.scoredClass().scoringKind();
    // Only Yardstick/current and ORC time on distance need course data, and only the former needs
    // the current.
    const bool current = kind == store::ScoringKind::YardstickCurrent;
    if (!current && kind != store::ScoringKind::OrcTimeOnDistance)
        return true;
    const QString currentFormula =
        QStringLiteral("Für eine Yardstick-Wertung mit der Schabrod-Strom-Formel  (Wertungsart "
                       "\"Yardstick/Strom\")\r");
    for (int race = 1; race <= MaxRaces; ++race) {
        const char mark = set.marks[race];
        // Only races marked '1' or '2' are checked; other marks need no course here.
        if (mark != '1' && mark != '2')
            continue;
        const CourseData& course = set.course(race);
        // A length of blanks only counts as missing.
        if (course.courseLength.trimmed().isEmpty()) {
            const QString body =
                current ? currentFormula + QStringLiteral("muss die Bahnlänge pro Wettfahrt im "
                                                          "Wettfahrt-Protokoll  v o r  dem "
                                                          "Wertungslauf\reingegeben werden!")
                        : QStringLiteral("Für eine ORC-Club-Wertung nach dem Zeit/Distanz-System "
                                         "muss die Bahnlänge pro Wettfahrt\rim Wettfahrt-Protokoll"
                                         "  v o r  dem Wertungslauf eingegeben werden!");
            if (!faults.report(
                    courseHead(set.classNumber, race, QStringLiteral("gesegelte Bahnlänge")) +
                    body + courseTail(QStringLiteral("gesegelte Bahnlänge"))))
                return false;
        }
        // The current speed is asked for only under Yardstick/current, after the length of the
        // same race.
        if (current && course.currentSpeed.trimmed().isEmpty() &&
            !faults.report(courseHead(set.classNumber, race, QStringLiteral("Stromstärke")) +
                           currentFormula +
                           QStringLiteral("muss die Stromstärke in km/h pro Wettfahrt im "
                                          "Wettfahrt-Protokoll  v o r  dem\rWertungslauf "
                                          "eingegeben werden!") +
                           courseTail(QStringLiteral("Stromstärke"))))
            return false;
    }
    return true;
}

// Without a points system every boat would score 0 points.
bool pointsSystemKnown(WorkingSet& set, store::Ui& ui) {
    const QString system = set.scoredClass().pktSystem;
    // Only the exact texts "LPS" and "BPS" pass: "lps" or "LPS " is named as an unknown system,
    // and an empty field gets a message of its own.
    if (system == QLatin1String("LPS") || system == QLatin1String("BPS"))
        return true;
    ui.message(Icon::Error,
               QStringLiteral("Für die Klasse ") + QString::number(set.classNumber) +
                   (system.isEmpty() ? QStringLiteral(" ist kein Punkt-System eingetragen!")
                                     : QStringLiteral(" ist das Punkt-System \"") + system +
                                           QStringLiteral("\" unbekannt!")) +
                   QStringLiteral("\rBitte wählen Sie bei den Klassen \"LPS\" (Low-Point-System) "
                                  "oder \"BPS\" (Bonus-Punkte-System).\r\r") +
                   cannotScore,
               Buttons::Ok);
    set.aborted = true;
    return false;
}

// An edition of the racing rules this version does not know (a file of a
// newer version) or a penalty percentage outside its range cannot be scored.
bool racingRulesKnown(WorkingSet& set, store::Ui& ui) {
    const store::RacingRules& rules = set.scoredClass().rules;
    QString fault;
    // An edition the program cannot read leaves the edition Unknown, and the message names the
    // editions it offers.
    if (rules.edition == store::RulesEdition::Unknown)
        fault = QStringLiteral("Für die Klasse ") + QString::number(set.classNumber) +
                QStringLiteral(" sind die Wettfahrtregeln \"") + rules.editionText +
                QStringLiteral("\" eingetragen, die dieses Programm nicht kennt!\rBitte wählen "
                               "Sie bei den Klassen \"") +
                store::editionCaptions().join(QStringLiteral("\", \"")) + QStringLiteral("\".\r\r");
    else if (rules.byEdition() && !store::validPenaltyPercent(rules.penaltyPercent))
        fault = QStringLiteral("Für die Klasse ") + QString::number(set.classNumber) +
                QStringLiteral(" ist die Strafe mit ") + QString::number(rules.penaltyPercent) +
                QStringLiteral(" % eingetragen.\r") + store::penaltyPercentRange() +
                QStringLiteral("\r\r");
    // An empty fault means both rules checks passed.
    if (fault.isEmpty())
        return true;
    ui.message(Icon::Error, fault + cannotScore, Buttons::Ok);
    set.aborted = true;
    return false;
}

// Places are kept in three-character fields (BerechRang, GesegRang, BerechRg):
// a class with more boats than that would get places the files cannot hold.
bool placesFit(WorkingSet& set, store::Ui& ui) {
    // More entries than MaxPlaces would need places the three-character fields cannot hold.
    if (int(set.entries.size()) <= MaxPlaces)
        return true;
    const QString name = set.scoredClass().name.trimmed();
    // The message names the class's number and, when it is not blank, its name, then the boat
    // count and the limit.
    ui.message(Icon::Error,
               QStringLiteral("Die Klasse ") + QString::number(set.classNumber) +
                   (name.isEmpty() ? QString() : QStringLiteral(" \"") + name + "\"") +
                   QStringLiteral(" hat ") + QString::number(set.entries.size()) +
                   QStringLiteral(" Boote. Die Plätze einer Wettfahrt und der Gesamtwertung "
                                  "haben höchstens drei Stellen: Eine Klasse kann mit "
                                  "höchstens ") +
                   QString::number(MaxPlaces) +
                   QStringLiteral(" Booten gewertet werden.\r\rBitte teilen Sie die Klasse "
                                  "auf.\r\r") +
                   cannotScore,
               Buttons::Ok);
    set.aborted = true;
    return false;
}

} // namespace

bool checkBeforeScoring(WorkingSet& set, const RegattaScoringOptions& options, store::Ui& ui) {
    // The class checks run in this order and the first failure stops the rest, so a class gets
    // only one of these messages per run.
    if (!finalSeriesAllowsClass(set, options, ui) || !pointsSystemKnown(set, ui) ||
        !racingRulesKnown(set, ui) || !placesFit(set, ui))
        return false;
    // Counted before the entries so the discard warning at the end can compare against it.
    set.markedRaces = set.marks.count();
    // Reset because checkEntryRaces only adds to it.
    set.classifiedCount = 0;
    FaultReport faults(set, ui);
    // The kind is read once for every entry's handicap check.
    const store::ScoringKind kind = set.scoredClass().scoringKind();
    for (const ScoringEntry& entry : set.entries) {
        const QString handicap = handicapFault(entry, kind);
        if (!handicap.isEmpty() && !faults.report(entryText(entry) + handicap))
            return false;
        // false here means the user cancelled; aborted is already set.
        if (!checkEntryRaces(set, entry, options.fleetFinalNotHeld, faults))
            return false;
    }
    // Courses are checked after every entry, with the same FaultReport, so their faults join the
    // summary.
    if (!checkCourses(set, faults))
        return false;
    // One fault passed over with OK is enough to end the run here.
    if (faults.faulty()) {
        ui.message(Icon::Error,
                   QStringLiteral("Die gesegelten Ergebnisse für die zu wertenden Wettfahrten "
                                  "oder die Yardstickzahlen oder\randere erforderliche Daten "
                                  "wurden unvollständig eingegeben!\r\rBitte überprüfen Sie die "
                                  "Ergebnis-Eingabe.\rDie Auswertung wurde abgebrochen!"),
                   Buttons::Ok);
        set.aborted = true;
        return false;
    }
    // The warning shows only when the discards reach the marked races: 3 discards of 3 races asks,
    // and Yes aborts while No lets the run go on.
    if (set.discards >= set.markedRaces &&
        ui.message(Icon::Warning,
                   QStringLiteral("WARNUNG !\rDie Anzahl Streicher ist gleich oder größer als die "
                                  "Anzahl der zu wertenden Wettfahrten !\r\rDie Auswertung "
                                  "abbrechen?"),
                   Buttons::YesNo) == Answer::Yes) {
        set.aborted = true;
        return false;
    }
    return true;
}

} // namespace scoring
