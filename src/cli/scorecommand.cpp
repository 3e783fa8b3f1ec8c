/*
 * Implements the score and example commands. runScore drives the scoring tab's presenter as the
 * GUI does. It reads the options into ScoreOptions, opens the group for scoring in a scratch
 * folder and attaches an entry::ScoringPresenter to the session. It stores any racing rules with
 * the class before choosing the class, then applies the race, fix, discard and take-over options.
 * Finally it starts scoring, saves unless --dry-run is given, and prints a table, JSON or the
 * tab's grid. Every failure after opening discards the group; only a saved result closes it.
 * runExample writes the bundled example regatta to a folder or under a given file name.
 */
#include "cli/scorecommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/scratchfolder.h"
#include "entry/exampleregatta.h"
#include "entry/scoringpresenter.h"
#include "entry/session.h"
#include "scoring/numbertexts.h"
#include "scoring/racepoints.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/racingrules.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace cli {

namespace {

using scoring::ScoreOutcome;
using scoring::ScoringEntry;
using store::Answer;
using store::Buttons;

// Serves as the name passed to usageError.
const QString scoreName = QStringLiteral("score");

// readOptions fills this from arguments that the option checks have already accepted. The optional
// members tell "not given" apart from a value, so applyOptions and applyRacingRules change only
// what was asked for.
struct ScoreOptions {
    QString file;
    QString classNumber;
    std::optional<QList<int>> races; // empty list: --races all
    // fixed and unfix collect the races from every repetition of their option.
    QList<int> fixed;
    QList<int> unfix;
    bool yes = false; // answers the question before a race is unfixed
    std::optional<int> discards;
    // Unset when neither --takeover nor --own is given; true for --takeover, false for --own.
    std::optional<bool> takeOver;
    bool strict = false;
    bool json = false;
    bool grid = false;
    bool dryRun = false;
    // The class option "Wettfahrtregeln", stored with the class.
    std::optional<store::RulesEdition> edition;
    std::optional<int> penalty;
    bool a53 = false;
};

// "1,2,5" -> races; false for anything but numbers 1 to 15.
bool parseRaceList(const QString& text, QList<int>& races) {
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int race = part.trimmed().toInt(&ok);
        if (!ok || race < 1 || race > scoring::MaxRaces)
            return false;
        races << race;
    }
    return !races.isEmpty();
}

// The literal "all" is accepted as it stands; anything else must parse as a race list.
QString racesCheck(const QString& value) {
    QList<int> races;
    if (value == QLatin1String("all") || parseRaceList(value, races))
        return QString();
    return QStringLiteral("\"%1\" ist keine Liste von Wettfahrten (1 bis 15).").arg(value);
}

// Same parse as racesCheck but without "all". unfixCheck below differs only in its message.
QString fixedCheck(const QString& value) {
    QList<int> races;
    return parseRaceList(value, races)
               ? QString()
               : QStringLiteral("Nach --fixed fehlen die Wettfahrten (1 bis 15).");
}

QString unfixCheck(const QString& value) {
    QList<int> races;
    return parseRaceList(value, races)
               ? QString()
               : QStringLiteral("Nach --unfix fehlen die Wettfahrten (1 bis 15).");
}

// Only "program" is trimmed here; every other value goes to editionOfYear as given. A value that
// maps to Unknown gives nullopt, so the result tests as true only for a known edition.
std::optional<store::RulesEdition> editionOf(const QString& value) {
    // "program" takes a class back to the program's own rules.
    const store::RulesEdition edition = value.trimmed() == QLatin1String("program")
                                            ? store::RulesEdition::Program
                                            : store::editionOfYear(value);
    if (edition == store::RulesEdition::Unknown)
        return std::nullopt;
    return edition;
}

QString rulesCheck(const QString& value) {
    if (editionOf(value))
        return QString();
    return QStringLiteral("Die Wettfahrtregeln \"%1\" kennt dieses Programm nicht: "
                          "--rules 2021, 2025 oder program.")
        .arg(value);
}

