/*
 * Reads an XRR results file into a new regatta group. `importXrrAsNewGroup` asks for the file and
 * opens a new group, then calls `importXrr`. That first plans every row in memory (`planImport`,
 * with one `Planner` pass per division) and only then inserts them table by table in `addRows`, so
 * a file rejected while planning leaves the tables untouched. Each division becomes a class
 * numbered by its position, each team an entry plus a crew record, each race result a result row
 * and each race a valid protocol. The file's published series figures go to a CSV next to the
 * saved group, which `compareWithPublished` later checks against the program's own scoring.
 */
#include "exchange/xrrimport.h"

#include "exchange/xrrcodes.h"
#include "exchange/xrrdocument.h"
#include "scoring/classscoring.h"
#include "scoring/numbertexts.h"
#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/keys.h"
#include "store/safewriter.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopedValueRollback>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <map>

namespace exchange {

using store::Row;
using store::Table;
using store::TableId;

namespace {

constexpr int maxCrew = 6; // helmsman, two crew in the entry, three in its crew record

// One table's rows to be added, built by field name; a text longer than its
// field is cut with a warning.
class Rows {
public:
    // Both references are held, not copied, so the layout and the warning list must outlive the
    // object.
    Rows(const store::TableLayout& layout, QStringList& warnings)
        : layout_(layout), warnings_(warnings) {}

    // An unknown field name throws `StoreError` and ends the whole import. Only stored text fields
    // with a positive width are cut: a 25-character name in a field of width 20 keeps its first 20
    // characters, and a warning names the file line.
    void add(const QVariantMap& values, int line) {
        Row row(layout_.fieldCount());
        for (auto it = values.begin(); it != values.end(); ++it) {
            const int index = layout_.fieldIndex(it.key());
            if (index < 0)
                throw store::StoreError(QStringLiteral("Feld fehlt: ") + it.key());
            QVariant value = it.value();
            const store::FieldDef& def = layout_.field(index);
            if (def.type == store::FieldType::Text && def.width > 0 && !def.computed &&
                value.toString().size() > def.width) {
                warnings_ << QStringLiteral("Zeile %1: \"%2\" ist länger als %3 Zeichen (%4) "
                                            "und wurde gekürzt.")
                                 .arg(line)
                                 .arg(value.toString())
                                 .arg(def.width)
                                 .arg(it.key());
                value = value.toString().left(def.width);
            }
            // Fields absent from the map keep the default values of a fresh `Row`.
            row[index] = value;
        }
        rows.push_back(row);
    }

