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

const QString scoreCommand = QStringLiteral("score");

struct ScoreOptions {
    QString file;
    QString classNumber;
    std::optional<QList<int>> races; // empty list: --races all
    QList<int> fixed;
    QList<int> unfix;
    bool yes = false; // answers the question before a race is unfixed
    std::optional<int> discards;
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

// Reads the options; an error message (German) when they are not usable.
QString parseOptions(const QStringList& arguments, ScoreOptions& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&](QString& target) {
            if (i + 1 >= arguments.size())
                return false;
            target = arguments[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--class")) {
            if (!value(options.classNumber))
                return QStringLiteral("Nach --class fehlt die Klassen-Nr.");
        } else if (a == QLatin1String("--races")) {
            if (!value(v))
                return QStringLiteral("Nach --races fehlen die Wettfahrten.");
            QList<int> races;
            if (v != QLatin1String("all") && !parseRaceList(v, races))
                return QStringLiteral("\"%1\" ist keine Liste von Wettfahrten (1 bis 15).").arg(v);
            options.races = races;
        } else if (a == QLatin1String("--fixed")) {
            if (!value(v) || !parseRaceList(v, options.fixed))
                return QStringLiteral("Nach --fixed fehlen die Wettfahrten (1 bis 15).");
        } else if (a == QLatin1String("--unfix")) {
            if (!value(v) || !parseRaceList(v, options.unfix))
                return QStringLiteral("Nach --unfix fehlen die Wettfahrten (1 bis 15).");
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
        } else if (a == QLatin1String("--discards")) {
            bool ok = false;
            const int d = value(v) ? v.toInt(&ok) : -1;
            if (!ok || d < 0 || d > 6)
                return QStringLiteral("Die Anzahl der Streicher muss 0 bis 6 sein.");
            options.discards = d;
        } else if (a == QLatin1String("--takeover") || a == QLatin1String("--own")) {
            options.takeOver = a == QLatin1String("--takeover");
        } else if (a == QLatin1String("--rules")) {
            if (!value(v))
                return QStringLiteral("Nach --rules fehlt die Ausgabe der Wettfahrtregeln "
                                      "(2021, 2025 oder program).");
            // "program" takes a class back to the program's own rules.
            options.edition = v.trimmed() == QLatin1String("program") ? store::RulesEdition::Program
                                                                      : store::editionOfYear(v);
            if (*options.edition == store::RulesEdition::Unknown)
                return QStringLiteral("Die Wettfahrtregeln \"%1\" kennt dieses Programm nicht: "
                                      "--rules 2021, 2025 oder program.")
                    .arg(v);
        } else if (a == QLatin1String("--penalty")) {
            bool ok = false;
            const int percent = value(v) ? v.toInt(&ok) : 0;
            if (!ok || !store::validPenaltyPercent(percent))
                return store::penaltyPercentRange();
            options.penalty = percent;
        } else if (a == QLatin1String("--a53")) {
            options.a53 = true;
        } else if (a == QLatin1String("--strict")) {
            options.strict = true;
        } else if (a == QLatin1String("--json")) {
            options.json = true;
        } else if (a == QLatin1String("--grid")) {
            options.grid = true;
        } else if (a == QLatin1String("--dry-run")) {
            options.dryRun = true;
        } else if (const QString refused =
                       takeFileArgument(a, options.file, QStringLiteral("score"));
                   !refused.isEmpty()) {
            return refused;
        }
    }
    if (options.file.isEmpty())
        return QStringLiteral("\"score\" erwartet 1 Argument(e), nicht 0.");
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
        for (int race : *options.races)
            if (!tab.raceEnabled(race))
                return noResults(tab, race);
        for (int race = 1; race <= scoring::MaxRaces; ++race) {
            if (!tab.raceEnabled(race) || tab.fixedChecked(race))
                continue;
            const bool listed = options.races->isEmpty() || options.races->contains(race);
            if (tab.raceChecked(race) != listed)
                tab.setRaceChecked(race, listed);
        }
    }
    if (!options.fixed.isEmpty()) {
        if (!tab.fixedRowVisible())
            return QStringLiteral("Fixierte Wettfahrten gibt es nur in Klassen mit "
                                  "Gruppen-Wertung oder Finale.");
        const store::FinalRole role = tab.scoring().settings()[tab.classNumber()].finalRole;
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
    if (options.edition)
        rules = store::RacingRules{*options.edition, {}};
    if (!rules.byEdition() && (options.penalty || options.a53))
        return QStringLiteral("--penalty und --a53 gelten nur für Klassen, die nach den "
                              "Wettfahrtregeln gewertet werden: --rules 2021 oder 2025.");
    if (options.penalty)
        rules.penaltyPercent = *options.penalty;
    if (options.a53)
        rules.a53 = true;
    try {
        store::writeRacingRules(*klassen, id, rules);
    } catch (const store::StoreError& error) {
        return error.text();
    }
    return QString();
}

