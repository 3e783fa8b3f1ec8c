#include "classesfixture.h"
#include "entry/entriespresenter.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/schema.h"

#include <QSignalSpy>
#include <QtTest>

using entry::EntriesPresenter;
using entry::EntryMode;
using store::Answer;
using store::Icon;
using store::TableId;
using Command = EntriesPresenter::Command;

namespace {

const QString duplicateText = QStringLiteral(
    "Diese Segel-Nummer ist unter diesem Nationalitäts-Kennzeichen\rin dieser Klasse bereits "
    "vorhanden! \rGleiche Segel-Nummern sind nur mit unterschiedlichen\rNationalitäts-Kennzeichen "
    "oder in unterschiedlichen Klassen erlaubt.");

// Classes 1 (dinghies, birth years), 2 (crew of four), 3 and 4 (primary)
// and 5 (secondary) in a new group, with the entries tab's presenter.
struct EntriesFixture : ClassesFixture {
    EntriesPresenter entries{group, rules, ui};

    EntriesFixture() {
        addClassRecord(1, "Opti", {{"Jahrgang", true}, {"Msch_St", "1"}});
        addClassRecord(2, "Kielboot", {{"Msch_St", "4"}});
        addClassRecord(3, "Laser", {});
        addClassRecord(4, "Finn", {});
        addClassRecord(5, "Jugend", {{"Kl_Art", "S"}});
        rules.classTable().reload(group.views().klass);
        ui.clear();
    }

    void addClassRecord(int number, const QString& name, QVariantMap fields) {
        fields.insert("KlNr", number);
        fields.insert("KlName", name);
        if (!fields.contains("Kl_Art"))
            fields.insert("Kl_Art", "P");
        fields.insert("Wert_Art", "K");
        fields.insert("Erg_Art", "R");
        insertRow(TableId::Klassen, fields);
    }
    // Types a new entry as a user would: country, then the sail number,
    // whose leaving posts it.
    bool add(const QString& sailNumber, const QString& country = "GER") {
        entries.run(Command::Insert);
        type("Nat", country);
        return type("SNr", sailNumber) && !entries.isEditing();
    }
    bool type(const QString& field, const QString& text) {
        entries.typeField(field, text);
        return entries.leaveField(field, text);
    }
    store::View& segler() { return group.views().segler; }
    QString key() { return segler().text("SSNr"); }
    QStringList column(TableId id, const QString& field) {
        store::Table& table = *group.table(id);
        QStringList values;
        for (const store::RowId row : table.rowIds())
            values << table.row(row).value(table.layout().fieldIndex(field)).toString();
        values.sort();
        return values;
    }
    void addResult(const QString& key, int race) {
        insertRow(TableId::Ergeb, {{"SSNr", key},
                                   {"Wfx", race},
                                   {"Wf", race},
                                   {"SNr", store::sailNumberOfKey(key)},
                                   {"Nat", store::countryOfKey(key)}});
    }
};

// Every text of an entry at its longest, with letters in the sail number
// and umlauts wherever a name or place may have them, in the order a user
// types them. The address texts come from the address dialog.
struct LongestText {
    const char* field;
    const char* text;
    bool address = false;
};
const LongestText longestTexts[] = {
    {"Nat", "AUT"},
    {"SNr", "AUT12345XY"},
    {"YachtName", "Große Überfahrt!"},
    {"StmName", "Müller-Lüdenscheidtß"},
    {"StmVName", "Hans-Jürgen Ötö"},
    {"StmJGL", "12.07.85"},
    {"StmJG", "85"},
    {"StmClub", "SCÖÄÜ-1a"},
    {"StmDSV", "Z9011"},
    {"VschName", "Weiß-Schönefeldäöüß1"},
    {"VschVName", "Änne-Marie Öhrü"},
    {"VschJGL", "01.02.03"},
    {"VschJG", "03"},
    {"VschClub", "KYÄ-Düne"},
    {"VschDSV", "B1234"},
    {"Vsch2Name", "Überall-Großkreutzer"},
    {"Vsch2VName", "Jörg Ümit Ärzte"},
    {"Vsch2JGL", "31.12.99"},
    {"Vsch2JG", "99"},
    {"Vsch2Club", "ÜSV-Kiel"},
    {"Vsch2DSV", "K0001"},
    {"Crew4Name", "Öllerer-Jäger-Häußer"},
    {"Crew4VName", "Ülrike-Änne Öz."},
    {"Crew4JGL", "29.02.00"},
    {"Crew4JG", "00"},
    {"Crew4Club", "SVÄÖ-Süd"},
    {"Crew4DSV", "S4444"},
    {"Crew5Name", "Größenwahn-Übelacker"},
    {"Crew5VName", "Björn-Ødegård Ä"},
    {"Crew5JGL", "15.06.77"},
    {"Crew5JG", "77"},
    {"Crew5Club", "WSV-Müri"},
    {"Crew5DSV", "W5555"},
    {"Crew6Name", "Schäfer-Füßlein-Öhri"},
    {"Crew6VName", "Gänseblümchen Ü"},
    {"Crew6JGL", "24.12.64"},
    {"Crew6JG", "64"},
    {"Crew6Club", "YCÄÖÜßäö"},
    {"Crew6DSV", "Y6666"},
    {"Boot", "Drachen Klassik Überführung ÄÖ"},
    {"YstckK", "-9"},
    {"YKGrund", "Rümpfe älter ÖÜß"},
    {"SK1", "15"},
    {"Tage", "9"},
    {"ZArt", "U"},
    {"StmStrasse", "Große Ölmühlenstraße 123 Hof Ü", true},
    {"StmPLZOrt", "12345 Übersee-Äußere Möwenbuch", true},
    {"StmTel", "+49 4321 987654Ä", true},
    {"StmEMail", "hans-jürgen.müller@segelclub-öäü.de", true},
    {"Sonstiges", "RumpfÄÖÜ-123", true},
};

} // namespace