// A value that is not a number, or a number that validPenaltyPercent rejects, gets the store's
// range text.
QString penaltyCheck(const QString& value) {
    bool ok = false;
    const int percent = value.toInt(&ok);
    return ok && store::validPenaltyPercent(percent) ? QString() : store::penaltyPercentRange();
}

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, ScoreOptions& options) {
    options.file = given.positional.value(0);
    options.classNumber = given.value(QStringLiteral("class"));
    if (given.has(QStringLiteral("races"))) {
        QList<int> races;
        parseRaceList(given.value(QStringLiteral("races")), races); // "all": none
        options.races = races;
    }
    for (const QString& fixed : given.values(QStringLiteral("fixed")))
        parseRaceList(fixed, options.fixed);
    for (const QString& unfix : given.values(QStringLiteral("unfix")))
        parseRaceList(unfix, options.unfix);
    options.yes = given.has(QStringLiteral("yes"));
    if (given.has(QStringLiteral("discards")))
        options.discards = given.number(QStringLiteral("discards"));
    // takeOver becomes true only when last returns "takeover". An empty result leaves it unset.
    if (const QString takeOver = given.last({QStringLiteral("takeover"), QStringLiteral("own")});
        !takeOver.isEmpty())
        options.takeOver = takeOver == QLatin1String("takeover");
    if (given.has(QStringLiteral("rules")))
        options.edition = editionOf(given.value(QStringLiteral("rules")));
    if (given.has(QStringLiteral("penalty")))
        options.penalty = given.number(QStringLiteral("penalty"));
    options.a53 = given.has(QStringLiteral("a53"));
    options.strict = given.has(QStringLiteral("strict"));
    options.json = given.has(QStringLiteral("json"));
    options.grid = given.has(QStringLiteral("grid"));
    options.dryRun = given.has(QStringLiteral("dry-run"));
    // --class is the only option whose absence is a usage error.
    if (options.classNumber.isNull())
        return QStringLiteral("Die Klasse fehlt: --class N.");
    return QString();
}

QString noResults(const entry::ScoringPresenter& tab, int race) {
    return QStringLiteral("In der Klasse %1 gibt es für die Wettfahrt %2 keine Ergebnisse.")
        .arg(tab.classNumber())
        .arg(race);
}

// Sets the tab as the options say; an error text when a race cannot be
// marked. A race that is fixed stays fixed: --races and --fixed only add
// races, and --unfix (asked, answered by --yes) is the one way out.
QString applyOptions(entry::ScoringPresenter& tab, const ScoreOptions& options) {
    for (int race : options.unfix) {
        // The race must have results and be fixed. unfix returns false when the question is not
        // answered with OK, which ui.answerUnfixing sets from --yes.
        if (!tab.raceEnabled(race) || !tab.fixedChecked(race))
            return QStringLiteral("Die Wettfahrt %2 ist in der Klasse %1 nicht fixiert.")
                .arg(tab.classNumber())
                .arg(race);
        if (!tab.unfix(race))
            return QStringLiteral("Die Wettfahrt %1 bleibt fixiert: Sie wird nur mit --yes aus "
                                  "der Fixierung genommen.")
                .arg(race);
    }
    if (options.races) {
        // All listed races are checked for results before any check box changes.
        for (int race : *options.races)
            if (!tab.raceEnabled(race))
                return noResults(tab, race);
        // Fixed races and races without results are never touched. Example: races 1 to 4 have
        // results, race 2 is fixed, and the option is --races 1,3. Races 1 and 3 are checked, race
        // 2 stays as it is, and race 4 is unchecked.
        for (int race = 1; race <= scoring::MaxRaces; ++race) {
            if (!tab.raceEnabled(race) || tab.fixedChecked(race))
                continue;
            const bool listed = options.races->isEmpty() || options.races->contains(race);
            if (tab.raceChecked(race) != listed)
                tab.setRaceChecked(race, listed);
        }
    }
    if (!options.fixed.isEmpty()) {
        // The fixed row exists only for group-scored classes and finals.
        if (!tab.fixedRowVisible())
            return QStringLiteral("Fixierte Wettfahrten gibt es nur in Klassen mit "
                                  "Gruppen-Wertung oder Finale.");
        const store::FinalRole role = tab.scoring().settings()[tab.classNumber()].finalRole;
        // A Final or FleetFinalGroup class that is not group-scored gets its fixed races only when
        // the boats are taken over. A race that is already fixed passes through the continue
        // below, while any new one is refused.
        const bool byTakeOverOnly =
            !tab.scoring().settings()[tab.classNumber()].groupScored &&
            (role == store::FinalRole::Final || role == store::FinalRole::FleetFinalGroup);
        for (int race : options.fixed) {
            if (!tab.raceEnabled(race))
                return noResults(tab, race);
            if (tab.fixedChecked(race))
                continue;
            if (byTakeOverOnly)
                return QStringLiteral("Im Finale und im Flottenfinale werden nur die "
                                      "Qualifikationswettfahrten fixiert, bei der Übernahme der "
                                      "Boote (\"final\"); die Wettfahrt %1 ist keine davon.")
                    .arg(race);
            tab.setFixedChecked(race, true);
        }
    }
    // Discards and the take-over choice are applied last, after the race selection is settled.
    if (options.discards)
        tab.setDiscards(*options.discards);
    if (options.takeOver)
        tab.setTakeOver(*options.takeOver);
    return QString();
}

