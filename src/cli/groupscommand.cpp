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

const QString groupsCommand = QStringLiteral("groups");

enum class Action { Show, FirstMeander, FirstFixed, Regroup, GoldSilver, RandomQuali, Reset };

struct GroupsOptions {
    QString file;
    Action action = Action::Show;
    int groups = 0;
    int pairing = 0;
    bool newLetters = false;
    int gold = 0;
    int silver = 0;
    int boats = 0;
    std::optional<unsigned> seed;
    bool yes = false;
    bool dryRun = false;
};

// A whole number from min to max; nullopt otherwise.
std::optional<int> numberIn(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

QString parseOptions(const QStringList& arguments, GroupsOptions& options) {
    QString first;
    bool regroup = false;
    bool random = false;
    bool reset = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        auto number = [&](int min, int max, const QString& problem, int& target) {
            const std::optional<int> n = hasValue ? numberIn(value, min, max) : std::nullopt;
            if (!n)
                return problem;
            target = *n;
            ++i;
            return QString();
        };
        QString problem;
        if (a == QLatin1String("--first")) {
            if (value != QLatin1String("meander") && value != QLatin1String("fixed"))
                return QStringLiteral("Nach --first folgt \"meander\" oder \"fixed\".");
            first = value;
            ++i;
        } else if (a == QLatin1String("--groups")) {
            problem = number(2, 4, QStringLiteral("Die Anzahl der Gruppen muss 2 bis 4 sein."),
                             options.groups);
        } else if (a == QLatin1String("--pairing")) {
            problem =
                number(1, 3, QStringLiteral("Die Gruppenpaare sind 1, 2 oder 3."), options.pairing);
        } else if (a == QLatin1String("--gold")) {
            problem =
                number(1, 15, QStringLiteral("Die Klassen-Nr. muss 1 bis 15 sein."), options.gold);
        } else if (a == QLatin1String("--silver")) {
            problem = number(1, 15, QStringLiteral("Die Klassen-Nr. muss 1 bis 15 sein."),
                             options.silver);
        } else if (a == QLatin1String("--boats")) {
            problem = number(2, 200,
                             QStringLiteral("Die Anzahl Boote der Goldgruppe muss 2 bis 200 sein."),
                             options.boats);
        } else if (a == QLatin1String("--seed")) {
            int seed = 0;
            problem = number(0, std::numeric_limits<int>::max(),
                             QStringLiteral("Nach --seed folgt eine Zahl ab 0."), seed);
            options.seed = unsigned(seed);
        } else if (a == QLatin1String("--regroup")) {
            regroup = true;
        } else if (a == QLatin1String("--new-letters")) {
            options.newLetters = true;
        } else if (a == QLatin1String("--random-quali")) {
            random = true;
        } else if (a == QLatin1String("--reset")) {
            reset = true;
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
        } else if (a == QLatin1String("--dry-run")) {
            options.dryRun = true;
        } else if (const QString refused =
                       takeFileArgument(a, options.file, QStringLiteral("groups"));
                   !refused.isEmpty()) {
            return refused;
        }
        if (!problem.isEmpty())
            return problem;
    }
    if (options.file.isEmpty())
        return QStringLiteral("\"groups\" erwartet 1 Argument(e), nicht 0.");
    const bool gold = options.gold || options.silver || options.boats;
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
        if (!options.gold || !options.silver || !options.boats)
            return QStringLiteral("Für die Gold- und Silbergruppe bitte --gold K --silver K "
                                  "--boats N angeben.");
        options.action = Action::GoldSilver;
    } else if (random) {
        options.action = Action::RandomQuali;
    } else if (reset) {
        options.action = Action::Reset;
    }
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
    const Start start = options.action == Action::GoldSilver ? Start::Final
                        : options.action == Action::Regroup  ? Start::Regroup
                                                             : Start::First;
    if (!wizard.open(start))
        return false;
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
    default:
        return false;
    }
    if (wizard.isOpen() && wizard.finishing())
        wizard.next();
    return wizard.outcome() == entry::GroupWizard::Outcome::Assigned;
}