class TestEntriesPresenter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { store::setDecimalSeparator(u','); }

    // --- the class of the view ---

    void refusedClassesEmptyTheView_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString invalid = "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige "
                                "Klassennummern sind 1 bis 15 oder \"A\" für Alle Klassen.";
        QTest::newRow("letter") << "x" << invalid;
        QTest::newRow("sixteen") << "16" << invalid;
        QTest::newRow("missing") << " 9"
                                 << "Die Klassen-Nr. 9 existiert nicht!";
    }
    void refusedClassesEmptyTheView() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("123"));
        QSignalSpy focus(&f.entries, &EntriesPresenter::focusRequested);
        f.ui.clear();
        QVERIFY(!f.entries.applyClass(typed));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.entries.classNumberText(), QString());
        QVERIFY(f.segler().isEmpty());
        QVERIFY(!f.entries.isFieldEnabled("SNr"));
        QCOMPARE(focus.last().at(0).toString(), QString("Ed2KlNr"));
    }

    void allClassesAndASecondaryClass() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("123"));
        QVERIFY(f.entries.applyClass("4"));
        QVERIFY(f.add("7"));
        QCOMPARE(f.segler().count(), 1);
        QVERIFY(!f.entries.isFieldEnabled("PKl"));

        QVERIFY(f.entries.applyClass("a"));
        QCOMPARE(f.entries.classNumberText(), QString("  A"));
        QCOMPARE(f.entries.className(), QString("    >>>  Alle Klassen  <<<"));
        QCOMPARE(f.segler().count(), 2);
        QVERIFY(f.entries.isFieldEnabled("PKl"));
        // Running numbers follow the view.
        QCOMPARE(f.segler().valueAt(1, "LNr").toInt(), 2);

        f.ui.clear();
        QVERIFY(f.entries.applyClass("5"));
        QCOMPARE(f.entries.mode(), EntryMode::Search);
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages[0].icon, Icon::Information);
        QVERIFY(f.ui.lastText().startsWith("Die Klassen-Nr  5  kennzeichnet eine sekundäre "
                                           "Wertungsklasse! \rDiese Daten werden hier nur"));
        QVERIFY(!f.entries.isFieldEnabled("SNr"));
        QCOMPARE(f.entries.className(), QString("Jugend  (S)"));
    }

    // --- the key ---

    void keyOfSailNumberCountryAndClass_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("key");
        QTest::newRow("GER") << "GER"
                             << "00       123GER&&&0300";
        QTest::newRow("GB") << "gb"
                            << "00       123GB#&&&0300";
    }
    void keyOfSailNumberCountryAndClass() {
        QFETCH(QString, country);
        QFETCH(QString, key);
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("123", country));
        QCOMPARE(f.key(), key);
        QCOMPARE(f.segler().text("PKl"), QString("3"));
        QCOMPARE(f.segler().integer("LNr"), 1);
    }

    void sameSailNumberOnlyInAnotherClass() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("123"));
        QVERIFY(f.entries.applyClass("4"));
        QVERIFY(f.add("123"));
        QVERIFY(f.entries.applyClass("3"));
        QSignalSpy focus(&f.entries, &EntriesPresenter::focusRequested);
        f.ui.clear();
        QVERIFY(!f.add("123"));
        QCOMPARE(f.ui.texts(), QStringList{duplicateText});
        // The duplicate stays in the panel, never in the table.
        QVERIFY(f.entries.isEditing());
        QCOMPARE(f.group.table(TableId::Segler)->rowCount(), 2);
        QCOMPARE(focus.last().at(0).toString(), QString("EdSNr"));
        // Nor can the tab be left with it.
        QVERIFY(!f.entries.leave());
        QVERIFY(f.entries.run(Command::Cancel));
        QVERIFY(f.entries.leave());
    }

    void entriesWithoutClassGetSerials() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("A"));
        QVERIFY(f.add("77"));
        QVERIFY(f.add("77"));
        QCOMPARE(f.column(TableId::Segler, "SSNr"),
                 (QStringList{"00        77GER&&&0000", "00        77GER&&&0001"}));
    }

    void changedSailNumberCarriesTheResults_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("yes") << Answer::Yes;
        QTest::newRow("no") << Answer::No;
    }
    void changedSailNumberCarriesTheResults() {
        QFETCH(Answer, answer);
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("123"));
        const QString oldKey = f.key();
        f.addResult(oldKey, 1);
        f.addResult(oldKey, 2);
        f.ui.clear();
        f.ui.answers.enqueue(answer);
        f.type("SNr", "124");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages[0].buttons, store::Buttons::YesNo);
        QVERIFY(!f.entries.isEditing());
        const QString newKey = "00       124GER&&&0300";
        const QString kept = answer == Answer::Yes ? newKey : oldKey;
        QCOMPARE(f.column(TableId::Segler, "SSNr"), QStringList{kept});
        QCOMPARE(f.column(TableId::Ergeb, "SSNr"), (QStringList{kept, kept}));
        QCOMPARE(f.column(TableId::Ergeb, "SNr"),
                 (QStringList(2, answer == Answer::Yes ? "124" : "123")));
        QCOMPARE(f.column(TableId::Crew, "SSNr"), QStringList{kept});
    }

    // The longest texts typed into the tab come back the same from the
    // saved files.
    void longestTextsSurviveSaveAndReopen() {
        EntriesFixture f;
        f.addClassRecord(6, "Drachen", {{"Msch_St", "6"}});
        f.addClassRecord(15, "Senioren", {{"Kl_Art", "S"}});
        f.rules.classTable().reload(f.group.views().klass);
        const store::TableLayout segler = store::tableLayout(TableId::Segler);
        const store::TableLayout crew = store::tableLayout(TableId::Crew);
        QVERIFY(f.entries.applyClass("6"));
        QVERIFY(f.entries.run(Command::Insert));
        for (const LongestText& each : longestTexts) {
            const QString field = each.field;
            const store::TableLayout& layout = field.startsWith("Crew") ? crew : segler;
            QCOMPARE(QString(each.text).size(), layout.field(layout.fieldIndex(field)).width);
            if (field == "ZArt") {
                f.entries.choosePaymentKind(each.text);
            } else if (each.address) {
                f.entries.typeField(field, each.text);
            } else {
                QVERIFY2(f.type(field, each.text), each.field);
            }
        }
        QVERIFY(f.entries.acceptAddress());
        QVERIFY(f.ui.messages.isEmpty());

        const QString rFile = f.dir.filePath("Lang.r04");
        f.ui.fileNames.enqueue(rFile);
        QVERIFY(f.group.saveAs());
        QVERIFY(f.group.close());
        QVERIFY(f.group.openFile(rFile));
        f.rules.classTable().reload(f.group.views().klass);
        QVERIFY(f.entries.applyClass("6"));
        QCOMPARE(f.segler().count(), 1);
        QCOMPARE(f.key(), QString("00AUT12345XYAUT&&&0600"));
        for (const LongestText& each : longestTexts)
            QVERIFY2(f.entries.text(each.field) == QString(each.text),
                     qPrintable(QString(each.field) + ": " + f.entries.text(each.field)));
    }

    // --- the fields' checks ---

    void birthDateSetsTheYear() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("1"));
        QVERIFY(f.add("5"));
        QVERIFY(f.type("StmJGL", "12.07.85"));
        QCOMPARE(f.segler().text("StmJG"), QString("85"));
        QVERIFY(f.type("VschJGL", "  .  .  "));
        QCOMPARE(f.segler().text("VschJG"), QString());
        QVERIFY(f.entries.run(Command::Post));
        QCOMPARE(f.segler().text("StmJGL"), QString("12.07.85"));

        f.ui.clear();
        QVERIFY(!f.type("StmJG", "8x"));
        QCOMPARE(f.ui.texts(),
                 QStringList{"Bitte die letzten beiden Stellen des Geburtsjahrganges als "
                             "Ziffern eingeben!"});
        QCOMPARE(f.segler().text("StmJG"), QString());
    }

    void refusedFieldValues_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "<refused>" when refused
        const QString refused = "<refused>";
        QTest::newRow("correction 5") << "YstckK"
                                      << "5"
                                      << "+5";
        QTest::newRow("correction -3") << "YstckK"
                                       << " -3"
                                       << "-3";
        QTest::newRow("correction +0") << "YstckK"
                                       << "+0" << refused;
        QTest::newRow("correction 10") << "YstckK"
                                       << "10" << refused;
        QTest::newRow("correction x") << "YstckK"
                                      << "x" << refused;
        QTest::newRow("team 3") << "Tage"
                                << "3"
                                << "3";
        QTest::newRow("team 0") << "Tage"
                                << "0" << refused;
        QTest::newRow("team 12") << "Tage"
                                 << "12" << refused;
        QTest::newRow("secondary as primary") << "PKl"
                                              << "5" << refused;
        QTest::newRow("primary as secondary") << "SK1"
                                              << "3" << refused;
        QTest::newRow("secondary") << "SK1"
                                   << " 5"
                                   << "5";
        QTest::newRow("missing class") << "PKl"
                                       << "9" << refused;
        QTest::newRow("no class number") << "PKl"
                                         << "0" << refused;
        QTest::newRow("fee") << "StGeld"
                             << "12,5"
                             << "12.5";
        QTest::newRow("TMF") << "ILC"
                             << "0,9312"
                             << "0.9312";
        QTest::newRow("TMF above 2") << "ILC"
                                     << "2,5" << refused;
    }
    void refusedFieldValues() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("A"));
        QVERIFY(f.add("5"));
        QSignalSpy focus(&f.entries, &EntriesPresenter::focusRequested);
        f.ui.clear();
        const bool accepted = f.type(field, typed);
        if (stored != "<refused>") {
            QVERIFY(accepted);
            QVERIFY(f.ui.messages.isEmpty());
            QCOMPARE(f.segler().text(field), stored);
            QVERIFY(f.entries.run(Command::Post));
            return;
        }
        QVERIFY(!accepted);
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.segler().text(field), QString());
        QCOMPARE(focus.last().at(0).toString(), "Ed" + field);
    }

    void classMixUpsAreNamed() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("A"));
        QVERIFY(f.add("5"));
        f.ui.clear();
        f.type("PKl", "5");
        f.type("SK1", "3");
        f.type("YstckK", "x");
        f.type("Tage", "0");
        QCOMPARE(
            f.ui.texts(),
            (QStringList{"Die Klassen-Nr  5  kennzeichnet eine sekundäre Wertungsklasse! "
                         "\rBitte geben Sie hier die Klassen-Nr einer primären "
                         "Wertungsklasse ein.",
                         "Die Klassen-Nr  3  kennzeichnet eine primäre Wertungsklasse! \rBitte "
                         "geben Sie hier die Klassen-Nr einer sekundären Wertungsklasse ein.",
                         "Als Yardstick-Korrektur bitte Werte zwischen  +1 bis +9  oder  -1 "
                         "bis -9  eingeben!",
                         "Zur Kennzeichnung der Teams geben Sie bitte die Ziffern 1 bis 9 "
                         "ein!"}));
    }

    // A primary class typed and posted with the navigator, never left.
    void pendingClassIsCheckedBeforeThePost() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("A"));
        QVERIFY(f.add("5"));
        f.ui.clear();
        f.entries.typeField("PKl", "5");
        QVERIFY(!f.entries.run(Command::Post));
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.segler().text("PKl"), QString());
    }

    // --- several entries at once ---

    void multiSelectionSetsThePendingFields() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("1"));
        QVERIFY(f.add("2"));
        QVERIFY(f.add("3"));
        f.entries.setMode(EntryMode::MultiSelection);
        QVERIFY(!f.entries.isFieldEnabled("Tage"));
        f.entries.setSelectedRows({0, 2});
        QVERIFY(f.entries.isFieldEnabled("Tage"));
        QVERIFY(!f.entries.isFieldEnabled("PKl"));
        QVERIFY(!f.entries.isFieldEnabled("SNr"));
        QVERIFY(f.type("Tage", "2"));
        QVERIFY(!f.type("SK1", "4"));
        QVERIFY(f.type("SK1", "5"));
        f.entries.setFlag("CheckIn", true);
        f.entries.choosePaymentKind("U");
        QVERIFY(f.entries.run(Command::Post));
        QCOMPARE(f.column(TableId::Segler, "Tage"), (QStringList{"", "2", "2"}));
        QCOMPARE(f.column(TableId::Segler, "SK1"), (QStringList{"", "5", "5"}));
        QCOMPARE(f.column(TableId::Segler, "ZArt"), (QStringList{"", "U", "U"}));
        QCOMPARE(f.column(TableId::Segler, "CheckIn"), (QStringList{"0", "1", "1"}));
        QVERIFY(!f.entries.isFieldEnabled("Tage"));
    }

    // "Quittung drucken" prints the marked entries, else the entry in front;
    // a new entry not yet posted has none, nor is another boat taken for it.
    void receiptsForTheMarkedOrTheShownEntry() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        for (const char* sail : {"1", "2", "3"})
            QVERIFY(f.add(sail));
        const QStringList keys = f.column(TableId::Segler, "SSNr");
        f.entries.selectRow(1);
        QCOMPARE(f.entries.selectedKeys(), QStringList{f.segler().text("SSNr")});
        QVERIFY(f.entries.run(Command::Insert));
        QCOMPARE(f.entries.selectedKeys(), QStringList());
        QVERIFY(f.entries.run(Command::Cancel));
        f.entries.setMode(EntryMode::MultiSelection);
        f.entries.setSelectedRows({0, 2});
        QCOMPARE(f.entries.selectedKeys(), (QStringList{keys[0], keys[2]}));
    }

    // --- deleting ---

    void deleteAllOfAClassTakesResultsAndCrews() {
        EntriesFixture f;
        QVERIFY(f.group.table(TableId::Crew));
        QVERIFY(f.entries.applyClass("2"));
        QVERIFY(f.add("1"));
        QVERIFY(f.type("Crew4Name", "Huber"));
        QCOMPARE(f.entries.text("Crew4Name"), QString("Huber"));
        QVERIFY(f.add("2"));
        f.addResult("00         1GER&&&0200", 1);
        f.addResult("00         2GER&&&0200", 1);
        QVERIFY(f.entries.applyClass("3"));
        QVERIFY(f.add("3"));
        f.addResult("00         3GER&&&0300", 1);

        QVERIFY(f.entries.applyClass("2"));
        f.ui.answers.enqueue(Answer::No);
        QVERIFY(!f.entries.deleteAll());
        QCOMPARE(f.group.table(TableId::Segler)->rowCount(), 3);
        QVERIFY(f.entries.deleteAll());
        QCOMPARE(f.ui.messages.last().icon, Icon::Warning);
        QCOMPARE(f.ui.lastText(),
                 QString("Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) löschen ? "));
        const QStringList left{"00         3GER&&&0300"};
        QCOMPARE(f.column(TableId::Segler, "SSNr"), left);
        QCOMPARE(f.column(TableId::Ergeb, "SSNr"), left);
        QCOMPARE(f.column(TableId::Crew, "SSNr"), left);
        QCOMPARE(f.entries.mode(), EntryMode::SingleSelection);
    }

    void deleteMarkedAsksAndRenumbers() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("3"));
        for (const char* sail : {"1", "2", "3", "4"})
            QVERIFY(f.add(sail));
        f.entries.setMode(EntryMode::MultiSelection);
        f.entries.setSelectedRows({1, 2});
        QCOMPARE(f.entries.selectedKeys().size(), 2);
        f.ui.clear();
        QVERIFY(f.entries.deleteMarked());
        QCOMPARE(f.ui.texts(), QStringList{"Möchten Sie die markierten Datensätze löschen ?"});
        QCOMPARE(f.column(TableId::Segler, "SNr"), (QStringList{"1", "4"}));
        QCOMPARE(f.column(TableId::Segler, "LNr"), (QStringList{"1", "2"}));
    }

    // --- the order of the grid ---

    void ageSortKeys_data() {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("fullDate");
        QTest::addColumn<QString>("key");
        QTest::newRow("date 1985") << "12.07.85" << true << "19850712";
        QTest::newRow("date 2030") << "01.02.30" << true << "20300201";
        QTest::newRow("year 31") << "31" << false << "1931";
        QTest::newRow("year 05") << "05" << false << "2005";
        QTest::newRow("short date") << "12.7.85" << true << "";
        QTest::newRow("letters") << "ab" << false << "";
    }
    void ageSortKeys() {
        QFETCH(QString, birth);
        QFETCH(bool, fullDate);
        QFETCH(QString, key);
        QCOMPARE(EntriesPresenter::ageSortKey(birth, fullDate), key);
    }

    void headerClicksSortByKeyAndAge() {
        EntriesFixture f;
        QVERIFY(f.entries.applyClass("1"));
        const QList<std::pair<const char*, const char*>> boats = {
            {"1", "90"}, {"2", "05"}, {"3", "85"}};
        for (const auto& [sail, year] : boats) {
            QVERIFY(f.add(sail));
            QVERIFY(f.type("StmJG", year));
            QVERIFY(f.entries.run(Command::Post));
        }
        auto order = [&f] {
            QStringList sails;
            for (int i = 0; i < f.segler().count(); ++i)
                sails << f.segler().valueAt(i, "SNr").toString();
            return sails;
        };
        f.entries.sortBy("StmJG"); // youngest first
        QCOMPARE(order(), (QStringList{"2", "1", "3"}));
        f.entries.sortBy("StmJG");
        QCOMPARE(order(), (QStringList{"3", "1", "2"}));
        f.entries.sortBy("SNr");
        QCOMPARE(order(), (QStringList{"1", "2", "3"}));
        f.entries.sortBy("SNr");
        QCOMPARE(order(), (QStringList{"3", "2", "1"}));
    }
};

QTEST_GUILESS_MAIN(TestEntriesPresenter)
#include "tst_entriespresenter.moc"