    std::vector<Row> rows;

private:
    const store::TableLayout& layout_;
    QStringList& warnings_;
};

// Holds every row of every table until planning has succeeded. The Crew layout comes from
// `store::tableLayout`, because `addRows` creates the group's Crew table only after planning.
struct Plan {
    explicit Plan(store::FileGroup& group, QStringList& warnings)
        : classes(group.table(TableId::Klassen)->layout(), warnings),
          entries(group.table(TableId::Segler)->layout(), warnings),
          crews(store::tableLayout(TableId::Crew), warnings),
          results(group.table(TableId::Ergeb)->layout(), warnings),
          protocols(group.table(TableId::Wf)->layout(), warnings) {}
    QString title;
    Rows classes, entries, crews, results, protocols;
    // The series figures of the file per class and entry key, for the CSV of published results.
    QList<XrrPublished> published;
};

// The points pass through float so they look like the program's own points texts.
QString pointsField(double points) {
    return scoring::pointsText(float(points));
}

// "GER 6", "GER6", "GER-6" with the nation GER: "6".
QString sailNumberWithout(const QString& nation, const QString& sailNumber) {
    QString number = sailNumber.trimmed();
    if (!nation.isEmpty() && number.startsWith(nation, Qt::CaseInsensitive)) {
        number = number.mid(nation.size()).trimmed();
        if (number.startsWith(QLatin1Char('-')))
            number = number.mid(1).trimmed();
    }
    // When stripping would leave nothing (a sail number of just "GER"), the trimmed original is
    // kept.
    return number.isEmpty() ? sailNumber.trimmed() : number;
}

// Three sources in order: the team's own NOC, the first three letters of the boat's sail number,
// then the skipper's NOC. All are upper-cased.
QString nationOf(const XrrDocument& doc, const XrrTeam& team) {
    if (!team.nation.isEmpty())
        return team.nation.toUpper();
    const QString sail = doc.boats.value(team.boat).sailNumber.trimmed();
    const QString prefix = sail.left(3).toUpper();
    // The prefix counts only when a letter does not follow it: "GER 6" and "GER6" give GER,
    // "GERMANY" does not. The size check guards `at(3)`.
    if (isXrrNation(prefix) && (sail.size() == 3 || !sail.at(3).isLetter()))
        return prefix;
    for (const XrrCrewMember& member : team.crew)
        if (member.skipper && !doc.persons.value(member.person).nation.isEmpty())
            return doc.persons.value(member.person).nation.toUpper();
    return {};
}

// The places of one race's results without a code: the rank the file gives,
// else the points; boats on equal points share a place (a dead heat of k
// boats from place p scores p + (k - 1) / 2).
QMap<const XrrRaceResult*, int> placesOf(const QList<const XrrRaceResult*>& results,
                                         bool bonusPoints, QStringList& warnings) {
    // Counts, for each points value, the results that have no rank of their own. These counts form
    // the dead heats.
    QMap<double, int> sharing;
    for (const XrrRaceResult* result : results)
        if (result->rank == 0)
            ++sharing[result->points];
    QMap<const XrrRaceResult*, int> places;
    for (const XrrRaceResult* result : results) {
        if (result->rank > 0) {
            places[result] = result->rank;
            continue;
        }
        if (bonusPoints) {
            // With bonus points the place is derived from the points, and it is never below 1.
            places[result] = qMax(scoring::bonusRank(float(result->points), 1), 1);
            continue;
        }
        // Three boats on 3 points: 3 - (3 - 1) / 2 = 2, so all three get place 2. Two boats on
        // 3.5: 3.5 - 0.5 = 3.
        const double place = result->points - (sharing[result->points] - 1) / 2.0;
        const int rounded = int(std::lround(place));
        // A single boat on 2.5 points gives place 2.5. That is rounded to 3 with a warning, and
        // anything below 1 becomes 1.
        if (std::fabs(place - rounded) > 1e-6 || rounded < 1)
            warnings << QStringLiteral("Zeile %1: Aus %2 Punkten folgt kein Platz; eingetragen "
                                       "ist Platz %3.")
                            .arg(result->line)
                            .arg(result->points)
                            .arg(qMax(rounded, 1));
        places[result] = qMax(rounded, 1);
    }
    return places;
}

// Whether a division's points are bonus points: every boat placed without a
// code has the bonus points of its place, and not all of them are places.
bool scoredWithBonusPoints(const XrrDivision& division) {
    // Results with a code or without a rank are ignored. A placed result whose points differ from
    // the bonus points of its rank by more than 0.05 means low points. `differ` demands one place
    // whose bonus points are not simply the rank.
    bool any = false, differ = false;
    for (const XrrRaceResult& r : division.raceResults) {
        if (!r.code.isEmpty() || r.rank < 1)
            continue;
        any = true;
        if (std::fabs(r.points - scoring::bonusPoints(r.rank)) > 0.05)
            return false;
        differ = differ || std::fabs(r.points - r.rank) > 0.05;
    }
    return any && differ;
}

// One planner per file; the running number goes on across divisions, so each entry of the import
// has its own LNr.
class Planner {
public:
    Planner(const XrrDocument& doc, Plan& plan, QStringList& warnings)
        : doc_(doc), plan_(plan), warnings_(warnings) {}

    bool addDivision(int classNumber, const XrrDivision& division, QString* error);

private:
    QString addEntry(int classNumber, const QString& teamId, const XrrDivision& division,
                     QString* error);

