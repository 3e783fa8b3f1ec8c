/*
 * Builds a ResultsList, the print-ready data of one class's results, from the scoring run's
 * WorkingSet, the print tab's ResultsListRequest and the regatta's tables. collectResultsList
 * fills the header from the first regatta record and the request, and the class fields from the
 * scored class slot and the class table. It then adds one ListRaceData per printed race from the
 * protocol table and one ListBoat per scoring entry in the run's order. A team list also gets team
 * results laid over the boats by index. The four-argument overload runs the same collection and
 * then adds the graphics and the web address.
 */
#include "output/results/resultslistsource.h"

#include "output/engine/reportgraphics.h"
#include "output/entrydata.h"
#include "output/listtype.h"
#include "output/personname.h"
#include "output/results/teamlist.h"
#include "output/table/listcolumns.h"
#include "output/table/resultscolumns.h"

#include "scoring/series.h"
#include "scoring/workingset.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/table.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace output {

namespace {

// One record of a table, read by field name.
class Record {
public:
    // A default Record points at no table, so exists() is false and every read gives an empty
    // QVariant; text, boolean and number then give an empty string, false and 0.
    Record() = default;
    Record(const store::Table* table, store::RowId id) : table_(table), id_(id) {}
    // A null table gives the empty Record; a key that is not found yields whatever RowId findByKey
    // returns, which exists() rejects only when it is negative.
    static Record byKey(const store::Table* table, const QVariant& key) {
        return table ? Record(table, table->findByKey({key})) : Record();
    }
    // The regatta's settings are read this way, from the first id in rowIds() only; an empty or
    // missing table gives the empty Record.
    static Record first(const store::Table* table) {
        if (!table || table->rowCount() == 0)
            return {};
        return Record(table, table->rowIds().front());
    }