// Stores the racing rules the options give with the class: --rules sets
// the whole option (20 % and no A5.3 unless given), --penalty and --a53
// alone change a class already set to an edition. An error text when they
// do not fit the class or cannot be written.
QString applyRacingRules(store::FileGroup& group, int classNumber, const ScoreOptions& options) {
    if (!options.edition && !options.penalty && !options.a53)
        return QString();
    store::Table* klassen = group.views().klassen.table();
    const store::RowId id = klassen ? klassen->findByKey({classNumber}) : -1;
    if (id < 0)
        return QStringLiteral("Die Klasse %1 ist nicht vorhanden.").arg(classNumber);
    store::RacingRules rules = store::readRacingRules(*klassen, klassen->row(id));
    // --rules replaces the whole stored option, so penalty and A5.3 fall back to their defaults
    // unless they are given in the same call.
    if (options.edition)
        rules = store::RacingRules{*options.edition, {}};
    if (!rules.byEdition() && (options.penalty || options.a53))
        return QStringLiteral("--penalty und --a53 gelten nur für Klassen, die nach den "
                              "Wettfahrtregeln gewertet werden: --rules 2021 oder 2025.");
    if (options.penalty)
        rules.penaltyPercent = *options.penalty;
    if (options.a53)
        rules.a53 = true;
    // A StoreError during writing becomes the returned error text instead of leaving the function.
    try {
        store::writeRacingRules(*klassen, id, rules);
    } catch (const store::StoreError& error) {
        return error.text();
    }
    return QString();
}

// With a country the result is the country, a space and the sail number, for example "GER 1234";
// without one it is the sail number alone.
QString sailText(const ScoringEntry& entry) {
    return ConsoleUi::printable(entry.country.isEmpty()
                                    ? entry.sailNumber
                                    : entry.country + QLatin1Char(' ') + entry.sailNumber);
}

