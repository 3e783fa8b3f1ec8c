/*
 * Implements the groups command. It reads exactly one step from the options, opens the regatta
 * file on scratch copies through openForScoring, and applies the step to an entry::GroupFormation
 * built on the group's views. Random qualification and reset call the formation directly. Every
 * other step drives an entry::GroupWizard panel by panel, as a user clicking through it would.
 * Questions are answered through a YesToUi that holds the question texts agreed to by
 * --new-letters and --yes. Afterwards the boat grid is printed in all successful cases, and the
 * group is saved and closed, or discarded for a show, a dry run or a failed save.
 */
#include "cli/groupscommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/scratchfolder.h"
#include "entry/groupformation.h"
#include "entry/groupwizard.h"
#include "entry/session.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/settings.h"

#include <QFileInfo>

#include <optional>
#include <random>

namespace cli {

namespace {

const QString groupsName = QStringLiteral("groups");

// Show is what remains when no step option is given.
enum class Action { Show, FirstMeander, FirstFixed, Regroup, GoldSilver, RandomQuali, Reset };

// The numbers stay 0 when their option is absent, and readOptions treats 0 as "not given".
struct GroupsOptions {
    QString file;
    Action action = Action::Show;
    int groups = 0;
    int pairing = 0;
    bool newLetters = false;
    int gold = 0;
    int silver = 0;
    int boats = 0;
    // Optional, so that a seed of 0 can be told apart from no seed.
    std::optional<unsigned> seed;
    bool yes = false;
    bool dryRun = false;
};

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, GroupsOptions& options) {
    options.file = given.positional.value(0);
    const QString first = given.value(QStringLiteral("first"));
    const bool regroup = given.has(QStringLiteral("regroup"));
    const bool random = given.has(QStringLiteral("random-quali"));
    const bool reset = given.has(QStringLiteral("reset"));
    // A number is copied only when its option is present. The ranges, such as 2 to 4 for --groups,
    // come from the option validators in groupsCommand.
    for (const auto& [name, target] : {std::pair{QStringLiteral("groups"), &options.groups},
                                       std::pair{QStringLiteral("pairing"), &options.pairing},
                                       std::pair{QStringLiteral("gold"), &options.gold},
                                       std::pair{QStringLiteral("silver"), &options.silver},
                                       std::pair{QStringLiteral("boats"), &options.boats}})
        if (given.has(name))
            *target = given.number(name);
    // The --seed validator admits 0 up to the largest int, so casting to unsigned keeps the value.
    if (given.has(QStringLiteral("seed")))
        options.seed = unsigned(given.number(QStringLiteral("seed")));
    options.newLetters = given.has(QStringLiteral("new-letters"));
    options.yes = given.has(QStringLiteral("yes"));
    options.dryRun = given.has(QStringLiteral("dry-run"));
    // Any one of --gold, --silver or --boats chooses the gold and silver step, so a partial set is
    // reported below instead of being ignored.
    const bool gold = options.gold || options.silver || options.boats;
    // Counts the step options given. For example, --regroup --reset counts 2 and is rejected,
    // while none counts 0 and leaves Show.
    if (int(!first.isEmpty()) + int(regroup) + int(gold) + int(random) + int(reset) > 1)
        return QStringLiteral("Bitte nur einen Schritt angeben: --first, --regroup, --gold, "
                              "--random-quali oder --reset.");
    if (first == QLatin1String("meander")) {
        if (!options.groups)
            return QStringLiteral("Die Anzahl der Gruppen fehlt: --groups N.");
        options.action = Action::FirstMeander;
    } else if (first == QLatin1String("fixed")) {
        if (!options.pairing)
            return QStringLiteral("Die Gruppenpaare fehlen: --pairing 1|2|3.");
        options.action = Action::FirstFixed;
    } else if (regroup) {
        options.action = Action::Regroup;
    } else if (gold) {
        // All three values are required. For example, --gold 1 --silver 2 without --boats is
        // refused with a message.
        if (!options.gold || !options.silver || !options.boats)
            return QStringLiteral("Für die Gold- und Silbergruppe bitte --gold K --silver K "
                                  "--boats N angeben.");
        options.action = Action::GoldSilver;
    } else if (random) {
        options.action = Action::RandomQuali;
    } else if (reset) {
        options.action = Action::Reset;
    }
    // Options that belong to one step are refused with any other step, Show included. --pairing is
    // not checked here: it is accepted with any step and used only by the fixed and regroup paths.
    if (options.newLetters && options.action != Action::Regroup)
        return QStringLiteral("--new-letters gilt nur mit --regroup.");
    if (options.groups && options.action != Action::FirstMeander)
        return QStringLiteral("--groups gilt nur mit --first meander.");
    if (options.seed && options.action != Action::RandomQuali)
        return QStringLiteral("--seed gilt nur mit --random-quali.");
    return QString();
}

// The wizard on its automatic path, as a user would click through it.
bool runWizard(entry::GroupFormation& formation, store::Ui& ui, const GroupsOptions& options) {
    using Start = entry::GroupWizard::Start;
    entry::GroupWizard wizard(formation, ui);
    wizard.setWarningOff(true);
    // Gold and silver opens the wizard at its Final start, regroup at Regroup, and both kinds of
    // first forming at First.
    const Start start = options.action == Action::GoldSilver ? Start::Final
                        : options.action == Action::Regroup  ? Start::Regroup
                                                             : Start::First;
    if (!wizard.open(start))
        return false;
    // Each setter follows the next call that brings the wizard to its panel, as the inline notes
    // mark. Reordering them would set values on a different panel.
    switch (options.action) {
    case Action::FirstMeander:
        wizard.setFixedKind(false);
        wizard.next(); // to the number of groups
        wizard.setPlannedGroups(options.groups);
        wizard.next(); // automatic or manual
        wizard.setManual(false);
        wizard.next();
        break;
    case Action::FirstFixed:
        wizard.setFixedKind(true);
        wizard.next(); // automatic or manual
        wizard.setManual(false);
        wizard.next(); // the letters
        wizard.next(); // the pairings
        wizard.setPairing(options.pairing);
        break;
    case Action::Regroup:
        // --new-letters and --pairing are applied only when the wizard stands on panel 7 after
        // opening. On any other panel it finishes with the values it chose itself.
        if (wizard.panel() == 7) {
            wizard.setNewLetters(options.newLetters);
            wizard.next(); // the pairings
            if (options.pairing)
                wizard.setPairing(options.pairing);
        }
        break;
    case Action::GoldSilver:
        wizard.next(); // the final groups' details
        wizard.setGoldClass(options.gold);
        wizard.setSilverClass(options.silver);
        wizard.setGoldBoats(options.boats);
        break;
    // Show, RandomQuali and Reset are handled in runGroups and never sent here. Any other action
    // is refused.
    default:
        return false;
    }
    // A wizard still open on its finishing step gets one more next. Success is judged only by the
    // outcome Assigned, so a wizard left on an earlier panel counts as failure.
    if (wizard.isOpen() && wizard.finishing())
        wizard.next();
    return wizard.outcome() == entry::GroupWizard::Outcome::Assigned;
}

// Each row is read by field name from the view. The sail column joins Nat and SNr, and the
// remaining cells follow in the header's order: QualRg, GesamtRg, Gruppe, PKl, SK1. Each value is
// trimmed first.
void printGrid(const store::View& segler, QTextStream& out) {
    out << "Segel-Nr\tQuali\tRang\tGruppe\tP-Kl\tS-Kl\n";
    const QStringList fields = {"Nat", "SNr", "QualRg", "GesamtRg", "Gruppe", "PKl", "SK1"};
    for (int p = 0; p < segler.rowCount(); ++p) {
        QStringList cells;
        for (const QString& field : fields)
            cells << segler.valueAt(p, field).toString().trimmed();
        // For example, "GER" and "123" give "GER 123", while an empty nation with "123" gives
        // "123".
        const QString sail = cells[0].isEmpty() ? cells[1] : cells[0] + QLatin1Char(' ') + cells[1];
        // Only the sail column passes through printable. The other cells are written as they were
        // read.
        out << ConsoleUi::printable(sail) << '\t' << cells.mid(2).join(QLatin1Char('\t')) << '\n';
    }
}

int runGroups(Invocation& invocation) {
    GroupsOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, groupsName);