QString sailText(const ScoringEntry& entry) {
    return ConsoleUi::printable(entry.country.isEmpty()
                                    ? entry.sailNumber
                                    : entry.country + QLatin1Char(' ') + entry.sailNumber);
}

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
            out << scoring::racePointsText(slot.racePoints, slot.code, slot.redressPoints)
                       .rightJustified(9);
        }
        out << scoring::pointsText(entry.totalPoints).rightJustified(9);
        if (classSlot.rlWert)
            out << scoring::rankingListPointsText(entry.rankingListPoints).rightJustified(9);
        out << '\n';
    }
    if (!set.scoreLegend.isEmpty())
        out << '\n'
            << ConsoleUi::printable(
                   QString(set.scoreLegend).replace(QLatin1Char('\r'), QLatin1Char('\n')))
            << '\n';
}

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
            points.insert(QString::number(race),
                          scoring::racePointsText(slot.racePoints, slot.code, slot.redressPoints));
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
                           {"discards", classSlot.anzStrei},
                           {"races", races},
                           {"classified", set.classifiedCount},
                           {"written", written},
                           {"legend", set.scoreLegend},
                           {"entries", entries}};
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

QString scoreDescription() {
    return QStringLiteral(
        "Wertet die Klasse N der Datei-Gruppe DATEI.r04 wie \"Start\" auf der Registerkarte\n"
        "\"Wertung\" und speichert die Datei-Gruppe.\n\n"
        "  --class N        die Klasse (1 bis 15)\n"
        "  --races 1,2,5    diese Wettfahrten werten; \"all\" alle Wettfahrten mit\n"
        "                   Ergebnissen (ohne: die zuletzt gewerteten)\n"
        "  --fixed 3,4      die Ergebnisse dieser Wettfahrten fixieren: ihre gespeicherten\n"
        "                   Punkte werden übernommen. Gruppen-Klasse: die Wettfahrt wird\n"
        "                   nicht neu gewertet; Gesamtklasse der Gruppen und Sekundär-\n"
        "                   klassen eines Finales: wie --races (sie übernehmen jede\n"
        "                   Wettfahrt); Finale und Flottenfinale: nur die bei der Übernahme\n"
        "                   fixierten Qualifikationswettfahrten; andere Klassen: abgelehnt\n"
        "                   Fixierte Wettfahrten bleiben fixiert, auch wenn --races sie\n"
        "                   nicht nennt.\n"
        "  --unfix 3        diese fixierten Wettfahrten aus der Wertung nehmen (mit\n"
        "                   --races neu werten); fragt wie die Registerkarte, nur mit\n"
        "                   --yes wird \"OK\" geantwortet\n"
        "  --yes            die Frage von --unfix mit \"OK\" beantworten\n"
        "  --discards D     Anzahl der Streicher (ohne: die gespeicherte)\n"
        "  --takeover       Sekundärklasse: Wertung von der Primärklasse übernehmen\n"
        "  --own            Sekundärklasse eigenständig werten\n"
        "  --strict         bei jedem Eingabefehler und bei der Streicher-Warnung abbrechen\n"
        "  --json           Ergebnis als JSON statt als Tabelle\n"
        "  --grid           Ergebnis wie die Tabelle der Registerkarte \"Wertung\",\n"
        "                   als Text mit Tabulatoren (mit den Details der Klasse)\n"
        "  --dry-run        werten, aber nichts schreiben und nicht speichern\n"
        "  --rules J        die Klasse nach den Wettfahrtregeln 2021–2024 (J = 2021) oder\n"
        "                   2025–2028 (J = 2025) werten; wird mit der Klasse gespeichert;\n"
        "                   --rules program: wieder nach den Regeln des Programms\n"
        "  --penalty P      Strafe für ZFP und SCP in Prozent (1 bis 100, ohne: 20)\n"
        "  --a53            Nicht-Zieldurchgänge nach A5.3 (Boote im Startgebiet) werten\n\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe; Rückfragen werden mit OK\n"
        "und die Streicher-Warnung mit \"Nein\" (weiter) beantwortet, mit --strict mit\n"
        "\"Abbrechen\" bzw. \"Ja\" (abbrechen).\n"
        "Rückgabewert: 0 gewertet und gespeichert, 1 abgebrochen, abgelehnt oder nicht\n"
        "gespeichert (auch: Datei fehlt oder ist beschädigt), 2 falscher Aufruf.");
}