// The columns are the rank right-aligned to 4 characters, two spaces, the sail number padded to
// 15, the helmsman padded to 21, and 9 characters right-aligned for each marked race, the total
// and, in ranking-list classes, the ranking-list points. leftJustified does not truncate here, so
// a longer value shifts the rest of its row.
void printTable(const scoring::WorkingSet& set, QTextStream& out) {
    const store::ClassSlot& classSlot = set.scoredClass();
    out << "Klasse " << set.classNumber << ": " << ConsoleUi::printable(classSlot.name.trimmed())
        << '\n';
    out << "Rang  " << QStringLiteral("Segel-Nr").leftJustified(15)
        << QStringLiteral("Steuermann").leftJustified(21);
    for (int race = 1; race <= scoring::MaxRaces; ++race)
        if (set.marks.marked(race))
            out << QStringLiteral("Wf %1").arg(race).rightJustified(9);
    out << QStringLiteral("Gesamt").rightJustified(9);
    if (classSlot.rlWert)
        out << QStringLiteral("RL-Pkt").rightJustified(9);
    out << '\n';
    for (const ScoringEntry& entry : set.entries) {
        out << QString::number(entry.overallRank).rightJustified(4) << "  "
            << sailText(entry).leftJustified(15)
            << ConsoleUi::printable(entry.displayName).leftJustified(21);
        for (int race = 1; race <= scoring::MaxRaces; ++race) {
            if (!set.marks.marked(race))
                continue;
            const scoring::RaceSlot& slot = entry.race(race);
            out << scoring::racePointsText(slot).rightJustified(9);
        }
        out << scoring::pointsText(entry.totalPoints).rightJustified(9);
        if (classSlot.rlWert)
            out << scoring::rankingListPointsText(entry.rankingListPoints).rightJustified(9);
        out << '\n';
    }
    // The legend's carriage returns become line breaks, so each of its lines prints on a line of
    // its own.
    if (!set.scoreLegend.isEmpty())
        out << '\n'
            << ConsoleUi::printable(
                   QString(set.scoreLegend).replace(QLatin1Char('\r'), QLatin1Char('\n')))
            << '\n';
}

// Per-race points are keyed by the race number as a string and hold the same text as the table.
// The total is given both as a number and as text. rankingListPoints appears only for ranking-list
// classes, and "written" tells whether the group was saved.
void printJson(const scoring::WorkingSet& set, bool written, QTextStream& out) {
    const store::ClassSlot& classSlot = set.scoredClass();
    QJsonArray races;
    for (int race = 1; race <= scoring::MaxRaces; ++race)
        if (set.marks.marked(race))
            races.append(race);
    QJsonArray entries;
    for (const ScoringEntry& entry : set.entries) {
        QJsonObject points;
        for (int race = 1; race <= scoring::MaxRaces; ++race) {
            if (!set.marks.marked(race))
                continue;
            const scoring::RaceSlot& slot = entry.race(race);
            points.insert(QString::number(race), scoring::racePointsText(slot));
        }
        QJsonObject e{{"rank", entry.overallRank},
                      {"key", entry.key},
                      {"country", entry.country},
                      {"sailNumber", entry.sailNumber},
                      {"helmsman", entry.displayName},
                      {"races", points},
                      {"total", double(entry.totalPoints)},
                      {"totalText", scoring::pointsText(entry.totalPoints)}};
        if (classSlot.rlWert)
            e.insert("rankingListPoints", double(entry.rankingListPoints));
        entries.append(e);
    }
    const QJsonObject root{{"class", set.classNumber},
                           {"name", classSlot.name.trimmed()},
                           {"marks", set.marks.text()},
                           {"discards", set.discards},
                           {"races", races},
                           {"classified", set.classifiedCount},
                           {"written", written},
                           {"legend", set.scoreLegend},
                           {"entries", entries}};
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A usage problem returns before anything is opened.
int runScore(Invocation& invocation) {
    ScoreOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, scoreName);

    ScoreUi ui(invocation.err, options.strict);
    // Set before any question can be asked, so an --unfix question is answered from --yes.
    ui.answerUnfixing(options.yes);
    entry::Session session(ui);
    ScratchFolder scratch;
    // openForScoring is told about --dry-run, and any code other than Success is returned
    // unchanged.
    if (const int code =
            openForScoring(session, scratch, invocation, options.file, scoreName, options.dryRun);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    entry::ScoringPresenter tab(group.views(), ui);
    tab.setGridShown(options.grid);
    session.attach(tab);
    // The StromFaktor comes from the program's settings file, not from the group.
    tab.setCurrentFactor(store::readStromFaktor(store::IniFile(programSettingsFile())));
    // The class's settings are read when it is chosen: its rules first.
    if (const QString rules =
            applyRacingRules(group, options.classNumber.trimmed().toInt(), options);
        !rules.isEmpty()) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << rules << '\n';
        group.discard();
        return Failed;
    }
    if (!tab.selectClass(options.classNumber)) {
        group.discard();
        return Failed;
    }
    const QString refused = applyOptions(tab, options);
    if (!refused.isEmpty()) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << refused << '\n';
        group.discard();
        return Failed;
    }

    // The argument is false for a dry run. Both Written and Computed count as scored, and any
    // other outcome discards the group.
    const ScoreOutcome outcome = tab.start(!options.dryRun);
    const bool scored = outcome == ScoreOutcome::Written || outcome == ScoreOutcome::Computed;
    if (!scored) {
        group.discard();
        return Failed;
    }
    // The result is shown once it is known whether it was saved.
    const bool written = !options.dryRun && group.save();
    const scoring::WorkingSet& set = tab.scoring().workingSet();
    if (options.json)
        printJson(set, written, invocation.out);
    else if (options.grid)
        invocation.out << tab.view().tabSeparated();
    else
        printTable(set, invocation.out);
    // Only a saved group is closed; otherwise it is discarded, which also covers a dry run.
    if (written)
        group.close();
    else
        group.discard();
    // A dry run succeeds without saving, while a real run whose save failed returns Failed even
    // though the result was printed.
    return written || options.dryRun ? Success : Failed;
}