    bool exists() const { return table_ && id_ >= 0; }
    QVariant value(const QString& field) const {
        if (!exists())
            return {};
        // An unknown field name gives a negative index and so an empty value, instead of reading
        // some other column.
        const int index = table_->layout().fieldIndex(field);
        return index < 0 ? QVariant() : table_->row(id_).value(index);
    }
    QString text(const QString& field) const { return value(field).toString(); }
    bool boolean(const QString& field) const { return value(field).toBool(); }
    double number(const QString& field) const { return value(field).toDouble(); }

private:
    const store::Table* table_ = nullptr;
    store::RowId id_ = -1;
};

// The units of the race protocols' figures.
struct Units {
    int wind = 3;   // 1 m/s, 2 Beaufort, 3 knots
    int course = 2; // 1 km, 2 sea miles
};

// Any Wind value but 1 or 2 falls back to 3, knots, including an empty or non-numeric field, which
// toInt turns into 0. raceDataOf indexes its three wind fields with wind - 1, so the value must
// stay in 1 to 3. Bahn must be exactly "1" after trimming to mean km; anything else means sea
// miles.
Units readUnits(const Record& regatta) {
    Units units;
    const int wind = regatta.text(QStringLiteral("Wind")).trimmed().toInt();
    units.wind = wind == 1 || wind == 2 ? wind : 3;
    units.course = regatta.text(QStringLiteral("Bahn")).trimmed() == QLatin1String("1") ? 1 : 2;
    return units;
}

// The name is built by personName in the regatta's name structure; birth year, club and DSV are
// taken as they are.
ListPerson listPerson(const Person& person, int structure) {
    return {personName(person.familyName, person.firstName, structure), person.birthYear,
            person.club, person.dsv};
}

// The helmsman's town: postcode and town without the leading digits.
QString homeTownOf(const QString& postcodeAndTown) {
    // Skips every leading digit and space, then chops one trailing space. Example: "12345 Kiel"
    // becomes "12345 Kiel ", the loop stops at index 6, mid gives "Kiel " and the chop leaves
    // "Kiel". A value made only of digits and spaces gives an empty town.
    QString town = postcodeAndTown + QLatin1Char(' ');
    qsizetype i = 0;
    while (i < town.size() && (town[i].isDigit() || town[i] == QLatin1Char(' ')))
        ++i;
    town = town.mid(i);
    if (town.endsWith(QLatin1Char(' ')))
        town.chop(1);
    return town;
}

// The handicap as the entry holds it: the yardstick with its correction,
// or the ORC Club factor.
QString handicapText(const EntryData& record, const ResultsList& list,
                     const RegattaListOptions& options) {
    // ORC time-on-time classes print ILC and time-on-distance classes print GPH, both through
    // store::formatNumber. Every other scoring kind prints the yardstick text, with the correction
    // appended without a separator when the regatta uses individual yardsticks and a correction is
    // entered.
    if (list.scoredAs == store::ScoringKind::OrcTimeOnTime)
        return store::formatNumber(record.number(QStringLiteral("ILC")), 15, 4);
    if (list.scoredAs == store::ScoringKind::OrcTimeOnDistance)
        return store::formatNumber(record.number(QStringLiteral("GPH")), 15, 1);
    QString yardstick = record.text(QStringLiteral("Ystck")).trimmed();
    const QString correction = record.text(QStringLiteral("YstckK")).trimmed();
    if (options.individualYardstick && !correction.isEmpty())
        yardstick += correction;
    return yardstick;
}

// record.find positions the shared EntryData on the entry's key. Every later record.text, number
// and person call reads that row, so find must come before them. The ranks, points and race
// results always come from the scoring entry, whatever find returns.
ListBoat boatOf(const scoring::ScoringEntry& entry, const ResultsList& list,
                const ResultsListRequest& request, EntryData& record,
                const RegattaListOptions& options) {
    ListBoat boat;
    boat.entered = record.find(entry.key); // a boat missing from the table keeps its results
    boat.rank = entry.overallRank;
    boat.country = entry.country;
    boat.sailNumber = entry.sailNumber;
    // When the yacht-name option is off, Sonstiges is read instead; ResultsList.boatNamePlace
    // decides whether either one is shown.
    boat.boatName = options.yachtName ? record.text(QStringLiteral("YachtName"))
                                      : record.text(QStringLiteral("Sonstiges"));
    boat.helmsman = listPerson(record.person(1), options.nameStructure);
    // Persons 2 to 6 go into crew[0] to crew[4], all five slots filled whatever the class's crew
    // size.
    for (int member = 2; member <= 6; ++member)
        boat.crew[size_t(member - 2)] = listPerson(record.person(member), options.nameStructure);
    boat.boatType = record.text(QStringLiteral("Boot"));
    boat.handicap = handicapText(record, list, options);
    boat.plt = store::formatNumber(record.number(QStringLiteral("PLT")), 15, 3);
    boat.pld = store::formatNumber(record.number(QStringLiteral("PLD")), 15, 1);
    // Copies every slot up to scoring::MaxRaces, not only the printed races. boat.race(n) indexes
    // races[n - 1], an array of 15, so MaxRaces must not exceed 15.
    for (int race = 1; race <= scoring::MaxRaces; ++race) {
        const scoring::RaceSlot& slot = entry.race(race);
        ListRaceResult& result = boat.race(race);
        result.code = slot.code.trimmed();
        result.rank = slot.computedRank;
        result.sailedRank = slot.sailedRank;
        result.points = slot.racePoints;
        result.discarded = slot.discarded;
        result.penalty = slot.redressPoints;
        result.elapsed = slot.sailedTime;
        result.corrected = slot.correctedTime;
    }
    boat.total = entry.totalPoints;
    boat.rankingListPoints = entry.rankingListPoints;
    // Only the prize-giving and press lists show the full club name.
    if (isPrizeList(request.listType) && request.clubName &&
        !boat.helmsman.club.trimmed().isEmpty())
        boat.fullClubName =
            request.clubName(boat.helmsman.club.toUpper(), boat.helmsman.dsv.toUpper());
    // The town is taken for every boat from StmPLZOrt, whether or not the list shows home towns.
    boat.homeTown = homeTownOf(record.text(QStringLiteral("StmPLZOrt")));
    return boat;
}

// A missing protocol gives a default ListRaceData with recorded false and empty texts. StartDatum
// is cut to its first six characters for date. A value that is only ".  ." after trimming counts
// as no date, both for date and for fullDate. units.wind picks one of three wind-strength fields,
// and units.course picks one of two course-length fields.
ListRaceData raceDataOf(const Record& protocol, const Units& units) {
    ListRaceData data;
    if (!protocol.exists())
        return data;
    const QString date = protocol.text(QStringLiteral("StartDatum")).left(6);
    data.date = date.trimmed() == QLatin1String(".  .") ? QString() : date;
    data.start = protocol.text(QStringLiteral("WfStart"));
    data.firstFinish = protocol.text(QStringLiteral("ZielErster"));
    data.end = protocol.text(QStringLiteral("WfEnde"));
    data.windDirection = protocol.text(QStringLiteral("WindRichtung"));
    const char* const windFields[] = {"WindSt", "WindStaerke", "WindStKn"};
    data.windStrength = protocol.text(QString::fromLatin1(windFields[units.wind - 1]));
    data.courseLength =
        protocol.text(units.course == 1 ? QStringLiteral("BahnL") : QStringLiteral("BahnLaenge"));
    data.averageSpeed = protocol.text(QStringLiteral("MGeschw"));
    data.current = protocol.text(QStringLiteral("StromG"));
    data.recorded = true;
    data.fullDate = protocol.text(QStringLiteral("StartDatum")).trimmed();
    if (data.fullDate == QLatin1String(".  ."))
        data.fullDate.clear();
    data.status = protocol.text(QStringLiteral("WfArt"));
    return data;
}

// Both numbers are zero-padded to at least two digits. Example: class 7, race 3 gives "0703G1"; a
// number above 99 widens the key.
QString protocolKey(int classNumber, int race) {
    return QStringLiteral("%1%2G1")
        .arg(classNumber, 2, 10, QLatin1Char('0'))
        .arg(race, 2, 10, QLatin1Char('0'));
}

// List 131 takes only its requested race, without checking its mark. Other lists take each race
// from 1 to the smaller of raceCapacity and scoring::MaxRaces whose mark says it is scored, in
// ascending order. Example: capacity 15 with marks on races 1, 2 and 4 gives {1, 2, 4}.
std::vector<int> racesOf(const scoring::WorkingSet& results, const ResultsListRequest& request) {
    if (request.listType == 131)
        return {request.race};
    std::vector<int> races;
    for (int race = 1; race <= std::min(request.raceCapacity, scoring::MaxRaces); ++race) {
        if (results.marks.marked(race))
            races.push_back(race);
    }
    return races;
}

} // namespace

