/*
 * Builds a sample regatta in a file group and can write it out as a new regatta file. Example
 * fills the tables in a fixed order: the regatta record, then one class at a time, its class row
 * and race rows before its boats and results. Every row goes through insert, which maps field
 * names onto the table's layout. writeExampleRegatta makes a new group in a temporary folder and
 * fills it. It saves under the target name through a Ui whose save dialog answers with that name.
 * A store error or failed save discards the group.
 */
#include "entry/exampleregatta.h"

#include "scoring/resultcode.h"
#include "scoring/timetext.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/ui.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>

namespace entry {

namespace {

using store::Table;
using store::TableId;

// addBoat picks names by index arithmetic modulo these sizes: 40 surnames and 20 first names.
const QStringList surnames = {
    "Albers",  "Becker",   "Claussen", "Dittmann", "Ehlers",  "Fischer", "Gerdes",  "Hansen",
    "Iversen", "Jacobsen", "Krüger",   "Lorenzen", "Möller",  "Nissen",  "Otten",   "Petersen",
    "Quast",   "Rohde",    "Schulz",   "Thiele",   "Ulrich",  "Voss",    "Wagner",  "Xander",
    "Zimmer",  "Brandt",   "Carstens", "Dreyer",   "Engel",   "Franke",  "Grote",   "Hinz",
    "Jensen",  "Kruse",    "Lange",    "Martens",  "Neumann", "Paulsen", "Reimers", "Stein"};
const QStringList firstNames = {"Anna",   "Ben", "Clara", "David",  "Emma",  "Finn", "Greta",
                                "Hannes", "Ida", "Jonas", "Kira",   "Lukas", "Mia",  "Nils",
                                "Paula",  "Ole", "Rieke", "Svenja", "Tom",   "Ute"};
// Club i pairs with clubNumbers[i], so both lists must keep the same length and order.
const QStringList clubs = {"KYC", "SVAOe", "FSC", "MYC", "SCE", "WVH", "BYC", "SVS"};
// Their federation numbers in the shipped club file, as the entry form
// fills them in from it.
const QStringList clubNumbers = {"ZV901", "ZV902", "ZV903", "ZV904",
                                 "ZV905", "ZV906", "ZV907", "ZV908"};

// The row is as wide as the layout, and fields not named stay default. A name the layout lacks
// throws StoreError naming it, checked in the map's key order, and this stops the whole fill.
void insert(Table& table, const QVariantMap& fields) {
    store::Row row(table.layout().fieldCount());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = table.layout().fieldIndex(it.key());
        if (index < 0)
            throw store::StoreError(QStringLiteral("Feld fehlt: ") + it.key());
        row[index] = it.value();
    }
    table.insertRow(row);
}

// One class of the example: its Klassen row values, how many boats, races and discards, whether it
// counts for the ranking list, and its crew size as text.
struct ExampleClass {
    int number;
    QString name, wertArt, wArt, ergArt, eArt, punkte;
    int boats, races, discards;
    bool rankingList;
    QString crew;
    QString startTimes; // one TimeText per race
};

class Example {
public:
    explicit Example(store::FileGroup& group) : group_(group) {}

    // The classes are filled one after another; each inserts its class and races before the boats
    // and results that refer to them.
    void fill() {
        regattaRecord();
        oneDesign();
        yardstick();
        orcTimeOnTime();
        bonusPoints();
    }

private:
    Table& table(TableId id) { return *group_.table(id); }

    // Updates the first existing regatta row field by field instead of inserting a new one.
    void regattaRecord() {
        Table& t = table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row row = t.row(id);
        auto set = [&](const char* field, const QVariant& value) {
            row[t.layout().fieldIndex(QLatin1String(field))] = value;
        };
        set("RegName", QStringLiteral("Beispiel-Regatta"));
        set("RegDatum", QStringLiteral("12.-14.06.2026"));
        set("WfLeiter", QStringLiteral("Petra Wettfahrt"));
        set("Land", true);
        set("LastLK", QStringLiteral("GER"));
        set("Sprache", QStringLiteral("Deutsch"));
        set("RegBemerk", QStringLiteral("Beispieldaten zum Ausprobieren."));
        t.updateRow(id, row);
    }