// The argument counts as a file name only if it has the group extension and is longer than four
// characters; otherwise the whole argument is the folder. Example: "regatten/herbst.r04" gives the
// absolute path of "regatten" as the folder and "herbst.r04" as the name.
int runExample(Invocation& invocation) {
    // A regatta file names the group to write; anything else is the folder.
    QString folder = invocation.arguments.first();
    QString name = entry::exampleRegattaFile;
    if (store::hasGroupExtension(folder) && folder.size() > 4) {
        name = QFileInfo(folder).fileName();
        folder = QFileInfo(folder).absolutePath();
    }
    ConsoleUi ui(invocation.err, invocation.yes);
    if (!entry::writeExampleRegatta(folder, ui, name))
        return Failed;
    invocation.out << "Beispiel-Regatta geschrieben: " << QDir(folder).absoluteFilePath(name)
                   << '\n';
    return Success;
}

} // namespace

// --class has no value check, so its text is judged by readOptions, applyRacingRules and
// selectClass.
Command scoreCommand() {
    return {
        QStringLiteral("score"),
        QStringLiteral("DATEI.r04 --class N [OPTIONEN]"),
        QStringLiteral("wertet eine Klasse und speichert das Ergebnis"),
        QStringLiteral("Wertet die Klasse N der Datei-Gruppe DATEI.r04 wie \"Start\" auf der "
                       "Registerkarte \"Wertung\" und speichert die Datei-Gruppe."),
        {
            {QStringLiteral("class"), QStringLiteral("N"), QStringLiteral("die Klasse (1 bis 15)"),
             QStringLiteral("Nach --class fehlt die Klassen-Nr.")},
            {QStringLiteral("races"), QStringLiteral("1,2,5"),
             QStringLiteral("diese Wettfahrten werten; \"all\" alle Wettfahrten mit Ergebnissen "
                            "(ohne: die zuletzt gewerteten)"),
             QStringLiteral("Nach --races fehlen die Wettfahrten."), racesCheck},
            {QStringLiteral("fixed"),
             QStringLiteral("3,4"),
             QStringLiteral("die Ergebnisse dieser Wettfahrten fixieren: ihre gespeicherten "
                            "Punkte werden übernommen. Gruppen-Klasse: die Wettfahrt wird nicht "
                            "neu gewertet; Gesamtklasse der Gruppen und Sekundärklassen eines "
                            "Finales: wie --races (sie übernehmen jede Wettfahrt); Finale und "
                            "Flottenfinale: nur die bei der Übernahme fixierten "
                            "Qualifikationswettfahrten; andere Klassen: abgelehnt. Fixierte "
                            "Wettfahrten bleiben fixiert, auch wenn --races sie nicht nennt."),
             {},
             fixedCheck},
            {QStringLiteral("unfix"), QStringLiteral("3"),
             QStringLiteral("diese fixierten Wettfahrten aus der Wertung nehmen (mit --races neu "
                            "werten); fragt wie die Registerkarte, nur mit --yes wird \"OK\" "
                            "geantwortet"),
             QStringLiteral("Nach --unfix fehlen die Wettfahrten (1 bis 15)."), unfixCheck},
            yesOption(QStringLiteral("die Frage von --unfix mit \"OK\" beantworten")),
            {QStringLiteral("discards"),
             QStringLiteral("D"),
             QStringLiteral("Anzahl der Streicher (ohne: die gespeicherte)"),
             {},
             numberFrom(0, scoring::MaxDiscards,
                        QStringLiteral("Die Anzahl der Streicher muss 0 bis %1 sein.")
                            .arg(scoring::MaxDiscards))},
            {QStringLiteral("takeover"),
             {},
             QStringLiteral("Sekundärklasse: Wertung von der Primärklasse übernehmen")},
            {QStringLiteral("own"), {}, QStringLiteral("Sekundärklasse eigenständig werten")},
            {QStringLiteral("strict"),
             {},
             QStringLiteral("bei jedem Eingabefehler und bei der Streicher-Warnung abbrechen")},
            {QStringLiteral("json"), {}, QStringLiteral("Ergebnis als JSON statt als Tabelle")},
            {QStringLiteral("grid"),
             {},
             QStringLiteral("Ergebnis wie die Tabelle der Registerkarte \"Wertung\", als Text "
                            "mit Tabulatoren (mit den Details der Klasse)")},
            {QStringLiteral("dry-run"),
             {},
             QStringLiteral("werten, aber nichts schreiben und nicht speichern")},
            {QStringLiteral("rules"), QStringLiteral("J"),
             QStringLiteral("die Klasse nach den Wettfahrtregeln 2021–2024 (J = 2021) oder "
                            "2025–2028 (J = 2025) werten; wird mit der Klasse gespeichert; "
                            "--rules program: wieder nach den Regeln des Programms"),
             QStringLiteral("Nach --rules fehlt die Ausgabe der Wettfahrtregeln "
                            "(2021, 2025 oder program)."),
             rulesCheck},
            {QStringLiteral("penalty"),
             QStringLiteral("P"),
             QStringLiteral("Strafe für ZFP und SCP in Prozent (1 bis 100, ohne: 20)"),
             {},
             penaltyCheck},
            {QStringLiteral("a53"),
             {},
             QStringLiteral("Nicht-Zieldurchgänge nach A5.3 (Boote im Startgebiet) werten")},
        },
        QStringLiteral("Meldungen erscheinen auf der Standardfehlerausgabe; Rückfragen werden "
                       "mit OK und die Streicher-Warnung mit \"Nein\" (weiter) beantwortet, mit "
                       "--strict mit \"Abbrechen\" bzw. \"Ja\" (abbrechen).\n"
                       "Rückgabewert: 0 gewertet und gespeichert, 1 abgebrochen, abgelehnt oder "
                       "nicht gespeichert (auch: Datei fehlt oder ist beschädigt), 2 falscher "
                       "Aufruf."),
        runScore,
    };
}

// --yes lets the ConsoleUi in runExample overwrite an existing example regatta.
Command exampleCommand() {
    return {QStringLiteral("example"),
            QStringLiteral("ORDNER|NAME.r04"),
            QStringLiteral("schreibt die Beispiel-Regatta in einen Ordner"),
            QStringLiteral("Schreibt die Beispiel-Regatta \"%1\" mit ihren Dateien in den Ordner "
                           "ORDNER (er wird bei Bedarf angelegt), oder unter dem Namen NAME.r04, "
                           "wenn eine solche Datei angegeben ist. Sie enthält eine Einheitsklasse "
                           "mit 25 Booten und sechs Wettfahrten (DNF, OCS, DNC, DNA, RDG, ZFP, "
                           "totes Rennen), eine Yardstick-Klasse mit Uhrzeiten, eine "
                           "ORC-Club-Klasse (Zeit/Zeit) mit Crews und eine Klasse nach dem "
                           "Bonuspunkt-System.")
                .arg(entry::exampleRegattaFile),
            {yesOption(QStringLiteral("eine vorhandene Beispiel-Regatta überschreiben"))},
            {},
            runExample};
}

} // namespace cli