// The regatta record, options and units are read once and passed to each step. Boats are built
// after list.scoredAs is set, because handicapText reads it from the half-filled list.
ResultsList collectResultsList(const ResultsListRequest& request,
                               const scoring::WorkingSet& results, store::RegattaViews& views) {
    const Record regatta = Record::first(views.regatta.table());
    const RegattaListOptions options = readRegattaListOptions(views.regatta);
    const Units units = readUnits(regatta);
    const store::ClassSlot& slot = results.scoredClass();
    const Record classRecord = Record::byKey(views.klassen.table(), results.classNumber);

    ResultsList list;
    list.listType = request.listType;
    list.headings = request.headings;
    list.english = request.english;
    list.regattaName = regatta.text(QStringLiteral("RegName"));
    list.title = request.title;
    list.timestamp = request.timestamp;
    list.regattaDate = regatta.text(QStringLiteral("RegDatum"));
    list.raceOfficer = regatta.text(QStringLiteral("WfLeiter"));
    list.juryInUse = options.jury;
    list.juryChairman = regatta.text(QStringLiteral("SchiedsrName"));
    list.organizerAbbreviation = request.organizer.abkuerzung;
    list.organizerName = request.organizer.name;
    list.organizerStreet = request.organizer.strasse;
    list.organizerPlace = request.organizer.ort;
    list.organizerPhone = request.organizer.tel;
    list.racingArea = request.organizer.revier;
    list.scoringSystem = request.scoringSystem;
    list.scoringKindLabel = request.scoringKindLabel;
    list.scoringKind = request.scoringKind;
    list.status = request.status;
    // Extra margins apply only when MarginsErweit is set. Top and bottom are rounded down to whole
    // millimetres, and resultsPageSetup adds them to its base margins.
    if (regatta.boolean(QStringLiteral("MarginsErweit")))
        list.extraMarginsMm =
            QMarginsF(0, std::floor(regatta.number(QStringLiteral("TopMargin"))), 0,
                      std::floor(regatta.number(QStringLiteral("BottomMargin"))));

    list.className = slot.name;
    list.scoredAs = slot.scoringKind();
    list.kangaroo = slot.kangaroo;
    list.medalFinal = slot.finalSeries;
    list.rankingList = slot.rlWert;
    // clamp keeps crewSize in 1 to 6, so it never asks for more than the helmsman and five crew
    // slots.
    list.crewSize = std::clamp<int>(slot.crewSize, 1, 6);
    list.crewSideBySide = options.crewSideBySide;
    list.birthYears = classRecord.boolean(QStringLiteral("Jahrgang"));
    list.dsvSuppressed = options.dsvSuppressed;
    list.countryInUse = options.country;
    // A boat-name column exists only when one of the two options is set. When both are, the yacht
    // name wins for the heading, as it does in boatOf.
    if (options.yachtName || options.hullNumber) {
        list.boatNamePlace =
            options.boatNameAlone() ? BoatNamePlace::Alone : BoatNamePlace::CrewLine;
        list.boatNameHeading = options.yachtName ? list.heading(Heading::BoatName) : QStringLiteral("Rumpf-Nr");
    }
    list.races = racesOf(results, request);
    list.singleRace = request.race;
    // The first race marked '3' becomes finalRace; the finalRace == 0 test ignores later ones.
    // Every race up to MaxRaces is scanned, not only the printed ones.
    for (int race = 1; race <= scoring::MaxRaces; ++race) {
        if (results.marks[race] == '3' && list.finalRace == 0)
            list.finalRace = race;
    }

    // In the list's language: the scoring run wrote its legend in the
    // regatta's, which the list may override.
    list.legend = scoring::scoreLegend(results.legend, request.english);
    // endOfList is a bit set. Example: 3 turns on wind data and race times but leaves notes off.
    list.windData = request.endOfList & 1;
    list.raceTimes = request.endOfList & 2;
    list.notes = request.endOfList & 4;
    list.classNotes = request.notes;
    // Protocols are looked up only for the printed races; every other raceData slot keeps recorded
    // false.
    for (int race : list.races) {
        const Record protocol =
            Record::byKey(views.wf.table(), protocolKey(results.classNumber, race));
        list.raceData[size_t(race - 1)] = raceDataOf(protocol, units);
    }

    list.prizeBoats = request.prizeBoats;
    list.withoutClub = request.withoutClub;
    list.homeTown = request.homeTown;
    list.boats.reserve(results.entries.size());
    // One EntryData serves all boats; boatOf moves it with find for each entry.
    EntryData record(views);
    for (const scoring::ScoringEntry& entry : results.entries)
        list.boats.push_back(boatOf(entry, list, request, record, options));
    // classTeamsOf walks results.entries in the same order as the loop above. The overlay
    // therefore needs teams.result.boats to hold at least one entry per boat, in entry order.
    // teamDiscards comes from classTeamsOf and is 0 when the class counts best boats.
    if (request.listType == TeamList) {
        const ClassTeams teams = classTeamsOf(results, views, request.teamDiscards);
        list.teams = teams.result;
        list.teamDiscards = teams.discards;
        for (size_t i = 0; i < list.boats.size(); ++i)
            list.boats[i].team = teams.result.boats[i];
    }
    return list;
}

// The units are read again from the regatta's first record, so a single protocol can be fetched
// without building a list. A missing protocol gives recorded false.
ListRaceData raceProtocol(store::RegattaViews& views, int classNumber, int race) {
    const Units units = readUnits(Record::first(views.regatta.table()));
    return raceDataOf(Record::byKey(views.wf.table(), protocolKey(classNumber, race)), units);
}

// The list is built first and the graphics are added after. The web address is trimmed, so an
// address of blanks counts as empty.
ResultsList collectResultsList(const ResultsListRequest& request,
                               const scoring::WorkingSet& results, store::RegattaViews& views,
                               store::Ui& ui) {
    ResultsList list = collectResultsList(request, results, views);
    const ReportGraphics graphics =
        loadReportGraphics(views.regatta, request.logoFolder, request.footerFile, ui);
    list.logo = graphics.logo;
    list.logoShape = graphics.logoShape;
    list.footer = graphics.footer;
    list.webAddress = request.webAddress.trimmed();
    return list;
}

} // namespace output