    void addClass(const ExampleClass& k) {
        // StartZeit and Gewert_Wf are fixed-width texts. StartZeit pads the class's times with
        // "00:00:00" and cuts to 120 characters, 15 slots of eight. Gewert_Wf puts a '1' per race
        // and fills to 15 with '0', so six races give "111111000000000". Q_Fakt is 1 for
        // ranking-list classes, else 0.
        insert(table(TableId::Klassen),
               {{"KlNr", k.number},
                {"KlName", k.name},
                {"Wert_Art", k.wertArt},
                {"W_Art", k.wArt},
                {"Erg_Art", k.ergArt},
                {"E_Art", k.eArt},
                {"Pkt_System", k.punkte},
                {"RL_Wert", k.rankingList},
                {"Q_Fakt", k.rankingList ? 1.0 : 0.0},
                {"Msch_St", k.crew},
                {"Kl_Art", "P"},
                {"Anz_Segler", k.boats},
                {"ZtVersatz", QString(24, QLatin1Char('0'))},
                {"StartZeit", (k.startTimes + QStringLiteral("00:00:00").repeated(15)).left(120)},
                {"Gewert_Wf", QString(k.races, QLatin1Char('1')).leftJustified(15, '0')},
                {"Anz_Strei", k.discards},
                {"PrimWert", true},
                {"Erg_Status", 1},
                {"WeDetails", 1}});
        // One Wf row per race, keyed by composeKlWf. StartDatum's day number advances every second
        // race. WfStart takes the first five characters (hours and minutes) of that race's
        // eight-character slot in startTimes.
        for (int race = 1; race <= k.races; ++race) {
            // The course length cycles through 2.0, 2.4, 2.8 and 3.2 miles by class and race. For
            // class 1, race 1: (1+1)%4 = 2 gives 2.8. BahnL is that times 1.852, and both are
            // written with a decimal comma.
            const double miles = 2.0 + 0.4 * ((k.number + race) % 4);
            insert(table(TableId::Wf),
                   {{"KlWf", store::composeKlWf(k.number, QString::number(race),
                                                QStringLiteral("Gültige Wf"), 1)},
                    {"KlNr", QString::number(k.number)},
                    {"WfNr", QString::number(race)},
                    {"WfArt", QStringLiteral("Gültige Wf")},
                    {"StartDatum", QStringLiteral("%1.06.26").arg(12 + (race - 1) / 2)},
                    {"WfStart", k.startTimes.mid(8 * (race - 1), 5)},
                    {"WindStaerke", QString::number(3 + race % 2)},
                    {"WindRichtung", race % 2 ? QStringLiteral("W-NW") : QStringLiteral("SW")},
                    {"BahnLaenge", QString::number(miles, 'f', 1).replace('.', ',')},
                    {"BahnL", QString::number(miles * 1.852, 'f', 1).replace('.', ',')}});
        }
    }

    // A boat of class k, the n-th of the example (names and clubs rotate).
    QString addBoat(const ExampleClass& k, int n, const QString& sail, const QVariantMap& extra) {
        // Boats with n%9 == 4 (n = 4, 13, 22...) get the other country. The key joins sail number,
        // country and class. LNr counts boats across all classes, starting at 1.
        const QString country = n % 9 == 4 ? QStringLiteral("DEN") : QStringLiteral("GER");
        const QString key = store::composeSSNr(sail, country, k.number);
        // Names, clubs and birth years rotate with n and the class number. StmJG runs 70 to 95 in
        // steps of 5, so n = 3 gives "85". StmClub and StmDSV use the same index, keeping club and
        // number paired.
        QVariantMap fields = {{"SSNr", key},
                              {"LNr", ++boatCount_},
                              {"Nat", country},
                              {"SNr", sail},
                              {"StmName", surnames[(n * 7 + k.number) % surnames.size()]},
                              {"StmVName", firstNames[(n * 3 + k.number) % firstNames.size()]},
                              {"StmJG", QString::number(70 + (n * 5) % 30)},
                              {"StmClub", clubs[(n + k.number) % clubs.size()]},
                              {"StmDSV", clubNumbers[(n + k.number) % clubs.size()]},
                              {"PKl", QString::number(k.number)},
                              {"MeldeKarte", true},
                              {"CheckIn", true},
                              {"StGeld", 40.0}};
        // Classes with a crew size of two or more ("2", "5") also get a Vsch person, who takes the
        // helmsman's club and number.
        if (k.crew.toInt() >= 2) {
            fields["VschName"] = surnames[(n * 11 + 3) % surnames.size()];
            fields["VschVName"] = firstNames[(n * 5 + 1) % firstNames.size()];
            fields["VschClub"] = fields["StmClub"];
            fields["VschDSV"] = fields["StmDSV"];
        }
        // The extra fields override the defaults, so each class sets its own Boot, Ystck,
        // YachtName or ILC.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            fields[it.key()] = it.value();
        insert(table(TableId::Segler), fields);
        // Every entry has its crew record, as entries typed in get one.
        if (Table* crew = group_.table(TableId::Crew))
            insert(*crew, {{"SSNr", key}});
        return key;
    }