    const XrrDocument& doc_;
    Plan& plan_;
    QStringList& warnings_;
    int runningNumber_ = 0;
};

// Adds the entry and its crew record to the plan and returns the new key. On an empty return,
// `*error` says why.
QString Planner::addEntry(int classNumber, const QString& teamId, const XrrDivision& division,
                          QString* error) {
    const XrrTeam& team = doc_.teams[teamId];
    const XrrBoat boat = doc_.boats.value(team.boat);
    const QString nation = nationOf(doc_, team);
    // Without a sail number on the boat, the team's name stands in for it; in either case the
    // nation prefix is removed.
    const QString sail =
        sailNumberWithout(nation, boat.sailNumber.isEmpty() ? team.name : boat.sailNumber);
    if (sail.isEmpty()) {
        *error = QStringLiteral("Zeile %1, <Team>: Das Team %2 hat keine Segelnummer.")
                     .arg(team.line)
                     .arg(teamId);
        return {};
    }
    // The key from `composeSSNr` becomes the entry's SSNr; the crew record and every result of
    // this team refer to it.
    QVariantMap entry = {{"SSNr", store::composeSSNr(sail, nation, classNumber)},
                         {"LNr", ++runningNumber_},
                         {"Nat", nation},
                         {"SNr", sail},
                         {"PKl", QString::number(classNumber)}};
    if (!boat.name.isEmpty())
        entry["YachtName"] = boat.name;
    // The skipper steers; the crew follow in the file's order.
    QList<XrrCrewMember> crew = team.crew;
    // `stable_partition` moves skippers to the front and keeps the file's order within both
    // groups.
    std::stable_partition(crew.begin(), crew.end(),
                          [](const XrrCrewMember& member) { return member.skipper; });
    const char* prefixes[maxCrew] = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};
    QVariantMap crewRecord = {{"SSNr", entry["SSNr"]}};
    for (int i = 0; i < crew.size(); ++i) {
        const XrrPerson person = doc_.persons.value(crew[i].person);
        // Persons beyond the sixth are left out with a warning.
        if (i >= maxCrew) {
            warnings_ << QStringLiteral("Zeile %1: %2 %3 ist die %4. Person der Crew; mehr als "
                                        "%5 nimmt ein Boot nicht auf.")
                             .arg(team.line)
                             .arg(person.given, person.family)
                             .arg(i + 1)
                             .arg(maxCrew);
            continue;
        }
        // The first three persons fill Stm, Vsch and Vsch2 of the entry; the fourth to sixth go
        // into the crew record.
        QVariantMap& target = i < 3 ? entry : crewRecord;
        target[QLatin1String(prefixes[i]) + QStringLiteral("Name")] = person.family;
        if (!person.given.isEmpty())
            target[QLatin1String(prefixes[i]) + QStringLiteral("VName")] = person.given;
    }
    plan_.entries.add(entry, team.line);
    // A crew record is added for every entry, even when it holds only the key.
    plan_.crews.add(crewRecord, team.line);
    Q_UNUSED(division);
    return entry["SSNr"].toString();
}

// Plans one class from a division: its entries, results, protocols and class row. False with
// `*error` set stops the import.
bool Planner::addDivision(int classNumber, const XrrDivision& division, QString* error) {
    const bool bonusPoints = scoredWithBonusPoints(division);
    // The division's races in the order of their numbers, numbered from 1.
    QList<QString> raceIds;
    for (const XrrRaceResult& result : division.raceResults)
        if (!raceIds.contains(result.race))
            raceIds << result.race;
    // The sort is stable, so races with equal numbers keep the order of their first results.
    std::stable_sort(raceIds.begin(), raceIds.end(), [&](const QString& a, const QString& b) {
        return doc_.races[a].number < doc_.races[b].number;
    });
    // A race nobody scored points in was not sailed (a file from before
    // the event gives every boat 0 points).
    raceIds.erase(std::remove_if(raceIds.begin(), raceIds.end(),
                                 [&](const QString& id) {
                                     return std::none_of(
                                         division.raceResults.begin(), division.raceResults.end(),
                                         [&](const XrrRaceResult& r) {
                                             return r.race == id &&
                                                    (r.points != 0.0 || !r.code.isEmpty());
                                         });
                                 }),
                  raceIds.end());
    // Counted after unsailed races were removed.
    if (raceIds.size() > scoring::MaxRaces) {
        *error = QStringLiteral("Zeile %1, <Division>: Die Division \"%2\" hat %3 Wettfahrten; "
                                "eine Klasse hat höchstens %4.")
                     .arg(division.line)
                     .arg(division.title)
                     .arg(raceIds.size())
                     .arg(scoring::MaxRaces);
        return false;
    }

    // The boats: those with a series result first, in its order, then
    // those with race results only.
    QList<QString> teams;
    QList<XrrSeriesResult> series = division.seriesResults;
    // Stable sort by the file's rank; equal ranks keep the file's order.
    std::stable_sort(
        series.begin(), series.end(),
        [](const XrrSeriesResult& a, const XrrSeriesResult& b) { return a.rank < b.rank; });
    for (const XrrSeriesResult& s : series)
        teams << s.team;
    for (const XrrRaceResult& r : division.raceResults)
        if (!teams.contains(r.team))
            teams << r.team;
    QHash<QString, QString> keyOf;
    QSet<QString> keys;
    for (const QString& team : teams) {
        const QString key = addEntry(classNumber, team, division, error);
        if (key.isEmpty())
            return false;
        // Keys are compared case-insensitively. A duplicate stops the whole plan, so the entry
        // already added for it is never inserted.
        if (keys.contains(key.toUpper())) {
            *error = QStringLiteral("Zeile %1, <Team>: Das Boot %2 steht zweimal in der "
                                    "Division \"%3\".")
                         .arg(doc_.teams[team].line)
                         .arg(doc_.boats.value(doc_.teams[team].boat).sailNumber, division.title);
            return false;
        }
        keys.insert(key.toUpper());
        keyOf[team] = key;
    }
    // The published sail number is the file's own, not the one stripped of its nation.
    for (const XrrSeriesResult& s : series)
        plan_.published.append({classNumber, keyOf[s.team],
                                doc_.boats.value(doc_.teams[s.team].boat).sailNumber, s.total,
                                s.net, s.rank});

    // The results, race by race; the most races a boat discarded are the
    // class's discards.
    QHash<QString, int> discards;
    // One character per possible race, set to '1' for each imported race: three races give "111"
    // followed by zeros.
    QString marks(scoring::MaxRaces, QLatin1Char('0'));
    for (int i = 0; i < raceIds.size(); ++i) {
        // Races are renumbered by position, so file races 1, 2 and 4 become 1, 2 and 3.
        const int race = i + 1;
        marks[i] = QLatin1Char('1');
        const XrrRace& xrrRace = doc_.races[raceIds[i]];
        // A boat without a code has its place; one with a code that keeps
        // the finishing place has it when the file gives it.
        QList<const XrrRaceResult*> placed;
        QList<const XrrRaceResult*> all;
        for (const XrrRaceResult& r : division.raceResults) {
            if (r.race != raceIds[i])
                continue;
            all << &r;
            const QString code = codeOfXrrScoreCode(r.code);
            // A result with a code is placed only when the file gives its rank and the code keeps
            // the finishing place; its points then stay out of the dead-heat count.
            if (code.isEmpty() || (r.rank > 0 && codeHas(code, scoring::KeepsFinishingPlace)))
                placed << &r;
        }
        const QMap<const XrrRaceResult*, int> places = placesOf(placed, bonusPoints, warnings_);
        for (const XrrRaceResult* r : all) {
            const QString key = keyOf[r->team];
            // The key is split back into nation and sail number for the result row.
            QVariantMap result = {{"SSNr", key},
                                  {"Wfx", race},
                                  {"Wf", race},
                                  {"Nat", store::countryOfKey(key)},
                                  {"SNr", store::sailNumberOfKey(key)}};
            if (places.contains(r))
                result["GesegRang"] = QString::number(places[r]);
            if (!r->code.isEmpty()) {
                const QString code = codeOfXrrScoreCode(r->code);
                result["DNF"] = code;
                // An unknown code is stored unchanged, with a warning.
                if (!scoring::findCode(code))
                    warnings_ << QStringLiteral("Zeile %1: Den Code %2 kennt das Programm nicht; "
                                                "er wurde übernommen und zählt als nicht "
                                                "durchs Ziel gegangen.")
                                     .arg(r->line)
                                     .arg(code);
                else if (codeHas(code, scoring::TakesRedressPoints))
                    result["WiedgutPkt"] = pointsField(r->points);
            }
            // Counted per team; the highest count becomes the class's number of discards.
            if (r->discard)
                ++discards[r->team];
            plan_.results.add(result, r->line);
        }
        // Each imported race gets a protocol that marks it as a valid race.
        QVariantMap protocol = {{"KlWf", store::composeKlWf(classNumber, QString::number(race),
                                                            QStringLiteral("Gültige Wf"), 1)},
                                {"KlNr", QString::number(classNumber)},
                                {"WfNr", QString::number(race)},
                                {"WfArt", QStringLiteral("Gültige Wf")}};
        // XRR dates start "yyyy-MM-dd"; they are stored as "dd.MM.yy", the form `isoDate` in the
        // export reads back.
        const QDate date = QDate::fromString(xrrRace.date.left(10), Qt::ISODate);
        if (date.isValid())
            protocol["StartDatum"] = date.toString(QStringLiteral("dd.MM.yy"));
        // Only "HH:mm:ss" is read; the seconds are dropped on storing.
        const QTime time = QTime::fromString(xrrRace.time.left(8), QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            protocol["WfStart"] = time.toString(QStringLiteral("HH:mm"));
        if (!xrrRace.name.isEmpty())
            protocol["WfBemerkung"] = xrrRace.name;
        // A medal race counts double; the program has no such race of its
        // own outside a final series, so it is scored as any other.
        if ((xrrRace.name + QLatin1Char(' ') + xrrRace.stage)
                .contains(QLatin1String("medal"), Qt::CaseInsensitive))
            warnings_ << QStringLiteral("Zeile %1: Die Wettfahrt %2 der Division \"%3\" ist "
                                        "eine Medal Race; sie wird als gewöhnliche Wettfahrt "
                                        "mit einfachen Punkten eingelesen.")
                             .arg(xrrRace.line)
                             .arg(race)
                             .arg(division.title);
        plan_.protocols.add(protocol, xrrRace.line);
    }
    int discardCount = 0;
    for (int count : discards)
        discardCount = qMax(discardCount, count);
    if (discardCount > scoring::MaxDiscards) {
        warnings_ << QStringLiteral("Zeile %1: Ein Boot der Division \"%2\" hat %3 Streicher; "
                                    "die Klasse hat %4.")
                         .arg(division.line)
                         .arg(division.title)
                         .arg(discardCount)
                         .arg(scoring::MaxDiscards);
        discardCount = scoring::MaxDiscards;
    }
    // The largest crew of the division, capped at six and never below one.
    int crewSize = 1;
    for (const QString& team : teams)
        crewSize = qMax(crewSize, int(qMin(doc_.teams[team].crew.size(), qsizetype(maxCrew))));
    // A points system of BPS or LPS follows the detection above; the scored races and discards
    // come from this division.
    plan_.classes.add({{"KlNr", classNumber},
                       {"KlName", division.title},
                       {"Wert_Art", QStringLiteral("K")},
                       {"W_Art", QStringLiteral("Klassen-Wertung")},
                       {"Erg_Art", QStringLiteral("R")},
                       {"E_Art", QStringLiteral("Rangplatz")},
                       {"Pkt_System", bonusPoints ? QStringLiteral("BPS") : QStringLiteral("LPS")},
                       {"Msch_St", QString::number(crewSize)},
                       {"Kl_Art", QStringLiteral("P")},
                       {"Anz_Segler", int(teams.size())},
                       {"ZtVersatz", QString(24, QLatin1Char('0'))},
                       {"StartZeit", QStringLiteral("00:00:00").repeated(15)},
                       {"Gewert_Wf", marks},
                       {"Anz_Strei", discardCount},
                       {"PrimWert", true},
                       {"Erg_Status", 1},
                       {"WeDetails", 1}},
                      division.line);
    return true;
}

// Fails with `*error` when the file cannot be read or parsed, or has no division or too many.
// Division i becomes class i + 1, and the first division that fails ends the plan.
bool planImport(store::FileGroup& group, const QString& file, Plan& plan, QStringList& warnings,
                QString* error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die XRR-Datei\r%1\rkann nicht gelesen werden.").arg(file);
        return false;
    }
    XrrDocument doc;
    if (!readXrr(in.readAll(), doc, error))
        return false;
    if (doc.divisions.isEmpty()) {
        *error = QStringLiteral("Die XRR-Datei enthält keine Division.");
        return false;
    }
    if (doc.divisions.size() > scoring::MaxClasses) {
        *error = QStringLiteral("Die XRR-Datei hat %1 Divisionen; eine Regatta hat höchstens %2 "
                                "Klassen.")
                     .arg(doc.divisions.size())
                     .arg(scoring::MaxClasses);
        return false;
    }
    plan.title = doc.title;
    Planner planner(doc, plan, warnings);
    for (int i = 0; i < doc.divisions.size(); ++i)
        if (!planner.addDivision(i + 1, doc.divisions[i], error))
            return false;
    Q_UNUSED(group);
    return true;
}

// Creates the Crew table if needed. It gives each table a transaction, bulk-inserts with the keys
// dropped and then rebuilt, and commits only after every table has been filled.
void addRows(store::FileGroup& group, store::GroupRules& rules, const Plan& plan) {
    if (!group.ensureCrewTable())
        throw store::StoreError(QStringLiteral("Die Crew-Datei kann nicht angelegt werden."));
    std::vector<std::unique_ptr<Table::Transaction>> transactions;
    auto insertAll = [&](TableId id, const std::vector<Row>& rows) {
        Table& table = *group.table(id);
        transactions.push_back(std::make_unique<Table::Transaction>(table));
        table.dropKeys();
        for (const Row& row : rows)
            table.insertRow(row);
        table.ensureKeys();
    };
    if (!plan.title.isEmpty()) {
        Table& regatta = *group.table(TableId::Regatta);
        transactions.push_back(std::make_unique<Table::Transaction>(regatta));
        // The title is cut to the width of RegName and written only when a regatta record exists.
        const int name = regatta.layout().fieldIndex(QStringLiteral("RegName"));
        const QString title = plan.title.left(regatta.layout().field(name).width);
        if (regatta.rowCount() > 0)
            regatta.updateFields(regatta.rowIds().front(), {{name, title}});
    }
    insertAll(TableId::Klassen, plan.classes.rows);
    // The rules see the new classes before the entries are inserted.
    rules.reloadClassTable();
    insertAll(TableId::Segler, plan.entries.rows);
    insertAll(TableId::Crew, plan.crews.rows);
    insertAll(TableId::Ergeb, plan.results.rows);
    insertAll(TableId::Wf, plan.protocols.rows);
    for (const auto& transaction : transactions)
        transaction->commit();
}

// Missing figures give an empty CSV field; others keep up to ten significant digits.
QString decimalText(std::optional<double> value) {
    return value ? QString::number(*value, 'g', 10) : QString();
}

} // namespace