int runScore(Invocation& invocation) {
    ScoreOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, scoreCommand);

    ScoreUi ui(invocation.err, options.strict);
    ui.answerUnfixing(options.yes);
    entry::Session session(ui);
    ScratchFolder scratch;
    if (const int code = openForScoring(session, scratch, invocation, options.file, scoreCommand);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    entry::ScoringPresenter tab(group.views(), ui);
    tab.setGridShown(options.grid);
    session.attach(tab);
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
    if (written)
        group.close();
    else
        group.discard();
    return written || options.dryRun ? Success : Failed;
}

QString exampleDescription() {
    return QStringLiteral(
               "Schreibt die Beispiel-Regatta \"%1\" mit ihren Dateien in den\n"
               "Ordner ORDNER (er wird bei Bedarf angelegt), oder unter dem Namen NAME.r04,\n"
               "wenn eine solche Datei angegeben ist. Sie enthält eine Einheitsklasse mit\n"
               "25 Booten und sechs Wettfahrten (DNF, OCS, DNC, DNA, RDG, ZFP, totes Rennen),\n"
               "eine Yardstick-Klasse mit Uhrzeiten, eine ORC-Club-Klasse (Zeit/Zeit) mit\n"
               "Crews und eine Klasse nach dem Bonuspunkt-System. Eine vorhandene\n"
               "Beispiel-Regatta wird nur mit --yes überschrieben.")
        .arg(entry::exampleRegattaFile);
}

int runExample(Invocation& invocation) {
    QStringList folders;
    bool yes = false;
    for (const QString& argument : invocation.arguments) {
        if (argument == QLatin1String("--yes") || argument == QLatin1String("-y"))
            yes = true;
        else if (argument.startsWith(QLatin1Char('-')))
            return usageError(invocation.err,
                              QStringLiteral("Unbekannte Option \"%1\".").arg(argument),
                              QStringLiteral("example"));
        else
            folders << argument;
    }
    if (folders.size() != 1)
        return usageError(
            invocation.err,
            QStringLiteral("\"example\" erwartet 1 Argument(e), nicht %1.").arg(folders.size()),
            QStringLiteral("example"));
    // A regatta file names the group to write; anything else is the folder.
    QString folder = folders.first();
    QString name = entry::exampleRegattaFile;
    if (store::hasGroupExtension(folder) && folder.size() > 4) {
        name = QFileInfo(folder).fileName();
        folder = QFileInfo(folder).absolutePath();
    }
    ConsoleUi ui(invocation.err, yes);
    if (!entry::writeExampleRegatta(folder, ui, name))
        return Failed;
    invocation.out << "Beispiel-Regatta geschrieben: " << QDir(folder).absoluteFilePath(name)
                   << '\n';
    return Success;
}

} // namespace cli