    void addResult(const QString& key, int race, const QVariantMap& values) {
        // A result names its race as both Wfx and Wf and repeats the sail number and country taken
        // back out of the key; values may override any of them.
        QVariantMap fields = {{"SSNr", key},
                              {"Wfx", race},
                              {"Wf", race},
                              {"SNr", store::sailNumberOfKey(key)},
                              {"Nat", store::countryOfKey(key)}};
        for (auto it = values.begin(); it != values.end(); ++it)
            fields[it.key()] = it.value();
        insert(table(TableId::Ergeb), fields);
    }

    // Opti A: 25 boats, six races, places typed. Each race has its story.
    void oneDesign() {
        const ExampleClass k{1,
                       "Opti A",
                       "K",
                       "Klassen-Wertung",
                       "R",
                       "Rangplatz",
                       "LPS",
                       25,
                       6,
                       1,
                       true,
                       "1",
                       QStringLiteral("10:00:00").repeated(6)};
        addClass(k);
        QStringList keys;
        // Sail numbers start at 1201 and step by 37.
        for (int n = 0; n < k.boats; ++n)
            keys << addBoat(k, n, QString::number(1201 + n * 37), {{"Boot", "Optimist"}});
        // The codes of the series: race -> boat -> code.
        const QMap<int, QMap<int, QString>> codes = {{1, {{20, "DNF"}}},
                                                     {2, {{3, "OCS"}, {24, "DNC"}}},
                                                     {3, {{22, "DNA"}, {7, "RDG"}}},
                                                     {4, {{22, "DNA"}, {11, "ZFP"}}},
                                                     {5, {{22, "DNA"}, {15, "DNF"}}},
                                                     {6, {{22, "DNA"}, {24, "DNC"}}}};
        for (int race = 1; race <= k.races; ++race) {
            // A different finishing order each race, the strong boats ahead.
            QList<int> order;
            for (int n = 0; n < k.boats; ++n)
                order << n;
            // Sort key a + (a*race*7)%9 keeps low n near the front but shuffles them by up to
            // eight. In race 1, boat 1 scores 1+7 = 8 and boat 2 scores 2+5 = 7, so boat 2
            // finishes ahead. The stable sort keeps ties in n order.
            std::stable_sort(order.begin(), order.end(), [race](int a, int b) {
                return a + (a * race * 7) % 9 < b + (b * race * 7) % 9;
            });
            int place = 0;
            for (int i = 0; i < order.size(); ++i) {
                const int boat = order[i];
                // Boats without a code in this race get an empty code.
                const QString code = codes.value(race).value(boat);
                QVariantMap result;
                if (!code.isEmpty())
                    result["DNF"] = code;
                // A boat takes a place when it has no code or its code keeps the finishing place.
                // Other boats are skipped, so the places stay consecutive.
                const bool sails = code.isEmpty() || scoring::codeHas(code, scoring::KeepsFinishingPlace);
                if (sails) {
                    ++place;
                    // Race 2: the boats in fourth and fifth place cross together.
                    const int typed = race == 2 && place == 5 ? 4 : place;
                    // The fifth place is typed as 4, giving two boats on 4 and none on 5.
                    result["GesegRang"] = QString::number(typed);
                }
                // Redress codes get 3.5 points, typed with a decimal comma. Penalty-count codes
                // set ReserveS to 1.
                if (scoring::codeHas(code, scoring::TakesRedressPoints))
                    result["WiedgutPkt"] = QStringLiteral("3,5");
                if (scoring::codeHas(code, scoring::PenaltyCount))
                    result["ReserveS"] = 1;
                addResult(keys[boat], race, result);
            }
        }
    }

