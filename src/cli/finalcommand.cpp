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

const QString finalCommand = QStringLiteral("final");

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
    std::optional<bool> ties; // --ties final-race|rules
    bool dryRun = false;
};

// A whole number from min to max; nullopt otherwise.
std::optional<int> numberIn(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> factorOf(const QString& text) {
    const QString t = QString(text).trimmed().replace(u',', u'.');
    for (const double factor : {1.0, 1.5, 2.0}) {
        bool ok = false;
        if (t.toDouble(&ok) == factor && ok)
            return factor;
    }
    return std::nullopt;
}

QString parseOptions(const QStringList& arguments, FinalOptions& options) {
    bool plan = false;
    int steps = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        // Class numbers above 15 are the checks' business, not the call's.
        auto number = [&](int min, int max, const QString& problem, std::optional<int>& target) {
            target = hasValue ? numberIn(value, min, max) : std::nullopt;
            plan = true;
            ++i;
            return target ? QString() : problem;
        };
        const QString classProblem = QStringLiteral("Nach %1 folgt eine Klassen-Nr.").arg(a);
        QString problem;
        if (a == QLatin1String("--race")) {
            problem = number(1, 15, QStringLiteral("Die Wettfahrt-Nr. muss 1 bis 15 sein."),
                             options.race);
        } else if (a == QLatin1String("--boats")) {
            problem = number(2, 99, QStringLiteral("Die Anzahl Boote muss 2 bis 99 sein."),
                             options.boats);
        } else if (a == QLatin1String("--factor")) {
            options.factor = hasValue ? factorOf(value) : std::nullopt;
            plan = true;
            ++i;
            if (!options.factor)
                problem = QStringLiteral("Der Multiplikator ist 1, 1,5 oder 2.");
        } else if (a == QLatin1String("--final-class")) {
            problem = number(0, 99, classProblem, options.finalClass);
        } else if (a == QLatin1String("--fleet-secondary")) {
            problem = number(0, 99, classProblem, options.fleetSecondary);
        } else if (a == QLatin1String("--overall")) {
            problem = number(0, 99, classProblem, options.overall);
        } else if (a == QLatin1String("--ties")) {
            plan = true;
            ++i;
            if (value != QLatin1String("final-race") && value != QLatin1String("rules"))
                return QStringLiteral("Nach --ties folgt \"final-race\" oder \"rules\".");
            options.ties = value == QLatin1String("final-race");
        } else if (a == QLatin1String("--fleet") && value == QLatin1String("none")) {
            plan = true;
            ++i;
            options.noFleet = true;
        } else if (a == QLatin1String("--fleet")) {
            plan = true;
            ++i;
            const QStringList parts = value.split(QLatin1Char(','));
            for (const QString& part : parts) {
                const std::optional<int> k = numberIn(part, 0, 99);
                if (!k || parts.size() > 3)
                    return QStringLiteral("Nach --fleet folgen 1 bis 3 Klassen-Nrn.: K[,K[,K]].");
                options.fleet << *k;
            }
        } else if (a == QLatin1String("--undo")) {
            options.action = Action::Undo;
            ++steps;
        } else if (a == QLatin1String("--fleet-not-held")) {
            options.action = Action::FleetNotHeld;
            ++steps;
        } else if (a == QLatin1String("--fleet-held")) {
            options.action = Action::FleetHeld;
            ++steps;
        } else if (a == QLatin1String("--dry-run")) {
            options.dryRun = true;
        } else if (const QString refused =
                       takeFileArgument(a, options.file, QStringLiteral("final"));
                   !refused.isEmpty()) {
            return refused;
        }
        if (!problem.isEmpty())
            return problem;
    }
    if (options.file.isEmpty())
        return QStringLiteral("\"final\" erwartet 1 Argument(e), nicht 0.");
    if (plan) {
        options.action = Action::Plan;
        ++steps;
    }
    if (steps > 1)
        return QStringLiteral("Bitte nur einen Schritt angeben: die Parameter des Finales, "
                              "--undo, --fleet-not-held oder --fleet-held.");
    if (options.noFleet && !options.fleet.isEmpty())
        return QStringLiteral("--fleet none oder --fleet K[,K[,K]], nicht beides.");
    if (options.fleetSecondary && options.fleet.size() < 2)
        return QStringLiteral("--fleet-secondary gilt nur für ein Flottenfinale in Gruppen "
                              "(--fleet K,K[,K]).");
    return QString();
}

// Types a field and leaves it, as the tab's user does; false when the field
// was refused.
bool type(FinalsPresenter& tab, Field field, std::optional<int> value) {
    if (!value)
        return true;
    tab.setValue(field, *value);
    return tab.leaveField(field);
}

