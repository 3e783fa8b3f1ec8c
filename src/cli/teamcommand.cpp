#include "cli/teamcommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/groupcommands.h"
#include "cli/listcommand.h"
#include "cli/scratchfolder.h"
#include "entry/classespresenter.h"
#include "entry/session.h"
#include "output/listwriter.h"
#include "output/printmodel.h"
#include "output/results/teamlist.h"
#include "scoring/numbertexts.h"
#include "scoring/teamresult.h"
#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/regattaviews.h"
#include "store/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace cli {

namespace {

using scoring::TeamResult;
using scoring::TeamStanding;

const QString teamName = QStringLiteral("team");

struct TeamOptions {
    QString file;
    QString classNumber;
    std::optional<int> discards;
    std::optional<int> best; // --best N, stored with the class
    bool json = false;
};

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, TeamOptions& options) {
    options.file = given.positional.value(0);
    options.classNumber = given.value(QStringLiteral("class"));
    if (given.has(QStringLiteral("discards")))
        options.discards = given.number(QStringLiteral("discards"));
    if (given.has(QStringLiteral("best")))
        options.best = given.number(QStringLiteral("best"));
    options.json = given.has(QStringLiteral("json"));
    if (options.classNumber.isNull())
        return QStringLiteral("Die Klasse fehlt: --class N.");
    return QString();
}

QString sailText(const output::TeamListBoat& boat) {
    return ConsoleUi::printable(boat.country.isEmpty()
                                    ? boat.sailNumber
                                    : boat.country + QLatin1Char(' ') + boat.sailNumber);
}

// A boat's total as its team column shows it: in parentheses when it is a
// team discard.
QString totalText(const output::TeamListBoat& boat, const scoring::TeamBoatResult& result) {
    const QString points = scoring::pointsText(boat.total);
    return result.discarded ? QLatin1Char('(') + points + QLatin1Char(')') : points;
}

void printTable(const output::ClassTeams& list, const QString& className, QTextStream& out) {
    out << "Klasse " << list.classNumber << ": " << ConsoleUi::printable(className.trimmed());
    if (list.result.bestBoats > 0)
        out << ", beste Boote je Team: " << list.result.bestBoats << '\n';
    else
        out << ", Team-Streicher: " << list.discards << '\n';
    out << "Rang  " << QStringLiteral("Segel-Nr").leftJustified(15) << "Team"
        << QStringLiteral("Gesamtpunkte").rightJustified(14) << '\n';
    for (size_t i = 0; i < list.boats.size(); ++i) {
        const output::TeamListBoat& boat = list.boats[i];
        const scoring::TeamBoatResult& result = list.result.boats[i];
        out << QString::number(boat.rank).rightJustified(4) << "  "
            << sailText(boat).leftJustified(15)
            << (result.team > 0 ? QString::number(result.team) : QStringLiteral("-"))
                   .rightJustified(4)
            << totalText(boat, result).rightJustified(14) << '\n';
    }
    out << '\n'
        << "Team  Boote  " << QStringLiteral("Summe").rightJustified(8)
        << QStringLiteral("Durchschnitt").rightJustified(14)
        << QStringLiteral("Rang").rightJustified(6) << '\n';
    for (int t = 1; t <= scoring::MaxTeams; ++t) {
        const TeamStanding& team = list.result.team(t);
        if (team.boats == 0)
            continue;
        out << QString::number(t).rightJustified(4) << QString::number(team.boats).rightJustified(7)
            << "  " << (team.hasSum() ? scoring::pointsText(team.sum) : QString()).rightJustified(8)
            << (team.mean ? scoring::pointsText(*team.mean) : QString()).rightJustified(14)
            << (team.rank > 0 ? QString::number(team.rank) : QString()).rightJustified(6) << '\n';
    }
    if (list.result.bestBoats > 0)
        out << output::teamBestNote(list.result.bestBoats) << '\n';
    else if (list.discards > 0)
        out << output::teamDiscardNote() << '\n';
}