    // Dinghies of several types on a yardstick, finishing times as clock times.
    void yardstick() {
        const ExampleClass k{2,
                       "Jollen Yardstick",
                       "Y",
                       "Yardstick-Wertung",
                       "U",
                       "Uhrzeit",
                       "LPS",
                       8,
                       3,
                       0,
                       false,
                       "2",
                       "11:00:0014:00:0010:30:00"};
        addClass(k);
        // One type and yardstick per boat, read as types[n], so the class's boat count must not
        // exceed the eight entries.
        const QList<QPair<QString, int>> types = {
            {"Pirat", 113}, {"Korsar", 100}, {"420er", 106},   {"Laser", 113},
            {"505er", 95},  {"Finn", 110},   {"O-Jolle", 114}, {"Flying Dutchman", 90}};
        for (int n = 0; n < k.boats; ++n) {
            // The offset n+40 moves the name, club and country rotation away from the first
            // class's boats.
            const QString key =
                addBoat(k, n + 40, QString::number(311 + n * 53),
                        {{"Boot", types[n].first}, {"Ystck", QString::number(types[n].second)}});
            for (int race = 1; race <= k.races; ++race) {
                // Roughly the same corrected time for everybody, spread a little.
                const int start = scoring::toSeconds(k.startTimes.mid(8 * (race - 1), 8));
                const int elapsed = 3000 * types[n].second / 100 + ((n * 97 + race * 41) % 240);
                QVariantMap result = {{"GestopZeit", scoring::toTimeText(start + elapsed)},
                                      {"GesegZeit", scoring::toTimeText(elapsed)}};
                // Boat 5 in race 3 gets only DNF and no times.
                if (race == 3 && n == 5)
                    result = {{"DNF", "DNF"}};
                addResult(key, race, result);
            }
        }
    }

    // Keelboats under ORC Club time on time, stopwatch times from the start.
    void orcTimeOnTime() {
        const ExampleClass k{3,
                       "ORC Club",
                       "I",
                       "ORC-Club  Zeit/Zeit",
                       "Z",
                       "Gestoppte Zeit",
                       "LPS",
                       6,
                       3,
                       0,
                       false,
                       "5",
                       QStringLiteral("00:00:00").repeated(3)};
        addClass(k);
        // One factor per boat, stored as ILC and read as tmf[n]; the six entries must cover every
        // boat, as must the six yacht names.
        const QList<double> tmf = {0.9312, 0.9875, 1.0125, 0.8864, 0.9540, 1.0420};
        for (int n = 0; n < k.boats; ++n) {
            const QString key =
                addBoat(k, n + 60, QString::number(4400 + n * 11),
                        {{"Boot", n % 2 ? "X-332" : "Dehler 34"},
                         {"YachtName", QStringList{"Albatros", "Brise", "Chinook", "Delphin",
                                                   "Elbe", "Fortuna"}[n]},
                         {"ILC", tmf[n]}});
            // The crew record that addBoat made is found by the entry key and given persons four
            // and five.
            if (Table* crew = group_.table(TableId::Crew)) {
                const store::RowId id = crew->findByKey({key});
                store::Row row = crew->row(id);
                auto set = [&](const char* field, const QString& value) {
                    row[crew->layout().fieldIndex(QLatin1String(field))] = value;
                };
                set("Crew4Name", surnames[(n * 13 + 5) % surnames.size()]);
                set("Crew4VName", firstNames[(n * 7 + 2) % firstNames.size()]);
                set("Crew5Name", surnames[(n * 17 + 9) % surnames.size()]);
                set("Crew5VName", firstNames[(n * 11 + 4) % firstNames.size()]);
                crew->updateRow(id, row);
            }
            for (int race = 1; race <= k.races; ++race) {
                // Elapsed is 5400 seconds divided by the factor plus a spread of 0 to 299, so a
                // higher factor gives a shorter time. Boat 0, race 1: int(5400/0.9312) = 5798,
                // plus 29 gives 5827. With every start at 00:00:00 both times are equal.
                const int elapsed = int(5400 / tmf[n]) + (n * 61 + race * 29) % 300;
                addResult(key, race,
                          {{"GestopZeit", scoring::toTimeText(elapsed)},
                           {"GesegZeit", scoring::toTimeText(elapsed)}});
            }
        }
    }

