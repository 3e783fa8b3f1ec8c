/*
 * Implements the final command by driving FinalsPresenter as the user of the "Finale" tab would.
 * readOptions turns the parsed options into FinalOptions and one action. runFinal opens the group
 * for scoring (read-only when showing or on a dry run), enters the tab and performs the action. It
 * saves only for a step without --dry-run, stores the qualification class in the program settings
 * when the tab reported one, and prints the parameters and the grid. YesToUi answers "Ja" to two
 * questions that planning raises and answers the others as a non-strict ScoreUi.
 */
#include "cli/finalcommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/scratchfolder.h"
#include "entry/finalspresenter.h"
#include "entry/session.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/view.h"

#include <QFileInfo>

#include <optional>

namespace cli {

namespace {

using entry::FinalsPresenter;
using Field = FinalsPresenter::Field;

const QString finalName = QStringLiteral("final");

// Show is chosen when neither plan options nor a step option were given.
enum class Action { Show, Plan, Undo, FleetNotHeld, FleetHeld };

struct FinalOptions {
    QString file;
    Action action = Action::Show;
    std::optional<int> race;
    std::optional<int> boats;
    std::optional<double> factor;
    std::optional<int> finalClass;
    QList<int> fleet;
    std::optional<int> fleetSecondary;
    std::optional<int> overall;
    bool noFleet = false;     // --fleet none
    // true for "final-race", false for "rules", empty when --ties was not given.
    std::optional<bool> ties; // --ties final-race|rules
    bool dryRun = false;
};

// Only 1, 1.5 and 2 are accepted, with a comma or a point: "1,5" becomes "1.5" and gives 1.5.
// Exact comparison works because these values are exact doubles, and text that does not parse has
// ok false.
std::optional<double> factorOf(const QString& text) {
    const QString t = QString(text).trimmed().replace(u',', u'.');
    for (const double factor : {1.0, 1.5, 2.0}) {
        bool ok = false;
        if (t.toDouble(&ok) == factor && ok)
            return factor;
    }
    return std::nullopt;
}

// An empty result means valid. "none" passes; otherwise there are at most three comma-separated
// parts, each read as 0 to 99, so "3,4,5,6" is refused at its first part.
QString fleetCheck(const QString& value) {
    if (value.trimmed() == QLatin1String("none"))
        return QString();
    const QStringList parts = value.split(QLatin1Char(','));
    for (const QString& part : parts) {
        int k = 0;
        if (!readNumber(part, 0, 99, k) || parts.size() > 3)
            return QStringLiteral("Nach --fleet folgen 1 bis 3 Klassen-Nrn.: K[,K[,K]].");
    }
    return QString();
}

// The options that plan the final.
const QStringList planOptions = {"race",    "boats", "factor", "final-class", "fleet-secondary",
                                 "overall", "fleet", "ties"};

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, FinalOptions& options) {
    // The group file is the first positional argument, empty when none was given.
    options.file = given.positional.value(0);
    // An option not given leaves its optional empty, so type() later leaves the field untouched.
    const auto number = [&given](const char* name, std::optional<int>& target) {
        if (given.has(QLatin1String(name)))
            target = given.number(QLatin1String(name));
    };
    number("race", options.race);
    number("boats", options.boats);
    number("final-class", options.finalClass);
    number("fleet-secondary", options.fleetSecondary);
    number("overall", options.overall);
    if (given.has(QStringLiteral("factor")))
        options.factor = factorOf(given.value(QStringLiteral("factor")));
    // Every --fleet value counts: "--fleet 3,4 --fleet 5" gives [3,4,5], and "none" sets noFleet
    // instead of adding numbers.
    for (const QString& fleet : given.values(QStringLiteral("fleet"))) {
        if (fleet.trimmed() == QLatin1String("none")) {
            options.noFleet = true;
            continue;
        }
        for (const QString& part : fleet.split(QLatin1Char(',')))
            options.fleet << part.trimmed().toInt();
    }
    if (given.has(QStringLiteral("ties")))
        options.ties = given.value(QStringLiteral("ties")).trimmed() == QLatin1String("final-race");
    options.dryRun = given.has(QStringLiteral("dry-run"));
    const QStringList steps = {QStringLiteral("undo"), QStringLiteral("fleet-not-held"),
                               QStringLiteral("fleet-held")};
    // Any planning option makes the call a Plan; only without one is the last given step option
    // taken.
    const bool plan = given.count(planOptions) > 0;
    if (plan)
        options.action = Action::Plan;
    else if (const QString step = given.last(steps); step == steps[0])
        options.action = Action::Undo;
    else if (step == steps[1])
        options.action = Action::FleetNotHeld;
    else if (step == steps[2])
        options.action = Action::FleetHeld;
    // Plan counts as one step, so "--race 3 --undo" gives 2 and is refused, as is "--undo
    // --fleet-held".
    if (given.count(steps) + int(plan) > 1)
        return QStringLiteral("Bitte nur einen Schritt angeben: die Parameter des Finales, "
                              "--undo, --fleet-not-held oder --fleet-held.");
    if (options.noFleet && !options.fleet.isEmpty())
        return QStringLiteral("--fleet none oder --fleet K[,K[,K]], nicht beides.");
    if (options.noFleet && !options.fleet.isEmpty())
        return QStringLiteral("--fleet none oder --fleet K[,K[,K]], nicht beides.");
    // A fleet secondary class needs at least two fleet groups: "--fleet 3 --fleet-secondary 4" is
    // refused.
    if (options.fleetSecondary && options.fleet.size() < 2)
        return QStringLiteral("--fleet-secondary gilt nur für ein Flottenfinale in Gruppen "
                              "(--fleet K,K[,K]).");
    return QString();
}

// Types a field and leaves it, as the tab's user does; false when the field
// was refused.
bool type(FinalsPresenter& tab, Field field, std::optional<int> value) {
    // A value not given counts as success without touching the field.
    if (!value)
        return true;
    tab.setValue(field, *value);
    // leaveField runs the tab's check on the typed value; its result decides whether planning goes
    // on.
    return tab.leaveField(field);
}

bool plan(FinalsPresenter& tab, const FinalOptions& options, QTextStream& err) {
    // Ticking the plan box raises "Die nächste Wettfahrt ist als Finale geplant!", which YesToUi
    // answers "Ja"; if the box is still unticked afterwards, planning was refused.
    if (!tab.planChecked()) {
        tab.clickPlan(true); // answered "Ja"
        if (!tab.planChecked())
            return false;
    }
    // Fields are typed in the tab's order, and the first refused field stops the rest.
    if (!type(tab, Field::Race, options.race) || !type(tab, Field::Boats, options.boats))
        return false;
    if (options.factor)
        tab.setFactor(*options.factor);
    if (!type(tab, Field::FinalClass, options.finalClass))
        return false;
    if (options.ties)
        tab.setTiesByFinalRace(*options.ties);
    if (options.noFleet)
        tab.setNoFleetFinal(true);
    // The number of groups is typed before the group fields, and the group list holds at most
    // three classes, so groups[g] stays in range.
    if (!options.fleet.isEmpty()) {
        tab.setNoFleetFinal(false);
        type(tab, Field::FleetGroups, int(options.fleet.size()));
        const Field groups[] = {Field::FleetGroup1, Field::FleetGroup2, Field::FleetGroup3};
        for (int g = 0; g < options.fleet.size(); ++g)
            if (!type(tab, groups[g], options.fleet[g]))
                return false;
    }
    if (!type(tab, Field::FleetSecondary, options.fleetSecondary) ||
        !type(tab, Field::OverallSecondary, options.overall))
        return false;
    // With nothing changed, the run still counts as done and runFinal goes on to save.
    if (!tab.takeOverEnabled()) {
        err << ConsoleUi::prefix(store::Icon::Information) << ' '
            << QStringLiteral("Die Parameter des Finales sind unverändert.") << '\n';
        return true;
    }
    return tab.takeOver();
}

QString yesNo(bool value) {
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

void printParameters(const FinalsPresenter& tab, QTextStream& out) {
    const auto line = [&out](const QString& caption, const QString& value) {
        out << caption << ":\t" << value << '\n';
    };
    const auto number = [&tab](Field field) { return QString::number(tab.value(field)); };
    line(QStringLiteral("Finale geplant"), yesNo(tab.planned()));
    line(QStringLiteral("Finale gewertet"), yesNo(tab.scored()));
    line(QStringLiteral("Wettfahrt-Nr. für das Finale"), number(Field::Race));
    line(QStringLiteral("Boote für das Finale"), number(Field::Boats));
    // One decimal with a comma: 1.5 prints as "1,5", 2 as "2,0".
    line(QStringLiteral("Multiplikator für Punkte der Finalwettfahrt"),
         QString::number(tab.factor(), 'f', 1).replace(u'.', u','));
    line(QStringLiteral("Primärklassen-Nr. für das Finale"), number(Field::FinalClass));
    line(QStringLiteral("Anzahl Gruppen für das Flottenfinale"), number(Field::FleetGroups));
    line(QStringLiteral("Primärklassen-Nr. für Flotten-Gruppe 1"), number(Field::FleetGroup1));
    line(QStringLiteral("Primärklassen-Nr. für Flotten-Gruppe 2"), number(Field::FleetGroup2));
    line(QStringLiteral("Primärklassen-Nr. für Flotten-Gruppe 3"), number(Field::FleetGroup3));
    line(QStringLiteral("Sekundärklassen-Nr. für Flotten-Gesamtergebnis"),
         number(Field::FleetSecondary));
    line(QStringLiteral("Sekundärklassen-Nr. für Gesamtergebnis"), number(Field::OverallSecondary));
    line(QStringLiteral("Flottenfinale nicht durchgeführt"), yesNo(tab.fleetNotHeld()));
    line(QStringLiteral("Kein Flottenfinale"), yesNo(tab.noFleetFinal()));
    line(QStringLiteral("Gleichstand zuerst nach der Finalwettfahrt"),
         yesNo(tab.tiesByFinalRace()));
    line(QStringLiteral("Qualifikationsklasse"), QString::number(tab.qualificationClass()));
}

void printGrid(const FinalsPresenter& tab, QTextStream& out) {
    QStringList fields;
    QStringList captions;
    // Only the columns the tab shows are printed; fields and captions are filled together so the
    // header lines up with the cells.
    for (const FinalsPresenter::Column& column : FinalsPresenter::columns()) {
        if (!tab.isShown(column.field))
            continue;
        fields << column.field;
        captions << column.caption;
    }
    out << '\n' << captions.join(QLatin1Char('\t')) << '\n';
    const store::View& view = tab.view();
    for (int p = 0; p < view.rowCount(); ++p) {
        QStringList cells;
        // Cell text is trimmed and passed through printable() before it reaches the terminal.
        for (const QString& field : fields)
            cells << ConsoleUi::printable(view.valueAt(p, field).toString().trimmed());
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

int runFinal(Invocation& invocation) {
    FinalOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, finalName);

    // These prefixes are the qualification warning and the "next race is the final" question; all
    // other questions get ScoreUi's non-strict answers.
    YesToUi ui(invocation.err, {QStringLiteral("WICHTIG!\rDas Gesamtergebnis der Qualifikation"),
                                QStringLiteral("Die nächste Wettfahrt ist als Finale geplant!")});
    entry::Session session(ui);
    ScratchFolder scratch;
    // The last argument is true when nothing is to be written: a show or a dry run.
    if (const int code = openForScoring(session, scratch, invocation, options.file, finalName,
                                        options.action == Action::Show || options.dryRun);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    FinalsPresenter tab(group.views(), ui, &session.rules().context());
    // -1 means the tab never reported a qualification class; the callback keeps the last class
    // number it was given.
    int quali = -1;
    tab.setQualificationStore([&quali](int classNumber) { quali = classNumber; });
    tab.enter();
    bool done = true;
    switch (options.action) {
    case Action::Show:
        break;
    case Action::Plan:
        done = plan(tab, options, invocation.err);
        break;
    // Undo succeeds when the plan box ends unticked, including when it was never ticked.
    case Action::Undo:
        if (tab.planChecked())
            tab.clickPlan(false);
        done = !tab.planChecked();
        break;
    case Action::FleetNotHeld:
    case Action::FleetHeld: {
        const bool notHeld = options.action == Action::FleetNotHeld;
        // Marking the fleet final is possible only once the tab enables it; otherwise the step
        // fails with an error.
        if (!tab.fleetNotHeldEnabled()) {
            invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                           << QStringLiteral("Das Flottenfinale kann erst gekennzeichnet werden, "
                                             "wenn die Finalwettfahrt gewertet wurde.")
                           << '\n';
            done = false;
            break;
        }
        tab.clickFleetNotHeld(notHeld);
        // Success when the flag now matches the request.
        done = tab.fleetNotHeld() == notHeld;
        break;
    }
    }
    // A failed step discards every change made to the working copies.
    if (!done) {
        group.discard();
        return Failed;
    }
    // written is false for a show or dry run, and also when the save fails.
    const bool write = options.action != Action::Show && !options.dryRun;
    const bool written = write && group.save();
    // The settings are written only after the group was saved and the tab reported a class.
    if (written && quali >= 0) {
        store::IniFile settings(programSettingsFile());
        store::writeQualiPKl(settings, quali);
        if (!settings.save())
            invocation.err << ConsoleUi::prefix(store::Icon::Warning) << ' '
                           << QStringLiteral("Die Qualifikationsklasse konnte nicht in die "
                                             "Einstellungen geschrieben werden.")
                           << '\n';
    }
    printParameters(tab, invocation.out);
    printGrid(tab, invocation.out);
    // After a save the group is closed; in every other case, discarding leaves the saved files as
    // they were.
    if (written)
        group.close();
    else
        group.discard();
    // A show or dry run succeeds; a step fails only if its save failed, and a settings warning
    // does not change the status.
    return !write || written ? Success : Failed;
}

} // namespace

Command finalCommand() {
    // Class numbers above 15 are the checks' business, not the call's.
    const auto classOption = [](const char* name, const char* help) {
        // Each class option accepts 0 to 99 and names itself, e.g. "--overall", in its error
        // message.
        const QString option = QStringLiteral("--") + QLatin1String(name);
        return Option{
            QLatin1String(name),
            QStringLiteral("K"),
            QString::fromUtf8(help),
            {},
            numberFrom(0, 99, QStringLiteral("Nach %1 folgt eine Klassen-Nr.").arg(option))};
    };
    return {
        QStringLiteral("final"),
        QStringLiteral("DATEI.r04 [SCHRITT] [OPTIONEN]"),
        QStringLiteral("Meisterschaft mit Finale: Parameter, Einteilung der Boote"),
        QStringLiteral(
            "Die Meisterschaft mit Finale wie auf der Registerkarte \"Finale\": ohne Schritt "
            "zeigt der Befehl die Parameter des Finales und alle Boote (Land, Segel-Nr, Name, "
            "Vorname, Club, Rang, P, S1 ...; durch Tabulatoren getrennt). Ein Schritt speichert "
            "die Datei-Gruppe (nicht mit --dry-run). Die Parameter des Finales (--race bis "
            "--overall) planen das Finale und teilen die Boote ein, wie \"Soll die nächste "
            "Wettfahrt als Finale gesegelt werden?\" ankreuzen, \"Ja\", die Felder und "
            "\"Übernehmen\"; die anderen Schritte sind --undo, --fleet-not-held und "
            "--fleet-held."),
        {
            {QStringLiteral("race"),
             QStringLiteral("N"),
             QStringLiteral("die Wettfahrt des Finales (1 bis 15)"),
             {},
             numberFrom(1, 15, QStringLiteral("Die Wettfahrt-Nr. muss 1 bis 15 sein."))},
            {QStringLiteral("boats"),
             QStringLiteral("N"),
             QStringLiteral("Boote im Finale (2 bis 99)"),
             {},
             numberFrom(2, 99, QStringLiteral("Die Anzahl Boote muss 2 bis 99 sein."))},
            {QStringLiteral("factor"),
             QStringLiteral("1|1,5|2"),
             QStringLiteral("Multiplikator für die Punkte der Finalwettfahrt"),
             {},
             [](const QString& value) {
                 // The validator reuses factorOf, so the check and the value read in readOptions
                 // always agree.
                 return factorOf(value) ? QString()
                                        : QStringLiteral("Der Multiplikator ist 1, 1,5 oder 2.");
             }},
            classOption("final-class", "die Primärklasse des Finales"),
            {QStringLiteral("fleet"),
             QStringLiteral("K[,K[,K]]"),
             QStringLiteral("die Primärklassen der Flotten-Gruppen (ihre Zahl ist die Zahl der "
                            "Gruppen); --fleet none: kein Flottenfinale, die Boote außerhalb des "
                            "Finales bleiben in der Qualifikationsklasse, behalten ihre Punkte "
                            "und kommen nach den Finalteilnehmern (ohne die 20 Punkte eines "
                            "nicht gesegelten Flottenfinales)"),
             {},
             fleetCheck},
            {QStringLiteral("ties"),
             QStringLiteral("final-race|rules"),
             QStringLiteral("Punktgleichheit nach dem Finale: zuerst die Finalwettfahrt, dann "
                            "die Wettfahrtregeln (final-race), oder nur die Wettfahrtregeln A8 "
                            "(rules, wie bisher); mit dem Finale geplant oder allein, solange "
                            "das Finale nicht gewertet ist"),
             {},
             [](const QString& value) {
                 // After trimming, only the two words pass; readOptions maps "final-race" to true
                 // and "rules" to false.
                 const QString v = value.trimmed();
                 return v == QLatin1String("final-race") || v == QLatin1String("rules")
                            ? QString()
                            : QStringLiteral("Nach --ties folgt \"final-race\" oder \"rules\".");
             }},
            classOption("fleet-secondary", "die Sekundärklasse für das Flotten-Gesamtergebnis "
                                           "(mit mehreren Gruppen)"),
            classOption("overall", "die Sekundärklasse für das Gesamtergebnis"),
            {QStringLiteral("undo"),
             {},
             QStringLiteral("die Planung des Finales rückgängig machen (Rückfrage \"Ja\"); die "
                            "Boote kommen in die Qualifikationsklasse zurück")},
            {QStringLiteral("fleet-not-held"),
             {},
             QStringLiteral("das Flottenfinale wurde nicht durchgeführt")},
            {QStringLiteral("fleet-held"),
             {},
             QStringLiteral("das Flottenfinale wurde doch gesegelt")},
            {QStringLiteral("dry-run"), {}, QStringLiteral("nichts speichern")},
        },
        QStringLiteral("Die Klassenfelder werden wie auf der Registerkarte geprüft. Meldungen "
                       "erscheinen auf der Standardfehlerausgabe.\n"
                       "Rückgabewert: 0 gezeigt bzw. gespeichert, 1 abgelehnt oder nicht "
                       "gespeichert, 2 falscher Aufruf."),
        runFinal,
    };
}

} // namespace cli