bool plan(FinalsPresenter& tab, const FinalOptions& options, QTextStream& err) {
    if (!tab.planChecked()) {
        tab.clickPlan(true); // answered "Ja"
        if (!tab.planChecked())
            return false;
    }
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
        for (const QString& field : fields)
            cells << ConsoleUi::printable(view.valueAt(p, field).toString().trimmed());
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

} // namespace

QString finalDescription() {
    return QStringLiteral(
        "Die Meisterschaft mit Finale wie auf der Registerkarte \"Finale\": ohne Schritt\n"
        "zeigt der Befehl die Parameter des Finales und alle Boote (Land, Segel-Nr,\n"
        "Name, Vorname, Club, Rang, P, S1 ...; durch Tabulatoren getrennt). Ein Schritt\n"
        "speichert die Datei-Gruppe (nicht mit --dry-run).\n\n"
        "  --race N --boats N --factor 1|1,5|2 --final-class K --fleet K[,K[,K]]\n"
        "  [--fleet-secondary K] [--overall K]\n"
        "                      das Finale planen und die Boote einteilen, wie \"Soll die\n"
        "                      nächste Wettfahrt als Finale gesegelt werden?\" ankreuzen,\n"
        "                      \"Ja\", die Felder und \"Übernehmen\": Wettfahrt, Boote im\n"
        "                      Finale (2 bis 99), Multiplikator, Primärklasse des Finales,\n"
        "                      Primärklassen der Flotten-Gruppen (ihre Zahl ist die Zahl\n"
        "                      der Gruppen), Sekundärklasse für das Flotten-Gesamtergebnis\n"
        "                      (mit mehreren Gruppen) und für das Gesamtergebnis\n"
        "  --fleet none        statt Flotten-Klassen: kein Flottenfinale; die Boote\n"
        "                      außerhalb des Finales bleiben in der Qualifikationsklasse,\n"
        "                      behalten ihre Punkte und kommen nach den Finalteilnehmern\n"
        "                      (ohne die 20 Punkte eines nicht gesegelten Flottenfinales)\n"
        "  --ties final-race|rules\n"
        "                      Punktgleichheit nach dem Finale: zuerst die Finalwettfahrt,\n"
        "                      dann die Wettfahrtregeln (final-race), oder nur die\n"
        "                      Wettfahrtregeln A8 (rules, wie bisher); mit dem Finale\n"
        "                      geplant oder allein, solange das Finale nicht gewertet ist\n"
        "  --undo              die Planung des Finales rückgängig machen (Rückfrage \"Ja\");\n"
        "                      die Boote kommen in die Qualifikationsklasse zurück\n"
        "  --fleet-not-held    das Flottenfinale wurde nicht durchgeführt\n"
        "  --fleet-held        das Flottenfinale wurde doch gesegelt\n"
        "  --dry-run           nichts speichern\n\n"
        "Die Klassenfelder werden wie auf der Registerkarte geprüft. Meldungen erscheinen\n"
        "auf der Standardfehlerausgabe.\n"
        "Rückgabewert: 0 gezeigt bzw. gespeichert, 1 abgelehnt oder nicht gespeichert,\n"
        "2 falscher Aufruf.");
}

int runFinal(Invocation& invocation) {
    FinalOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, finalCommand);

    YesToUi ui(invocation.err, {QStringLiteral("WICHTIG!\rDas Gesamtergebnis der Qualifikation"),
                                QStringLiteral("Die nächste Wettfahrt ist als Finale geplant!")});
    entry::Session session(ui);
    ScratchFolder scratch;
    if (const int code = openForScoring(session, scratch, invocation, options.file, finalCommand);
        code != Success)
        return code;
    store::FileGroup& group = session.group();

    FinalsPresenter tab(group.views(), ui, &session.rules().context());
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
    case Action::Undo:
        if (tab.planChecked())
            tab.clickPlan(false);
        done = !tab.planChecked();
        break;
    case Action::FleetNotHeld:
    case Action::FleetHeld: {
        const bool notHeld = options.action == Action::FleetNotHeld;
        if (!tab.fleetNotHeldEnabled()) {
            invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                           << QStringLiteral("Das Flottenfinale kann erst gekennzeichnet werden, "
                                             "wenn die Finalwettfahrt gewertet wurde.")
                           << '\n';
            done = false;
            break;
        }
        tab.clickFleetNotHeld(notHeld);
        done = tab.fleetNotHeld() == notHeld;
        break;
    }
    }
    if (!done) {
        group.discard();
        return Failed;
    }
    const bool write = options.action != Action::Show && !options.dryRun;
    const bool written = write && group.save();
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
    if (written)
        group.close();
    else
        group.discard();
    return !write || written ? Success : Failed;
}

} // namespace cli