    // A two-handed dinghy class under the bonus-point system.
    void bonusPoints() {
        const ExampleClass k{4,
                       "470er",
                       "K",
                       "Klassen-Wertung",
                       "R",
                       "Rangplatz",
                       "BPS",
                       10,
                       4,
                       0,
                       true,
                       "2",
                       QStringLiteral("13:00:00").repeated(4)};
        addClass(k);
        for (int n = 0; n < k.boats; ++n) {
            const QString key =
                addBoat(k, n + 80, QString::number(5101 + n * 7), {{"Boot", "470er"}});
            for (int race = 1; race <= k.races; ++race) {
                // Places rotate as (n + 3*race) % 10 + 1, so each race holds places 1 to 10 once
                // with no ties. Boat 2 in race 1 is sixth.
                const int place = (n + race * 3) % k.boats + 1;
                QVariantMap result = {{"GesegRang", QString::number(place)}};
                // Boat 2 in race 4 is disqualified and gets no place.
                if (race == 4 && n == 2)
                    result = {{"DNF", "DSQ"}};
                addResult(key, race, result);
            }
        }
    }

    store::FileGroup& group_;
    int boatCount_ = 0;
};

// The user's messages, with the target name for the save dialog.
class SaveAsUi : public store::Ui {
public:
    SaveAsUi(store::Ui& ui, QString target) : ui_(ui), target_(std::move(target)) {}
    // Messages and the wait cursor pass through to the user's Ui.
    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override {
        return ui_.message(icon, text, buttons);
    }
    // The open dialog answers empty and the save dialog answers the fixed target, so saving never
    // asks the user for a name.
    QString openFileName(const store::FileDialog&) override { return QString(); }
    QString saveFileName(const store::FileDialog&) override { return target_; }
    void setWaitCursor(bool on) override { ui_.setWaitCursor(on); }

private:
    store::Ui& ui_;
    QString target_;
};

} // namespace

void fillExampleRegatta(store::FileGroup& group) {
    Example(group).fill();
}

bool writeExampleRegatta(const QString& folder, store::Ui& ui, const QString& fileName) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder),
                   store::Buttons::Ok);
        return false;
    }
    // The group's working files go to a temporary folder, removed when scratch goes out of scope;
    // only the saved file lands in folder.
    QTemporaryDir scratch;
    SaveAsUi saveAs(ui, QDir(folder).absoluteFilePath(fileName));
    store::FileGroup group(saveAs);
    group.setWorkingFolder(scratch.path());
    group.setLastFolder(scratch.path());
    // When newGroup fails, this function returns false with no message of its own.
    if (!group.newGroup())
        return false;
    try {
        // The crew table is ensured before filling, so every boat gets its crew record and the
        // crew names can be written.
        if (!group.ensureCrewTable())
            throw store::StoreError(QStringLiteral("Crew"));
        fillExampleRegatta(group);
    } catch (const store::StoreError& error) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Die Beispiel-Regatta kann nicht angelegt werden: ") +
                       error.text(),
                   store::Buttons::Ok);
        // Any StoreError, such as a field missing from a layout, is reported, and the half-filled
        // group is discarded.
        group.discard();
        return false;
    }
    if (!group.save()) {
        group.discard();
        return false;
    }
    // Closed only after a successful save.
    group.close();
    return true;
}

} // namespace entry