void printGrid(const store::View& segler, QTextStream& out) {
    out << "Segel-Nr\tQuali\tRang\tGruppe\tP-Kl\tS-Kl\n";
    const QStringList fields = {"Nat", "SNr", "QualRg", "GesamtRg", "Gruppe", "PKl", "SK1"};
    for (int p = 0; p < segler.rowCount(); ++p) {
        QStringList cells;
        for (const QString& field : fields)
            cells << segler.valueAt(p, field).toString().trimmed();
        const QString sail = cells[0].isEmpty() ? cells[1] : cells[0] + QLatin1Char(' ') + cells[1];
        out << ConsoleUi::printable(sail) << '\t' << cells.mid(2).join(QLatin1Char('\t')) << '\n';
    }
}

} // namespace

QString groupsDescription() {
    return QStringLiteral(
        "Bildet die Gruppen der Gruppenwertung wie der Assistent der Registerkarte\n"
        "\"Gruppen\" (automatische Zuordnung), speichert die Datei-Gruppe und zeigt\n"
        "alle Boote: Segel-Nr, Quali, Rang, Gruppe, P-Kl, S-Kl (durch Tabulatoren\n"
        "getrennt). Ohne Schritt werden die Boote nur gezeigt.\n\n"
        "  --first meander --groups N   Gruppenbildung vor dem ersten Start, Meandersystem\n"
        "                               mit N Gruppen (2 bis 4) nach der Quali-Spalte\n"
        "  --first fixed --pairing P    feste Gruppen B, G, R, Y mit den Gruppenpaaren P:\n"
        "                               1 \"B mit G - R mit Y\", 2 \"B mit R - G mit Y\",\n"
        "                               3 \"B mit Y - G mit R\"\n"
        "  --regroup [--pairing P] [--new-letters]\n"
        "                               neue Gruppen nach gesegelten Wettfahrten (nach dem\n"
        "                               Gesamtergebnis); feste Gruppen: neue Gruppenpaare,\n"
        "                               mit --new-letters auch neue Buchstaben\n"
        "  --gold K --silver K --boats N  Gold- und Silbergruppe für die Finalläufe,\n"
        "                               N Boote (2 bis 200) in der Goldgruppe\n"
        "  --random-quali [--seed S]    die Quali-Spalte mit Zufallszahlen 1 bis N füllen\n"
        "  --reset                      Grundstellung: Gruppen löschen\n"
        "  --yes                        die Rückfrage nach begonnenen Finalläufen mit \"Ja\"\n"
        "                               beantworten\n"
        "  --dry-run                    nichts speichern\n\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe; die Rückfragen der Wertung\n"
        "werden wie bei \"score\" beantwortet.\n"
        "Rückgabewert: 0 gebildet und gespeichert, 1 abgelehnt oder nicht gespeichert,\n"
        "2 falscher Aufruf.");
}

int runGroups(Invocation& invocation) {
    GroupsOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, groupsCommand);

    QStringList yesTo;
    if (options.newLetters)
        yesTo << QStringLiteral("Möchten Sie wirklich die Gruppen B, G, R, Y neu einteilen?");
    if (options.yes)
        yesTo << QStringLiteral("In der Gruppenwertung haben bereits die Finalläufe begonnen!");
    YesToUi ui(invocation.err, yesTo);
    entry::Session session(ui);
    ScratchFolder scratch;
    if (const int code = openForScoring(session, scratch, invocation, options.file, groupsCommand);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    entry::GroupFormation formation(group.views(), ui, &session.rules().context());
    bool done = true;
    switch (options.action) {
    case Action::Show:
        break;
    case Action::RandomQuali: {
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
    if (!done) {
        group.discard();
        return Failed;
    }
    const bool write = options.action != Action::Show && !options.dryRun;
    const bool written = write && group.save();
    store::View& segler = group.views().seGr;
    segler.setOrderFields({QStringLiteral("SSNr")});
    printGrid(segler, invocation.out);
    if (written)
        group.close();
    else
        group.discard();
    return !write || written ? Success : Failed;
}

} // namespace cli