// The rules' import flag is set for the call and restored on every exit, a thrown `StoreError`
// included. A planning failure leaves `import` empty and the tables untouched; a failure in
// `addRows` throws to the caller.
bool importXrr(store::FileGroup& group, store::GroupRules& rules, const QString& file,
               XrrImport& import, QString* error) {
    import = XrrImport();
    QScopedValueRollback<bool> importing(rules.flags().import, true);
    Plan plan(group, import.warnings);
    if (!planImport(group, file, plan, import.warnings, error)) {
        import = XrrImport();
        return false;
    }
    addRows(group, rules, plan);
    group.markChanged();
    rules.reloadClassTable();
    import.published = plan.published;
    return true;
}

// Order: file, new group, import, warnings, save, published CSV. Every failure up to the import
// discards the new group.
bool importXrrAsNewGroup(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                         QString& folder) {
    store::FileDialog dialog;
    dialog.title = QStringLiteral("XRR-Ergebnisse importieren");
    dialog.filter = QStringLiteral("XRR-Datei (*.xml)|*.xml");
    dialog.initialFolder = folder;
    const QString file = ui.openFileName(dialog);
    if (file.isEmpty())
        return false;
    folder = QFileInfo(file).absolutePath();
    // If no new group can be opened, nothing has been read yet.
    if (!group.newGroup())
        return false;
    XrrImport import;
    QString error;
    bool imported = false;
    try {
        store::WaitCursor wait(ui);
        imported = importXrr(group, rules, file, import, &error);
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, store::StepXrrImport);
    }
    if (!imported) {
        if (!error.isEmpty())
            ui.message(store::Icon::Error,
                       QStringLiteral("Die XRR-Datei wird nicht eingelesen.\r") + error,
                       store::Buttons::Ok);
        // On a caught store error `error` stays empty, so the user sees only the general error
        // before the group is discarded.
        group.discard();
        return false;
    }
    if (!import.warnings.isEmpty())
        ui.message(store::Icon::Warning,
                   QStringLiteral("Einiges wurde anders übernommen, als die XRR-Datei es "
                                  "angibt:\r") +
                       import.warnings.join(QLatin1Char('\r')),
                   store::Buttons::Ok);
    // Until it is saved the group has no name for the published figures.
    if (!group.saveAs())
        return false;
    // The CSV name follows the group file, which exists only after saving.
    const QString report = publishedFileOf(group.groupFileName());
    if (!writePublished(report, import.published, &error)) {
        ui.message(store::Icon::Error, error, store::Buttons::Ok);
        return false;
    }
    ui.message(store::Icon::Information,
               QStringLiteral("Die XRR-Datei wurde als neue Regatta eingelesen und gespeichert.\r"
                              "Die veröffentlichten Ergebnisse stehen in\r%1;\rnach dem Werten "
                              "der Klassen lassen sie sich mit den eigenen vergleichen.")
                   .arg(QDir::toNativeSeparators(report)),
               store::Buttons::Ok);
    return true;
}