    // Only these texts are answered with yes, so without --new-letters or --yes those questions
    // are not agreed to.
    QStringList yesTo;
    if (options.newLetters)
        yesTo << QStringLiteral("Möchten Sie wirklich die Gruppen B, G, R, Y neu einteilen?");
    if (options.yes)
        yesTo << QStringLiteral("In der Gruppenwertung haben bereits die Finalläufe begonnen!");
    YesToUi ui(invocation.err, yesTo);
    entry::Session session(ui);
    ScratchFolder scratch;
    // Show and --dry-run open the file only to read it, because nothing will be saved.
    if (const int code = openForScoring(session, scratch, invocation, options.file, groupsName,
                                        options.action == Action::Show || options.dryRun);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    // Built after the open, so the views hold the file's data. It also gets the rules context of
    // the session.
    entry::GroupFormation formation(group.views(), ui, &session.rules().context());
    bool done = true;
    switch (options.action) {
    case Action::Show:
        break;
    case Action::RandomQuali: {
        // Without --seed the engine is seeded from random_device, so runs differ, while a given
        // seed repeats the same numbers. The lambda draws a uniform index from 0 to n-1; for
        // example, n = 5 gives 0 to 4.
        std::mt19937 engine(options.seed ? *options.seed : std::random_device()());
        done = formation.fillRandomQualification(
            [&engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); });
        break;
    }
    case Action::Reset:
        done = formation.reset();
        break;
    default:
        done = runWizard(formation, ui, options);
        break;
    }
    // A refused step discards the working copies, so nothing of a half-done change reaches the
    // saved files.
    if (!done) {
        group.discard();
        return Failed;
    }
    // When nothing is to be written, save is not called at all and written stays false.
    const bool write = options.action != Action::Show && !options.dryRun;
    const bool written = write && group.save();
    // The grid is printed, sorted by SSNr, even when the save failed, so the formed groups are
    // still shown.
    store::View& segler = group.views().seGr;
    segler.setOrderFields({QStringLiteral("SSNr")});
    printGrid(segler, invocation.out);
    // Only a saved group is closed. A show, a dry run or a failed save ends in discard.
    if (written)
        group.close();
    else
        group.discard();
    // Success when nothing was to be written or the save worked. Failed only when a save was due
    // and failed.
    return !write || written ? Success : Failed;
}

} // namespace