void printJson(const output::ClassTeams& list, QTextStream& out) {
    QJsonArray teams;
    for (int t = 1; t <= scoring::MaxTeams; ++t) {
        const TeamStanding& team = list.result.team(t);
        if (team.boats == 0)
            continue;
        const QJsonValue none(QJsonValue::Null);
        teams.append(QJsonObject{
            {"team", t},
            {"boats", team.boats},
            {"sum", team.hasSum() ? QJsonValue(scoring::printedPoints(team.sum)) : none},
            {"mean", team.mean ? QJsonValue(scoring::printedPoints(*team.mean)) : none},
            {"rank", team.rank > 0 ? QJsonValue(team.rank) : none}});
    }
    QJsonArray boats;
    for (size_t i = 0; i < list.boats.size(); ++i) {
        const output::TeamListBoat& boat = list.boats[i];
        const scoring::TeamBoatResult& result = list.result.boats[i];
        boats.append(QJsonObject{
            {"sail", boat.sailNumber},
            {"team", result.team > 0 ? QJsonValue(result.team) : QJsonValue(QJsonValue::Null)},
            {"total", scoring::printedPoints(boat.total)},
            {"discarded", result.discarded}});
    }
    const QJsonObject root{{"class", list.classNumber},
                           {"discards", list.discards},
                           {"best", list.result.bestBoats},
                           {"teams", teams},
                           {"boats", boats}};
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Takes the class the output run scored in list mode and prints its team
// result in place of the team list.
class TeamResultWriter : public output::ListWriter {
public:
    TeamResultWriter(QTextStream& out, bool json) : out_(out), json_(json) {}
    bool produce(const output::ListJob& job, store::RegattaViews& views, store::Ui& ui) override {
        const output::ClassTeams list =
            output::classTeamsOf(*job.results, views, job.options.teamDiscards);
        if (!list.result.assigned)
            output::warnWithoutTeams(ui, job.classNumber);
        if (json_)
            printJson(list, out_);
        else
            printTable(list, job.classSlot.name, out_);
        return true;
    }

private:
    QTextStream& out_;
    bool json_;
};

// --best N is an option of the class: stored with it (a class without the
// flag "Team-W" is left to the list's refusal), then the result shows it.
int storeBestBoats(Invocation& invocation, const TeamOptions& options) {
    ConsoleUi ui(invocation.err, false);
    entry::Session session(ui);
    ScratchFolder scratch;
    if (const int code = openForScoring(session, scratch, invocation, options.file, teamName);
        code != Success)
        return code;
    store::FileGroup& group = session.group();
    store::Table* klassen = group.views().klassen.table();
    const store::RowId id =
        klassen ? klassen->findByKey({options.classNumber.trimmed().toInt()}) : store::RowId(-1);
    const int team = klassen ? klassen->layout().fieldIndex(QStringLiteral("ReserveS")) : -1;
    if (id < 0 || klassen->row(id).at(team).toInt() == 0) {
        group.discard();
        return Success;
    }
    try {
        const int field = klassen->layout().fieldIndex(QStringLiteral("ReserveF"));
        klassen->updateFields(
            id, {{field, entry::ClassesPresenter::teamBestBoatsValue(*options.best)}});
    } catch (const store::StoreError& error) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << error.text() << '\n';
        group.discard();
        return Failed;
    }
    group.markChanged();
    if (!group.save()) {
        group.discard();
        return Failed;
    }
    group.close();
    return Success;
}

int runTeam(Invocation& invocation) {
    TeamOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, teamName);
    if (!isGroupFileArgument(invocation, options.file, teamName))
        return UsageError;

    if (options.best)
        if (const int code = storeBestBoats(invocation, options); code != Success)
            return code;
    ConsoleUi ui(invocation.err, false);
    PrintSession print(ui);
    if (!print.open(options.file, invocation))
        return Failed;
    output::PrintModel& model = print.model();
    model.enter();
    model.chooseListType(output::TeamList);
    if (model.acceptClass(options.classNumber) != output::PrintModel::ClassResult::Accepted)
        return Failed;
    model.setTeamDiscards(options.discards.value_or(teamDiscardsSetting()));
    // The team result comes out where the preview would show the list: the
    // same checks, the same scoring in list mode.
    TeamResultWriter writer(invocation.out, options.json);
    return model.run(output::Output::Preview, writer).complete() ? Success : Failed;
}

} // namespace

Command teamCommand() {
    return {
        QStringLiteral("team"),
        QStringLiteral("DATEI.r04 --class N [OPTIONEN]"),
        QStringLiteral("zeigt das Team-Ergebnis einer Klasse (Teamwertung)"),
        QStringLiteral("Zeigt das Team-Ergebnis der Klasse N der Datei-Gruppe DATEI.r04, wie die "
                       "Teamwertung (Liste 240) es druckt: jedes Boot mit Rang, Segel-Nr., Team "
                       "und Gesamtpunkten (in Klammern ein Team-Streicher), dann je Team die "
                       "Summe, den Durchschnitt und den Rang. Die Klasse wird vorher im "
                       "Listen-Modus gewertet; in die Dateien der Gruppe wird nichts "
                       "geschrieben, außer --best."),
        {
            {QStringLiteral("class"), QStringLiteral("N"),
             QStringLiteral("die Klasse (1 bis 15), als Teamwertung gekennzeichnet"),
             QStringLiteral("Nach --class fehlt die Klassen-Nr."),
             [](const QString& value) {
                 return value.trimmed().isEmpty() ? QStringLiteral("Nach --class fehlt die "
                                                                   "Klassen-Nr.")
                                                  : QString();
             }},
            {QStringLiteral("discards"),
             QStringLiteral("D"),
             QStringLiteral("Team-Streicher, 0 bis 3 (ohne: die Einstellung \"TeamStreicher\" der "
                            "Registerkarte \"Drucken\")"),
             {},
             numberFrom(0, scoring::MaxTeamDiscards,
                        QStringLiteral("Die Team-Streicher müssen 0 bis 3 sein."))},
            {QStringLiteral("best"),
             QStringLiteral("N"),
             QStringLiteral("es zählen die N besten Boote jedes Teams, Rangfolge nach der Summe "
                            "(Nationenpreis); wird mit der Klasse gespeichert. --best 0: wieder "
                            "der Durchschnitt nach Team-Streichern"),
             {},
             numberFrom(0, scoring::MaxTeamBestBoats,
                        QStringLiteral("Nach --best folgt die Zahl der wertenden Boote je Team, "
                                       "0 bis %1 (0: Durchschnitt nach Team-Streichern).")
                            .arg(scoring::MaxTeamBestBoats))},
            {QStringLiteral("json"), {}, QStringLiteral("Ergebnis als JSON statt als Tabelle")},
        },
        QStringLiteral("Meldungen erscheinen auf der Standardfehlerausgabe.\n"
                       "Rückgabewert: 0 gezeigt, 1 abgelehnt (mit der Meldung der Registerkarte), "
                       "2 falscher Aufruf."),
        runTeam,
    };
}

} // namespace cli