// A group file "Cup.abc" gives "Cup_XRR-Ergebnisse.csv" in the same folder.
QString publishedFileOf(const QString& groupFile) {
    const QFileInfo info(groupFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_XRR-Ergebnisse.csv"));
}

bool writePublished(const QString& file, const QList<XrrPublished>& published, QString* error) {
    // Semicolon-separated with CRLF line ends, written as UTF-8; a missing total or net stays
    // empty.
    QString text = QStringLiteral("Klasse;Segel-Nr;SSNr;Gesamt;Netto;Platz\r\n");
    for (const XrrPublished& p : published)
        text += QStringLiteral("%1;%2;%3;%4;%5;%6\r\n")
                    .arg(p.classNumber)
                    .arg(p.sailNumber, p.key, decimalText(p.total), decimalText(p.net))
                    .arg(p.rank);
    return store::SafeWriter::writeFile(file, text.toUtf8(), error);
}

// Scores each class that has published figures, in ascending order. It lists every entry whose
// total, net or rank differs from the file; tolerance is 0.05 points.
QStringList compareWithPublished(store::FileGroup& group, store::Ui& ui,
                                 const QList<XrrPublished>& published) {
    scoring::ClassScoring scoring(group.views(), ui);
    scoring.reloadSettings();
    QStringList differences;
    QSet<int> classes;
    for (const XrrPublished& p : published)
        classes.insert(p.classNumber);
    QList<int> ordered(classes.begin(), classes.end());
    std::sort(ordered.begin(), ordered.end());
    for (int classNumber : ordered) {
        scoring.load(classNumber);
        scoring::WorkingSet& set = scoring.workingSet();
        if (set.classNumber != classNumber)
            continue;
        const scoring::RunRequest request = scoring.listRequest(classNumber);
        const scoring::ScoreOutcome outcome = scoring.run(request, false, true);
        // A class that cannot be scored is skipped without a note.
        if (outcome != scoring::ScoreOutcome::Written && outcome != scoring::ScoreOutcome::Computed)
            continue;
        std::map<QString, const scoring::ScoringEntry*> byKey;
        for (const scoring::ScoringEntry& entry : set.entries)
            byKey[entry.key.toUpper()] = &entry;
        const QString name = scoring.settings()[classNumber].name.trimmed();
        for (const XrrPublished& p : published) {
            if (p.classNumber != classNumber)
                continue;
            const auto found = byKey.find(p.key.toUpper());
            if (found == byKey.end())
                continue;
            const scoring::ScoringEntry& entry = *found->second;
            // Recomputed like the export's total: all scored races, discards included.
            float total = 0.0f;
            for (int race = 1; race <= scoring::MaxRaces; ++race)
                if (set.marks.marked(race))
                    total += entry.race(race).racePoints;
            QStringList what;
            auto differs = [](double a, double b) { return std::fabs(a - b) > 0.05; };
            // Totals and net points are compared only when the file gave them; ranks always.
            if (p.total && differs(*p.total, total))
                what << QStringLiteral("Gesamt %1 statt %2")
                            .arg(scoring::pointsText(total), pointsField(*p.total));
            if (p.net && differs(*p.net, entry.totalPoints))
                what << QStringLiteral("Netto %1 statt %2")
                            .arg(scoring::pointsText(entry.totalPoints), pointsField(*p.net));
            if (entry.overallRank != p.rank)
                what << QStringLiteral("Platz %1 statt %2").arg(entry.overallRank).arg(p.rank);
            if (!what.isEmpty())
                differences << QStringLiteral("Klasse %1 (%2), %3: %4")
                                   .arg(classNumber)
                                   .arg(name, p.sailNumber, what.join(QStringLiteral(", ")));
        }
    }
    return differences;
}

} // namespace exchange