Command groupsCommand() {
    // A single message is shared by the --gold and --silver validators, both limited to 1 to 15.
    const QString classNumber = QStringLiteral("Die Klassen-Nr. muss 1 bis 15 sein.");
    // Each option entry gives name, value pattern, help text, an empty field and a validator that
    // returns an empty string for a usable value. Flags give only name, empty pattern and help.
    return {
        QStringLiteral("groups"),
        QStringLiteral("DATEI.r04 [SCHRITT] [OPTIONEN]"),
        QStringLiteral("bildet die Gruppen der Gruppenwertung"),
        QStringLiteral(
            "Bildet die Gruppen der Gruppenwertung wie der Assistent der Registerkarte "
            "\"Gruppen\" (automatische Zuordnung), speichert die Datei-Gruppe und zeigt alle "
            "Boote: Segel-Nr, Quali, Rang, Gruppe, P-Kl, S-Kl (durch Tabulatoren getrennt). Ohne "
            "Schritt werden die Boote nur gezeigt. Ein Schritt je Aufruf:\n"
            "  --first meander --groups N\n"
            "  --first fixed --pairing P\n"
            "  --regroup [--pairing P] [--new-letters]\n"
            "  --gold K --silver K --boats N\n"
            "  --random-quali [--seed S]\n"
            "  --reset"),
        {
            {QStringLiteral("first"),
             QStringLiteral("meander|fixed"),
             QStringLiteral("Gruppenbildung vor dem ersten Start: Meandersystem nach der "
                            "Quali-Spalte, oder feste Gruppen B, G, R, Y"),
             {},
             [](const QString& value) {
                 // Any value other than these two words is refused with the message before
                 // readOptions runs.
                 return value == QLatin1String("meander") || value == QLatin1String("fixed")
                            ? QString()
                            : QStringLiteral("Nach --first folgt \"meander\" oder \"fixed\".");
             }},
            {QStringLiteral("groups"),
             QStringLiteral("N"),
             QStringLiteral("mit --first meander: die Anzahl der Gruppen (2 bis 4)"),
             {},
             numberFrom(2, 4, QStringLiteral("Die Anzahl der Gruppen muss 2 bis 4 sein."))},
            {QStringLiteral("pairing"),
             QStringLiteral("P"),
             QStringLiteral("die Gruppenpaare: 1 \"B mit G - R mit Y\",\n"
                            "2 \"B mit R - G mit Y\", 3 \"B mit Y - G mit R\""),
             {},
             numberFrom(1, 3, QStringLiteral("Die Gruppenpaare sind 1, 2 oder 3."))},
            {QStringLiteral("regroup"),
             {},
             QStringLiteral("neue Gruppen nach gesegelten Wettfahrten (nach dem "
                            "Gesamtergebnis); feste Gruppen: neue Gruppenpaare")},
            {QStringLiteral("new-letters"),
             {},
             QStringLiteral("mit --regroup: auch neue Buchstaben")},
            {QStringLiteral("gold"),
             QStringLiteral("K"),
             QStringLiteral("die Klasse der Goldgruppe für die Finalläufe"),
             {},
             numberFrom(1, 15, classNumber)},
            {QStringLiteral("silver"),
             QStringLiteral("K"),
             QStringLiteral("die Klasse der Silbergruppe"),
             {},
             numberFrom(1, 15, classNumber)},
            {QStringLiteral("boats"),
             QStringLiteral("N"),
             QStringLiteral("Boote in der Goldgruppe (2 bis 200)"),
             {},
             numberFrom(2, 200,
                        QStringLiteral("Die Anzahl Boote der Goldgruppe muss 2 bis 200 sein."))},
            {QStringLiteral("random-quali"),
             {},
             QStringLiteral("die Quali-Spalte mit Zufallszahlen 1 bis N füllen")},
            {QStringLiteral("seed"),
             QStringLiteral("S"),
             QStringLiteral("mit --random-quali: der Startwert der Zufallszahlen"),
             {},
             numberFrom(0, std::numeric_limits<int>::max(),
                        QStringLiteral("Nach --seed folgt eine Zahl ab 0."))},
            {QStringLiteral("reset"), {}, QStringLiteral("Grundstellung: Gruppen löschen")},
            yesOption(QStringLiteral("die Rückfrage nach begonnenen Finalläufen mit \"Ja\" "
                                     "beantworten")),
            {QStringLiteral("dry-run"), {}, QStringLiteral("nichts speichern")},
        },
        QStringLiteral("Meldungen erscheinen auf der Standardfehlerausgabe; die Rückfragen der "
                       "Wertung werden wie bei \"score\" beantwortet.\n"
                       "Rückgabewert: 0 gebildet und gespeichert, 1 abgelehnt oder nicht "
                       "gespeichert, 2 falscher Aufruf."),
        runGroups,
    };
}

} // namespace cli
